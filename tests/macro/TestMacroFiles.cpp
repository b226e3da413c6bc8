// The macro page's file actions: create, rename, delete, save, export and import, each checked, with
// a message and nothing changed when the file system refuses.
#include "ExeIsRun.h"
#include "LanguageTable.h"
#include "LinkedFolder.h"
#include "Macro.h"
#include "MacroExport.h"
#include "MacroTestKit.h"
#include "PageTestKit.h"
#include "PostMsg.h"
#include "TestSupport.h"
#include "WholeFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>

using macrotest::notationOf;

namespace {

// Snapshots the macro folder as a map from each entry's name to its bytes, so a test can compare
// the folder before and after an action and prove that nothing in it changed. An entry that cannot
// be opened for reading, such as a blocking folder, is stored as "<folder>".
QMap<QString, QByteArray> folderContent()
{
    QMap<QString, QByteArray> content;
    QDir folder(macrotest::macroFolder());
    for (const QString& name : folder.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile file(folder.filePath(name));
        content.insert(name, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<folder>"));
    }
    return content;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

QString macroPath(const QString& name)
{
    // Builds the path of the macro file for a macro name in the macro folder, for example "m"
    // gives the folder plus "/m.ini".
    return macrotest::macroFolder() + "/" + name + ".ini";
}

// Puts a folder where the macro's file is, so that writing, renaming or removing it fails.
void blockWithFolder(const QString& name)
{
    // The old file is removed first, because mkpath cannot make a folder where a regular file
    // already stands.
    QFile::remove(macroPath(name));
    QVERIFY(QDir().mkpath(macroPath(name)));
}

const QByteArray ShownFile("1\n0x04 1 0\n10ms\n0x04 1 1\n");

// A macro file of count events: press A, 5 ms, press A, ...
QByteArray fileOfEvents(int count)
{
    // Even positions get a key press and odd positions a 5 ms pause. For example, a count of 3
    // gives "1\n0x04 1 0\n5ms\n0x04 1 0\n", and a count of 999 gives 500 presses and 499 pauses.
    QByteArray file("1\n");
    for (int k = 0; k < count; ++k)
        file += k % 2 ? "5ms\n" : "0x04 1 0\n";
    return file;
}

// Writes the export of macro name with count events, as fileOfEvents has them.
void writeExport(const QString& path, const QString& name, int count)
{
    // Builds the same alternation as fileOfEvents, with a press of A at even k and a 5 ms pause at
    // odd k, so an import of this export holds the events a macro file of that count would hold.
    QVector<MacroExport::Row> rows;
    for (int k = 0; k < count; ++k) {
        rows.append(k % 2 ? MacroExport::Row{"5ms", QIcon(), MacroFile::Event::pause(5)}
                          : MacroExport::Row{"A", QIcon(), MacroFile::Event::key(1, 4, false)});
    }
    QString error;
    // The write's error text is put into the failure message, so a refused write shows its reason.
    QVERIFY2(MacroExport::writeFile(path, name, 1, rows, &error), qPrintable(error));
}

// This is the notice expected whenever an inserted key, click or delay would push the event list
// past 1000.
const QString InsertLimitNotice("A macro holds at most 1000 events. Nothing was inserted.");

} // namespace

// Drives the macro page through its harness. Every modal dialog the page opens is answered by
// answer(), according to the fields below, and each test resets those fields in init().
class TestMacroFiles : public QObject, private macrotest::PageHarness
{
    Q_OBJECT

private:
    // Answers each modal dialog through answer(). Its seen list records the class names of the
    // dialogs in the order they opened, and the tests compare that list with the names they
    // expect.
    std::unique_ptr<pagetest::ModalWatcher> watcher;
    // How the next dialogs are answered.
    QString enteredName;
    // When this is false, a DeleteConfirm dialog falls through to reject(), which stands for the
    // user refusing the delete.
    bool confirmDelete = true;
    // Holds the label text of each ExeIsRun dialog, in the order shown. Every notice the page
    // gives is checked through this list.
    QStringList messages;
    // This is the path the installed file chooser returns for both export and import. It is
    // ignored whether the chooser is asked to save or to open.
    QString chosenFile;
    // This is filled only when the real QFileDialog opens, which happens while fileDialogTitles
    // has removed the chooser.
    QStringList dialogTitles;

    QStringList seen() const { return watcher->seen; }

    // Picks an answer by the dialog's meta-object class name. A key dialog gets B and is
    // confirmed, and a delay dialog gets 250 ms and is confirmed. A name question gets enteredName
    // unless that name is null, and a delete confirm is accepted only when confirmDelete is set.
    // Anything else is rejected, and its label or window title is recorded first.
    void answer(QDialog* dialog)
    {
        const QString type = QString::fromLatin1(dialog->metaObject()->className());
        if (type == "addKey") {
            macrotest::typeKey(dialog, Qt::Key_B);
            dialog->findChild<QToolButton*>("NewHong")->click();
        } else if (type == "AddDelayTime") {
            dialog->findChild<QSpinBox*>("spinBox")->setValue(250);
            dialog->findChild<QToolButton*>("NewHong")->click();
        } else if (type == "QuestionDialog" && !enteredName.isNull()) {
            dialog->findChild<QLineEdit*>("lineEdit")->setText(enteredName);
            dialog->findChild<QToolButton*>("NewHong")->click();
        } else if (type == "DeleteConfirm" && confirmDelete) {
            dialog->findChild<QAbstractButton*>("NewHong")->click();
        } else {
            if (type == "ExeIsRun")
                messages << qobject_cast<ExeIsRun*>(dialog)->labelText();
            if (type == "QFileDialog")
                dialogTitles << dialog->windowTitle();
            dialog->reject();
        }
    }

    // The page is built over whatever the macro folder holds at this moment, so files written
    // after this call are not in the listing.
    void makePage() { QVERIFY(showPage(new QWidget)); }

    // Macro m (or name) shown with press A, 10 ms, release A.
    void showMacroM(const QString& name = "m")
    {
        // With a single macro file in the folder, row 0 of the list is that macro, so clicking row
        // 0 shows its events.
        macrotest::writeMacroFile(name, ShownFile);
        makePage();
        clickMacro(0);
    }

    // Calls a slot of the page by name. The test fails when the page has no invokable member of
    // that name.
    void run(const char* slot) { QVERIFY(QMetaObject::invokeMethod(page, slot)); }

    void choose(int item)
    {
        // The index is set and activated is emitted by hand, because setCurrentIndex alone does
        // not emit activated. The rows below show which index leads to which event: 1 opens
        // addKey, 3 opens AddDelayTime, and 4 inserts a click.
        QComboBox* chooser = child<QComboBox>("ChooseEvent");
        chooser->setCurrentIndex(item);
        emit chooser->activated(item);
    }

private slots:
    void initTestCase()
    {
        testsupport::freshUserFolders();
        macrotest::loadLanguages();
        // The chooser is replaced once for the whole run. Each test only sets chosenFile, and
        // fileDialogTitles puts this chooser back after its own run.
        MacroExport::setFileChooser([this](QWidget*, bool) { return chosenFile; });
    }

    void init()
    {
        // Language 0 is English and 1 is Russian, judging by the expected texts. Each test starts
        // in English with no recording running and an empty macro folder.
        CurrentLanguage = 0;
        MacroRecording = false;
        macrotest::emptyMacroFolder();
        enteredName = QString();
        confirmDelete = true;
        messages.clear();
        chosenFile.clear();
        // A new watcher is made for each test, so seen() starts empty and lists only the current
        // test's dialogs.
        watcher.reset(new pagetest::ModalWatcher([this](QDialog* dialog) { answer(dialog); }));
    }

    void cleanup()
    {
        // This drops the watcher, the host and the page pointer, so the next init() builds all
        // three afresh.
        watcher.reset();
        host.reset();
        page = nullptr;
    }

    // Checking ReUntilClick turns the repeat line from 1 into 255, while the event lines are
    // written unchanged. Changing only the repeat gives exactly one SigUpDataMacro, with the name
    // and 1.
    void savingWritesLineOneAndTheEvents()
    {
        showMacroM();
        QSignalSpy updated(PostMsg::instance(), &PostMsg::SigUpDataMacro);
        QTest::mouseClick(child<QCheckBox>("ReUntilClick"), Qt::LeftButton);
        QVERIFY(save()->isEnabled());
        QTest::mouseClick(save(), Qt::LeftButton);
        QCOMPARE(fileBytes(macroPath("m")), QByteArray("255\n0x04 1 0\n10ms\n0x04 1 1\n"));
        QCOMPARE(updated.size(), 1);
        QCOMPARE(updated.at(0), QVariantList({"m", 1}));
        // After a save, nothing is pending and the button is disabled again. No dialog opened
        // along the way.
        QVERIFY(!save()->isEnabled() && !page->eventsChanged() && !page->repeatChanged());
        QVERIFY(seen().isEmpty());

        // Read back as saved.
        clickMacro(0);
        QVERIFY(child<QCheckBox>("ReUntilClick")->isChecked());
        QCOMPARE(notationOf(events()), QString("A+ 10 A-"));
    }

    void changedEventsAndRepeatAreBothAnnounced()
    {
        showMacroM();
        QSignalSpy updated(PostMsg::instance(), &PostMsg::SigUpDataMacro);
        events()->setCurrentRow(0);
        QTest::mouseClick(child<QToolButton>("DeleteKey"), Qt::LeftButton);
        child<QSpinBox>("NumberEdit")->setValue(4);
        QTest::mouseClick(save(), Qt::LeftButton);
        QCOMPARE(fileBytes(macroPath("m")), QByteArray("4\n"));
        QCOMPARE(updated.size(), 2);
        QCOMPARE(updated.at(0), QVariantList({"m", 0}));
        QCOMPARE(updated.at(1), QVariantList({"m", 1}));
    }

    void failedSaveKeepsEverything()
    {
        showMacroM();
        child<QSpinBox>("NumberEdit")->setValue(4);
        // The folder is put in place after the page showed the macro, so the save itself meets the
        // folder.
        blockWithFolder("m");
        QSignalSpy updated(PostMsg::instance(), &PostMsg::SigUpDataMacro);
        QTest::mouseClick(save(), Qt::LeftButton);
        QCOMPARE(messages.size(), 1);
        // Only the prefix is checked, because the rest of the message is the reason the file
        // system gave.
        QVERIFY2(messages.first().startsWith("The macro could not be saved to m.ini: "),
                 qPrintable(messages.first()));
        QVERIFY(QFileInfo(macroPath("m")).isDir());
        // The save stays enabled and the repeat change stays pending, so the user can try again
        // once the path is free.
        QVERIFY(save()->isEnabled() && page->repeatChanged());
        QVERIFY(updated.isEmpty());
    }

    // A file the page will not read is not shown as an empty macro in silence, and a save does not
    // put what was shown in its place. The notice names the file and its first line not understood.
    void unreadableFileIsToldAndKept_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("notice");
        // %1 is filled with the number of the first line that is not understood. Other rows use
        // the whole-file notice, which names no line.
        const QString atLine =
            "The macro file m.ini cannot be read: line %1 is not understood. It is kept as it is.";
        const QString whole = "The macro file m.ini cannot be read. It is kept as it is.";
        const QByteArray foreign("1\n0x04 1 0\n# typed twice\n10ms\n0x04 1 1\n");
        QTest::newRow("binary") << "m" << QByteArray("1\n0x04 1 0\n\0\x01\x02", 14) << 0 << atLine.arg(3);
        QTest::newRow("no UTF-8") << "m" << QByteArray("1\n0x04 1 0\n\xff\xfe\n") << 0 << atLine.arg(3);
        // The file is 2^20 + 1 newline bytes, one byte past 1 MiB. It is refused as a whole,
        // without a line number.
        QTest::newRow("over its bound") << "m" << QByteArray((1 << 20) + 1, '\n') << 0 << whole;
        QByteArray many("1\n");
        // Each pass adds two events, so 501 passes give 1002 events, two past the 1000 a macro may
        // hold.
        for (int k = 0; k < 501; ++k)
            many += "0x04 1 0\n5ms\n";
        QTest::newRow("over 1000 events") << "m" << many << 0
                                          << "The macro file m.ini holds more than 1000 events, the most a "
                                             "macro holds. It is kept as it is.";
        // A null QByteArray tells the test to make a named pipe in the file's place instead of
        // writing bytes.
        QTest::newRow("named pipe") << "m" << QByteArray() << 0 << whole;
        // Read in part, the file would lose on a save what the reader skipped or could not name.
        QTest::newRow("repeat line of a word") << "m" << QByteArray("word\n") << 0 << atLine.arg(1);
        QTest::newRow("text of another kind")
            << "m" << QByteArray("Shopping:\nmilk and bread\n") << 0 << atLine.arg(1);
        QTest::newRow("foreign line") << "m" << foreign << 0 << atLine.arg(3);
        QTest::newRow("key code the table does not know")
            << "m" << QByteArray("1\n0xE8 1 0\n10ms\n0xE8 1 1\n") << 0 << atLine.arg(2);
        QTest::newRow("Russian: a line")
            << "m" << QByteArray("1\n0x04 1 0\n# typed twice\n") << 1
            << QString::fromUtf8("Файл макроса m.ini не удаётся прочитать: строка 3 не "
                                 "распознана. Он остаётся как есть.");
        QTest::newRow("Russian: the file") << "m" << QByteArray() << 1
                                           << QString::fromUtf8("Файл макроса m.ini не удаётся прочитать. Он "
                                                                "остаётся как есть.");
        QTest::newRow("Russian: over 1000 events")
            << "m" << many << 1
            << QString::fromUtf8("В файле макроса m.ini больше 1000 событий, а в макросе их может быть не "
                                 "больше. Он остаётся как есть.");
        // A name is never read as a placeholder of the text.
        for (const pagetest::PlaceholderNamedMacro& macro : pagetest::placeholderNamedMacros())
            QTest::newRow(macro.row) << macro.name << macro.file << macro.language << macro.notice;
    }

    void unreadableFileIsToldAndKept()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, file);
        QFETCH(int, language);
        QFETCH(QString, notice);
        CurrentLanguage = language;
        // The file starts as ShownFile, so the listing shows the macro. Only after makePage is it
        // swapped for the row's content.
        macrotest::writeMacroFile(name, ShownFile);
        makePage();
        // Put in place after the listing, which takes regular files only.
        const QString path = macroPath(name);
        QVERIFY(QFile::remove(path));
        if (file.isNull())
            QCOMPARE(QProcess::execute("mkfifo", {path}), 0);
        else
            QVERIFY(testsupport::writeFile(path, file));
        clickMacro(0);
        // Opening the macro gives the notice exactly once and shows an empty list, with no event
        // taken from the partly read file.
        QCOMPARE(messages, QStringList({notice}));
        QCOMPARE(events()->count(), 0);

