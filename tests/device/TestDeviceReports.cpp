/*
 * Tests how device events reach FlashData, the device and the pages. Each test opens a session on
 * receiver r1 with the pattern image in FlashData and on the device. It then injects events
 * through the control interface and compares the FlashData bytes, the call log and what
 * PageStandIn recorded. Setting reports must change only their bytes and send the image only when
 * the device image is known. Status reports trigger reads and throttled re-reads, and a full read
 * replaces FlashData, clearing records only after a factory reset. cleanup closes the server and
 * waits for the worker, so the next init starts with no pass running.
 */
#include "BrennicControl.h"
#include "DeviceReports.h"
#include "DeviceTestKit.h"
#include "FlashData.h"
#include "RegistryStore.h"
#include "SessionState.h"
#include "Shell.h"
#include "TestSupport.h"
#include "Variant.h"
#include "Worker.h"

#include <atomic>

#include <QtTest>
#include <cstring>

using namespace devicetest;
using namespace testsupport;
namespace control = brennic::control;

namespace {

// One expected change to the image: the bytes replace as many bytes at offset.
struct Write
{
    int offset;
    QByteArray bytes;
};
using Writes = QVector<Write>;

QByteArray capturedDump;

// Stands in for OnDeviceData. It checks the header length before reading header[1], and keeps a
// payload only when that byte is 8 and the payload has exactly BRENNIC_DUMP_SIZE bytes.
void captureDump(const unsigned char* header, int headerLength, const unsigned char* payload,
                 int payloadLength)
{
    if (headerLength > 1 && header[1] == 8 && payloadLength == BRENNIC_DUMP_SIZE)
        capturedDump = QByteArray(reinterpret_cast<const char*>(payload), payloadLength);
}

// Eight flag bytes with 1 at each listed index: {0, 3} gives 01 00 00 01 00 00 00 00.
QByteArray statusFlags(std::initializer_list<int> set)
{
    QByteArray flags(8, 0);
    for (int index : set)
        flags[index] = 1;
    return flags;
}

} // namespace

// Registers Writes so it can serve as a QTest data column.
Q_DECLARE_METATYPE(Writes)

class TestDeviceReports : public QObject
{
    Q_OBJECT

private:
    // Created once in initTestCase and kept for the whole run; init only clears what it recorded.
    PageStandIn* pages = nullptr;
    Worker* worker = nullptr;

    // An open session whose FlashData (and the device) hold the pattern image.
    void openSession()
    {
        // Waits for the form, the pass and the simulator in turn. The pattern image is then
        // written to FlashData and the device, and the pages and call log are cleared so each test
        // counts only its own effects.
        openDevice(*worker, discoveredDevice("r1"));
        QTRY_COMPARE(pages->forms, 1);
        QVERIFY(waitForPass(*worker));
        QVERIFY(control::waitIdle());
        ReplaceFlashData(patternImage());
        QVERIFY(control::waitIdle());
        pages->clear();
        control::clearCallLog();
    }

    // Waiting for the simulator to go idle means an event's effects are visible when this returns.
    void inject(int event, int subCommand, const QByteArray& payload, int status = 0)
    {
        QVERIFY(control::injectEvent(event, subCommand, payload, status));
        QVERIFY(control::waitIdle());
    }

private slots:
    void initTestCase()
    {
        prepareFolders();
        pages = new PageStandIn;
    }

    void init()
    {
        resetSession();
        pages->clear();
        worker = &sessionWorker();
        resetWorker(*worker);
        openSession();
    }

    void cleanup()
    {
        UsbServer_Exit();
        QVERIFY(control::waitIdle());
        QVERIFY(waitForPass(*worker));
    }

