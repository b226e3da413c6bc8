/*
 * Checks RegistryStore, which keeps values for a key path in registry.ini under the user config
 * folder: values outlive the store object, backslash paths with a hive prefix name the same group
 * as slash paths, and separate paths keep separate values. Other tests put a pipe, a folder, an
 * oversized file or a link at the file's path, or fail writes at their flush, and check the store
 * neither hangs nor replaces or writes through what is there.
 */
#include "Paths.h"
#include "RegistryStore.h"
#include "RegularFile.h"
#include "TestSupport.h"
#include "WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <sys/stat.h>

class TestRegistryStore : public QObject
{
    Q_OBJECT

private slots:
    void init() { testsupport::freshUserFolders(); }

    // The inner scope destroys the first store, so the second can only see the values through the
    // file.
    void valuesSurviveTheStoreObject()
    {
        {
            platform::RegistryStore store(QStringLiteral("Software/Vesko/Vesko/Mouse Drive Test"));
            QVERIFY(!store.contains(QStringLiteral("MouseVer4217")));
            store.setValue(QStringLiteral("MouseVer4217"), QStringLiteral("v1.05"));
            store.setValue(QStringLiteral("UpdateFailInfo"), QStringLiteral("210 42 17"));
        }
        QVERIFY(QFile::exists(platform::userConfigDir() + "/registry.ini"));
        platform::RegistryStore again(QStringLiteral("Software/Vesko/Vesko/Mouse Drive Test"));
        QCOMPARE(again.value(QStringLiteral("MouseVer4217")).toString(), QStringLiteral("v1.05"));
        QCOMPARE(again.value(QStringLiteral("UpdateFailInfo")).toString(), QStringLiteral("210 42 17"));

        again.remove(QStringLiteral("UpdateFailInfo"));
        QVERIFY(!again.contains(QStringLiteral("UpdateFailInfo")));
        // value returns the given default for a missing key, and removing a key that was never
        // written leaves the others in place.
        QCOMPARE(again.value(QStringLiteral("UpdateFailInfo"), 7).toInt(), 7);
        again.remove(QStringLiteral("NeverWritten"));
        QVERIFY(again.contains(QStringLiteral("MouseVer4217")));
    }

    void windowsStyleKeyPathsNameTheSameGroup()
    {
        platform::RegistryStore plain(QStringLiteral("Software/Vesko/Vesko/Vesko"));
        plain.setValue(QStringLiteral("LanguageIndex"), 1);
        // The HKEY_CURRENT_USER prefix and backslashes map onto the group the slash form names.
        platform::RegistryStore windows(QStringLiteral("HKEY_CURRENT_USER\\Software\\Vesko\\Vesko\\Vesko"));
        QCOMPARE(windows.value(QStringLiteral("LanguageIndex")).toInt(), 1);
    }

    void keyPathsDoNotShareValues()
    {
        platform::RegistryStore a(QStringLiteral("Software/Vesko/Vesko/Vesko"));
        platform::RegistryStore b(QStringLiteral("Software/Vesko/Vesko/Mouse Drive Test"));
        a.setValue(QStringLiteral("Name"), QStringLiteral("a"));
        QVERIFY(!b.contains(QStringLiteral("Name")));
    }

    // The store is read in the main window's constructor: a pipe there must not hang the start.
    void pipeInPlaceOfTheFile()
    {
        QVariant value;
        // The fallback 3 coming back shows the read returned without data rather than waiting on
        // the pipe.
        QVERIFY(testsupport::readReturnsOnFifo(platform::userConfigDir() + "/registry.ini", [&] {
            value = platform::RegistryStore(QStringLiteral("Software/Vesko/Vesko/Vesko"))
                        .value("LanguageIndex", 3);
        }));
        QCOMPARE(value.toInt(), 3);
    }

    // A registry.ini the store cannot read is neither read nor replaced by a change.
    void aRefusedFileIsNeverReplaced_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("pipe") << "pipe";
        QTest::newRow("folder") << "folder";
        QTest::newRow("over its bound") << "large";
    }

    void aRefusedFileIsNeverReplaced()
    {
        QFETCH(QString, kind);
        const QString path = platform::userConfigDir() + "/registry.ini";
        QVERIFY(QDir().mkpath(platform::userConfigDir()));
        // A header plus MaxSettingsFileBytes filler bytes, so the file is over the bound by the
        // header's length.
        const QByteArray large = "[Software]\nVesko\\Vesko\\Vesko\\LanguageIndex=1\n" +
                                 QByteArray(platform::MaxSettingsFileBytes, ';');
        if (kind == "pipe")
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (kind == "folder")
            QVERIFY(QDir().mkdir(path));
        else
            QVERIFY(testsupport::writeFile(path, large));

        platform::RegistryStore store(QStringLiteral("Software/Vesko/Vesko/Vesko"));
        store.setValue(QStringLiteral("LanguageIndex"), 2);
        store.remove(QStringLiteral("LanguageIndex"));
        // The set and remove run against a file the store refused; the checks after show the path
        // keeps its kind, a large file its bytes, and the folder gains no other entry, hidden or
        // not.
        QVERIFY(!store.contains(QStringLiteral("LanguageIndex")));

        const QFileInfo info(path);
        QCOMPARE(info.isDir(), kind == "folder");
        QCOMPARE(info.isFile(), kind == "large");
        QVERIFY(info.exists());
        if (kind == "large")
            QVERIFY(testsupport::readFile(path) == large);
        QCOMPARE(QDir(platform::userConfigDir())
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList{"registry.ini"});
        if (kind == "folder")
            QVERIFY(QDir(path).removeRecursively());
    }

    // A link in the file's place is not written through, and a write that fails at its flush (a
    // full disk) leaves the old file as it was.
    void writesKeepTheOldFileOrTheLinkTarget()
    {
        const QString path = platform::userConfigDir() + "/registry.ini";
        platform::RegistryStore store(QStringLiteral("Software/Vesko/Vesko/Vesko"));
        store.setValue(QStringLiteral("LanguageIndex"), 1);
        const QByteArray old = testsupport::readFile(path);
        QVERIFY(!old.isEmpty());

        // Every write fails at its flush while this predicate answers true for any path; it is
        // cleared right after.
        platform::setWriteFlushFault([](const QString&) { return true; });
        store.setValue(QStringLiteral("LanguageIndex"), 2);
        platform::setWriteFlushFault({});
        QCOMPARE(testsupport::readFile(path), old);
        // Only registry.ini is left, so the failed write kept no leftover file in the folder,
        // hidden ones included.
        QCOMPARE(QDir(platform::userConfigDir()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"registry.ini"});

        // The target lies outside the config folder; the link replaces the real file, and the
        // later set must leave the target's bytes alone.
        const QString elsewhere = platform::userConfigDir() + "/../elsewhere.txt";
        QVERIFY(testsupport::writeFile(elsewhere, "unrelated"));
        QVERIFY(QFile::remove(path));
        QVERIFY(QFile::link(elsewhere, path));
        store.setValue(QStringLiteral("LanguageIndex"), 3);
        QCOMPARE(testsupport::readFile(elsewhere), QByteArray("unrelated"));
    }
};

QTEST_GUILESS_MAIN(TestRegistryStore)
#include "TestRegistryStore.moc"
