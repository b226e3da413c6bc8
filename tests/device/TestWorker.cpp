/*
 * Drives the shared session Worker against the emulated device library (brennic::control), with a
 * PageStandIn recording what the pages receive, and checks both what a pass hands to the pages and
 * which library calls it makes. Each test starts from init: a fresh session, no model-1 snapshot
 * on disk, an empty recorder, the worker reset, receiver r1 discovered and an empty call log. Most
 * tests open the device with openDevice, then wait for the form count and for the pass to end
 * before reading flags and the call log. cleanup ends the library session and waits for the
 * library and the pass, so the next test starts at rest.
 */
#include "BlockingEmit.h"
#include "BrennicControl.h"
#include "DeviceReports.h"
#include "DeviceSnapshot.h"
#include "DeviceTestKit.h"
#include "FlashData.h"
#include "Paths.h"
#include "PostMsg.h"
#include "SessionState.h"
#include "Shell.h"
#include "TestSupport.h"
#include "Worker.h"

#include <QtTest>

using namespace devicetest;
using namespace testsupport;
namespace control = brennic::control;

namespace {

// The snapshot name the worker loads for r1, as selectingADeviceNamesItsPathAtOnce checks; init
// deletes this file before each test.
const QString Model1Snapshot = QStringLiteral("Device_CID2A_MID11.bin");

} // namespace

class TestWorker : public QObject
{
    Q_OBJECT

private:
    // Created once in initTestCase and kept for every test; init only clears what it recorded.
    PageStandIn* pages = nullptr;
    Worker* worker = nullptr;
    // Discovered again in each init, so every test starts from the same record of r1.
    DeviceAllInfo receiver;

    bool passDone() { return waitForPass(*worker); }

private slots:
    void initTestCase()
    {
        prepareFolders();
        pages = new PageStandIn;
    }

    void init()
    {
        resetSession();
        // Only offlineDeviceShowsItsSnapshot writes this file, so every other offline pass finds
        // no snapshot and resets the pages.
        QFile::remove(platform::userDataDir() + "/Device_Info/" + Model1Snapshot);
        pages->clear();
        worker = &sessionWorker();
        resetWorker(*worker);
        receiver = discoveredDevice("r1");
        // The tests depend on r1 being discovered as model index 0.
        QCOMPARE(receiver.ModelIndex, 0);
        control::clearCallLog();
    }

    void cleanup()
    {
        // Ends the library session before waiting, so jobs a test left behind can drain and the
        // next test sees no running pass.
        UsbServer_Exit();
        QVERIFY(control::waitIdle());
        QVERIFY(passDone());
    }

    void constructionPreparesTheSession()
    {
        QVERIFY(WorkerStartRequested);
        // Before any device is selected, the current path is the worker's placeholder.
        QCOMPARE(QByteArray(CurrentDevicePath.load()), QByteArray(worker->PlaceholderPath));
        QVERIFY(OnlinePollTimer && OnlinePollTimer->isActive());
        QCOMPARE(OnlinePollTimer->interval(), 1300);
        QVERIFY(!worker->parent());
        QCOMPARE(ShowBatteryValueSetting.load(), 1);
    }

    void selectingADeviceNamesItsPathAtOnce()
    {
        // A different path is set first, so the check shows that the selection itself replaced it
        // at once, before any pass.
        SetCurrentDevicePath(QByteArray("emu:previous/9"));
        emit PostMsg::instance()->SigSelectMouseInfo(receiver);
        QCOMPARE(QByteArray(CurrentDevicePath.load()), receiver.DevicePath.toLatin1());
        QCOMPARE(CurrentDevice.copy().DevicePath, receiver.DevicePath);
        QCOMPARE(LoadSnapshotName.copy(), Model1Snapshot);
    }

