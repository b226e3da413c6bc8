// A Macro.ini or Config.ini that is refused (no regular file of a sane size) or cannot be parsed is
// told to the user once, over the shown window, not only on stderr; so is a failed settings write.
#include "ConfigStore.h"
#include "DialogMain.h"
#include "ExeIsRun.h"
#include "FirmwareRegistry.h"
#include "LanguageTable.h"
#include "MacroSettingsStore.h"
#include "Paths.h"
#include "RegistryStore.h"
#include "Shell.h"
#include "TestSupport.h"
#include "WholeFile.h"

#include <QDir>
#include <QLabel>
#include <QtTest>
#include <optional>

namespace {

QString noticeText(QWidget* notice)
{
    return qobject_cast<ExeIsRun*>(notice)->labelText();
}

} // namespace

using namespace testsupport;

class TestRefusedFiles : public QObject
{
    Q_OBJECT

private slots:
    void refusedMacroIniIsToldOnce()
    {
        freshUserFolders();
        PrepareUserFolders();
        const QString macroIni = platform::userDataDir() + "/Macro.ini";
        QVERIFY(QFile::remove(macroIni));
        QVERIFY(QDir().mkpath(macroIni)); // a folder where the file should be
        MacroSettingsStore::reload();
        ConfigStore::reload();

        DialogMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(window.findChild<QWidget*>("RefusedFilesNotice"));
        const QList<QWidget*> notices = window.findChildren<QWidget*>("RefusedFilesNotice");
        QCOMPARE(notices.size(), 1);
        QWidget* notice = notices.first();
        QVERIFY(notice->isVisible());
        auto* label = notice->findChild<QLabel*>("label");
        const QString text = qobject_cast<ExeIsRun*>(notice)->labelText();
        QVERIFY2(text.contains(macroIni) && !text.contains("Config.ini"), qPrintable(text));
        // Drawn inside the window, whole, with every line of the text in view.
        QVERIFY(!notice->isWindow());
        QVERIFY(window.rect().contains(notice->geometry()));
        QVERIFY(label->heightForWidth(label->width()) <= label->height());
        QVERIFY(QFileInfo(macroIni).isDir());
    }

    // Read whole but not parsed (no room for its bytes under a file size limit): said as such.
    void unparsedMacroIniIsToldAsSuch()
    {
        freshUserFolders();
        PrepareUserFolders();
        const QString macroIni = platform::userDataDir() + "/Macro.ini";
        QVERIFY(writeFile(macroIni, "[Language]\nLanguage=0\n[Macro]\nName=" + QByteArray(8000, 'm') + "\n"));
        MacroSettingsStore::reload();
        ConfigStore::reload();
        ConfigStore::instance();
        {
            FileSizeLimit limit(4096);
            QVERIFY(limit.active());
            MacroSettingsStore::instance();
        }

        DialogMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(window.findChild<QWidget*>("RefusedFilesNotice"));
        const QString text = noticeText(window.findChild<QWidget*>("RefusedFilesNotice"));
        QVERIFY2(text.contains(macroIni + " could not be parsed") && !text.contains("sane size"),
                 qPrintable(text));
        MacroSettingsStore::reload();
    }

