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
#include <future>
#include <thread>

using namespace devicetest;
using namespace testsupport;
namespace control = brennic::control;

namespace {

// Signals the first time a hub signal is emitted, in the emitting thread, before its blocking
// receivers are called: the emitter is then about to wait for the GUI thread.
class EmitWatch : public QObject
{
public:
    template <typename Signal> explicit EmitWatch(Signal signal)
    {
        connect(
            PostMsg::instance(), signal, this,
            [this] {
                if (!seen.exchange(true))
                    emitting.set_value();
            },
            Qt::DirectConnection);
    }

    // Waits without delivering any event: the emit cannot be taken meanwhile.
    void waitForEmit() { emitting.get_future().wait(); }

private:
    std::atomic<bool> seen{false};
    std::promise<void> emitting;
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
    // emit is dropped and returns before the library session ends: no call reaches the library
    // after UsbServer_Exit.
    void callbackReturnsBeforeTheSessionEnds()
    {
        HeldReport held;
        QVERIFY(held.hold());

        ShutDownDeviceLibrary();
        QVERIFY(control::waitIdle());
        const QStringList calls = control::callLog();
        QVERIFY(!calls.filter(QStringLiteral("ProtocolDataUpdate")).isEmpty()); // the callback's own send
        QCOMPARE(calls.last(), QStringLiteral("UsbServer_Exit()"));
        QCoreApplication::processEvents();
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
        QVERIFY(control::setPower("m1", false));
        const DeviceAllInfo device = listedDevice("r1");
        // The offline device's snapshot is shown by the pass itself.
        QVERIFY(writeFile(platform::userDataDir() + "/Device_Info/" + SnapshotFileNameFor(device.CidMid),
                          QByteArray("\x00\x00\x28\xBC", 4) + bytesOf(patternImage(1))));
        openDevice(worker, device);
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
};

QTEST_MAIN(TestLibraryShutdown)
#include "TestLibraryShutdown.moc"
