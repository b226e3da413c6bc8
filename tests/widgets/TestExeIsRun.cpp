/*
 * Tests the ExeIsRun notice: which language file supplies its texts, and its built-in texts when
 * that file is damaged, missing or a named pipe. It also tests its buttons closing it, its size at
 * start-up, how a long path wraps in its label, and how it behaves alongside other modal windows.
 * The notice reads its language file from the folder in MOUSECFG_APP_DIR when it is constructed.
 * Tests that use another folder therefore set the variable only around the constructor, then point
 * it back at appFolder, which initTestCase fills with five language files.
 */
#include "ExeIsRun.h"
#include "MacroSettingsStore.h"
#include "PostMsg.h"
#include "TestSupport.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>

namespace {

QString exeIsRunFile(const QString& label, const QString& extra = QString())
{
    // Builds a language file whose root is Total. An EXEIsRun nested in Question/Deep has a label
    // that must be ignored. It is followed by a top-level EXEIsRun whose label, label_2, NewHong
    // and PleaseStop hold the label, "label select", "label ok" and "label stop". extra goes
    // before the closing tag, so exeIsRunFile("Fine") gives the label Fine and the stop text "Fine
    // stop".
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Total>\n"
                          " <Question><label>q</label><Deep><EXEIsRun><label>nested</label></EXEIsRun></"
                          "Deep></Question>\n"
                          " <EXEIsRun><label>%1</label><label_2>%1 select</label_2><NewHong>%1 ok</NewHong>"
                          "<PleaseStop>%1 stop</PleaseStop></EXEIsRun>\n%2</Total>\n")
        .arg(label, extra);
}

void writeFile(const QString& path, const QString& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A failed QVERIFY here returns only from this helper; the test is marked failed, but its
    // caller goes on.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
}

QString labelOf(ExeIsRun& notice)
{
    return notice.labelText();
}

QString buttonOf(ExeIsRun& notice)
{
    // The text button is the child named NewHong, and its text comes from the NewHong element.
    return notice.findChild<QAbstractButton*>(QStringLiteral("NewHong"))->text();
}

} // namespace

class TestExeIsRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void chosenByStoredLanguage_data();
    void chosenByStoredLanguage();
    void recordingTexts();
    void damagedFiles_data();
    void damagedFiles();
    void missingLanguageFile();
    void pipeInPlaceOfTheLanguageFile();
    void buttonsClose_data();
    void buttonsClose();
    void runsBeforeAnyWindow();
    void aPathWrapsWhole_data();
    void aPathWrapsWhole();
    void staysUsableUnderALaterModal_data();
    void staysUsableUnderALaterModal();
    void aModalOfItsOwnStaysAbove();

private:
    // Lives for the whole test case, so the folder MOUSECFG_APP_DIR points at stays valid between
    // tests.
    QTemporaryDir appFolder;
};

void TestExeIsRun::initTestCase()
{
    testsupport::freshUserFolders();
    QVERIFY(appFolder.isValid());
    const QString language = appFolder.path() + "/Language/";
    writeFile(language + "0-English.xml", exeIsRunFile("English"));
    // No file name starts with 1-, yet the data rows expect stored 1 and stored 4 both to show the
    // Russian texts.
    writeFile(language + "4-Russia.xml", exeIsRunFile("Russian"));
    writeFile(language + QString::fromUtf8("2-繁体中文.xml"), exeIsRunFile("Chinese"));
    writeFile(language + "3-Korea.xml", exeIsRunFile("Korean"));
    writeFile(language + "5-Japanese.xml", exeIsRunFile("Japanese"));
    // Set only after every file is written and before any notice is built.
    qputenv("MOUSECFG_APP_DIR", QFile::encodeName(appFolder.path()));
}

void TestExeIsRun::init()
{
    // Each test starts from stored language 0, so one row's language does not carry into the next.
    MacroSettingsStore::instance()->setValue("Language", "Language", "0");
}

