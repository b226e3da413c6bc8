// The start-at-login box of the real settings page changes Macro.ini and the login entry together
// or neither: whatever write fails, the next start shows a box that says what starts at login.
#include "AutostartEntry.h"
#include "DialogMain.h"
#include "LanguageTable.h"
#include "MacroSettingsStore.h"
#include "Paths.h"
#include "PostMsg.h"
#include "Shell.h"
#include "TestSupport.h"
#include "WholeFile.h"
#include "WindowSessionKit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QScopeGuard>
#include <QtTest>

#include <cerrno>
#include <cstring>

using namespace testsupport;
using namespace windowsession;

namespace {

// The notice of a start at login not changed, by language row.
QString notChanged(int language, const QString& why)
{
    const QString text = language == 1
                             ? QString::fromUtf8("Не удалось изменить запуск при входе в систему: %1.")
                             : QStringLiteral("The start at login could not be changed: %1.");
    return text.arg(why);
}

// Fresh user folders and a fresh emulated world; the path of Macro.ini.
QString freshStart()
{
    freshUserFolders();
    resetSession();
    PrepareUserFolders();
    return platform::userDataDir() + "/Macro.ini";
}

// Shows the window, opens the mouse as a user does and gives the settings page.
void openSettings(DialogMain& window, QWidget** settings)
{
    const QSignalSpy refusedRecords(PostMsg::instance(), &PostMsg::SigRecordNotWritten);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    openDevice(window, refusedRecords);
    *settings = settingsPage(window);
    QVERIFY(*settings);
}

} // namespace

