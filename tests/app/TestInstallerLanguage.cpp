// The language an installer leaves in registry.ini (LanguageIndex) becomes the user's language once,
// through the real top window: whichever file cannot be written at the start, the run speaks it, the
// failure is told, and a language the user picks afterwards is never replaced by it at a later start.
// A row the program does not have is neither shown blank nor handed over.
#include "DialogMain.h"
#include "LanguageTable.h"
#include "MacroSettingsStore.h"
#include "Paths.h"
#include "RegistryStore.h"
#include "SettingsFile.h"
#include "Shell.h"
#include "TestSupport.h"
#include "Variant.h"
#include "WholeFile.h"
#include "WindowSessionKit.h"

#include <QComboBox>
#include <QStackedWidget>
#include <QtTest>
#include <cerrno>
#include <cstring>
#include <optional>
#include <sys/stat.h>

using namespace testsupport;
using namespace windowsession;

namespace {

QString installerKey()
{
    return QStringLiteral("Software/%1/%1/%1").arg(ProductName);
}

QString macroIni()
{
    return platform::userDataDir() + "/Macro.ini";
}

platform::SettingsValues macroValues()
{
    platform::SettingsValues values;
    platform::readSettingsFile(macroIni(), &values, "UTF-8");
    return values;
}

// What one start showed: its language, the rows of the two language boxes and its notices.
struct Start
{
    int language = -1;
    int deviceBox = -1;
    int settingsBox = -1;
    QStringList told;
};

// The configuration window, with the settings page, has been built: the start is finished.
bool startFinished(DialogMain& window)
{
    return window.findChild<QStackedWidget*>("stackedWidgetMain")->count() > 1 && settingsPage(window);
}

// Starts the top window on the files as they are, lets it finish its start and ends it. atStart runs
// once the stores have read their files, before the window is built; during once it is built. Then
// the user picks the row pick (none: -1) on the device page's box.
Start startOnce(const std::function<void()>& atStart = {}, const std::function<void()>& during = {},
                int pick = -1)
{
    readFilesAsAtStart();
    MacroSettingsStore::instance();
    ConfigStore::instance();
    if (atStart)
        atStart();
    NoticeRecorder notices;
    Start start;
    {
        DialogMain window;
        if (during)
            during();
        window.show();
        if (!QTest::qWaitForWindowExposed(&window) ||
            !QTest::qWaitFor([&window] { return startFinished(window); }))
            return start;
        // The start's notices are shown as the configuration window is built.
        start.language = CurrentLanguage;
        auto* box = mainPage(window, 0)->findChild<QComboBox*>("comboBox");
        start.deviceBox = box->currentIndex();
        start.settingsBox = settingsPage(window)->findChild<QComboBox*>("comboBox")->currentIndex();
        if (pick >= 0) {
            // Up to English, then down as far as the pick.
            QTest::keyClick(box, Qt::Key_Up);
            for (int row = 0; row < pick; ++row)
                QTest::keyClick(box, Qt::Key_Down);
        }
        start.told = notices.texts;
    }
    CurrentLanguage = 0;
    return start;
}

QString notSaved(int language, const QString& path, const QString& reason)
{
    return DialogMainLanguageTable.text(language, 3).arg(path, reason);
}

} // namespace

