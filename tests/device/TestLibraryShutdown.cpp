#include "BlockingEmit.h"
#include "BrennicControl.h"
#include "DeviceReports.h"
#include "DeviceSnapshot.h"
#include "DeviceTestKit.h"
#include "FlashData.h"
#include "LibraryShutdown.h"
#include "Paths.h"
#include "SessionState.h"
#include "TestSupport.h"
#include "Worker.h"

#include <QtTest>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

using namespace devicetest;
using namespace testsupport;
namespace control = brennic::control;

namespace {

// Signals the first time a hub signal is emitted, in the emitting thread, before its blocking
// receivers are called: the emitter is then about to wait for the GUI thread. With hold, the emitter
// waits in the watch until released: a direct call, which the shutdown cannot drop as it drops a
// blocking call to a page.
class EmitWatch : public QObject
{
public:
    template <typename Signal> explicit EmitWatch(Signal signal, bool hold = false)
    {
        connect(
            PostMsg::instance(), signal, this,
            [this, hold] {
                if (seen.exchange(true))
                    return;
                emitting.set_value();
                if (hold)
                    released.wait();
            },
            Qt::DirectConnection);
    }

    // Waits without delivering any event: the emit cannot be taken meanwhile.
    void waitForEmit() { emitting.get_future().wait(); }
    void release() { releasing.set_value(); }

private:
    std::atomic<bool> seen{false};
    std::promise<void> emitting;
    std::promise<void> releasing;
    std::shared_future<void> released = releasing.get_future().share();
};

// A current-DPI report of the open device whose callback waits in its blocking emit (SigUpDataDPI)
// to the pages; once the emit is taken or dropped, the callback sends the changed image to the
// device.
class HeldReport
{
public:
    EmitWatch watch{&PostMsg::SigUpDataDPI}; // before the pages: it sees the emit first
    PageStandIn pages;

    bool hold()
    {
        const DeviceAllInfo device = discoveredDevice("r1");
        openDevice(device);
        const QByteArray path = device.DevicePath.toLatin1();
        SessionDevicePath.set(path);
        FlashDataDevice.set(path);
        if (!UsbServerC_Start(path.constData(), path.constData(), OnDeviceData))
            return false;
        control::clearCallLog();
        if (!control::injectEvent(8, 0x04, QByteArray(1, '\x02')))
            return false;
        watch.waitForEmit();
        return true;
    }
};

// Waits for the library's thread from another thread, so that what its callbacks posted stays in
// the GUI thread's queue.
bool libraryIdleBehindTheGuiThread()
{
    bool idle = false;
    std::thread waiter([&idle] { idle = control::waitIdle(10000); });
    waiter.join();
    return idle;
}

// The shutdown's clock in a test: it stands still until the test moves it, and tells the test when
// the shutdown has read it.
namespace steppedClock {

std::mutex mutex;
std::condition_variable readSignal;
std::chrono::milliseconds elapsed{0}; // under mutex
int reads = 0;                        // under mutex: since the last move

std::chrono::steady_clock::time_point now()
{
    const std::lock_guard<std::mutex> lock(mutex);
    ++reads;
    readSignal.notify_all();
    return std::chrono::steady_clock::time_point() + elapsed;
}

// Sets the clock to at and waits until the shutdown has read it count times. The limit only
// catches a shutdown that no longer reads it.
bool moveTo(std::chrono::milliseconds at, int count = 1)
{
    std::unique_lock<std::mutex> lock(mutex);
    elapsed = at;
    reads = 0;
    return readSignal.wait_for(lock, std::chrono::seconds(60), [count] { return reads >= count; });
}

} // namespace steppedClock

// A callback of the library admitted before the shutdown, which returns once released.
class HeldCallback
{
public:
    HeldCallback()
        : thread([this] {
              const LibraryCallback callback;
              admitted.set_value(callback.admitted());
              released.wait();
          })
    {
    }
    ~HeldCallback()
    {
        release();
        thread.join();
    }