void TestExeIsRun::chosenByStoredLanguage_data()
{
    // clang-format off
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("label");
    QTest::newRow("0") << "0" << "English";
    QTest::newRow("1") << "1" << "Russian";
    QTest::newRow("2") << "2" << "Chinese";
    QTest::newRow("3") << "3" << "Korean";
    QTest::newRow("4") << "4" << "Russian";
    QTest::newRow("5") << "5" << "Japanese";
    // Stored values outside the rows above, whether negative, empty or not a number, all expect
    // the English file.
    QTest::newRow("other number") << "9" << "English";
    QTest::newRow("negative") << "-1" << "English";
    QTest::newRow("empty") << "" << "English";
    QTest::newRow("not a number") << "abc" << "English";
    // clang-format on
}

void TestExeIsRun::chosenByStoredLanguage()
{
    QFETCH(QString, stored);
    QFETCH(QString, label);
    MacroSettingsStore::instance()->setValue("Language", "Language", stored);
    ExeIsRun notice;
    // The label and the button text must come from the same file.
    QCOMPARE(labelOf(notice), label);
    QCOMPARE(buttonOf(notice), label + " ok");
}

void TestExeIsRun::recordingTexts()
{
    MacroSettingsStore::instance()->setValue("Language", "Language", "1");
    ExeIsRun notice;
    notice.ShowLabel2Text();
    QCOMPARE(labelOf(notice), QStringLiteral("Russian select"));
    notice.ShowPleaseStopText();
    QCOMPARE(labelOf(notice), QStringLiteral("Russian stop"));

    // The loader follows PostMsg::SigChangeLanguage too.
    emit PostMsg::instance()->SigChangeLanguage(0);
    // After the hub's language change, the live notice gives English texts without being rebuilt.
    notice.ShowPleaseStopText();
    QCOMPARE(labelOf(notice), QStringLiteral("English stop"));
}

void TestExeIsRun::damagedFiles_data()
{
    // clang-format off
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("pleaseStop");

    // These are the built-in texts expected whenever the file gives no value for an element.
    const QString fallbackLabel = QStringLiteral("The program is already running.");
    const QString fallbackStop = QStringLiteral("Please stop the recording first.");
    QTest::newRow("well formed") << exeIsRunFile("Fine") << "Fine" << "Fine stop";
    QTest::newRow("wrong root element") << "<Profile><EXEIsRun><label>x</label></EXEIsRun></Profile>" << fallbackLabel << fallbackStop;
    QTest::newRow("not XML at all") << "\x01\x02 binary garbage" << fallbackLabel << fallbackStop;
    QTest::newRow("empty file") << "" << fallbackLabel << fallbackStop;
    // Text read before the file breaks off is kept: the label takes Partial, while the unfinished
    // PleaseStop keeps its fallback.
    QTest::newRow("cut short after the label") << "<Total><EXEIsRun><label>Partial</label><PleaseStop>Sto" << "Partial" << fallbackStop;
    // An element inside label ends the reading, so neither the label nor the PleaseStop after it
    // is taken.
    QTest::newRow("markup inside a text stops the reading") << "<Total><EXEIsRun><label>A<b>bold</b></label><PleaseStop>never</PleaseStop></EXEIsRun></Total>" << fallbackLabel << fallbackStop;
    QTest::newRow("element without label keeps the fallback") << "<Total><EXEIsRun><PleaseStop>Only stop</PleaseStop></EXEIsRun></Total>" << fallbackLabel << "Only stop";
    // The second EXEIsRun sets only a label, so the stop text from the first one stays.
    QTest::newRow("later element overwrites") << exeIsRunFile("First", "<EXEIsRun><label>Second</label></EXEIsRun>") << "Second" << "First stop";
    // A label inside an unknown child is skipped; only a direct label counts.
    QTest::newRow("unknown children are skipped") << "<Total><EXEIsRun><Other><label>no</label></Other><label>Yes</label></EXEIsRun></Total>" << "Yes" << fallbackStop;
    // clang-format on
}

void TestExeIsRun::damagedFiles()
{
    QFETCH(QString, content);
    QFETCH(QString, label);
    QFETCH(QString, pleaseStop);

    // A folder of its own holding only 0-English.xml, which the stored language 0 from init
    // selects.
    QTemporaryDir folder;
    writeFile(folder.path() + "/Language/0-English.xml", content);
    qputenv("MOUSECFG_APP_DIR", QFile::encodeName(folder.path()));
    ExeIsRun notice;
    qputenv("MOUSECFG_APP_DIR", QFile::encodeName(appFolder.path()));

    QCOMPARE(labelOf(notice), label);
    // Whatever the file holds, the button is never left without text.
    QVERIFY(!buttonOf(notice).isEmpty());
    notice.ShowPleaseStopText();
    QCOMPARE(labelOf(notice), pleaseStop);
}

