// Pairing through the receiver: event 6 with its statuses, the natural rule and forced outcomes.
#include "BrennicTestKit.h"

#include <QElapsedTimer>
#include <QTest>

using namespace brennic;
using kit::Received;
using kit::Recorder;

namespace {

// The world every pairing test starts from: r1 already holds m1, r2 is a class-8 receiver with no
// mouse, and "foreign" is a CID-7 mouse that is already in pairing mode. init opens the session on
// r2, so each pairing here goes through the spare receiver.
const QByteArray SpareReceiverWorld = R"({
    "receivers": [{"id": "r1", "mouse": "m1"}, {"id": "r2", "class": 8}],
    "mice": [{"id": "m1"}, {"id": "foreign", "cid": 7, "pairingMode": true}]
})";

// Polls the status as the pairing dialog does, until it is final; -1 when it never is.
int pollUntilFinal(int timeoutMs = 2000)
{
    // Each round clears the recorder before asking, so an event 6 from an earlier round cannot
    // count as the answer. The deadline is checked only between rounds, so one round's wait can
    // run past timeoutMs.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        Recorder::instance().clear();
        UsbServer_ReadDonglePairStatus();
        // When no event 6 arrives in time, r.event is not 6 and the loop asks again. Status 1,
        // meaning the receiver is still searching, is not final and also leads to another round.
        const Received r = Recorder::instance().waitForEvent(6, -1, 200);
        // The tests below read 3 as paired and 2 as failed. Only these two values end the poll.
        if (r.event == 6 && (r.payload.at(0) == 2 || r.payload.at(0) == 3))
            return r.payload.at(0);
        // Lets the event loop run between requests so that the receiver's work and report delivery
        // can go on.
        QTest::qWait(20);
    }
    return -1;
}

} // namespace