    void onlinePassHandsTheDeviceImageToThePages()
    {
        openDevice(*worker, receiver);
        QTRY_COMPARE(pages->forms, 1);
        QVERIFY(passDone());

        const QByteArray device = control::deviceImage("m1");
        // One parameter notice of kind 0 for the first read, and the three pages get their images
        // before the form.
        QCOMPARE(pages->paramKinds, QList<int>{0});
        QCOMPARE(pages->order, (QStringList{"button", "light", "sensor", "form"}));
        QCOMPARE(bytesOf(pages->buttonImages.first()), device);
        QCOMPARE(bytesOf(pages->lightImages.first()), device);
        QCOMPARE(bytesOf(pages->sensorImages.first()), device);
        QCOMPARE(bytesOf(FlashData.copy()), device);
        QVERIFY(FlashDataBelongsToCurrentDevice());
        QVERIFY(SessionOnline);
        QVERIFY(!WorkerStartRequested);
        QVERIFY(CurrentDevice.copy().Online);
        QCOMPARE(LoadSnapshotName.copy(), Model1Snapshot);
        QCOMPARE(SnapshotFileName.copy(), Model1Snapshot);

        QVERIFY(control::waitIdle());
        // functionsAmong keeps only these names from the call log, in order, so the comparison
        // checks that the session opens, sets the driver status and then reads.
        const QStringList session{
            "UsbServerC_Start",     "UsbServer_SetPCDriverStatus",    "UsbServer_ReadAllFlashData",
            "UsbServer_ReadDPILed", "UsbServer_ReadBatteryLevel",     "UsbServer_ReadVersion",
            "UsbServer_ReadConfig", "UsbFinderC_Get4KDongleRGBValue", "UsbFinderC_GetLongRangeMode",
            "ProtocolDataUpdate"};
        QCOMPARE(functionsAmong(session), session);
        QVERIFY(control::callLog().contains("UsbServer_SetPCDriverStatus(1)"));
    }

    void passWithNothingChangedLeavesTheLibraryAlone()
    {
        openDevice(*worker, receiver);
        QTRY_COMPARE(pages->forms, 1);
        QVERIFY(passDone());
        QVERIFY(control::waitIdle());
        control::clearCallLog();

        // A second pass with nothing requested must not open another session.
        worker->RequestPass();
        QVERIFY(passDone());
        QCOMPARE(callsTo("UsbServerC_Start"), 0);

        // Back on the device page and opened again: a new session.
        emit PostMsg::instance()->SigMainPageChange();
        openDevice(*worker, receiver);
        QVERIFY(passDone());
        QCOMPARE(callsTo("UsbServerC_Start"), 1);
    }

    // The library opens no session: the device is shown as offline (no snapshot: the pages are
    // reset) and nothing is asked of it. The online poll tries again on its own, one start per tick
    // while the library keeps refusing, and the form is filled once the session opens.
    void refusedSessionStartIsTriedAgainByThePoll()
    {
        OnlinePollTimer->stop(); // the test ticks the poll itself
        // Restarts the poll timer when the test returns, even when a QVERIFY returns early.
        struct PollAgain
        {
            ~PollAgain() { OnlinePollTimer->start(); }
        } pollAgain;
        control::setCallFails(control::FailingCall::SessionStart, true);
        openDevice(*worker, receiver);
        QVERIFY(passDone());
        // With no snapshot on disk the offline pass resets the form once and posts no parameter
        // notice.
        QCOMPARE(pages->formResets, 1);
        QVERIFY(pages->paramKinds.isEmpty());
        QVERIFY(OfflineMode);
        QVERIFY(control::waitIdle());
        QCOMPARE(callsTo("UsbServer_ReadAllFlashData"), 0);
        QVERIFY(!FlashDataBelongsToCurrentDevice());
        QCOMPARE(callsTo("UsbServerC_Start"), 1);

        // Each manual tick while the library still refuses adds exactly one start: 2, then 3.
        for (int starts = 2; starts <= 3; ++starts) {
            worker->SlotCheckOnline();
            QVERIFY(passDone());
            // Delivers any pass a pass posted, so a second start within one tick would show up in
            // the count.
            QCoreApplication::sendPostedEvents(); // a pass that asked for another one would start it
            QVERIFY(passDone());
            QCOMPARE(callsTo("UsbServerC_Start"), starts);
        }

        control::setCallFails(control::FailingCall::SessionStart, false);
        worker->SlotCheckOnline();
        QTRY_COMPARE(pages->forms, 1);
        QVERIFY(passDone());
        // Three refused starts and the successful fourth.
        QCOMPARE(callsTo("UsbServerC_Start"), 4);
        QCOMPARE(bytesOf(FlashData.copy()), control::deviceImage("m1"));
        QVERIFY(!OfflineMode);
        QVERIFY(!SessionRestartRequested);
    }

