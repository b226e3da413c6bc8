#include "Paths.h"
#include "RegistryStore.h"
#include "TestSupport.h"

#include <QFile>
#include <QTest>

class TestRegistryStore : public QObject
{
    Q_OBJECT

private slots:
    void init() { testsupport::freshUserFolders(); }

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
        QCOMPARE(again.value(QStringLiteral("UpdateFailInfo"), 7).toInt(), 7);
        again.remove(QStringLiteral("NeverWritten"));
        QVERIFY(again.contains(QStringLiteral("MouseVer4217")));
    }

    void windowsStyleKeyPathsNameTheSameGroup()
    {
        platform::RegistryStore plain(QStringLiteral("Software/Vesko/Vesko/Vesko"));
        plain.setValue(QStringLiteral("LanguageIndex"), 1);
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
};

QTEST_GUILESS_MAIN(TestRegistryStore)
#include "TestRegistryStore.moc"