        // A repeat change enables the save, so the save is really tried on the refused file.
        child<QSpinBox>("NumberEdit")->setValue(4);
        QVERIFY(save()->isEnabled());
        QSignalSpy updated(PostMsg::instance(), &PostMsg::SigUpDataMacro);
        QTest::mouseClick(save(), Qt::LeftButton);
        // The save is refused with the same notice a second time. No signal is sent, the save
        // stays enabled, and the file or pipe is left as it was.
        QCOMPARE(messages, QStringList({notice, notice}));
        QVERIFY(updated.isEmpty());
        QVERIFY(save()->isEnabled());
        if (file.isNull())
            QVERIFY(QFileInfo(path).exists() && !QFileInfo(path).isFile());
        else
            QCOMPARE(testsupport::readFile(path), file);
    }

    // Lines that lose nothing written back: the macro opens without a word, is saved, and reads back
    // as it was shown.
    void fileOfLinesThatLoseNothingOpensAndSaves_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QByteArray>("saved");
        // A blank line is read as a 0 ms delay, shown as "0" and written back as "0ms". Nothing is
        // dropped, so the file reads back exactly as it was shown.
        QTest::newRow("blank line among the events")
            << QByteArray("1\n0x04 1 0\n10ms\n\n0x04 1 1\n") << "A+ 10 0 A-"
            << QByteArray("4\n0x04 1 0\n10ms\n0ms\n0x04 1 1\n");
        QTest::newRow("blank last line") << QByteArray("1\n0x04 1 0\n10ms\n0x04 1 1\n\n") << "A+ 10 A- 0"
                                         << QByteArray("4\n0x04 1 0\n10ms\n0x04 1 1\n0ms\n");
        // A line of only tabs and spaces is treated like a blank line, becoming a 0 ms delay.
        QTest::newRow("line of tabs and spaces among the events")
            << QByteArray("1\n0x04 1 0\n10ms\n\t \n0x04 1 1\n") << "A+ 10 0 A-"
            << QByteArray("4\n0x04 1 0\n10ms\n0ms\n0x04 1 1\n");
        QTest::newRow("last line of a space, a tab and a space")
            << QByteArray("1\n0x04 1 0\n10ms\n0x04 1 1\n \t \n") << "A+ 10 A- 0"
            << QByteArray("4\n0x04 1 0\n10ms\n0x04 1 1\n0ms\n");
        // A last line without its line end is read in full. It gets its "\n" when the file is
        // saved.
        QTest::newRow("last line without its line end")
            << QByteArray("1\n0x04 1 0\n10ms\n0x04 1 1") << "A+ 10 A-"
            << QByteArray("4\n0x04 1 0\n10ms\n0x04 1 1\n");
    }

    void fileOfLinesThatLoseNothingOpensAndSaves()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, shown);
        QFETCH(QByteArray, saved);
        macrotest::writeMacroFile("m", file);
        makePage();
        clickMacro(0);
        QCOMPARE(notationOf(events()), shown);
        // A repeat of 4 makes the file differ, so the save writes and announces once. The expected
        // bytes therefore start with "4\n".
        child<QSpinBox>("NumberEdit")->setValue(4);
        QSignalSpy updated(PostMsg::instance(), &PostMsg::SigUpDataMacro);
        QTest::mouseClick(save(), Qt::LeftButton);
        QCOMPARE(fileBytes(macroPath("m")), saved);
        QCOMPARE(updated.size(), 1);
        clickMacro(0);
        QCOMPARE(notationOf(events()), shown);
        QCOMPARE(child<QSpinBox>("NumberEdit")->value(), 4);
        QVERIFY(messages.isEmpty());
        QVERIFY(seen().isEmpty());
    }

    // The event list never takes more than a macro file holds: an insert past it is refused with a
    // notice (before its dialog), and every list the page saves reads back whole.
    void insertsStayWithinMaxEvents_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("choice");
        QTest::addColumn<QStringList>("dialogs");
        QTest::addColumn<int>("rows");
        const QStringList refused({"ExeIsRun"});
        // A click adds 4 events, so 999 + 4 = 1003 is refused, while 996 + 4 = 1000 is allowed. A
        // refusal shows only ExeIsRun, before any dialog for the insert opens.
        QTest::newRow("click into 999 events") << fileOfEvents(999) << 0 << 4 << refused << 999;
        QTest::newRow("click into 996 events") << fileOfEvents(996) << 0 << 4 << QStringList() << 1000;
        // A key adds 2 events, so 999 + 2 = 1001 is refused, while 998 + 2 = 1000 is allowed once
        // addKey has been answered.
        QTest::newRow("key into 999 events") << fileOfEvents(999) << 0 << 1 << refused << 999;
        QTest::newRow("key into 998 events")
            << fileOfEvents(998) << 0 << 1 << QStringList({"addKey"}) << 1000;
        // The appended release makes 1000 events. A delay at row 999, the last key, would make
        // 1001, so it is refused.
        QTest::newRow("delay between two keys of 1000 events") << fileOfEvents(999) + "0x04 1 1\n"
                                                               << 999 << 3 << refused << 1000;
        // Row 1 of fileOfEvents is a 5 ms pause. A delay chosen on it replaces that pause, so the
        // count stays at 1000 and the dialog opens.
        QTest::newRow("delay replacing one of 1000 events")
            << fileOfEvents(1000) << 1 << 3 << QStringList({"AddDelayTime"}) << 1000;
    }

    void insertsStayWithinMaxEvents()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, current);
        QFETCH(int, choice);
        QFETCH(QStringList, dialogs);
        QFETCH(int, rows);
        macrotest::writeMacroFile("m", file);
        makePage();
        clickMacro(0);
        QVERIFY(messages.isEmpty());
        events()->setCurrentRow(current);
        choose(choice);
        QCOMPARE(seen(), dialogs);
        QCOMPARE(events()->count(), rows);
        // On a refusal, nothing is pending, the save stays disabled and the file on disk keeps its
        // bytes.
        if (dialogs == QStringList({"ExeIsRun"})) {
            QCOMPARE(messages, QStringList({InsertLimitNotice}));
            QVERIFY(!save()->isEnabled());
            QCOMPARE(fileBytes(macroPath("m")), file);
            return;
        }
        QVERIFY(save()->isEnabled());
        // The list is saved, then read back by clicking the macro. It must open with no notice and
        // the same count, which shows that 1000 events stay within what the reader accepts.
        QTest::mouseClick(save(), Qt::LeftButton);
        clickMacro(0);
        QVERIFY(messages.isEmpty());
        QCOMPARE(events()->count(), rows);
    }

    // An import of an export of 999 events is shown and saved; a click inserted into it would make
    // 1003 and is refused. An export of 1001 events is not imported, and the notice says the limit.
    void importStaysWithinMaxEvents_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("999") << 999;
        QTest::newRow("1000") << 1000;
        QTest::newRow("1001") << 1001;
    }

    void importStaysWithinMaxEvents()
    {
        QFETCH(int, count);
        showMacroM();
        QTemporaryDir folder;
        chosenFile = folder.filePath("big.ini");
        writeExport(chosenFile, "big", count);
        run("InPortMacro");
        // At 1001 events the import is refused with a notice giving the count. No macro is listed
        // or written under the export's name "big".
        if (count > 1000) {
            QCOMPARE(messages,
                     QStringList(
                         {"This macro holds 1001 events; a macro holds at most 1000. It was not imported."}));
            QCOMPARE(macroNames(), QStringList({"m"}));
            QVERIFY(!QFileInfo::exists(macroPath("big")));
            return;
        }
        QVERIFY(messages.isEmpty());
        // The imported macro is listed after m and shown, with all of its events.
        QCOMPARE(macroNames(), QStringList({"m", "big"}));
        QCOMPARE(events()->count(), count);
        events()->setCurrentRow(0);
        // Index 4 inserts a click, which adds 4 events, giving 1003 for 999 and 1004 for 1000.
        // Both are refused, so the notice appears once and the count is unchanged.
        choose(4);
        QCOMPARE(messages, QStringList({InsertLimitNotice}));
        QCOMPARE(events()->count(), count);
        QVERIFY(!save()->isEnabled());
        // Showing m and then the imported macro again reads its saved file. No new notice appears
        // and the count is the same, so the imported file was written whole.
        clickMacro(0);
        clickMacro(1);
        QCOMPARE(messages, QStringList({InsertLimitNotice}));
        QCOMPARE(events()->count(), count);
    }

    // A macro whose file is refused exports nothing: the refused file's notice says why, whether the
    // macro is the one shown (its list is empty) or not.
    void exportOfARefusedFileIsRefused_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("name");
        QTest::newRow("shown") << true << "m";
        QTest::newRow("not shown") << false << "m";
        // The name holds %1 and %2, so a notice built with arg() would show the name replaced if
        // the name were substituted.
        QTest::newRow("not shown, %1 and %2 in the name") << false << "m%1%2";
    }

    void exportOfARefusedFileIsRefused()
    {
        QFETCH(bool, shown);
        QFETCH(QString, name);
        const QString notice =
            "The macro file " + name + ".ini cannot be read: line 3 is not understood. It is kept as it is.";
        // Macro "a" sorts before the refused macro, so the refused one is at row 1 and clickMacro
        // picks it only when shown is set.
        macrotest::writeMacroFile("a", ShownFile);
        macrotest::writeMacroFile(name, "1\n0x04 1 0\n# typed twice\n10ms\n0x04 1 1\n");
        makePage();
        clickMacro(shown ? 1 : 0);
        // Setting the current row selects the refused macro without clicking it. When it is not
        // shown, the export reads its file from disk.
        macros()->setCurrentRow(1);
        QTemporaryDir folder;
        chosenFile = folder.filePath("m-export.ini");
        run("ExPortMacro");
        // When the macro is shown, its click already gave one notice and the export gives a
        // second. Otherwise only the export's notice appears. No export file is made, and the
        // macro file keeps its bytes.
        QCOMPARE(messages, shown ? QStringList({notice, notice}) : QStringList({notice}));
        QVERIFY(!QFileInfo::exists(chosenFile));
        QCOMPARE(fileBytes(macroPath(name)), QByteArray("1\n0x04 1 0\n# typed twice\n10ms\n0x04 1 1\n"));
    }

    // A full disk fails the write at its flush, and a link in the file's place is not written
    // through: either way the old file (or the link's target) stays byte for byte and the user is
    // told, with the reason.
    void failedWritesKeepTheOldFile_data()
    {
        QTest::addColumn<bool>("exporting");
        QTest::addColumn<bool>("link");
        QTest::addColumn<QString>("name");    // of the macro, or of the export's file
        QTest::addColumn<QString>("message"); // <target>: the path written
        const QString full = "the disk is full";
        const QString linked = "is a symbolic link; it is not written through.";
        // The full disk is simulated at flush time by platform::setWriteFlushFault. The message
        // ends with the disk reason followed by a full stop.
        QTest::newRow("save on a full disk") << false << false << "m"
                                             << "The macro could not be saved to m.ini: " + full + ".";
        // <target> is replaced in the test by the path that was written, so the message must name
        // the link's own path.
        QTest::newRow("save over a link") << false << true << "m"
                                          << "The macro could not be saved to m.ini: <target> " + linked;
        QTest::newRow("export on a full disk")
            << true << false << "export"
            << "The macro could not be exported to export.ini: " + full + ".";
        QTest::newRow("export over a link")
            << true << true << "export"
            << "The macro could not be exported to export.ini: <target> " + linked;
        QTest::newRow("save over a link, %1 and %2 in the name")
            << false << true << "m%2%1"
            << "The macro could not be saved to m%2%1.ini: <target> " + linked;
        QTest::newRow("export over a link, %1 and %2 in the name")
            << true << true << "ex%2%1port"
            << "The macro could not be exported to ex%2%1port.ini: <target> " + linked;
    }

    void failedWritesKeepTheOldFile()
    {
        QFETCH(bool, exporting);
        QFETCH(bool, link);
        QFETCH(QString, name);
        QFETCH(QString, message);
        // When saving, the macro carries the row's name, so the name appears in the save message.
        // When exporting, the macro is m and the name belongs to the export's file.
        showMacroM(exporting ? "m" : name);
        // A repeat change gives the save something to write. For the export, the shown macro's
        // controls are exported.
        child<QSpinBox>("NumberEdit")->setValue(4);
        QTemporaryDir elsewhere;
        const QString unrelated = elsewhere.filePath("unrelated");
        // A macro file of its own: read through the link, it is no unreadable file.
        QVERIFY(testsupport::writeFile(unrelated, "2\n"));
        // A save targets the macro's own file, which holds ShownFile. An export targets a file in
        // the other folder, first filled with "an older export".
        const QString target = exporting ? elsewhere.filePath(name + ".ini") : macroPath(name);
        const QByteArray old = exporting ? QByteArray("an older export") : ShownFile;
        if (exporting)
            QVERIFY(testsupport::writeFile(target, old));
        if (link) {
            QVERIFY(QFile::remove(target));
            // The target is replaced by a symbolic link to the unrelated file. The action must
            // refuse to write through the link instead of changing what the link points to.
            QVERIFY(QFile::link(unrelated, target));
        } else {
            // The fault answers true for every path, so the flush fails on any file that is
            // written.
            platform::setWriteFlushFault([](const QString&) { return true; });
        }
        chosenFile = target;
        if (exporting)
            run("ExPortMacro");
        else
            QTest::mouseClick(save(), Qt::LeftButton);
        // The fault is cleared right after the action, so later checks and tests write normally.
        platform::setWriteFlushFault({});
        // replace fills the placeholder with the real target path, so the message must name that
        // exact path.
        QCOMPARE(messages, QStringList({QString(message).replace("<target>", target)}));
        QCOMPARE(testsupport::readFile(unrelated), QByteArray("2\n"));
        if (!link)
            QCOMPARE(testsupport::readFile(target), old);
    }

    void creating_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("dialogs");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("new name") << "n" << QStringList({"QuestionDialog"}) << QStringList({"m", "n"});
        // A name that is already listed meets SameMacro, and no macro is added.
        QTest::newRow("listed name") << "m" << QStringList({"QuestionDialog", "SameMacro"})
                                     << QStringList({"m"});
        // "late" is not in the listing, but its file exists. The page still meets SameMacro and
        // leaves the file as it is.
        QTest::newRow("file of that name")
            << "late" << QStringList({"QuestionDialog", "SameMacro"}) << QStringList({"m"});
        // A null name leaves the name question to reject(), so only the question was seen and
        // nothing is created.
        QTest::newRow("cancelled") << QString() << QStringList({"QuestionDialog"}) << QStringList({"m"});
    }

    void creating()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, dialogs);
        QFETCH(QStringList, names);
        showMacroM();
        // The page listed the folder before this file was written, so "late" is absent from its
        // list but present on disk.
        macrotest::writeMacroFile("late", "2\n"); // made after the page listed the folder
        const auto before = folderContent();
        enteredName = name;
        QTest::mouseClick(child<QToolButton>("NewHong"), Qt::LeftButton);
        QCOMPARE(seen(), dialogs);
        QCOMPARE(macroNames(), names);
        // A created macro gets an empty file, is selected at row 1 with an empty list, and starts
        // with ReNumber checked and a repeat of 1. Every refusal or cancel leaves the folder and
        // the shown m as they were.
        if (names.size() == 2) {
            QCOMPARE(fileBytes(macroPath("n")), QByteArray());
            QCOMPARE(macros()->currentRow(), 1);
            QCOMPARE(events()->count(), 0);
            QVERIFY(child<QCheckBox>("ReNumber")->isChecked());
            QCOMPARE(child<QSpinBox>("NumberEdit")->value(), 1);
        } else {
            QCOMPARE(folderContent(), before);
            QCOMPARE(macros()->currentRow(), 0);
            QCOMPARE(notationOf(events()), QString("A+ 10 A-"));
        }
    }

    void creatingWithoutTheFolderFails()
    {
        makePage();
        // The folder is removed after the page has listed it, which was empty, so creating the
        // file fails. The page gives a notice and lists nothing.
        QDir(macrotest::macroFolder()).removeRecursively();
        enteredName = "n";
        run("CreateMewMacro");
        QCOMPARE(messages, QStringList({"The macro file could not be created."}));
        QCOMPARE(macros()->count(), 0);
    }

    void renaming_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("fileGone");
        QTest::addColumn<QStringList>("dialogs");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("new name") << "r" << false << QStringList({"QuestionDialog"}) << QStringList({"r"});
        QTest::newRow("its own name")
            << "m" << false << QStringList({"QuestionDialog", "SameMacro"}) << QStringList({"m"});
        // With the file already gone, the rename is answered with an ExeIsRun notice after the
        // name question. The macro keeps its name.
        QTest::newRow("file gone") << "r" << true << QStringList({"QuestionDialog", "ExeIsRun"})
                                   << QStringList({"m"});
    }

    void renaming()
    {
        QFETCH(QString, name);
        QFETCH(bool, fileGone);
        QFETCH(QStringList, dialogs);
        QFETCH(QStringList, names);
        showMacroM();
        if (fileGone)
            QFile::remove(macroPath("m"));
        const auto before = folderContent();
        QSignalSpy renamed(PostMsg::instance(), &PostMsg::SigMacroRename);
        enteredName = name;
        run("RenameMacro");
        QCOMPARE(seen(), dialogs);
        QCOMPARE(macroNames(), names);
        // A completed rename sends one SigMacroRename with the old and new names. The file moves
        // with its bytes unchanged, and no m.ini is left behind.
        if (names == QStringList({"r"})) {
            QCOMPARE(renamed.size(), 1);
            QCOMPARE(renamed.at(0), QVariantList({"m", "r"}));
            QCOMPARE(fileBytes(macroPath("r")), ShownFile);
            QVERIFY(!QFile::exists(macroPath("m")));
        } else {
            QVERIFY(renamed.isEmpty());
            QCOMPARE(folderContent(), before);
        }
    }

    void deleting_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QString>("fileState"); // "file", "gone", "folder"
        QTest::addColumn<bool>("deleted");
        QTest::newRow("refused") << false << "file" << false;
        QTest::newRow("confirmed") << true << "file" << true;
        // Deleting a file that is already gone still counts as deleted. A folder in the file's
        // place makes the delete fail, with one notice.
        QTest::newRow("file already gone") << true << "gone" << true;
        QTest::newRow("folder in its place") << true << "folder" << false;
    }

    void deleting()
    {
        QFETCH(bool, confirm);
        QFETCH(QString, fileState);
        QFETCH(bool, deleted);
        showMacroM();
        if (fileState == "gone")
            QFile::remove(macroPath("m"));
        else if (fileState == "folder")
            blockWithFolder("m");
        const auto before = folderContent();
        QSignalSpy removed(PostMsg::instance(), &PostMsg::SigDeleteMacroButton);
        confirmDelete = confirm;
        QTest::mouseClick(child<QToolButton>("DeleteHong"), Qt::LeftButton);
        if (deleted) {
            QVERIFY(!QFileInfo::exists(macroPath("m")));
            QCOMPARE(macros()->count(), 0);
            QCOMPARE(macros()->currentRow(), -1);
            QCOMPARE(events()->count(), 0);
            QCOMPARE(removed.size(), 1);
            // Only the end of the first argument is checked, so both a bare name and a path ending
            // in m pass.
            QVERIFY(removed.at(0).at(0).toString().endsWith("m"));
            QVERIFY(messages.isEmpty());
        } else {
            QCOMPARE(folderContent(), before);
            QCOMPARE(macroNames(), QStringList({"m"}));
            QCOMPARE(notationOf(events()), QString("A+ 10 A-"));
            QVERIFY(removed.isEmpty());
            // A refused confirm gives no notice. Only the folder case reports a failure.
            QCOMPARE(messages.size(), fileState == "folder" ? 1 : 0);
        }
    }

    // A linked macro folder: the file in its target is neither renamed nor deleted, and the user is
    // told, in the chosen language.
    void renamingAndDeletingStayOutOfALinkedFolder_data()
    {
        QTest::addColumn<bool>("rename");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("message");
        QTest::newRow("rename") << true << 0 << "The macro file could not be renamed.";
        QTest::newRow("delete") << false << 0 << "The macro file could not be deleted.";
        QTest::newRow("rename in Russian")
            << true << 1 << QString::fromUtf8("Не удалось переименовать файл макроса.");
        QTest::newRow("delete in Russian")
            << false << 1 << QString::fromUtf8("Не удалось удалить файл макроса.");
    }

    void renamingAndDeletingStayOutOfALinkedFolder()
    {
        QFETCH(bool, rename);
        QFETCH(int, language);
        QFETCH(QString, message);
        CurrentLanguage = language;
        showMacroM();
        // The macro folder is made a link holding m.ini. The test then expects link.changes() to
        // report nothing after the rename or delete.
        const testsupport::LinkedFolder link(macrotest::macroFolder(), {{"m.ini", ShownFile}});
        QVERIFY(link.isValid());
        QSignalSpy renamed(PostMsg::instance(), &PostMsg::SigMacroRename);
        QSignalSpy removed(PostMsg::instance(), &PostMsg::SigDeleteMacroButton);
        // The name is set even for the delete rows, where it goes unused.
        enteredName = "r";
        if (rename)
            run("RenameMacro");
        else
            QTest::mouseClick(child<QToolButton>("DeleteHong"), Qt::LeftButton);
        // Nothing in the linked target may have changed. A single notice is expected, with no
        // rename or delete signal, and the list still shows m.
        QCOMPARE(link.changes(), QString());
        QCOMPARE(messages, QStringList({message}));
        QCOMPARE(macroNames(), QStringList({"m"}));
        QVERIFY(renamed.isEmpty());
        QVERIFY(removed.isEmpty());
    }

    void fileActionsWaitForTheRecordingToStop()
    {
        showMacroM();
        // While this flag is set, each of the three slots must stop with an ExeIsRun notice before
        // touching any file.
        MacroRecording = true;
        const auto before = folderContent();
        // A name is entered so that, if the create went past the guard, the name question would be
        // answered and a file "n" created. The folder check would then catch it.
        enteredName = "n";
        for (const char* slot : {"CreateMewMacro", "DeleteMacro", "on_Save_clicked"})
            run(slot);
        // The flag is cleared before the checks, so a failing check leaves no recording state
        // behind.
        MacroRecording = false;
        QCOMPARE(seen(), QStringList({"ExeIsRun", "ExeIsRun", "ExeIsRun"}));
        QCOMPARE(folderContent(), before);
        QCOMPARE(macroNames(), QStringList({"m"}));
    }

    // The export file of "A", count 3, press A, 10 ms, release A.
    void exportBytes()
    {
        macrotest::writeMacroFile("A", "3\n0x04 1 0\n10ms\n0x04 1 1\n");
        makePage();
        clickMacro(0);
        QTemporaryDir folder;
        chosenFile = folder.filePath("a.ini");
        run("ExPortMacro");
        const QByteArray bytes = fileBytes(chosenFile);
        // The head is 4 + 5 + 7, plus 4 + 1 + 47, plus 4 + 1 + 11, plus 4 bytes, which comes to 16
        // + 52 + 16 + 4 = 88. That is why the comparison takes 88 bytes.
        QByteArray head = QByteArray::fromHex("0000000C") + "Tavok" + QByteArray(7, '\0') +
                          QByteArray::fromHex("00000030") + "A" + QByteArray(47, '\0') +
                          QByteArray::fromHex("0000000C") + "3" + QByteArray(11, '\0') +
                          QByteArray::fromHex("00000003");
        QCOMPARE(bytes.left(88), head);
        // Record 2, the delay, has no direction; records 1 and 3 end with theirs.
        QVERIFY(bytes.endsWith(QByteArray::fromHex("00000002 3100")));
        // The delay record must start after the 88-byte head. Everything between the head and the
        // delay record is record 1, so that slice must end with record 1's closing bytes.
        const int delay = bytes.indexOf(QByteArray::fromHex("00000008 0031 0030 006D 0073"));
        QVERIFY(delay > 88);
        QVERIFY(bytes.mid(88, delay - 88).endsWith(QByteArray::fromHex("00000002 3000")));
        QVERIFY(messages.isEmpty());
    }

    // A macro not shown exports its file; the shown one its controls and list, saved or not.
    void exportTakesTheRightClickedMacro()
    {
        // The list is sorted by name, so "other" is row 0 and "shown" row 1. Only "shown" is
        // clicked, and its repeat is changed to 9 without saving.
        macrotest::writeMacroFile("other", "254\n0x05 1 0\n20ms\n0x05 1 1\n");
        macrotest::writeMacroFile("shown", ShownFile);
        makePage();
        clickMacro(1);
        child<QSpinBox>("NumberEdit")->setValue(9);
        QTemporaryDir folder;
        // Each row is exported to its own file. Row 0 is exported from the other macro's file on
        // disk, and row 1 from the shown macro's controls and list.
        for (int row : {0, 1}) {
            chosenFile = folder.filePath(QString::number(row) + ".ini");
            macros()->setCurrentRow(row);
            run("ExPortMacro");
        }
        macros()->setCurrentRow(1);
        MacroExport::Macro other;
        MacroExport::Macro shown;
        QString why;
        QFile first(folder.filePath("0.ini"));
        QFile second(folder.filePath("1.ini"));
        QVERIFY(first.open(QIODevice::ReadOnly) && second.open(QIODevice::ReadOnly));
        QVERIFY2(MacroExport::read(first, &other, &why), qPrintable(why));
        QVERIFY2(MacroExport::read(second, &shown, &why), qPrintable(why));
        QCOMPARE(other.name, QString("other"));
        QCOMPARE(other.repeat, 254);
        QCOMPARE(MacroFile::eventLines(other.events), QByteArray("0x05 1 0\n20ms\n0x05 1 1\n"));
        QCOMPARE(shown.name, QString("shown"));
        // The shown macro exports the unsaved repeat of 9, not its file's 1, while "other" keeps
        // the 254 from its file.
        QCOMPARE(shown.repeat, 9);
        QCOMPARE(MacroFile::eventLines(shown.events), QByteArray("0x04 1 0\n10ms\n0x04 1 1\n"));
    }

    // A name typed without extension gets the import filter's, so that the import finds the file.
    void exportNameTakesTheFilterExtension_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::newRow("without") << "mymacro"
                                 << "mymacro.ini";
        QTest::newRow("with") << "mymacro.ini"
                              << "mymacro.ini";
        // A name that already has an extension of its own is written as it was typed.
        QTest::newRow("another") << "my.macro"
                                 << "my.macro";
    }

    void exportNameTakesTheFilterExtension()
    {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        showMacroM();
        QTemporaryDir folder;
        chosenFile = folder.filePath(typed);
        run("ExPortMacro");
        // Exactly one file must appear in the folder, under the expected name, and with no notice.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList({written}));
        QVERIFY(messages.isEmpty());
    }

    // The file dialogs are titled with the menu's entries in the current language.
    void fileDialogTitles_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("titles"); // export, import
        QTest::newRow("English") << 0 << QStringList({"Export", "Import"});
        QTest::newRow("Russian") << 1
                                 << QStringList({QString::fromUtf8("Экспорт"), QString::fromUtf8("Импорт")});
    }

    void fileDialogTitles()
    {
        QFETCH(int, language);
        QFETCH(QStringList, titles);
        showMacroM();
        // The language is switched through the page's language signal, and the test switches back
        // to 0 before comparing.
        emit PostMsg::instance()->SigAllLanguage(language);
        dialogTitles.clear();
        // With no chooser installed, the real QFileDialog opens. answer() records its title and
        // rejects it, so neither export nor import goes further.
        MacroExport::setFileChooser({});
        run("ExPortMacro");
        run("InPortMacro");
        MacroExport::setFileChooser([this](QWidget*, bool) { return chosenFile; });
        emit PostMsg::instance()->SigAllLanguage(0);
        QCOMPARE(dialogTitles, titles);
    }

    void exportToAFolderFails()
    {
        showMacroM();
        QTemporaryDir folder;
        // A folder already holds the export's name, so writing the export fails. Only the message
        // prefix is checked, since the reason comes from the system.
        QVERIFY(QDir(folder.path()).mkdir("taken.ini"));
        chosenFile = folder.filePath("taken.ini");
        run("ExPortMacro");
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.first().startsWith("The macro could not be exported to taken.ini: "),
                 qPrintable(messages.first()));
    }

    // Exported, deleted and imported again: shown as if clicked; a second import meets SameMacro.
    void importRoundTrip()
    {
        macrotest::writeMacroFile("A", "3\n0x04 1 0\n10ms\n0x04 1 1\n");
        macrotest::writeMacroFile("b", "1\n");
        makePage();
        clickMacro(0);
        QTemporaryDir folder;
        chosenFile = folder.filePath("a.ini");
        run("ExPortMacro");
        // Removing the file and its list item leaves only "b", which is then clicked and given an
        // unsaved repeat of 7 before the import.
        QVERIFY(QFile::remove(macroPath("A")));
        delete macros()->takeItem(0);
        clickMacro(0);
        child<QSpinBox>("NumberEdit")->setValue(7);

        run("InPortMacro");
        // The imported macro "A" is added after "b" and shown as if clicked. Its events have
        // icons, its repeat is 3 from the export, and nothing is pending.
        QCOMPARE(macroNames(), QStringList({"b", "A"}));
        QCOMPARE(macros()->currentRow(), 1);
        QCOMPARE(notationOf(events()), QString("A+ 10 A-"));
        QCOMPARE(events()->item(0)->icon().isNull(), false);
        QCOMPARE(child<QSpinBox>("NumberEdit")->value(), 3);
        QVERIFY(!save()->isEnabled() && !page->eventsChanged() && !page->repeatChanged());
        // The import writes A.ini with the same bytes the original file held before the export.
        QCOMPARE(fileBytes(macroPath("A")), QByteArray("3\n0x04 1 0\n10ms\n0x04 1 1\n"));

        const auto before = folderContent();
        // Importing the same file again meets SameMacro, and the folder and list stay as they
        // were.
        run("InPortMacro");
        QCOMPARE(seen(), QStringList({"SameMacro"}));
        QCOMPARE(folderContent(), before);
        QCOMPARE(macroNames(), QStringList({"b", "A"}));
    }

    void badImportChangesNothing()
    {
        showMacroM();
        QTemporaryDir folder;
        chosenFile = folder.filePath("config.ini");
        QFile file(chosenFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // These bytes form a file that the import must refuse as holding no macro it can import.
        file.write(QByteArray::fromHex("0000000C") + "Tavok" + QByteArray(7, '\0') +
                   QByteArray::fromHex("0000000C") + "S1" + QByteArray(10, '\0') +
                   QByteArray::fromHex("000028BC") + QByteArray(10428, '\0'));
        file.close();
        const auto before = folderContent();
        // The refused import gives one notice. The folder, the list and the shown events of m stay
        // as they were.
        run("InPortMacro");
        QCOMPARE(messages, QStringList({"This file holds no macro that can be imported."}));
        QCOMPARE(folderContent(), before);
        QCOMPARE(macroNames(), QStringList({"m"}));
        QCOMPARE(notationOf(events()), QString("A+ 10 A-"));
    }
};

QTEST_MAIN(TestMacroFiles)
#include "TestMacroFiles.moc"