void TestExeIsRun::missingLanguageFile()
{
    QTemporaryDir empty;
    // With an empty folder and language 1 stored, there is no file at all. Every text is therefore
    // a built-in English one, including OK on the button.
    qputenv("MOUSECFG_APP_DIR", QFile::encodeName(empty.path()));
    MacroSettingsStore::instance()->setValue("Language", "Language", "1");
    ExeIsRun notice;
    qputenv("MOUSECFG_APP_DIR", QFile::encodeName(appFolder.path()));

    QCOMPARE(labelOf(notice), QStringLiteral("The program is already running."));
    QCOMPARE(buttonOf(notice), QStringLiteral("OK"));
    notice.ShowLabel2Text();
    QCOMPARE(labelOf(notice), QStringLiteral("Please select a macro first."));
    notice.ShowPleaseStopText();
    QCOMPARE(labelOf(notice), QStringLiteral("Please stop the recording first."));
}

void TestExeIsRun::pipeInPlaceOfTheLanguageFile()
{
    // A second start shows this notice: a pipe where its language file should be must not hang it.
    QTemporaryDir folder;
    qputenv("MOUSECFG_APP_DIR", QFile::encodeName(folder.path()));
    ExeIsRun notice;
    // The notice is first built on the empty folder. readReturnsOnFifo is then given the English
    // file's path and the language reload to run, and the check needs it to report that the reload
    // returned.
    QVERIFY(testsupport::readReturnsOnFifo(folder.path() + "/Language/0-English.xml",
                                           [&] { notice.SlotChangeLanguage(0); }));
    qputenv("MOUSECFG_APP_DIR", QFile::encodeName(appFolder.path()));
    // The pipe gives no texts, so the built-in label stays.
    QCOMPARE(labelOf(notice), QStringLiteral("The program is already running."));
}

void TestExeIsRun::buttonsClose_data()
{
    // clang-format off
    QTest::addColumn<QString>("button");
    QTest::newRow("text button") << "NewHong";
    QTest::newRow("close button") << "CloseButton";
    // clang-format on
}

void TestExeIsRun::buttonsClose()
{
    QFETCH(QString, button);
    ExeIsRun notice;
    bool timedOut = false;
    // If the click never lands, this closes the notice after five seconds, so the test fails
    // instead of hanging in exec.
    QTimer::singleShot(5000, &notice, [&] {
        timedOut = true;
        notice.done(QDialog::Rejected);
    });
    // Armed before exec, because exec blocks and the polling runs inside its event loop.
    testsupport::clickInNextModal(button);
    notice.exec();
    QVERIFY(!timedOut);
    QVERIFY(!notice.isVisible());
}

// Every notice of the earlier tests was a local destroyed at its test's end, so no top-level
// widget is left for the first check to find.
void TestExeIsRun::runsBeforeAnyWindow()
{
    // Start-up shows it before any other window exists and without moving it.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
    ExeIsRun notice;
    // The size is already bounded at construction, 298 to 300 pixels wide and exactly 140 high,
    // with nothing resizing it.
    QVERIFY(notice.minimumSize() == QSize(298, 140));
    QVERIFY(notice.maximumSize() == QSize(300, 140));
    testsupport::clickInNextModal(QStringLiteral("NewHong"));
    notice.exec();
    QVERIFY(!notice.isVisible());
}

void TestExeIsRun::aPathWrapsWhole_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("long segments")
        << "The settings could not be saved to "
           "/home/someone_with_a_long_name/.local/share/"
           "and_one_more_level_with_underscores/Vesko/Macro.ini: the disk is full.";
    // Runs of 90 and 120 characters without a break point are wider than a line, so the layout
    // must break inside them.
    QTest::newRow("a segment wider than a line")
        << "The macro could not be saved to /tmp/" + QString(90, 'x') + "/Macro.ini: the disk is full.";
    QTest::newRow("a word wider than a line") << "Lock file from another computer: " + QString(120, 'w');
    QTest::newRow("wide characters")
        << "Не удалось сохранить настройки в /домашняя_папка_пользователя/"
           "ещё_один_длинный_уровень_папок_без_пробелов/Macro.ini: диск заполнен.";
}

