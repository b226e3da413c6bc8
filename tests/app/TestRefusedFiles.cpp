// A Macro.ini or Config.ini that is refused (no regular file of a sane size) or cannot be parsed is
// told to the user once, over the shown window, not only on stderr, and kept; so is a failed
// settings write. What the program writes reads back whole.
#include "ConfigStore.h"
#include "DialogMain.h"
#include "ExeIsRun.h"
#include "FirmwareRegistry.h"
#include "LanguageTable.h"
#include "MacroExport.h"
#include "MacroFile.h"
#include "MacroSettingsStore.h"
#include "Paths.h"
#include "PostMsg.h"
#include "RegistryStore.h"
#include "RegularFile.h"
#include "SettingsFile.h"
#include "Shell.h"
#include "TestSupport.h"
#include "UpDataParam.h"
#include "Variant.h"
#include "WholeFile.h"
#include "WindowSessionKit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QSettings>
#include <QStackedWidget>
#include <QToolButton>
#include <QtTest>
#include <optional>

namespace {

// The shipped application folder with a Config.ini of the test's own (its folders linked, its other
// files copied) while it lives.
class OwnCatalogue
{
public:
    explicit OwnCatalogue(const QByteArray& text) : old(qgetenv("MOUSECFG_APP_DIR"))
    {
        const QFileInfoList entries =
            QDir(testsupport::shippedAppDir()).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot);
        for (const QFileInfo& entry : entries) {
            const QString target = dir.path() + '/' + entry.fileName();
            if (entry.fileName() != QLatin1String("usersetting"))
                entry.isDir() ? QFile::link(entry.absoluteFilePath(), target)
                              : QFile::copy(entry.absoluteFilePath(), target);
        }
        testsupport::writeFile(path(), text);
        qputenv("MOUSECFG_APP_DIR", QFile::encodeName(dir.path()));
        ConfigStore::reload();
    }
    ~OwnCatalogue()
    {
        qputenv("MOUSECFG_APP_DIR", old);
        ConfigStore::reload();
    }
    QString path() const { return dir.path() + "/usersetting/Config.ini"; }

private:
    QTemporaryDir dir;
    QByteArray old;
};

// The values of a settings file, checked to read back whole: QSettings' status is clean once every
// key is read, and the program's reader takes the file.
platform::SettingsValues readsBackWhole(const QString& path, const char* codec)
{
    QSettings settings(path, QSettings::IniFormat);
    if (codec)
        settings.setIniCodec(codec);
    platform::SettingsValues values;
    const QStringList keys = settings.allKeys();
    for (const QString& key : keys)
        values.insert(key, settings.value(key));
    platform::SettingsValues read;
    if (settings.status() != QSettings::NoError ||
        platform::readSettingsFile(path, &read, codec) != platform::SettingsRead::Read || read != values)
        return {{"not read back whole", path}};
    return values;
}

// A Macro.ini the start reads, just under the reader's limit, that any further value would push past it.
constexpr int NearReaderLimit = 1048573;

} // namespace