    void reportChangesExactlyItsBytes_data()
    {
        QTest::addColumn<int>("event");
        QTest::addColumn<int>("subCommand");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<Writes>("writes");
        QTest::addColumn<int>("sends");

        const QByteArray dpiLed = QByteArray("\x02\x05\x06\x01", 4) + QByteArray(4, '\x77');
        const QByteArray ledBar = QByteArray("\x03\x10\x20\x30\x04\x05\x01", 7) + QByteArray(2, '\x77');
        QTest::newRow("report rate") << 8 << 0x00 << 0 << QByteArray("\x20") << Writes{{0, "\x20"}} << 1;
        QTest::newRow("DPI level") << 8 << 0x04 << 0 << QByteArray("\x03") << Writes{{2, "\x03"}} << 1;
        QTest::newRow("DPI level past the count")
            << 8 << 0x04 << 0 << QByteArray("\x09") << Writes{{2, "\x04"}} << 1;
        // Only the first 4 payload bytes land at offset 63 and the 0x77 padding is dropped; light
        // changes are stored without a send.
        QTest::newRow("DPI light") << 8 << 0x4C << 0 << dpiLed << Writes{{63, dpiLed.left(4)}} << 0;
        QTest::newRow("light bar") << 8 << 0xA0 << 0 << ledBar << Writes{{67, ledBar.left(7)}} << 0;
        // A non-zero status marks the read as failed: nothing is written or sent.
        QTest::newRow("failed read") << 8 << 0x00 << 1 << QByteArray("\x20") << Writes{} << 0;
        QTest::newRow("unexpected length") << 8 << 0x04 << 0 << QByteArray("\x01\x02") << Writes{} << 0;
        QTest::newRow("unknown sub-command") << 8 << 0x10 << 0 << QByteArray("\x01") << Writes{} << 0;
        QTest::newRow("unknown event") << 30 << 0x00 << 0 << QByteArray("\x01") << Writes{} << 0;
    }

    // The expected image is the current FlashData with each write applied. After the event,
    // FlashData must match it byte for byte, ProtocolDataUpdate must be called sends times, and a
    // sent image must equal the device's. Example: DPI level 9 is past the count, so 4 is written
    // at offset 2.
    void reportChangesExactlyItsBytes()
    {
        QFETCH(int, event);
        QFETCH(int, subCommand);
        QFETCH(int, status);
        QFETCH(QByteArray, payload);
        QFETCH(Writes, writes);
        QFETCH(int, sends);
        QByteArray expected = bytesOf(FlashData.copy());
        for (const Write& write : writes)
            expected.replace(write.offset, write.bytes.size(), write.bytes);

        inject(event, subCommand, payload, status);
        QCOMPARE(bytesOf(FlashData.copy()), expected);
        QCOMPARE(callsTo("ProtocolDataUpdate"), sends);
        if (sends)
            QCOMPARE(control::deviceImage("m1"), expected);
    }

    void reportsReachTheirPages()
    {
        inject(8, 0x00, "\x20");
        inject(8, 0x04, "\x09");
        inject(8, 0x4C, QByteArray(8, '\x01'));
        inject(8, 0xA0, QByteArray(9, '\x02'));
        QCOMPARE(pages->reportRates, QList<int>{0x20});
        QCOMPARE(pages->dpiLevels, QList<int>{4}); // kept within the five levels
        QCOMPARE(pages->dpiLedImages.size(), 1);
        QCOMPARE(int(pages->dpiLedImages.first().dpiLed.mode), 1);
        QCOMPARE(pages->lightImages.size(), 1);
        QCOMPARE(int(pages->lightImages.first().ledBar.mode), 2);
    }

    // With no device image recorded, the new report rate is stored locally but nothing is sent.
    void reportBeforeTheDeviceImageIsNotSent()
    {
        FlashDataDevice.set(QByteArray()); // as right after another device was opened
        inject(8, 0x00, "\x40");
        QCOMPARE(int(FlashData.copy().reportRate), 0x40);
        QCOMPARE(callsTo("ProtocolDataUpdate"), 0);
    }

    // The battery payload's first byte 0x37 shows as level 55. Event 14 maps "\x02" to {4, 2, 1},
    // while an empty or two-byte payload gives zeros. A three-byte event 23 adds nothing to
    // longRange, so one entry remains.
    void smallReports()
    {
        inject(4, 0, QByteArray("\x37\x01\x00\x00", 4));
        QCOMPARE(pages->batteries, (QList<QList<int>>{{1, 55, 1}}));
        inject(4, 0, QByteArray()); // padded: level 0, not charging
        QCOMPARE(pages->batteries.last(), (QList<int>{0, 0, 1}));

        inject(14, 0, "\x02");
        inject(14, 0, QByteArray());
        inject(14, 0, "\x01\x02");
        QCOMPARE(pages->configUi, (QList<QList<int>>{{4, 2, 1}, {0, 0, 0}, {0, 0, 0}}));

        DongleRGBValue.set(DongleRGB{});
        inject(21, 0, QByteArray(10, 0));
        QCOMPARE(pages->rgbModes, QList<int>{0});

        inject(23, 0, QByteArray(10, 0));
        inject(23, 0, QByteArray(3, 0));
        QCOMPARE(pages->longRange, QList<bool>{false});
    }