// The text as the notice of the real size lays it out: every line within the label, every character
// on one of them, and no path broken right after its leading slash.
void TestExeIsRun::aPathWrapsWhole()
{
    QFETCH(QString, text);
    ExeIsRun notice;
    notice.ShowText(text);
    auto* label = notice.findChild<QLabel*>(QStringLiteral("label"));
    // The width the label's layout must fit within.
    const int width = label->contentsRect().width();
    // The label's own document, as its last paint laid it out.
    label->grab();
    const QTextDocument* document = label->findChild<QTextDocument*>();
    QVERIFY(document);
    // Shows the document was laid out at the label's real width and not at some natural width.
    QCOMPARE(int(document->textWidth()), width);
    QStringList lines;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            // U+200B and U+2060 are break-control characters the notice may put into the text.
            // Removing them lets the joined lines equal the original text.
            const QString part = block.text()
                                     .mid(line.textStart(), line.textLength())
                                     .remove(QChar(0x200B))
                                     .remove(QChar(0x2060));
            QVERIFY2(line.naturalTextWidth() <= width, qPrintable(part));
            // Rejects a line that ends in a slash standing at its start or after a space, that is,
            // a path broken right after its leading slash.
            QVERIFY2(!part.contains(QRegularExpression(QStringLiteral("(^|\\s)/\\s*$"))), qPrintable(part));
            lines << part;
        }
    }
    // Joining the lines gives back the text exactly, so no character was lost or added.
    QCOMPARE(lines.join(QString()), text);
    // The label is tall enough for every line at its width, so none is cut off.
    QVERIFY(label->heightForWidth(label->width()) <= label->height());
}

void TestExeIsRun::staysUsableUnderALaterModal_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("text button") << "NewHong";
    QTest::newRow("close button") << "CloseButton";
}

// A modal window opened while the notice runs (the update dialog over a notice told at a device's
// opening) leaves its buttons working: a click reaches them through the window system.
void TestExeIsRun::staysUsableUnderALaterModal()
{
    QFETCH(QString, button);
    ExeIsRun notice;
    notice.ShowText(QStringLiteral("told first"));
    QDialog later;
    later.setWindowModality(Qt::ApplicationModal);
    bool closed = false;
    // Runs inside the notice's exec, once its event loop is turning.
    QTimer::singleShot(0, &notice, [&] {
        later.show();
        auto* target = notice.findChild<QAbstractButton*>(button);
        // The click is sent to the notice's window at the button's centre, so it goes through the
        // window system's modality handling rather than straight to the widget.
        QTest::mouseClick(notice.windowHandle(), Qt::LeftButton, {},
                          target->mapTo(&notice, target->rect().center()));
        closed = !notice.isVisible();
        // If the click did not close the notice, done ends exec, so the test fails on closed
        // instead of hanging.
        if (!closed)
            notice.done(QDialog::Rejected);
        later.close();
    });
    notice.exec();
    QVERIFY(closed);
}

// A window the notice opens itself stays its child: the notice is not made a child of it in turn.
void TestExeIsRun::aModalOfItsOwnStaysAbove()
{
    ExeIsRun notice;
    // A non-null value that is never dereferenced, so the comparison fails if the timer never ran.
    QWindow* parentOfNotice = reinterpret_cast<QWindow*>(1);
    QTimer::singleShot(0, &notice, [&] {
        QDialog own(&notice);
        own.setWindowModality(Qt::ApplicationModal);
        own.show();
        // Read while the notice's own dialog is shown, which is when the notice could have been
        // given a transient parent.
        parentOfNotice = notice.windowHandle()->transientParent();
        own.close();
        notice.done(QDialog::Rejected);
    });
    notice.exec();
    QCOMPARE(parentOfNotice, static_cast<QWindow*>(nullptr));
}

QTEST_MAIN(TestExeIsRun)
#include "TestExeIsRun.moc"