using namespace testsupport;
using namespace windowsession;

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

    // A settings file QSettings finds malformed only as its keys are read, or that is no text (where
    // QSettings says nothing), is told once at the start with its name and kept byte for byte through
    // a session that changes the language and opens the device: neither the mouse version nor the
    // language goes into it.
    void aFileNotParsedIsToldAndKept_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray catalogue = readFile(shippedAppDir() + "/usersetting/Config.ini");
        QVERIFY(!catalogue.isEmpty());
        const QList<QPair<const char*, QByteArray>> faults{
            {"a line without =", "my note without an equals sign\n"},
            {"bytes that are no text", "Note=caf\xe9 \xff\xfe\x80\n"},
            {"a NUL byte", QByteArray("No\0te=1\n", 8)},
        };
        for (const auto& fault : faults) {
            QTest::addRow("Macro.ini, %s", fault.first) << "Macro.ini"
                                                        << "[Language]\nLanguage=0\n" + fault.second;
            QTest::addRow("registry.ini, %s", fault.first) << "registry.ini"
                                                           << "[General]\nLanguageIndex=0\n" + fault.second;
            QTest::addRow("Config.ini, %s", fault.first)
                << "Config.ini" << catalogue + "\n[Note]\n" + fault.second;
        }
    }

    void aFileNotParsedIsToldAndKept()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        freshUserFolders();
        resetSession();
        PrepareUserFolders();
        std::optional<OwnCatalogue> catalogue;
        QString path;
        if (file == "Config.ini") {
            catalogue.emplace(bytes);
            path = catalogue->path();
        } else {
            path = (file == "Macro.ini" ? platform::userDataDir() : platform::userConfigDir()) + '/' + file;
            QVERIFY(writeFile(path, bytes));
        }
        readFilesAsAtStart();
        QSignalSpy refusedRecords(PostMsg::instance(), &PostMsg::SigRecordNotWritten);
        NoticeRecorder notices;
        {
            DialogMain window;
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QTRY_VERIFY(!notices.texts.isEmpty());
            QCOMPARE(notices.texts, QStringList{path + " could not be parsed; the program runs without it."});

            QTest::keyClick(mainPage(window, 0)->findChild<QComboBox*>("comboBox"), Qt::Key_Down);
            QCOMPARE(CurrentLanguage, 1);
            // Without the catalogue no model is known, and nothing can be opened.
            if (file != "Config.ini")
                openDevice(window, refusedRecords);
        }
        CurrentLanguage = 0;
        QCOMPARE(readFile(path), bytes);
        QCOMPARE(refusedRecords.count(), file == "registry.ini" ? 1 : 0);
        // Only the language the user chose is told as not saved.
        QStringList told{path + " could not be parsed; the program runs without it."};
        if (file == "Macro.ini")
            told << DialogMainLanguageTable.text(1, 3).arg(
                path, "the file that is there could not be read; it is not replaced");
        QCOMPARE(notices.texts, told);
    }

    // Every settings file the program writes, after a session that changes every setting, reads back
    // whole, with QSettings' status clean once every key is read.
    void whatTheProgramWritesReadsBackWhole()
    {
        freshUserFolders();
        resetSession();
        PrepareUserFolders();
        const QString installerKey = QStringLiteral("Software/%1/%1/%1").arg(ProductName);
        QVERIFY(platform::RegistryStore(installerKey).setValue("LanguageIndex", 1));
        readFilesAsAtStart();
        QSignalSpy refusedRecords(PostMsg::instance(), &PostMsg::SigRecordNotWritten);
        NoticeRecorder notices;
        {
            DialogMain window;
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QCOMPARE(CurrentLanguage, 1);
            QTest::keyClick(mainPage(window, 0)->findChild<QComboBox*>("comboBox"), Qt::Key_Up);
            openDevice(window, refusedRecords);
            QWidget* settings = settingsPage(window);
            QVERIFY(settings);
            QTest::keyClick(settings->findChild<QComboBox*>("comboBox"), Qt::Key_Down);
            auto* autostart = settings->findChild<QCheckBox*>("checkBox");
            QTest::mouseClick(autostart, Qt::LeftButton);
            QTest::mouseClick(autostart, Qt::LeftButton);
            QTest::mouseClick(autostart, Qt::LeftButton);
            // What a failed firmware write records.
            FirmwareRegistry::writeUpdateFailInfo(210, 8, 42, 17);
        }
        CurrentLanguage = 0;
        QCOMPARE(refusedRecords.count(), 0);
        QCOMPARE(notices.texts, QStringList{});

        ConfigStore* catalogue = ConfigStore::instance();
        const QString version = FirmwareRegistry::mouseVersionName(catalogue->value("Option", "CID"),
                                                                   catalogue->value("Drive1", "MID"));
        QCOMPARE(readsBackWhole(platform::userDataDir() + "/Macro.ini", "UTF-8"),
                 (platform::SettingsValues{{"AutoStart/Enable", "1"}, {"Language/Language", "1"}}));
        const platform::SettingsValues registry =
            readsBackWhole(platform::RegistryStore::filePath(), nullptr);
        const QString record = FirmwareRegistry::keyPath() + '/' + FirmwareRegistry::updateFailInfoName();
        QCOMPARE(registry.keys(), QStringList({FirmwareRegistry::keyPath() + '/' + version, record}));
        QCOMPARE(registry.value(record).toString(), QStringLiteral("210,8,42,17"));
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
        // A file just under the reader's limit is read; one that a change takes past it is not
        // written, as it would not be read at the next start.
        const QString pastTheReader =
            "the file would be [0-9]+ bytes, more than the 1048576 bytes the program reads";
        QTest::newRow("Macro.ini near the reader's limit") << "Macro.ini"
                                                           << "near limit" << pastTheReader;
        QTest::newRow("registry.ini near the reader's limit") << "registry.ini"
                                                              << "near limit" << pastTheReader;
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
        QByteArray old = "[Language]\nLanguage=0\n";
        if (fault == "near limit") {
            old += "[Filler]\nText=";
            old += QByteArray(NearReaderLimit - old.size() - 1, 'a') + '\n';
        }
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
            QVERIFY(!MacroSettingsStore::instance()->setValue("AutoStart", "Enable", "1"));
        } else {
            FirmwareRegistry::writeMouseVersion("42", "17", "v1.05");
        }
        QTRY_VERIFY(!told.isEmpty());
        platform::setWriteFlushFault({});
        const QRegularExpression expected(QRegularExpression::anchoredPattern(
            QRegularExpression::escape("The settings could not be saved to " + path + ": ") + cause + "\\."));
        QVERIFY2(expected.match(told).hasMatch(), qPrintable(told));
        QCOMPARE(readFile(path), old);
    }

    // Nothing the program writes is larger than its own reader takes back: each writer of a file read
    // through the bounded reader refuses such a file for that reason and leaves the old one, and
    // writes one of exactly the reader's limit.
    void nothingIsWrittenPastItsReader_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("bytesPastLimit");
        QTest::newRow("Macro.ini") << "Macro.ini" << 1;
        QTest::newRow("registry.ini") << "registry.ini" << 1;
        QTest::newRow("macro file") << "macro file" << 1;
        QTest::newRow("macro file at the limit") << "macro file" << 0;
        QTest::newRow("macro export") << "macro export" << 1;
    }

    void nothingIsWrittenPastItsReader()
    {
        QFETCH(QString, file);
        QFETCH(int, bytesPastLimit);
        freshUserFolders();
        PrepareUserFolders();
        const QString macroIni = platform::userDataDir() + "/Macro.ini";
        const QByteArray old = "[Language]\nLanguage=0\n";
        QVERIFY(writeFile(macroIni, old));
        QVERIFY(writeFile(platform::RegistryStore::filePath(), old));
        MacroSettingsStore::reload();
        const qint64 limit = platform::MaxSettingsFileBytes;
        // A value that alone fills the reader's limit.
        const QString large(int(limit), QLatin1Char('a'));
        QString path;
        QString why;
        bool written = false;
        if (file == "Macro.ini") {
            path = macroIni;
            written = MacroSettingsStore::instance()->change("Filler", "Text", QVariant(large), &why);
        } else if (file == "registry.ini") {
            path = platform::RegistryStore::filePath();
            const platform::WriteResult result = platform::RegistryStore("Filler").setValue("Text", large);
            written = result.ok;
            why = result.error;
        } else if (file == "macro file") {
            path = MacroFile::pathOf("large");
            written = MacroFile::write(path, QByteArray(int(limit) + bytesPastLimit, '\n'), &why);
        } else {
            path = platform::userDataDir() + "/large.ini";
            const QVector<MacroExport::Row> rows{{large, QIcon(), MacroFile::Event()}};
            written = MacroExport::writeFile(path, "large", 1, rows, &why);
        }
        QByteArray bytes;
        if (bytesPastLimit == 0) {
            QVERIFY2(written, qPrintable(why));
            QVERIFY(platform::readRegularFile(path, limit, &bytes));
            QCOMPARE(bytes.size(), int(limit));
            return;
        }
        QVERIFY(!written);
        const QRegularExpression pastTheReader(QRegularExpression::anchoredPattern(
            "the file would be ([0-9]+) bytes, more than the 1048576 bytes the program reads"));
        const QRegularExpressionMatch told = pastTheReader.match(why);
        QVERIFY2(told.hasMatch(), qPrintable(why));
        QVERIFY(told.captured(1).toLongLong() > limit);
        if (file == "Macro.ini" || file == "registry.ini")
            QCOMPARE(readFile(path), old);
        else
            QVERIFY(!QFileInfo::exists(path));
        MacroSettingsStore::reload();
    }

    // The installer's language moves from registry.ini to Macro.ini: kept in registry.ini for a later
    // start while Macro.ini does not take it (which this run then speaks); taken by Macro.ini with the
    // record of its taking when registry.ini cannot let it go (TestInstallerLanguage follows it on).
    void theInstallerLanguageMovesWhole_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("taken");
        QTest::newRow("Macro.ini not parsed") << "not parsed" << false;
        QTest::newRow("Macro.ini on a full disk") << "Macro.ini" << false;
        QTest::newRow("registry.ini on a full disk") << "registry.ini" << true;
    }

    void theInstallerLanguageMovesWhole()
    {
        QFETCH(QString, fault);
        QFETCH(bool, taken);
        freshUserFolders();
        PrepareUserFolders();
        const QString macroIni = platform::userDataDir() + "/Macro.ini";
        QByteArray bytes = "[Language]\nLanguage=0\n";
        if (fault == "not parsed")
            bytes += "this line has no equals sign\n";
        QVERIFY(writeFile(macroIni, bytes));
        const QString installerKey = QStringLiteral("Software/%1/%1/%1").arg(ProductName);
        QVERIFY(platform::RegistryStore(installerKey).setValue("LanguageIndex", 1));
        const QString registry = platform::RegistryStore::filePath();
        const QByteArray registryBytes = readFile(registry);
        const QString faulty = fault == "registry.ini" ? registry : macroIni;
        if (fault != "not parsed")
            platform::setWriteFlushFault([&faulty](const QString& target) { return target == faulty; });
        readFilesAsAtStart();
        {
            DialogMain window;
            platform::setWriteFlushFault({});
            QCOMPARE(CurrentLanguage, 1);
        }
        CurrentLanguage = 0;
        if (taken)
            QCOMPARE(
                readsBackWhole(macroIni, "UTF-8"),
                (platform::SettingsValues{{"Language/InstallerTaken", "1"}, {"Language/Language", "1"}}));
        else
            QCOMPARE(readFile(macroIni), bytes);
        QCOMPARE(readFile(registry), registryBytes);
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