    // Setting flags 0, 1, 3, 5 and 6 yields the five reads in this order. Flag 2 is left clear, so
    // no re-read is requested.
    void statusReportAsksForWhatChanged()
    {
        inject(10, 0, statusFlags({0, 1, 3, 5, 6}));
        QStringList reads;
        for (const QString& call : control::callLog()) {
            if (call.startsWith("UsbServer_Read"))
                reads << call.section('(', 0, 0);
        }
        QCOMPARE(reads.mid(0, 5),
                 (QStringList{"UsbServer_ReadCurrentDPI", "UsbServer_ReadReportRate",
                              "UsbServer_ReadBatteryLevel", "UsbServer_ReadLedBar", "UsbServer_ReadDPILed"}));
        QVERIFY(!ReReadRequested);
    }

    // Flag 2 requests a re-read and a session restart, and the throttle accepts one only after
    // more than 3000 ms since the last accepted one. Trace from t: t accepted, t+1000 and t+3000
    // rejected, t+3001 accepted, t+3002 rejected.
    void reReadRequestsAreThrottled()
    {
        // A stepped clock: the throttle's 3000 ms pass without waiting for them. The online poll
        // stands still: its tick takes the restart request and runs a pass that clears the re-read
        // request, which a slow run let happen in the middle of the test.
        static std::atomic<qint64> now{1000000};
        ReReadClock::setSource([] { return now.load(); });
        OnlinePollTimer->stop();
        // Its destructor puts the real clock and the poll timer back even when a check returns
        // early.
        struct SteadyAgain
        {
            ~SteadyAgain()
            {
                ReReadClock::setSource(nullptr);
                OnlinePollTimer->start();
            }
        } steadyAgain;
        ReReadThrottle.forget(); // long since the last re-read
        const auto changed = [this] {
            ReReadRequested = false;
            SessionRestartRequested = false;
            inject(10, 0, statusFlags({2}));
            return ReReadRequested && SessionRestartRequested;
        };
        QVERIFY(changed());
        now += 1000;
        QVERIFY(!changed());
        QVERIFY(!SessionRestartRequested);
        now += 2000; // 3000 ms: still within
        QVERIFY(!changed());
        now += 1;
        QVERIFY(changed());
        now += 1;
        QVERIFY(!changed()); // counted from the accepted one
        // Cleared so no later test starts with a pending request.
        ReReadRequested = false;
        SessionRestartRequested = false;
    }

    // An answer of four zero bytes must yield "v1.05" in CurrentDevice, reach the pages and be
    // saved in the registry.
    void versionAnswerIsKept()
    {
        inject(18, 0, QByteArray(4, 0));
        QCOMPARE(CurrentDevice.copy().MouseVersion, QString("v1.05"));
        QTRY_COMPARE(pages->setverKinds, QList<int>{0});
        platform::RegistryStore registry("Software/" + ProductName + "/" + ProductName + "/Mouse Drive Test");
        QCOMPARE(registry.value("MouseVer4217").toString(), QString("v1.05"));
    }

    // A real dump is captured through captureDump, and OnDeviceData is restored before replaying
    // it. The dump is then injected behind a two-byte header. FlashData is emptied first, so an
    // exact match with the device proves the full read was applied.
    void shortHeaderCountsAsAFullRead()
    {
        const char* path = CurrentDevicePath;
        UsbServerC_Start(path, path, captureDump);
        UsbServer_ReadAllFlashData();
        QVERIFY(control::waitIdle());
        QCOMPARE(capturedDump.size(), BRENNIC_DUMP_SIZE);
        UsbServerC_Start(path, path, OnDeviceData);

        FlashData.set(FlashDataMap{});
        QVERIFY(control::injectReport(QByteArray("\xB5\x08", 2), capturedDump));
        QVERIFY(control::waitIdle());
        QTRY_COMPARE(pages->forms, 1);
        QCOMPARE(bytesOf(FlashData.copy()), control::deviceImage("m1"));
    }

