#include "ExeIsRun.h"
#include "MacroSettingsStore.h"
#include "PostMsg.h"
#include "TestSupport.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

QString exeIsRunFile(const QString& label, const QString& extra = QString())
{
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
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
}

QString labelOf(ExeIsRun& notice)
{
    return notice.labelText();
}

QString buttonOf(ExeIsRun& notice)
{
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

private:
    QTemporaryDir appFolder;
};

void TestExeIsRun::initTestCase()
{
    testsupport::freshUserFolders();
    QVERIFY(appFolder.isValid());
    const QString language = appFolder.path() + "/Language/";
    writeFile(language + "0-English.xml", exeIsRunFile("English"));
    writeFile(language + "4-Russia.xml", exeIsRunFile("Russian"));
    writeFile(language + QString::fromUtf8("2-繁体中文.xml"), exeIsRunFile("Chinese"));
    writeFile(language + "3-Korea.xml", exeIsRunFile("Korean"));
    writeFile(language + "5-Japanese.xml", exeIsRunFile("Japanese"));
    qputenv("MOUSECFG_APP_DIR", QFile::encodeName(appFolder.path()));
}

void TestExeIsRun::init()
{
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
    notice.ShowPleaseStopText();
    QCOMPARE(labelOf(notice), QStringLiteral("English stop"));
}

void TestExeIsRun::damagedFiles_data()
{
    // clang-format off
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("pleaseStop");

    const QString fallbackLabel = QStringLiteral("The program is already running.");
    const QString fallbackStop = QStringLiteral("Please stop the recording first.");
    QTest::newRow("well formed") << exeIsRunFile("Fine") << "Fine" << "Fine stop";
    QTest::newRow("wrong root element") << "<Profile><EXEIsRun><label>x</label></EXEIsRun></Profile>" << fallbackLabel << fallbackStop;
    QTest::newRow("not XML at all") << "\x01\x02 binary garbage" << fallbackLabel << fallbackStop;
    QTest::newRow("empty file") << "" << fallbackLabel << fallbackStop;
    QTest::newRow("cut short after the label") << "<Total><EXEIsRun><label>Partial</label><PleaseStop>Sto" << "Partial" << fallbackStop;
    QTest::newRow("markup inside a text stops the reading") << "<Total><EXEIsRun><label>A<b>bold</b></label><PleaseStop>never</PleaseStop></EXEIsRun></Total>" << fallbackLabel << fallbackStop;
    QTest::newRow("element without label keeps the fallback") << "<Total><EXEIsRun><PleaseStop>Only stop</PleaseStop></EXEIsRun></Total>" << fallbackLabel << "Only stop";
    QTest::newRow("later element overwrites") << exeIsRunFile("First", "<EXEIsRun><label>Second</label></EXEIsRun>") << "Second" << "First stop";
    QTest::newRow("unknown children are skipped") << "<Total><EXEIsRun><Other><label>no</label></Other><label>Yes</label></EXEIsRun></Total>" << "Yes" << fallbackStop;
    // clang-format on
}

void TestExeIsRun::damagedFiles()
{
    QFETCH(QString, content);
    QFETCH(QString, label);
    QFETCH(QString, pleaseStop);

    QTemporaryDir folder;
    writeFile(folder.path() + "/Language/0-English.xml", content);
    qputenv("MOUSECFG_APP_DIR", QFile::encodeName(folder.path()));
    ExeIsRun notice;
    qputenv("MOUSECFG_APP_DIR", QFile::encodeName(appFolder.path()));

    QCOMPARE(labelOf(notice), label);
    QVERIFY(!buttonOf(notice).isEmpty());
    notice.ShowPleaseStopText();
    QCOMPARE(labelOf(notice), pleaseStop);
}

void TestExeIsRun::missingLanguageFile()
{
    QTemporaryDir empty;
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
    QVERIFY(testsupport::readReturnsOnFifo(folder.path() + "/Language/0-English.xml",
                                           [&] { notice.SlotChangeLanguage(0); }));
    qputenv("MOUSECFG_APP_DIR", QFile::encodeName(appFolder.path()));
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
    QTimer::singleShot(5000, &notice, [&] {
        timedOut = true;
        notice.done(QDialog::Rejected);
    });
    testsupport::clickInNextModal(button);
    notice.exec();
    QVERIFY(!timedOut);
    QVERIFY(!notice.isVisible());
}

void TestExeIsRun::runsBeforeAnyWindow()
{
    // Start-up shows it before any other window exists and without moving it.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
    ExeIsRun notice;
    QVERIFY(notice.minimumSize() == QSize(298, 140));
    QVERIFY(notice.maximumSize() == QSize(300, 140));
    testsupport::clickInNextModal(QStringLiteral("NewHong"));
    notice.exec();
    QVERIFY(!notice.isVisible());
}

QTEST_MAIN(TestExeIsRun)
#include "TestExeIsRun.moc"