// init builds a fresh SpareReceiverWorld and opens the session on r2 before every test function
// and every data row.
class TestBrennicPairing : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        kit::freshWorld(SpareReceiverWorld);
        kit::openSession("r2");
    }

    // Natural pairing: the pairing request names CID 42, which is m1's CID, and m1 is the mouse
    // put in pairing mode.
    void mouseInPairingModePairs()
    {
        QVERIFY(control::setPairingMode("m1", true));
        // emu:receiver/1 is r1's path. Entering pairing mode takes m1 off r1, so r1 reports no
        // device online.
        QCOMPARE(UsbFinderC_GetDeviceOnLine("emu:receiver/1"), 0); // it left its receiver
        Recorder::instance().clear();
        UsbServer_EnterDonglePairOnlyCid(42);
        // The request itself is answered at once with status 1, before any mouse has been found.
        QCOMPARE(Recorder::instance().waitForEvent(6).payload, QByteArray("\1", 1));
        QCOMPARE(pollUntilFinal(), 3);
        QCOMPARE(control::receiver("r2").mouse, QString("m1"));
        QCOMPARE(control::receiver("r1").mouse, QString());
        QVERIFY(!control::mouse("m1").pairingMode);
        // 0x112A is m1's MID 17 (0x11) in the high byte and its CID 42 (0x2A) in the low byte, now
        // reported by r2. r1 reports 0 because it has lost its mouse.
        QCOMPARE(UsbFinderC_GetDeviceInfo(kit::path("r2").constData()).cidMid, 0x112A);
        QCOMPARE(UsbFinderC_GetDeviceInfo(kit::path("r1").constData()).cidMid, 0);
        QCOMPARE(UsbFinderC_GetDeviceOnLine(kit::path("r2").constData()), 1);
    }

    // Here m1 is not in pairing mode and "foreign" waits for CID 7, so nothing answers a search
    // for CID 42.
    void withoutAMouseItFailsAfterTheTimeOut()
    {
        // The clock starts before the request, so the elapsed time covers the whole attempt, from
        // the request up to the failure.
        QElapsedTimer clock;
        clock.start();
        UsbServer_EnterDonglePairOnlyCid(42);
        Recorder::instance().clear();
        UsbServer_ReadDonglePairStatus();
        QCOMPARE(Recorder::instance().waitForEvent(6).payload, QByteArray("\1", 1)); // still pairing
        QCOMPARE(pollUntilFinal(), 2);
        // Failure is not reported early: status 2 only appears after the scenario's pairing
        // timeout has passed.
        QVERIFY(clock.elapsed() >= control::timing().pairTimeoutMs);
        QCOMPARE(control::receiver("r2").mouse, QString());
    }

    // The mouse "foreign" waits in pairing mode, but for another CID.
    void otherCidDoesNotPair()
    {
        // Run the same search for CID 42 and then for CID 7: the failed attempt does not stop the
        // receiver from pairing on a later request.
        UsbServer_EnterDonglePairOnlyCid(42);
        QCOMPARE(pollUntilFinal(), 2);
        QCOMPARE(control::mouse("foreign").receiver, QString());
        UsbServer_EnterDonglePairOnlyCid(7);
        QCOMPARE(pollUntilFinal(), 3);
        QCOMPARE(control::receiver("r2").mouse, QString("foreign"));
    }

    void mouseThatComesLaterPairs()
    {
        // The order matters here: the status is read while the receiver is still searching, and
        // only then is the mouse put into pairing mode.
        UsbServer_EnterDonglePairOnlyCid(42);
        // The receiver is searching (status 1) before the mouse enters pairing mode.
        Recorder::instance().clear();
        UsbServer_ReadDonglePairStatus();
        const Received searching = Recorder::instance().waitForEvent(6);
        QCOMPARE(int(searching.payload.at(0)), 1);
        control::setPairingMode("m1", true);
        QCOMPARE(pollUntilFinal(), 3);
        QCOMPARE(control::receiver("r2").mouse, QString("m1"));
    }

    // A status of -1 means pollUntilFinal sees no final status within its 500 ms. An empty
    // "paired" value means r2 ends with no mouse.
    void forcedOutcomes_data()
    {
        QTest::addColumn<int>("outcome");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("paired");
        QTest::newRow("success") << int(control::PairingOutcome::Success) << 3 << "m1";
        QTest::newRow("failure") << int(control::PairingOutcome::Failure) << 2 << "";
        QTest::newRow("no answer") << int(control::PairingOutcome::NoAnswer) << -1 << "";
        QTest::newRow("unplug") << int(control::PairingOutcome::Unplug) << -1 << "";
    }

    // A forced outcome replaces the natural rule: m1 is never put into pairing mode here, yet
    // Success pairs it with r2.
    void forcedOutcomes()
    {
        QFETCH(int, outcome);
        QFETCH(int, status);
        QFETCH(QString, paired);
        control::setPairingOutcome(control::PairingOutcome(outcome));
        Recorder::instance().clear();
        UsbServer_EnterDonglePairOnlyCid(42);
        // The short 500 ms timeout means the forced success and failure must settle well inside
        // it. NoAnswer and Unplug must give no final status at all.
        QCOMPARE(pollUntilFinal(500), status);
        QCOMPARE(control::receiver("r2").mouse, paired);
        // pollUntilFinal clears the recorder each round, so this check covers only the last status
        // request, which got no answer.
        if (status < 0)
            QVERIFY(Recorder::instance().reports().isEmpty()); // not one event 6
        // Of the four outcomes, only Unplug leaves r2 unplugged.
        const bool unplug = outcome == int(control::PairingOutcome::Unplug);
        QCOMPARE(control::receiver("r2").plugged, !unplug);
    }

    // With the session opened on a path that has no device, neither the pairing request nor the
    // status read produces a single report.
    void pairingNeedsAReceiverSession()
    {
        kit::openSession("no device");
        Recorder::instance().clear();
        UsbServer_EnterDonglePairOnlyCid(42);
        UsbServer_ReadDonglePairStatus();
        control::waitIdle(2000, true);
        QVERIFY(Recorder::instance().reports().isEmpty());
    }

    void statusBeforeAnyRequestIsIdle()
    {
        // After a fresh world, the status read is answered with status 0 because no pairing has
        // been requested yet.
        Recorder::instance().clear();
        UsbServer_ReadDonglePairStatus();
        QCOMPARE(Recorder::instance().waitForEvent(6).payload, QByteArray("\0", 1));
    }

    // A full read that waited for the mouse is answered once pairing brings it back.
    void pairingAnswersAWaitingRead()
    {
        // m1 leaves r1 and r2 has no mouse, so the full read on the r2 session has nothing to
        // answer it until the pairing request brings m1 to r2.
        control::setPairingMode("m1", true);
        UsbServer_ReadAllFlashData();
        control::waitIdle();
        Recorder::instance().clear();
        UsbServer_EnterDonglePairOnlyCid(42);
        // Matches on the dump size as well as event 8, because other event-8 reports (for example
        // the DPI-light answer) share the event number.
        const Received dump = Recorder::instance().waitFor(
            [](const Received& r) { return r.event == 8 && r.payload.size() == BRENNIC_DUMP_SIZE; });
        QCOMPARE(dump.event, 8);
    }
};

QTEST_MAIN(TestBrennicPairing)
#include "TestBrennicPairing.moc"
