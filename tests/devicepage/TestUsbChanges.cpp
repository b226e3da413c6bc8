/*
 * Tests OnUsbChanged, the handler run on USB changes, against a simulated control layer whose
 * receivers and mice come from JSON pairing scenarios. Each test resets the pairing, opens a
 * device, records hub signals with HubRecorder, then calls OnUsbChanged directly or starts the
 * watcher with StartUsbChanged, which runs it once at the start. Globals such as CurrentDevice,
 * CurrentDevicePath, DeviceList, OnlinePollEnabled, UpdateBusy and UpDateRepairDialog carry state
 * between handler and test. For that reason init resets the pairing, and cleanup stops the watcher
 * and empties bin/ before the next test.
 */
#include "BrennicControl.h"
#include "DevicePageKit.h"
#include "DeviceRecords.h"
#include "FirmwareUpdateState.h"
#include "SessionState.h"
#include "Shell.h"
#include "TestSupport.h"
#include "UpDateRepair.h"
#include "UsbChanges.h"
#include "Worker.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QWidget>

using namespace devicepagetest;
using namespace testsupport;
namespace control = brennic::control;

namespace {

// Two receivers, each paired with its own mouse, so unplugging r1 still leaves r2 in the listing.
const QByteArray TwoReceivers = R"({
    "receivers": [{"id": "r1", "class": 4, "mouse": "m1"}, {"id": "r2", "class": 1, "mouse": "m2"}],
    "mice": [{"id": "m1"}, {"id": "m2"}]
})";

} // namespace

class TestUsbChanges : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void openDeviceFollowed();
    void openDeviceGone_data();
    void openDeviceGone();
    void receiverToCableStartsSessionPass();
    void firmwareCheckOfWiredMouse_data();
    void firmwareCheckOfWiredMouse();
    void repairDialogAsksForCheck_data();
    void repairDialogAsksForCheck();
};

// Folders are prepared once for the run; per-test state is reset in init.
void TestUsbChanges::initTestCase()
{
    preparePairingFolders();
}

void TestUsbChanges::init()
{
    resetPairing();
}

void TestUsbChanges::cleanup()
{
    // The watcher is stopped first so no later USB callback runs against the next test's pairing.
    StopUsbChanged();
    // firmwareCheckOfWiredMouse may copy images into bin/, so it is removed to keep rows
    // independent.
    pairingAppFolder().removeBin();
}

// The opened record is stale (offline, placeholder path), and the first handler run must refresh
// path, online flag and receiver address from the listing while keeping the recorded mouse
// version.
void TestUsbChanges::openDeviceFollowed()
{
    DeviceAllInfo receiver = listedDevice("r1");
    receiver.MouseVersion = "v1.05";
    receiver.Online = false;
    openDevice(receiver);
    // A dummy path lets the test see the handler replace it with r1's real path.
    SetCurrentDevicePath("placeholder");
    HubRecorder hub;

    StartUsbChanged(OnUsbChanged, 600); // called at once
    QCOMPARE(hub.ints("SigSetver"), QList<int>{4});
    QCOMPARE(DeviceList.size(), 1);
    QCOMPARE(QString::fromLatin1(CurrentDevicePath.load()), control::pathOf("r1"));
    const DeviceAllInfo current = CurrentDevice.copy();
    QVERIFY(current.Online);
    QCOMPARE(current.MouseVersion, QString("v1.05"));
    // The receiver address is the first three bytes of what the control layer reports for r1.
    QCOMPARE(current.DongleAddress.size(), 3);
    const QByteArray address = control::receiver("r1").address;
    QCOMPARE(current.DongleAddress,
             (QList<uint8_t>{uint8_t(address[0]), uint8_t(address[1]), uint8_t(address[2])}));
    // Following the same device must not switch the main dialog.
    QVERIFY(hub.ints("SigChangeMainDialog").isEmpty());
}

// expected is what SigChangeMainDialog should carry after r1 is unplugged; the update row expects
// no switch.
void TestUsbChanges::openDeviceGone_data()
{
    QTest::addColumn<QByteArray>("scenario");
    QTest::addColumn<bool>("updateRunning");
    QTest::addColumn<QList<int>>("expected");
    QTest::newRow("only device unplugged") << QByteArray() << false << QList<int>{0};
    QTest::newRow("another device stays") << TwoReceivers << false << QList<int>{0};
    QTest::newRow("during a firmware update") << QByteArray() << true << QList<int>{};
}

void TestUsbChanges::openDeviceGone()
{
    QFETCH(QByteArray, scenario);
    QFETCH(bool, updateRunning);
    QFETCH(QList<int>, expected);
    resetPairing(scenario);
    openDevice(listedDevice("r1"));
    // Clearing OnlinePollEnabled is how the update row is set up, and it must suppress the dialog
    // switch.
    OnlinePollEnabled = !updateRunning;
    HubRecorder hub;
    StartUsbChanged(OnUsbChanged, 600);
    QVERIFY(hub.ints("SigChangeMainDialog").isEmpty());

    QVERIFY(control::plug("r1", false));
    // The second SigSetver shows the unplug was handled: one comes from the start-up run, one from
    // the change.
    QTRY_COMPARE(hub.count("SigSetver"), 2);
    QCOMPARE(hub.ints("SigChangeMainDialog"), expected);
    // Only when the sole device leaves outside an update is the current device expected to be
    // cleared.
    if (scenario.isEmpty() && !updateRunning)
        QVERIFY(CurrentDevice.copy().DevicePath.isEmpty());
}