class TestStartAtLogin : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        platform::setWriteFlushFault({});
        CurrentLanguage = 0;
    }

    // A click on the box whose Macro.ini write fails: a file the start did not take, or a full disk.
    // The entry stays as it was, and so does the value the store writes with the next setting.
    void aFailedSettingsWriteLeavesTheEntry_data()
    {
        QTest::addColumn<bool>("ticking");
        QTest::addColumn<QString>("cause");
        QTest::addColumn<int>("language");
        QTest::newRow("ticked, Macro.ini not parsed") << true << "not parsed" << 0;
        QTest::newRow("unticked, Macro.ini not parsed, Russian") << false << "not parsed" << 1;
        QTest::newRow("ticked, a full disk, Russian") << true << "full" << 1;
        QTest::newRow("unticked, a full disk") << false << "full" << 0;
    }

    void aFailedSettingsWriteLeavesTheEntry()
    {
        QFETCH(bool, ticking);
        QFETCH(QString, cause);
        QFETCH(int, language);
        const QString macroIni = freshStart();
        const QByteArray stored = ticking ? "0" : "1";
        QByteArray bytes = "[AutoStart]\nEnable=" + stored + "\n[Language]\nLanguage=0\n";
        if (cause == "not parsed")
            bytes += "this line has no equals sign\n";
        QVERIFY(writeFile(macroIni, bytes));
        const QString entry = platform::AutostartEntry::filePath();
        const QByteArray entryBytes = "[Desktop Entry]\nType=Application\nExec=/bin/true\n";
        if (!ticking)
            QVERIFY(writeFile(entry, entryBytes));
        readFilesAsAtStart();
        NoticeRecorder notices;
        {
            DialogMain window;
            QWidget* settings = nullptr;
            openSettings(window, &settings);
            if (QTest::currentTestFailed())
                return;
            auto* box = settings->findChild<QCheckBox*>("checkBox");
            // An unparsed file gives no value: the box a user unticks shows what is in place.
            if (cause == "not parsed")
                box->setChecked(!ticking);
            QCOMPARE(box->isChecked(), !ticking);
            if (cause == "full")
                platform::setWriteFlushFault([&macroIni](const QString& path) { return path == macroIni; });
            notices.texts.clear();
            CurrentLanguage = language;
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, 8));
            QCOMPARE(box->isChecked(), !ticking);
            const QString why =
                cause == "full"
                    ? QStringLiteral("the disk is full")
                    : QStringLiteral("the file that is there could not be read; it is not replaced");
            QTRY_COMPARE(notices.texts, QStringList{notChanged(language, macroIni + ": " + why)});
            if (cause == "full") {
                // The disk has room again: the language chosen next is saved with the box's value.
                platform::setWriteFlushFault({});
                QTest::keyClick(settings->findChild<QComboBox*>("comboBox"), Qt::Key_Down);
                QCOMPARE(notices.texts.size(), 1);
                bytes = "[AutoStart]\nEnable=" + stored + "\n\n[Language]\nLanguage=1\n";
            }
        }
        QCOMPARE(readFile(macroIni), bytes);
        QCOMPARE(readFile(entry), ticking ? QByteArray() : entryBytes);
        QCOMPARE(QFileInfo::exists(entry), !ticking);
    }

    // Macro.ini changed, and the entry could not follow: a file where the autostart folder goes, the
    // entry's own write or removal refused. Macro.ini is put back and the notice names the file that
    // failed. Should the put back fail too, the store holds the old value for the run, the next
    // setting writes it, and the failure is told as every failed settings write is.
    void aFailedEntryPutsMacroIniBack_data()
    {
        QTest::addColumn<QString>("cause");
        QTest::addColumn<bool>("putBackFails");
        QTest::addColumn<int>("language");
        QTest::newRow("ticked, a file where the folder goes") << "folder" << false << 0;
        QTest::newRow("ticked, put back on a full disk") << "folder" << true << 0;
        QTest::newRow("ticked, the entry's write fails") << "entry write" << false << 0;
        QTest::newRow("ticked, the entry's write fails, Russian") << "entry write" << false << 1;
        QTest::newRow("unticked, the entry's removal fails") << "entry removal" << false << 0;
        QTest::newRow("unticked, the entry's removal fails, Russian") << "entry removal" << false << 1;
    }

    void aFailedEntryPutsMacroIniBack()
    {
        QFETCH(QString, cause);
        QFETCH(bool, putBackFails);
        QFETCH(int, language);
        const QString macroIni = freshStart();
        const bool ticking = cause != "entry removal";
        const QByteArray bytes = ticking ? "[AutoStart]\nEnable=0\n" : "[AutoStart]\nEnable=1\n";
        QVERIFY(writeFile(macroIni, bytes));
        const QString entry = platform::AutostartEntry::filePath();
        const QString folder = QFileInfo(entry).absolutePath();
        QString why;
        if (cause == "folder") {
            QVERIFY(writeFile(folder, "not a folder"));
            why = "the folder " + folder + " could not be made";
        } else if (cause == "entry write") {
            why = entry + ": the disk is full";
        } else {
            // A folder in the entry's place: it is not removed.
            QVERIFY(writeFile(entry + "/kept.txt", "kept"));
            why = entry + ": " + QString::fromLocal8Bit(std::strerror(EISDIR));
        }
        readFilesAsAtStart();
        NoticeRecorder notices;
        {
            DialogMain window;
            QWidget* settings = nullptr;
            openSettings(window, &settings);
            if (QTest::currentTestFailed())
                return;
            auto* box = settings->findChild<QCheckBox*>("checkBox");
            QCOMPARE(box->isChecked(), !ticking);
            int writes = 0;
            platform::setWriteFlushFault([&](const QString& path) {
                return (cause == "entry write" && path == entry) ||
                       (putBackFails && path == macroIni && ++writes > 1);
            });
            notices.texts.clear();
            CurrentLanguage = language;
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, 8));
            QCOMPARE(box->isChecked(), !ticking);
            QStringList told{notChanged(language, why)};
            if (putBackFails)
                told << "The settings could not be saved to " + macroIni + ": the disk is full.";
            QTRY_COMPARE(notices.texts, told);
            QCOMPARE(readFile(macroIni), putBackFails ? QByteArray("[AutoStart]\nEnable=1\n") : bytes);
            if (putBackFails) {
                platform::setWriteFlushFault({});
                CurrentLanguage = 0;
                QTest::keyClick(settings->findChild<QComboBox*>("comboBox"), Qt::Key_Down);
                QCOMPARE(readFile(macroIni), QByteArray("[AutoStart]\nEnable=0\n\n[Language]\nLanguage=1\n"));
            }
        }
        if (cause == "folder")
            QCOMPARE(readFile(folder), QByteArray("not a folder"));
        else if (ticking)
            QVERIFY(!QFileInfo::exists(entry));
        else
            QCOMPARE(readFile(entry + "/kept.txt"), QByteArray("kept"));
    }
};

QTEST_MAIN(TestStartAtLogin)
#include "TestStartAtLogin.moc"
