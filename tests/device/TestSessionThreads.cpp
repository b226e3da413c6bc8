#include "BrennicControl.h"
#include "DeviceReports.h"
#include "DeviceTestKit.h"
#include "FieldSetters.h"
#include "FlashData.h"
#include "SessionState.h"
#include "Shell.h"
#include "TestSupport.h"
#include "Worker.h"

#include <QtTest>

using namespace devicetest;
using namespace testsupport;
namespace control = brennic::control;

// The session under load: the mouse's own buttons, injected reports, re-reads through the session
// thread and the GUI thread's setters all at once. Meant for the ThreadSanitizer build as much as
// for the plain one.
class TestSessionThreads : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        prepareFolders();
        resetSession();
    }

    void settersWhileReportsArrive()
    {
        PageStandIn pages;
        Worker& worker = sessionWorker();
        openDevice(worker, discoveredDevice("r1"));
        QTRY_COMPARE(pages.forms, 1);
        QVERIFY(waitForPass(worker));

        // A fixed number of rounds, each delivering what the other threads posted meanwhile.
        constexpr int Rounds = 400;
        int sent = 0;
        for (int i = 0; i < Rounds; ++i) {
            control::pressDpiButton("m1");
            control::pressRateButton("m1");
            control::injectEvent(8, 0x4C, QByteArray(8, char(i & 3)));
            control::injectEvent(18, 0, QByteArray(4, 0));
            if (i % 40 == 0) {
                ReReadThrottle.forget();
                control::switchProfile("m1", (i / 40) % 4); // a re-read through the session thread
            }
            if (i % 40 == 20)
                worker.SlotCheckOnline(); // the online poll's tick starts the re-read
            sent += SetLightColor(i, i + 1, i + 2);
            sent += SetDpiColor(i % 8, i, 0, 0);
            sent += SetButtonMapping(i % 16, 1, 1, 0);
            IsDeviceOnline();
            QVERIFY(CurrentDevice.copy().DevicePath == control::pathOf("r1"));
            QVERIFY(!SnapshotFileName.copy().isEmpty());
            QCoreApplication::processEvents();
        }
        QVERIFY(sent > 0);
        // The re-reads asked for in the rounds go through the session thread.
        QTRY_VERIFY_WITH_TIMEOUT(pages.forms > 1, 15000);
        QVERIFY(pages.dpiLevels.size() > 0);

        UsbServer_Exit();
        // Hang detectors, not timing asserts: the rounds leave many jobs, slow to drain under
        // ThreadSanitizer with every core busy.
        QVERIFY(control::waitIdle(60000));
        QVERIFY(waitForPass(worker));
    }
};

QTEST_MAIN(TestSessionThreads)
#include "TestSessionThreads.moc"
