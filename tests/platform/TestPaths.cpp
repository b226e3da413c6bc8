/*
 * Checks where platform paths point: appDir follows MOUSECFG_APP_DIR when set and the executable's
 * folder otherwise, and the user data and config folders sit under the roots made by
 * freshUserFolders.
 */
#include "Paths.h"
#include "TestSupport.h"
#include "Variant.h"

#include <QCoreApplication>
#include <QTest>

class TestPaths : public QObject
{
    Q_OBJECT

private slots:
    void appDirFollowsTheOverride()
    {
        const QByteArray saved = qgetenv("MOUSECFG_APP_DIR");
        qputenv("MOUSECFG_APP_DIR", "/opt/fixture");
        QCOMPARE(platform::appDir(), QStringLiteral("/opt/fixture"));
        qunsetenv("MOUSECFG_APP_DIR");
        QCOMPARE(platform::appDir(), QCoreApplication::applicationDirPath());
        qputenv("MOUSECFG_APP_DIR", saved);
    }

    void userFoldersFollowXdgFolders()
    {
        const QString root = testsupport::freshUserFolders();
        // Each folder is the root's data or config folder with ProductName appended.
        QCOMPARE(platform::userDataDir(), root + "/data/" + ProductName);
        QCOMPARE(platform::userConfigDir(), root + "/config/" + ProductName);
    }
};

QTEST_GUILESS_MAIN(TestPaths)
#include "TestPaths.moc"