    // A payload of dump size that the library cannot parse must log this warning. FlashData stays
    // unchanged and still belongs to the current device, nothing is sent and no form is shown.
    void unreadableDumpIsDropped()
    {
        const QByteArray before = bytesOf(FlashData.copy());
        QTest::ignoreMessage(QtWarningMsg, "full read dropped: the library could not parse the device dump");
        inject(8, 0x00, QByteArray(BRENNIC_DUMP_SIZE, '\x5A'));
        QCOMPARE(bytesOf(FlashData.copy()), before);
        QVERIFY(FlashDataBelongsToCurrentDevice());
        QCOMPARE(callsTo("ProtocolDataUpdate"), 0);
        QCOMPARE(pages->forms, 0);
    }

    // A factory reset clears the key and macro records, except the key records of buttons whose
    // factory function is a key sequence; button codes stay as the device reports them.
    void resetClearsRecords_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QList<int>>("keptKeys");
        QTest::addColumn<QList<bool>>("longRange");
        QTest::addColumn<QList<int>>("light");
        QTest::newRow("KeyParam3 is a key sequence")
            << 0 << QList<int>{2} << QList<bool>{true} << QList<int>{2};
        QTest::newRow("no key sequence") << 1 << QList<int>{} << QList<bool>{false} << QList<int>{};
    }

    // The model index picks the catalogue row. In Drive1, KeyParam3 is 0x05, so button 2 keeps its
    // key record, and Adveanced "1, 2" gives long range on and light 2. Drive2 keeps no key and
    // reports long range off with no light. Event 9 is the reset: every macro record must be all
    // zeros, and button codes match the image from before.
    void resetClearsRecords()
    {
        QFETCH(int, model);
        QFETCH(QList<int>, keptKeys);
        CurrentDevice.update([&](DeviceAllInfo& device) { device.ModelIndex = model; });
        const FlashDataMap before = FlashData.copy();

        inject(9, 0, QByteArray());
        QTRY_COMPARE(pages->forms, 1);
        QVERIFY(control::waitIdle());

        const FlashDataMap after = FlashData.copy();
        for (int button = 0; button < 16; ++button) {
            const KeyRecord expectedKeys = keptKeys.contains(button) ? before.keys[button] : KeyRecord{};
            QVERIFY2(std::memcmp(&after.keys[button], &expectedKeys, sizeof(KeyRecord)) == 0,
                     qPrintable(QString::number(button)));
            QVERIFY(std::all_of(reinterpret_cast<const char*>(&after.macros[button]),
                                reinterpret_cast<const char*>(&after.macros[button] + 1),
                                [](char c) { return c == 0; }));
        }
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(after.buttons), sizeof after.buttons),
                 QByteArray(reinterpret_cast<const char*>(before.buttons), sizeof before.buttons));
        QCOMPARE(control::deviceImage("m1"), bytesOf(after));
        QTEST(pages->longRange, "longRange");
        QTEST(pages->rgbModes, "light");
        QVERIFY(control::callLog().contains("UsbServer_SetBatteryOptimizeEnable(1)"));
        // The read after the reset leaves the receiver alone; the next one asks again.
        QCOMPARE(callsTo("UsbFinderC_Get4KDongleRGBValue"), 0);
        QVERIFY(!ClearRecordsAfterReset);
        QVERIFY(!SkipDongleQueryOnce);
    }

    // A full read without a reset leaves the pattern image intact and queries the receiver's RGB
    // value once.
    void fullReadWithoutResetClearsNothing()
    {
        UsbServer_ReadAllFlashData();
        QTRY_COMPARE(pages->forms, 1);
        QCOMPARE(bytesOf(FlashData.copy()), bytesOf(patternImage()));
        QCOMPARE(callsTo("UsbFinderC_Get4KDongleRGBValue"), 1);
    }
};

QTEST_MAIN(TestDeviceReports)
#include "TestDeviceReports.moc"