    // A registry.ini that is not replaced is told with the others at the start; the mouse version the
    // program records at each device opening is then not told again.
    void refusedRegistryIsToldOnlyAtStart_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("told");
        QTest::newRow("a folder") << "folder"
                                  << " cannot be read (not a regular file of a sane size)";
        QTest::newRow("a section left open") << "malformed"
                                             << " could not be parsed";
    }

    void refusedRegistryIsToldOnlyAtStart()
    {
        QFETCH(QString, state);
        QFETCH(QString, told);
        freshUserFolders();
        PrepareUserFolders();
        const QString registry = platform::userConfigDir() + "/registry.ini";
        if (state == "folder")
            QVERIFY(QDir().mkpath(registry));
        else
            QVERIFY(writeFile(registry, "[Software\nMouseVer4217=v1.05\n"));
        MacroSettingsStore::reload();
        ConfigStore::reload();

        DialogMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(window.findChild<QWidget*>("RefusedFilesNotice"));
        QWidget* notice = window.findChild<QWidget*>("RefusedFilesNotice");
        const QString text = noticeText(notice);
        QVERIFY2(text == registry + told + "; the program runs without it.", qPrintable(text));
        notice->close();

        QVERIFY(noModalDuring([] {
            for (int open = 0; open < 2; ++open)
                FirmwareRegistry::writeMouseVersion("42", "17", "v1.05");
        }));
        QCOMPARE(QFileInfo(registry).isDir(), state == "folder");
    }

    // The mouse version is the program's own record: a write of it that fails is told once, not at
    // every device opening.
    void aFailedRecordWriteIsToldOnce()
    {
        freshUserFolders();
        PrepareUserFolders();
        MacroSettingsStore::reload();
        ConfigStore::reload();
        DialogMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QString registry = platform::RegistryStore::filePath();
        platform::setWriteFlushFault([&registry](const QString& target) { return target == registry; });
        QString told;
        onNextModal([&told](QWidget* modal) {
            told = noticeText(modal);
            modal->close();
        });
        FirmwareRegistry::writeMouseVersion("42", "17", "v1.05");
        QTRY_VERIFY(!told.isEmpty());
        QCOMPARE(told, "The settings could not be saved to " + registry + ": the disk is full.");
        QVERIFY(noModalDuring([] { FirmwareRegistry::writeMouseVersion("42", "17", "v1.06"); }));
        platform::setWriteFlushFault({});
        QVERIFY(!QFileInfo::exists(registry));
    }

    // The notices on the program's own files follow the chosen language.
    void fileNoticesFollowTheLanguage()
    {
        freshUserFolders();
        PrepareUserFolders();
        QVERIFY(writeFile(platform::userDataDir() + "/Macro.ini", "[Language]\nLanguage=1\n"));
        const QString registry = platform::userConfigDir() + "/registry.ini";
        QVERIFY(QDir().mkpath(registry));
        MacroSettingsStore::reload();
        ConfigStore::reload();

        DialogMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(window.findChild<QWidget*>("RefusedFilesNotice"));
        QWidget* notice = window.findChild<QWidget*>("RefusedFilesNotice");
        QCOMPARE(noticeText(notice),
                 QString::fromUtf8("Файл %1 не удаётся прочитать (это не обычный файл разумного размера); "
                                   "программа работает без него.")
                     .arg(registry));
        notice->close();

        const QString macroIni = MacroSettingsStore::instance()->path();
        platform::setWriteFlushFault([&macroIni](const QString& target) { return target == macroIni; });
        QString told;
        onNextModal([&told](QWidget* modal) {
            told = noticeText(modal);
            modal->close();
        });
        QVERIFY(!MacroSettingsStore::instance()->setValue("Language", "Language", "1"));
        QTRY_VERIFY(!told.isEmpty());
        platform::setWriteFlushFault({});
        QCOMPARE(told,
                 QString::fromUtf8("Не удалось сохранить настройки в %1: the disk is full.").arg(macroIni));
        CurrentLanguage = 0;
    }

    // A settings write that fails is told over the window with its cause, and the old file stays.
    void aFailedSettingsWriteIsTold_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("cause");
        QTest::newRow("Macro.ini") << "Macro.ini"
                                   << "flush"
                                   << "the disk is full";
        QTest::newRow("registry.ini") << "registry.ini"
                                      << "flush"
                                      << "the disk is full";
        QTest::newRow("Macro.ini, a real short write") << "Macro.ini"
                                                       << "limit"
                                                       << "the file is too large";
    }

    void aFailedSettingsWriteIsTold()
    {
        QFETCH(QString, file);
        QFETCH(QString, fault);
        QFETCH(QString, cause);
        freshUserFolders();
        PrepareUserFolders();
        const QString path =
            (file == "Macro.ini" ? platform::userDataDir() : platform::userConfigDir()) + '/' + file;
        const QByteArray old = "[Language]\nLanguage=0\n";
        QVERIFY(writeFile(path, old));
        MacroSettingsStore::reload();
        ConfigStore::reload();
        DialogMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        if (fault == "flush")
            platform::setWriteFlushFault([&path](const QString& target) { return target == path; });
        QString told;
        onNextModal([&told](QWidget* modal) {
            told = noticeText(modal);
            modal->close();
        });
        if (file == "Macro.ini") {
            std::optional<FileSizeLimit> limit;
            if (fault == "limit") {
                limit.emplace(old.size());
                QVERIFY(limit->active());
            }
            QVERIFY(!MacroSettingsStore::instance()->setValue("Language", "Language", "1"));
        } else {
            FirmwareRegistry::writeMouseVersion("42", "17", "v1.05");
        }
        QTRY_VERIFY(!told.isEmpty());
        platform::setWriteFlushFault({});
        QCOMPARE(told, "The settings could not be saved to " + path + ": " + cause + ".");
        QCOMPARE(readFile(path), old);
    }

    // The button and sensor pages' folders that cannot be made (a file in their place) are told
    // once the pages are built.
    void pageFoldersNotMadeAreTold()
    {
        freshUserFolders();
        const QString pages = platform::userDataDir() + "/usersetting/";
        QVERIFY(writeFile(pages + "SensorPage", "not a folder"));
        QVERIFY(writeFile(pages + "MainPage", "not a folder"));
        PrepareUserFolders();
        MacroSettingsStore::reload();
        ConfigStore::reload();

        QStringList told;
        std::function<void(QWidget*)> take = [&told, &take](QWidget* modal) {
            told << noticeText(modal);
            modal->close();
            if (told.size() < 2)
                onNextModal(take);
        };
        onNextModal(take);
        DialogMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(told.size(), 2);
        told.sort();
        QVERIFY2(told.at(0).contains(pages + "MainPage"), qPrintable(told.at(0)));
        QVERIFY2(told.at(1).contains(pages + "SensorPage"), qPrintable(told.at(1)));
    }
};

QTEST_MAIN(TestRefusedFiles)
#include "TestRefusedFiles.moc"
