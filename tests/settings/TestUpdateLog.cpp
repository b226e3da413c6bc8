/*
 * Tests the log written when a receiver upgrade fails. Each init builds a settings page over a
 * simulated receiver with its cabled mouse, a single receiver image and 5 ms timers.
 * failReceiverUpdate drives one update that fails at 30 %, and logLines reads back the file at
 * UpdateLogPath for comparison with the library's lines. logText checks UpdateLogText alone,
 * turning bytes of 0x80 and above into UTF-8. cleanup destroys the page before resetting the
 * world.
 */
#include "BrennicControl.h"
#include "FirmwareRegistry.h"
#include "FirmwareUpdateState.h"
#include "FormSetting.h"
#include "PageTestKit.h"
#include "Paths.h"
#include "PostMsg.h"
#include "RepairView.h"
#include "TestSupport.h"
#include "UpdateTestKit.h"
#include "Variant.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QtTest>
#include <memory>

namespace control = brennic::control;
using testsupport::mouse;
using testsupport::receiver;
using testsupport::world;

// The log of a failed upgrade, in the folder of the program that ran it (also built as Tarnel).
class TestUpdateLog : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<FormSetting> page;

    void failReceiverUpdate()
    {
        control::setUpgradeOutcome(control::UpgradeOutcome::FailAt, 30);
        // Version index 0 is the receiver. v1.03 is older than the 1.04 image, so the update is
        // offered.
        page->SlotLabelText(0, QStringLiteral("v1.03"));
        page->SlotLabelText(1, QStringLiteral("v1.05"));
        page->SlotUpdateFrame(true);
        QCOMPARE(RepairView::view(), RepairView::View::Ready);
        emit PostMsg::instance()->SigUpdateStart();
        // The run has ended once UpdateBusy drops; the wait allows up to 15 s.
        QTRY_VERIFY_WITH_TIMEOUT(!UpdateBusy, 15000);
    }
    static QStringList logLines()
    {
        QFile log(UpdateLogPath());
        if (!log.open(QIODevice::ReadOnly))
            return {};
        // SkipEmptyParts drops blank lines, so "a\n\n" reads as {"a"}. A missing file gives an
        // empty list, which fails the comparison instead of crashing.
        return QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
    }

private slots:
    void initTestCase() { pagetest::setUp(); }

    void init()
    {
        pagetest::reset();
        FirmwareRegistry::removeUpdateFailInfo();
        updatetest::useImages({{211, QStringLiteral("VK-D4"), QStringLiteral("VK-D4_v1.04.bin"), 1, 4}});
        control::Timing quick = control::timing();
        quick.upgradeStepMs = 5;
        control::setTiming(quick);
        page.reset(new FormSetting);
        DongleCheckTimer->setInterval(5);
        MouseCheckTimer->setInterval(5);
        updatetest::useWorld(world({receiver("r1", 4, "m1")}, {mouse("m1", 1, "\"cable\": 2")}),
                             {"r1", "m1"});
    }

    void cleanup()
    {
        page.reset();
        control::resetWorld();
    }

    // The log holds this attempt's eight lines only, under this program's own folder.
    void failedUpgradeWritesLog()
    {
        QVERIFY(UpdateLogPath().startsWith(platform::userDataDir()));
        QVERIFY(UpdateLogPath().endsWith(ProductName + QStringLiteral("/Exception/UpDateLog.txt")));
        failReceiverUpdate();
        const QStringList first = logLines();
        QCOMPARE(first, updatetest::libraryLog());
        QCOMPARE(first.size(), 8);
        QCOMPARE(FirmwareRegistry::readUpdateFailInfo(), QStringLiteral("211,4,42,17"));

        // The receiver now waits in boot mode; a new failure replaces the log.
        FirmwareRegistry::removeUpdateFailInfo();
        // Clears r1's boot-mode flag so the second attempt starts from the same state as the
        // first.
        control::setBootMode(QStringLiteral("r1"), false);
        failReceiverUpdate();
        // Still equal to one attempt's lines, so the file was replaced, not appended; appending
        // would give 16 lines.
        QCOMPARE(logLines(), updatetest::libraryLog());

        // The other of the two product names. Its folder sits beside this one under the parent of
        // the user data folder.
        const QString other =
            ProductName == QLatin1String("Vesko") ? QStringLiteral("Tarnel") : QStringLiteral("Vesko");
        QDir data(platform::userDataDir());
        data.cdUp();
        QVERIFY(!QFile::exists(data.filePath(other + QStringLiteral("/Exception/UpDateLog.txt"))));
    }

    // The library's bytes of 0x80 and above reach the file as the Latin-1 characters they are.
    void highBytesInTheLog()
    {
        // The literal is split so that "\xb0C" is not read as one hex escape \xb0c.
        control::setUpgradeLogs({QByteArray("Ger\xe4t: Empf\xe4nger"), QByteArray("\xb0"
                                                                                  "C")});
        failReceiverUpdate();
        QFile log(UpdateLogPath());
        QVERIFY(log.open(QIODevice::ReadOnly));
        // Each high byte becomes two UTF-8 bytes, e.g. 0xe4 becomes C3 A4. Six empty lines pad the
        // two given lines to eight.
        QCOMPARE(log.readAll(), QByteArray("Ger\xc3\xa4t: Empf\xc3\xa4nger\n\xc2\xb0"
                                           "C\n\n\n\n\n\n\n"));
    }

    void logText_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("ASCII") << QByteArray("Erase: done") << QByteArray("Erase: done\n");
        QTest::newRow("Latin-1 e acute") << QByteArray("Caf\xe9") << QByteArray("Caf\xc3\xa9\n");
        // 0xff is the Latin-1 character ÿ, written as C3 BF.
        QTest::newRow("byte 0xff") << QByteArray("\xff") << QByteArray("\xc3\xbf\n");
        QTest::newRow("empty") << QByteArray() << QByteArray("\n");
    }

    // Bytes of 0x80 and above are Latin-1 characters, written as UTF-8.
    void logText()
    {
        QFETCH(QByteArray, line);
        QFETCH(QByteArray, written);
        // The null second entry, with a count of 2, produces the extra "\n" appended in the
        // comparison.
        const char* lines[] = {line.constData(), nullptr};
        QCOMPARE(UpdateLogText(lines, 2), written + QByteArray("\n"));
    }
};

QTEST_MAIN(TestUpdateLog)
#include "TestUpdateLog.moc"