void TestUsbChanges::receiverToCableStartsSessionPass()
{
    // The worker is installed as WorkerThread so the session pass started by the handler runs on
    // it.
    Worker worker(nullptr);
    WorkerThread = &worker;
    openDevice(listedDevice("r1"));
    StartUsbChanged(OnUsbChanged, 600);
    QVERIFY(!CurrentDevice.copy().Wired);
    // Clearing the log keeps only calls made after the cable is plugged.
    control::clearCallLog();

    QVERIFY(control::plugCable("m1", 2));
    const QString cablePath = control::pathOf("m1");
    QTRY_COMPARE(CurrentDevice.copy().DevicePath, cablePath);
    QVERIFY(CurrentDevice.copy().Wired);
    QCOMPARE(QString::fromLatin1(CurrentDevicePath.load()), cablePath);
    // The pass opens a session with the mouse on its cable.
    QTRY_VERIFY(control::callLog().filter("UsbServerC_Start(").join(' ').contains(cablePath));
    // Waiting is bounded at five seconds, and the USB server is then shut down so nothing keeps
    // running into the next test.
    QVERIFY(worker.wait(5000));
    UsbServer_Exit();
    WorkerThread = nullptr;
}

// label is the expected SigLabelTextB pair: the receiver version with a v prefix, then "true" if
// either shipped image is newer, else empty. Without bin/ nothing is compared, so "no bin folder"
// gives an empty flag despite differing versions.
void TestUsbChanges::firmwareCheckOfWiredMouse_data()
{
    QTest::addColumn<bool>("withFirmware");
    QTest::addColumn<QString>("receiverVersion");
    QTest::addColumn<QString>("mouseVersion");
    QTest::addColumn<QStringList>("label");
    QTest::newRow("no bin folder") << false << "1.02"
                                   << "v1.04" << QStringList{"v1.02", ""};
    QTest::newRow("same versions") << true << "1.03"
                                   << "v1.05" << QStringList{"v1.03", ""};
    QTest::newRow("older mouse") << true << "1.03"
                                 << "v1.04" << QStringList{"v1.03", "true"};
    QTest::newRow("older receiver") << true << "1.02"
                                    << "v1.05" << QStringList{"v1.02", "true"};
}

void TestUsbChanges::firmwareCheckOfWiredMouse()
{
    QFETCH(bool, withFirmware);
    QFETCH(QString, receiverVersion);
    QFETCH(QString, mouseVersion);
    QFETCH(QStringList, label);
    // The receiver version is written without the v; the label shows it as v1.02 or v1.03.
    resetPairing(QStringLiteral(R"({"receivers": [{"id": "r1", "class": 4, "version": "%1", "mouse": "m1"}],
                                    "mice": [{"id": "m1", "cable": 2}]})")
                     .arg(receiverVersion)
                     .toUtf8());
    if (withFirmware)
        QVERIFY(pairingAppFolder().copyFirmware("VK-*.bin"));
    DeviceAllInfo cable = listedDevice("m1");
    QVERIFY(cable.Wired);
    cable.MouseVersion = mouseVersion;
    openDevice(cable);
    // Both flags are cleared so the last check sees only this handler run.
    MouseFirmwareNewer = false;
    DongleFirmwareNewer = false;
    HubRecorder hub;

    OnUsbChanged();
    // The listing holds both the receiver and the cabled mouse.
    QCOMPARE(DeviceList.size(), 2);
    QCOMPARE(hub.texts("SigLabelTextB"), QList<QStringList>{label});
    QCOMPARE(MouseFirmwareNewer || DongleFirmwareNewer, label.last() == "true");
}

// checks is the SigCheckUpdate count after one run: only a created, visible dialog with UpdateBusy
// at 0 asks for a check.
void TestUsbChanges::repairDialogAsksForCheck_data()
{
    QTest::addColumn<bool>("created");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<int>("updateBusy");
    QTest::addColumn<int>("checks");
    QTest::newRow("no repair dialog yet") << false << false << 0 << 0;
    QTest::newRow("repair dialog hidden") << true << false << 0 << 0;
    QTest::newRow("repair dialog shown") << true << true << 0 << 1;
    QTest::newRow("shown during an update") << true << true << 1 << 0;
}

// While the repair dialog is shown, each USB change asks it to check again, unless an update runs.
void TestUsbChanges::repairDialogAsksForCheck()
{
    QFETCH(bool, created);
    QFETCH(bool, shown);
    QFETCH(int, updateBusy);
    // Dropping any dialog left by an earlier row makes each row start with no dialog.
    delete UpDateRepairDialog;
    UpDateRepairDialog = nullptr;
    if (created)
        EnsureUpDateRepairDialog()->setVisible(shown);
    UpdateBusy = uint8_t(updateBusy);
    openDevice(listedDevice("r1"));
    HubRecorder hub;

    OnUsbChanged();
    // Pending events are delivered so queued signals are counted.
    QCoreApplication::processEvents();
    QTEST(hub.count("SigCheckUpdate"), "checks");
    // Hiding it keeps a visible dialog from carrying into the next row.
    if (UpDateRepairDialog)
        UpDateRepairDialog->hide();
}

QTEST_MAIN(TestUsbChanges)
#include "TestUsbChanges.moc"
