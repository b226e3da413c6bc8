#include "BlockingEmit.h"
#include "BrennicControl.h"
#include "DeviceReports.h"
#include "DeviceSnapshot.h"
#include "DeviceTestKit.h"
#include "LibraryShutdown.h"
#include "Paths.h"
#include "SessionState.h"
#include "TestSupport.h"
#include "Worker.h"

#include <QtTest>
#include <atomic>
#include <future>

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