    bool wasAdmitted() { return admitted.get_future().get(); }
    void release()
    {
        if (!releaseDone.exchange(true))
            releasing.set_value();
    }

private:
    std::promise<bool> admitted;
    std::promise<void> releasing;
    std::shared_future<void> released = releasing.get_future().share();
    std::atomic<bool> releaseDone{false};
    std::thread thread;
};

// Opens the receiver whose mouse is switched off: the session pass shows the device's snapshot
// itself.
bool openOfflineDevice(Worker& worker)
{
    if (!control::setPower("m1", false))
        return false;
    const DeviceAllInfo device = listedDevice("r1");
    if (!writeFile(platform::userDataDir() + "/Device_Info/" + SnapshotFileNameFor(device.CidMid),
                   QByteArray("\x00\x00\x28\xBC", 4) + bytesOf(patternImage(1))))
        return false;
    openDevice(worker, device);
    return true;
}

const QStringList ImageSignals{"SigUpDataLightUIButton", "SigUpDataLightLight", "SigUpDataLightSensor",
                               "SigForm", "SigFormReset"};

} // namespace

// The device library's callbacks and the session thread at the program's shutdown.
class TestLibraryShutdown : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { prepareFolders(); }

    void init()
    {
        ReopenDeviceLibraryForTests();
        resetSession();
        resetWorker(sessionWorker());
    }

    // A full read whose callback waits in a blocking emit when the shutdown begins: no page receives
    // it or anything after it, and the shutdown returns only once the callback has returned.
    void callbackInAnEmitEndsBeforeTheShutdownReturns()
    {
        EmitWatch watch(&PostMsg::SigUpDataLightUIButton); // before the pages: it sees the emit first
        PageStandIn pages;
        const DeviceAllInfo device = discoveredDevice("r1");
        openDevice(device);
        const QByteArray path = device.DevicePath.toLatin1();
        SessionDevicePath.set(path);
        SessionOnline = false;
        SkipDongleQueryOnce = true; // the image's signals come first
        HubRecorder hub;
        QVERIFY(UsbServerC_Start(path.constData(), path.constData(), OnDeviceData));
        UsbServer_ReadAllFlashData();
        watch.waitForEmit();

        ShutDownDeviceLibrary();
        QVERIFY(SessionOnline); // the full read's last step: the callback has returned
        QCoreApplication::processEvents();
        QCOMPARE(hub.among(ImageSignals), QStringList{"SigUpDataLightUIButton(image)"});
        QVERIFY(pages.order.isEmpty());
        QVERIFY(control::waitIdle());
        QCoreApplication::processEvents();
        QVERIFY(pages.order.isEmpty());
        QCOMPARE(hub.among(ImageSignals), QStringList{"SigUpDataLightUIButton(image)"});
    }

    // A report's callback that waits in a blocking emit when the shutdown begins goes on once the
    // emit is dropped and returns before the library session ends: after the shutdown's first call
    // the library hears the callback's own send, then the end of the session, and nothing more, also
    // once the program has taken what was posted meanwhile.
    void callbackReturnsBeforeTheSessionEnds()
    {
        HeldReport held;
        QVERIFY(held.hold());

        ShutDownDeviceLibrary();
        QCoreApplication::processEvents();
        QVERIFY(control::waitIdle());
        QStringList functions;
        for (const QString& call : control::callLog())
            functions << call.section(QLatin1Char('('), 0, 0);
        QCOMPARE(functions, (QStringList{"StopUsbChanged", "ProtocolDataUpdate", "UsbServer_Exit"}));
        QVERIFY(held.pages.dpiLevels.isEmpty());
    }

    // The shutdown drops only the hub's blocking calls to a page: what the page posted itself (a
    // queued call, a zero-delay timer) is still delivered.
    void pagesKeepTheirOwnPostedCalls()
    {
        HeldReport held;
        QVERIFY(held.hold());
        QStringList ran;
        QTimer::singleShot(0, &held.pages, [&ran] { ran << "timer"; });
        QMetaObject::invokeMethod(
            &held.pages, [&ran] { ran << "queued call"; }, Qt::QueuedConnection);

        ShutDownDeviceLibrary();
        QCoreApplication::processEvents();
        QCOMPARE(ran, (QStringList{"timer", "queued call"}));
        QVERIFY(held.pages.dpiLevels.isEmpty());
    }

    // What a callback or a pass sent without waiting and the GUI thread has not delivered when the
    // shutdown begins never reaches a page.
    void sendsWithoutWaitingAreNotDelivered_data()
    {
        QTest::addColumn<bool>("byPass");
        QTest::newRow("version report") << false;
        QTest::newRow("session pass") << true;
    }

    void sendsWithoutWaitingAreNotDelivered()
    {
        QFETCH(bool, byPass);
        QStringList received;
        QObject page;
        PostMsg* hub = PostMsg::instance();
        connect(hub, &PostMsg::SigSetver, &page,
                [&received](int kind) { received << QString("SigSetver(%1)").arg(kind); });
        connect(hub, &PostMsg::SigUpDataParam, &page,
                [&received](int kind) { received << QString("SigUpDataParam(%1)").arg(kind); });
        const DeviceAllInfo device = listedDevice("r1");
        if (byPass) {
            Worker& worker = sessionWorker();
            openDevice(worker, device);
            QVERIFY(worker.wait(60000)); // a hang detector: the pass waits for nothing here
        } else {
            openDevice(device);
            const QByteArray path = device.DevicePath.toLatin1();
            QVERIFY(UsbServerC_Start(path.constData(), path.constData(), OnDeviceData));
            QVERIFY(control::injectEvent(18, 0, QByteArray(4, 0)));
        }
        QVERIFY(libraryIdleBehindTheGuiThread());

        ShutDownDeviceLibrary();
        QCoreApplication::processEvents();
        QCOMPARE(received, QStringList());
    }

    // A session pass that waits in a blocking emit when the shutdown begins ends before the library
    // session does, and none starts after it.
    void sessionPassEndsBeforeTheSession()
    {
        EmitWatch watch(&PostMsg::SigUpDataLightUIButton);
        PageStandIn pages;
        Worker& worker = sessionWorker();
        QVERIFY(openOfflineDevice(worker));
        watch.waitForEmit();
        control::clearCallLog();

        ShutDownDeviceLibrary();
        QVERIFY(!worker.isRunning());
        QCOMPARE(callsAmong({"UsbServerC_Start", "UsbServer_Exit"}), QStringList{"UsbServer_Exit()"});
        worker.RequestPass();
        QVERIFY(!worker.isRunning());
        QCoreApplication::processEvents();
        QVERIFY(pages.order.isEmpty());
        QCOMPARE(callsAmong({"UsbServerC_Start"}), QStringList());
    }

    // The shutdown's waits for the pass and for the callbacks share one bound: the library session
    // ends when the callback returns within it after a long pass, and is left at the bound when the
    // callback still runs then, however little of it the callbacks' wait had alone.
    void waitsShareOneBound_data()
    {
        QTest::addColumn<int>("callbackEndsAtMs"); // of a bound of 1000 ms; the pass ends at 600
        QTest::addColumn<bool>("sessionEnded");
        QTest::newRow("within the bound") << 900 << true;
        QTest::newRow("past the bound") << 1200 << false;
    }

    void waitsShareOneBound()
    {
        QFETCH(int, callbackEndsAtMs);
        QFETCH(bool, sessionEnded);
        using std::chrono::milliseconds;
        EmitWatch heldPass(&PostMsg::SigUpDataLightUIButton, true);
        Worker& worker = sessionWorker();
        QVERIFY(openOfflineDevice(worker));
        heldPass.waitForEmit();
        HeldCallback heldCallback;
        QVERIFY(heldCallback.wasAdmitted());
        control::clearCallLog();
        steppedClock::moveTo(milliseconds(0), 0); // from the start, waiting for no read
        SetShutdownClockForTests(&steppedClock::now, milliseconds(1000));

        if (!sessionEnded)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Shutdown: a session pass or a callback"));
        std::atomic<bool> stepped{true};
        std::thread stepper([&] {
            // The shutdown's first read sets its deadline.
            stepped = steppedClock::moveTo(milliseconds(0)) && steppedClock::moveTo(milliseconds(600));
            heldPass.release();
            worker.wait();
            // The second read after the pass ended is the callbacks' wait's.
            stepped = stepped && steppedClock::moveTo(milliseconds(600), 2) &&
                      steppedClock::moveTo(milliseconds(callbackEndsAtMs));
            heldCallback.release();
        });
        ShutDownDeviceLibrary();
        stepper.join();
        SetShutdownClockForTests(nullptr, milliseconds(0));
        QVERIFY(stepped);
        QVERIFY(control::waitIdle());
        QCOMPARE(callsAmong({"UsbServer_Exit"}),
                 sessionEnded ? QStringList{"UsbServer_Exit()"} : QStringList());
    }
};

QTEST_MAIN(TestLibraryShutdown)
#include "TestLibraryShutdown.moc"