    // A pass asked for while one is held inside its blocking emit runs after it, with the request's
    // flag still raised: the request is not lost.
    void requestDuringAPassRunsOneMore()
    {
        QVERIFY(control::setPower("m1", false)); // offline without a snapshot: the pass resets the pages
        QObject page;
        int resets = 0;
        // The slot runs inside the pass's blocking emit. The first reset asks for another pass;
        // the guard keeps the second reset from asking again, so the test expects exactly two
        // resets and two starts.
        ConnectBlocking(&PostMsg::SigFormReset, &page, [&] {
            BlockingSlotScope scope;
            if (++resets > 1)
                return;
            ReReadRequested = true; // as a status report asks for a re-read
            RequestSessionPass();
        });
        openDevice(*worker, receiver);
        QTRY_COMPARE(resets, 2);
        QVERIFY(passDone());
        QCOMPARE(callsTo("UsbServerC_Start"), 2);
        QVERIFY(!WorkerStartRequested);
        // Cleared so the raised flag does not carry into cleanup.
        ReReadRequested = false;
    }

    void offlineDeviceShowsItsSnapshot()
    {
        const FlashDataMap snapshot = patternImage(4);
        // Pattern 4 saved under the model-1 name, then the mouse powered off, so the pass can only
        // show the snapshot.
        QVERIFY(SaveDeviceSnapshot(Model1Snapshot, snapshot));
        QVERIFY(control::setPower("m1", false));

        openDevice(*worker, receiver);
        QVERIFY(passDone());
        QCOMPARE(pages->order, (QStringList{"button", "light", "sensor", "form"}));
        QCOMPARE(bytesOf(pages->buttonImages.first()), bytesOf(snapshot));
        QCOMPARE(bytesOf(pages->sensorImages.first()), bytesOf(snapshot));
        QCOMPARE(pages->formResets, 0);
        QVERIFY(OfflineMode);
        QVERIFY(!SessionOnline);
        QVERIFY(!CurrentDevice.copy().Online);
        // The library session is opened even though the device is offline.
        QCOMPARE(callsTo("UsbServerC_Start"), 1); // opened anyway
        QVERIFY(!FlashDataBelongsToCurrentDevice());
        // Lets anything the pass posted arrive before checking that no parameter notice was sent.
        QCoreApplication::sendPostedEvents(); // whatever the pass posted has arrived
        QVERIFY(pages->paramKinds.isEmpty());
    }

    void offlineDeviceWithoutSnapshotShowsDefaults()
    {
        QVERIFY(control::setPower("m1", false));
        openDevice(*worker, receiver);
        QVERIFY(passDone());
        // Without a snapshot the pages only get a reset and no images.
        QCOMPARE(pages->order, QStringList{"reset"});
        QVERIFY(pages->buttonImages.isEmpty());
    }

    // The offline notice is up (OfflineMode, restart requested by the top window); the poll closes it
    // when the mouse answers and the same tick starts a pass that reads the image again.
    void pollReopensTheSessionWhenTheDeviceAnswers()
    {
        QVERIFY(control::setPower("m1", false));
        openDevice(*worker, receiver);
        QVERIFY(passDone());
        // Raised as the top window does while the offline notice is up.
        SessionRestartRequested = true;

        QSignalSpy ticks(OnlinePollTimer, &QTimer::timeout);
        // At least one tick with the mouse off, which must leave the notice open.
        QTRY_VERIFY_WITH_TIMEOUT(ticks.count() >= 1, 5000); // a poll while the mouse is off
        QCOMPARE(pages->closeOffline, 0);
        QVERIFY(OfflineMode);

        QVERIFY(control::setPower("m1", true));
        QTRY_COMPARE_WITH_TIMEOUT(pages->closeOffline, 1, 3000);
        QVERIFY(!OfflineMode);
        // After the notice closes, the same tick's pass sends the kind-0 notice and then fills the
        // form.
        QTRY_COMPARE_WITH_TIMEOUT(pages->paramKinds, QList<int>{0}, 3000);
        QTRY_VERIFY_WITH_TIMEOUT(pages->forms >= 1, 5000);
        QVERIFY(FlashDataBelongsToCurrentDevice());
        QCOMPARE(bytesOf(FlashData.copy()), control::deviceImage("m1"));
        QVERIFY(!SessionRestartRequested);
    }

