// The start's single-instance check: a lock that cannot be written ends the start, told.
#include "SingleStart.h"
#include "TestSupport.h"

#include <QLabel>
#include <QtTest>

class TestSingleStart : public QObject
{
    Q_OBJECT

private slots:
    void init() { testsupport::freshUserFolders(); }

    void lockTakenGoesOn()
    {
        platform::SingleInstance instance(QStringLiteral("SingleStartTest"));
        QVERIFY(testsupport::noModalDuring([&] { QCOMPARE(RefusedStartExitCode(instance), -1); }));
    }

    // Two instances must not run on the same data: a lock that cannot be written is no licence
    // to start.
    void unwritableConfigurationFolderEndsTheStart()
    {
        const QString root = testsupport::freshUserFolders();
        QVERIFY(testsupport::writeFile(root + "/not-a-folder", "x"));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(root + "/not-a-folder/config"));
        platform::SingleInstance instance(QStringLiteral("SingleStartTest"));
        QString shown;
        testsupport::onNextModal([&](QWidget* notice) {
            shown = notice->findChild<QLabel*>(QStringLiteral("label"))->text();
            QTest::mouseClick(notice->findChild<QWidget*>(QStringLiteral("NewHong")), Qt::LeftButton);
        });
        QCOMPARE(RefusedStartExitCode(instance), 1);
        QVERIFY2(shown.startsWith("Cannot start: ") && shown.endsWith(" cannot be written."),
                 qPrintable(shown));
    }
};

QTEST_MAIN(TestSingleStart)
#include "TestSingleStart.moc"