class TestInstallerLanguage : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        freshUserFolders();
        PrepareUserFolders();
    }

    void cleanup()
    {
        platform::setWriterCallHook({});
        ::chmod(QFile::encodeName(platform::userConfigDir()).constData(), 0755);
        CurrentLanguage = 0;
        MacroSettingsStore::reload();
    }

    // A: the data folder is full at the start and has room again during the run. B: registry.ini
    // cannot be written, for the run and the next start. C: the configuration folder has no room for
    // the hand-over's registry.ini, and has again during the run.
    void aPickIsNeverReplacedByTheInstallersLanguage_data()
    {
        QTest::addColumn<QChar>("fault");
        QTest::addColumn<int>("pick");
        const QList<QPair<QChar, const char*>> faults{{'A', "the data folder full"},
                                                      {'B', "registry.ini not writable"},
                                                      {'C', "no room for registry.ini"}};
        for (const auto& fault : faults) {
            QTest::addRow("%c: %s, English picked", fault.first.toLatin1(), fault.second) << fault.first << 0;
            QTest::addRow("%c: %s, Russian picked", fault.first.toLatin1(), fault.second) << fault.first << 1;
        }
    }

    void aPickIsNeverReplacedByTheInstallersLanguage()
    {
        QFETCH(QChar, fault);
        QFETCH(int, pick);
        // The file that has no room is larger than the limit: Macro.ini in A, registry.ini in C.
        const qint64 limit = 200;
        QByteArray macroBytes = "[Language]\nLanguage=0\n";
        if (fault == 'A')
            macroBytes += "[Macro1]\nName=" + QByteArray(limit, 'm') + "\n";
        QVERIFY(writeFile(macroIni(), macroBytes));
        platform::RegistryStore installer(installerKey());
        QVERIFY(installer.setValue("LanguageIndex", 1));
        if (fault == 'C')
            QVERIFY(platform::RegistryStore("Software/Other").setValue("Note", QString(limit, 'n')));
        const QString registry = platform::RegistryStore::filePath();
        const QByteArray configDir = QFile::encodeName(platform::userConfigDir());

        // A and C: a real short write of the hand-over's file, whose room comes back during the run.
        const QString shortFile = fault == 'A' ? "Macro.ini" : "registry.ini";
        std::optional<FileSizeLimit> full;
        std::optional<PlainUser> user;
        const auto fail = [&] {
            if (fault == 'B') {
                QCOMPARE(::chmod(configDir.constData(), 0555), 0);
                user.emplace();
                return;
            }
            platform::setWriterCallHook([&](platform::WriterCall call, const QString& temporary) {
                if (call == platform::WriterCall::Open && !full &&
                    QFileInfo(temporary).fileName().startsWith('.' + shortFile + '.'))
                    full.emplace(limit);
                return 0;
            });
        };
        const auto roomComesBack = [&full] {
            platform::setWriterCallHook({});
            full.reset();
        };
        // The run speaks the installer's language and tells the write that failed.
        const Start first = startOnce(fail, roomComesBack, pick);
        QVERIFY(fault == 'B' ? user->active() : !full);
        QCOMPARE(first.language, 1);
        QCOMPARE(first.deviceBox, 1);
        QCOMPARE(first.settingsBox, 1);
        const QString reason =
            fault == 'B' ? QString::fromLocal8Bit(std::strerror(EACCES)) : QString("the file is too large");
        QCOMPARE(first.told, QStringList{notSaved(1, fault == 'A' ? macroIni() : registry, reason)});
        QCOMPARE(macroValues().value("Language/Language").toString(), QString::number(pick));

        // B: registry.ini still cannot let the value go; the pick stays, the failure is told.
        const Start second = startOnce();
        QCOMPARE(second.language, pick);
        QCOMPARE(second.deviceBox, pick);
        QCOMPARE(second.settingsBox, pick);
        QCOMPARE(second.told, fault == 'B' ? QStringList{notSaved(pick, registry, reason)} : QStringList{});

        user.reset();
        QCOMPARE(::chmod(configDir.constData(), 0755), 0);
        const Start third = startOnce();
        QCOMPARE(third.language, pick);
        QCOMPARE(third.told, QStringList{});
        QVERIFY(!installer.contains("LanguageIndex"));
        // Nothing of the hand-over is left in Macro.ini.
        platform::SettingsValues expected{{"Language/Language", QString::number(pick)}};
        if (fault == 'A')
            expected.insert("Macro1/Name", QString(limit, 'm'));
        QCOMPARE(macroValues(), expected);
    }

    // A file that is there but not parsed is told at the start and left as it is, with the hand-over
    // where it stands; once it is mended, the hand-over goes on. registry.ini: the record of an
    // earlier taking stays, and the value is not taken again. Macro.ini: the run speaks the value,
    // which stays in registry.ini for the start that can take it.
    void anUnparsedFileLeavesTheHandOverWhereItStands_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("language");
        QTest::newRow("registry.ini") << "registry.ini" << 0;
        QTest::newRow("Macro.ini") << "Macro.ini" << 1;
    }

    void anUnparsedFileLeavesTheHandOverWhereItStands()
    {
        QFETCH(QString, file);
        QFETCH(int, language);
        const QString registry = platform::RegistryStore::filePath();
        const QByteArray index = ProductName.toUtf8() + '\\' + ProductName.toUtf8() + '\\' +
                                 ProductName.toUtf8() + "\\LanguageIndex=1\n";
        const QByteArray macroBytes = file == "Macro.ini" ? "[Language]\nLanguage=0\nno equals sign\n"
                                                          : "[Language]\nInstallerTaken=1\nLanguage=0\n";
        const QByteArray registryBytes = file == "Macro.ini" ? "[Software]\n" + index : "[Software\n" + index;
        QVERIFY(writeFile(macroIni(), macroBytes));
        QVERIFY(writeFile(registry, registryBytes));
        const QString path = file == "Macro.ini" ? macroIni() : registry;

        const Start start = startOnce();
        QCOMPARE(start.language, language);
        QCOMPARE(start.told, QStringList{DialogMainLanguageTable.text(language, 5).arg(path)});
        QCOMPARE(readFile(macroIni()), macroBytes);
        QCOMPARE(readFile(registry), registryBytes);

        QVERIFY(writeFile(path, file == "Macro.ini" ? "[Language]\nLanguage=0\n" : "[Software]\n" + index));
        const Start mended = startOnce();
        QCOMPARE(mended.language, language);
        QCOMPARE(mended.told, QStringList{});
        QVERIFY(!platform::RegistryStore(installerKey()).contains("LanguageIndex"));
        QCOMPARE(macroValues(), (platform::SettingsValues{{"Language/Language", QString::number(language)}}));
    }

    // Both boxes show the row the texts use; Macro.ini keeps its value until the user picks. An
    // installer's row the program does not have is not handed over and leaves registry.ini.
    void aRowTheProgramDoesNotHaveIsShownAsTheTextsRow_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QByteArray>("installer");
        QTest::addColumn<int>("shown");
        for (const char* row : {"-1", "2", "7", "2147483647"})
            QTest::addRow("Macro.ini %s", row) << QByteArray(row) << QByteArray() << 0;
        QTest::newRow("installer -1") << QByteArray("0") << QByteArray("-1") << 0;
        QTest::newRow("installer 7") << QByteArray("0") << QByteArray("7") << 0;
        QTest::newRow("installer 7 over Russian") << QByteArray("1") << QByteArray("7") << 1;
        QTest::newRow("installer 7 over 7") << QByteArray("7") << QByteArray("7") << 0;
    }

    void aRowTheProgramDoesNotHaveIsShownAsTheTextsRow()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QByteArray, installer);
        QFETCH(int, shown);
        const QByteArray macroBytes = "[Language]\nLanguage=" + stored + "\n";
        QVERIFY(writeFile(macroIni(), macroBytes));
        if (!installer.isEmpty())
            QVERIFY(platform::RegistryStore(installerKey()).setValue("LanguageIndex", installer.toInt()));
        const Start start = startOnce();
        QCOMPARE(start.language, shown);
        QCOMPARE(start.deviceBox, shown);
        QCOMPARE(start.settingsBox, shown);
        QCOMPARE(start.told, QStringList{});
        QCOMPARE(readFile(macroIni()), macroBytes);
        QVERIFY(!platform::RegistryStore(installerKey()).contains("LanguageIndex"));
    }
};

QTEST_MAIN(TestInstallerLanguage)
#include "TestInstallerLanguage.moc"
