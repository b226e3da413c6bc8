/*
 * Tests MacroSettingsStore, the singleton behind Macro.ini in the user data folder, with
 * StoredLanguageRow(), which reads the stored language back as a table row. initTestCase makes
 * fresh user folders once, so the tests share one Macro.ini and depend on their order. The pipe
 * test removes its pipe and reloads, so the next test finds nothing stored. Writes are checked
 * through a separate QSettings on the file, and reload() makes the store read the file again.
 */
#include "LanguageTable.h"
#include "MacroSettingsStore.h"
#include "Paths.h"
#include "Shell.h"
#include "TestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTest>
#include <sys/stat.h>

class TestMacroSettingsStore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        testsupport::freshUserFolders();
        PrepareUserFolders();
    }

    // A Macro.ini that is a pipe is neither read (that would block) nor replaced; values live for
    // the run.
    void pipeIsNeitherReadNorReplaced()
    {
        const QString path = platform::userDataDir() + "/Macro.ini";
        QFile::remove(path);
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        MacroSettingsStore::reload();
        QCOMPARE(MacroSettingsStore::instance()->value("Language", "Language"), QString());
        MacroSettingsStore::instance()->setValue("Language", "Language", "1");
        QCOMPARE(MacroSettingsStore::instance()->value("Language", "Language"), QStringLiteral("1"));
        MacroSettingsStore::reload();
        // After the reload the path is still not a regular file, so the write in between never
        // replaced the pipe.
        QVERIFY(!QFileInfo(path).isFile());
        QVERIFY(QFile::remove(path));
        MacroSettingsStore::reload();
    }

    void freshFileReadsEmpty()
    {
        QCOMPARE(MacroSettingsStore::instance()->value("Language", "Language"), QString());
        // With nothing stored, the value is empty and the row is 0.
        QCOMPARE(StoredLanguageRow(), 0);
    }

    // setValue must reach the disk at once, with no sync or reload between the write and the read
    // below.
    void writtenValuesReachTheFileAtOnce()
    {
        MacroSettingsStore::instance()->setValue("Language", "Language", "1");
        MacroSettingsStore::instance()->setValue("AutoStart", "Enable", "1");
        QCOMPARE(MacroSettingsStore::instance()->value("Language", "Language"), QStringLiteral("1"));

        QSettings onDisk(platform::userDataDir() + "/Macro.ini", QSettings::IniFormat);
        QCOMPARE(onDisk.value("Language/Language").toString(), QStringLiteral("1"));
        QCOMPARE(onDisk.value("AutoStart/Enable").toString(), QStringLiteral("1"));
    }

    // Empty or non-numeric text gives row 0, and a number comes back even when no table has that
    // row.
    void storedLanguageRow_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("row");
        QTest::newRow("english") << "0" << 0;
        QTest::newRow("russian") << "1" << 1;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("not a number") << "abc" << 0;
        QTest::newRow("no such row") << "7" << 7;
    }

    void storedLanguageRow()
    {
        QFETCH(QString, stored);
        QFETCH(int, row);
        MacroSettingsStore::instance()->setValue("Language", "Language", stored);
        QCOMPARE(StoredLanguageRow(), row);
    }

    void textIsUtf8()
    {
        MacroSettingsStore::instance()->setValue("Test", "Name", QStringLiteral("Мышь"));
        QSettings onDisk(platform::userDataDir() + "/Macro.ini", QSettings::IniFormat);
        // The file is read back with an explicit UTF-8 codec; the Cyrillic text must survive the
        // trip.
        onDisk.setIniCodec("UTF-8");
        QCOMPARE(onDisk.value("Test/Name").toString(), QStringLiteral("Мышь"));
    }

    // A value Qt's writer cannot hold (an emoji, with the file's UTF-8 codec) is kept for the run
    // and left out of the file; it stops no later write.
    void aValueTheFileCannotHoldBlocksNoOther()
    {
        const QString path = platform::userDataDir() + "/Macro.ini";
        const QString emoji = QString::fromUtf8("M\xf0\x9f\x98\x80");
        QVERIFY(
            testsupport::writeFile(path, "[Language]\nLanguage=0\n[Macro1]\nName=" + emoji.toUtf8() + "\n"));
        MacroSettingsStore::reload();
        MacroSettingsStore* store = MacroSettingsStore::instance();
        // The value already in the file is read back whole, even though it cannot be written.
        QCOMPARE(store->value("Macro1", "Name"), emoji);
        QVERIFY(store->setValue("Language", "Language", "1"));
        // setValue returns false for this value and true for the writes around it, so one refusal
        // neither blocks the next write nor undoes the last.
        QVERIFY(!store->setValue("Macro2", "Name", emoji));
        QVERIFY(store->setValue("AutoStart", "Enable", "1"));
        // The refused value is still served from memory for this run.
        QCOMPARE(store->value("Macro2", "Name"), emoji);
        // After the reload only what reached the file remains: Language 1 and AutoStart, but not
        // Macro2.
        MacroSettingsStore::reload();
        QCOMPARE(StoredLanguageRow(), 1);
        QCOMPARE(MacroSettingsStore::instance()->value("AutoStart", "Enable"), QStringLiteral("1"));
        QCOMPARE(MacroSettingsStore::instance()->value("Macro2", "Name"), QString());
    }
};

QTEST_GUILESS_MAIN(TestMacroSettingsStore)
#include "TestMacroSettingsStore.moc"
