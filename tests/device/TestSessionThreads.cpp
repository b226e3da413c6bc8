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

        QElapsedTimer clock;
        clock.start();
        int sent = 0;
        int i = 0;
        // At least three seconds, and until a re-read has gone through the session thread.
        for (; (clock.elapsed() < 3000 || pages.forms < 2) && clock.elapsed() < 15000; ++i) {
            control::pressDpiButton("m1");
            control::pressRateButton("m1");
            control::injectEvent(8, 0x4C, QByteArray(8, char(i & 3)));
            control::injectEvent(18, 0, QByteArray(4, 0));
            if (i % 40 == 0) {
                ReReadThrottle.forget();
                control::switchProfile("m1", (i / 40) % 4); // a re-read through the session thread
            }
            sent += SetLightColor(i, i + 1, i + 2);
            sent += SetDpiColor(i % 8, i, 0, 0);
            sent += SetButtonMapping(i % 16, 1, 1, 0);
            IsDeviceOnline();
            QVERIFY(CurrentDevice.copy().DevicePath == control::pathOf("r1"));
            QVERIFY(!SnapshotFileName.copy().isEmpty());
            QTest::qWait(1);
        }
        QVERIFY(sent > 0);
        QVERIFY(pages.dpiLevels.size() > 0);
        QVERIFY(pages.forms > 1);

        UsbServer_Exit();
        QVERIFY(control::waitIdle(10000));
        QVERIFY(waitForPass(worker, 10000));
    }
};

QTEST_MAIN(TestSessionThreads)
#include "TestSessionThreads.moc"