    void passWithoutSessionOnlyRefreshesTheOnlineState()
    {
        // The device is selected but no session opened, so the pass asks the library only whether
        // the device is online, once, and starts nothing.
        emit PostMsg::instance()->SigSelectMouseInfo(receiver);
        SetCurrentDevicePath(receiver.DevicePath.toLatin1());
        worker->RequestPass();
        QVERIFY(passDone());
        QVERIFY(DeviceOnline);
        QVERIFY(SessionOnline);
        QCOMPARE(callsTo("UsbServerC_Start"), 0);
        QCOMPARE(callsTo("UsbFinderC_GetDeviceOnLine"), 1);
    }

    void stoppedWorkerDoesNothing()
    {
        // With the worker stopped, neither the raised session flag, the selection nor start()
        // reaches the library: the call log stays empty.
        StopWorker(worker);
        DeviceSessionActive = 1;
        emit PostMsg::instance()->SigSelectMouseInfo(receiver);
        worker->start();
        QVERIFY(passDone());
        QVERIFY(control::callLog().isEmpty());
    }

    void reReadDuringAnImportStillOpensTheWaitDialog()
    {
        openDevice(*worker, receiver);
        QTRY_COMPARE(pages->forms, 1);
        QVERIFY(passDone());
        pages->clear();

        // Raised as during an import; the re-read must still send the kind-1 notice and consume
        // ReReadRequested.
        ApplyingParams = true;
        ReReadRequested = true;
        worker->RequestPass();
        QVERIFY(passDone());
        QTRY_COMPARE(pages->paramKinds, QList<int>{1});
        QVERIFY(!ReReadRequested);
        QTRY_COMPARE(pages->forms, 1);
    }

    void disabledPollNeverAsks()
    {
        // With the poll disabled, a tick with a session and OfflineMode up does not ask the
        // library for the online state.
        OfflineMode = true;
        DeviceSessionActive = 1;
        OnlinePollEnabled = false;
        worker->SlotCheckOnline();
        QVERIFY(OfflineMode);
        QCOMPARE(callsTo("UsbFinderC_GetDeviceOnLine"), 0);

        // A pending restart still starts a pass once the device is known to answer.
        emit PostMsg::instance()->SigSelectMouseInfo(receiver);
        SetCurrentDevicePath(receiver.DevicePath.toLatin1());
        DeviceOnline = true;
        // A pending restart with the device already known online starts one pass and is cleared.
        SessionRestartRequested = true;
        worker->SlotCheckOnline();
        QVERIFY(passDone());
        QVERIFY(!SessionRestartRequested);
        QCOMPARE(callsTo("UsbServerC_Start"), 1);
    }

    void pollWithoutSessionKeepsOfflineModeOnlyForType0()
    {
        OfflineMode = true;
        DeviceAllInfo device = receiver;
        // A device of type 0 keeps OfflineMode on a tick without a session; r1's own type clears
        // it; neither tick asks the library.
        device.DeviceType = 0;
        emit PostMsg::instance()->SigSelectMouseInfo(device);
        worker->SlotCheckOnline();
        QVERIFY(OfflineMode);
        emit PostMsg::instance()->SigSelectMouseInfo(receiver);
        worker->SlotCheckOnline();
        QVERIFY(!OfflineMode);
        QCOMPARE(callsTo("UsbFinderC_GetDeviceOnLine"), 0);
    }

    // The mouse's own button asks for a full re-read; the next poll tick starts the pass.
    void profileButtonLeadsToAReRead()
    {
        openDevice(*worker, receiver);
        QTRY_COMPARE(pages->forms, 1);
        QVERIFY(passDone());
        ReReadThrottle.forget();
        QVERIFY(control::switchProfile("m1", 2));
        // Kind 0 from the opening read, then kind 1 from the re-read the button asked for; the
        // second form carries profile 2's image.
        QTRY_COMPARE_WITH_TIMEOUT(pages->paramKinds, (QList<int>{0, 1}), 4000);
        QTRY_COMPARE_WITH_TIMEOUT(pages->forms, 2, 4000);
        QCOMPARE(bytesOf(FlashData.copy()), control::deviceImage("m1", 2));
    }
};

QTEST_MAIN(TestWorker)
#include "TestWorker.moc"
