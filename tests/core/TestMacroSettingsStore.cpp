#include "LanguageTable.h"
#include "MacroSettingsStore.h"
#include "Paths.h"
#include "Shell.h"
#include "TestSupport.h"

#include <QSettings>
#include <QTest>

class TestMacroSettingsStore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        testsupport::freshUserFolders();
        PrepareUserFolders();
    }

    void freshFileReadsEmpty()
    {
        QCOMPARE(MacroSettingsStore::instance()->value("Language", "Language"), QString());
        QCOMPARE(StoredLanguageRow(), 0);
    }

    void writtenValuesReachTheFileAtOnce()
    {
        MacroSettingsStore::instance()->setValue("Language", "Language", "1");
        MacroSettingsStore::instance()->setValue("AutoStart", "Enable", "1");
        QCOMPARE(MacroSettingsStore::instance()->value("Language", "Language"), QStringLiteral("1"));

        QSettings onDisk(platform::userDataDir() + "/Macro.ini", QSettings::IniFormat);
        QCOMPARE(onDisk.value("Language/Language").toString(), QStringLiteral("1"));
        QCOMPARE(onDisk.value("AutoStart/Enable").toString(), QStringLiteral("1"));
    }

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
        onDisk.setIniCodec("UTF-8");
        QCOMPARE(onDisk.value("Test/Name").toString(), QStringLiteral("Мышь"));
    }
};

QTEST_GUILESS_MAIN(TestMacroSettingsStore)
#include "TestMacroSettingsStore.moc"
