#include "BrennicControl.h"
#include "ConfigStore.h"
#include "DeviceDiscovery.h"
#include "DeviceRecords.h"
#include "FirmwareRegistry.h"
#include "FirmwareSearch.h"
#include "FirmwareUpdateState.h"
#include "LanguageTable.h"
#include "PostMsg.h"
#include "RegistryStore.h"
#include "SessionState.h"
#include "Shell.h"
#include "SteppableTimer.h"
#include "TestSupport.h"
#include "UpDateRepair.h"

#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace testsupport;
namespace control = brennic::control;

namespace {

// The shipped catalogue: CID 42; Drive1 MID 17, VK-M1, VK-D4; Drive2 MID 18, TN-M2.
// Worlds: "m1" model 1 on the cable, "r1" its 4 kHz receiver.
QString cabledMouse(const QString& id = QStringLiteral("m1"), int model = 1)
{
    return mouse(id, model, QStringLiteral("\"cable\": 2"));
}

QString bootReceiver(const QString& id = QStringLiteral("r1"), const QString& paired = QStringLiteral("m1"))
{
    return receiver(id, 4, paired, QStringLiteral("\"bootMode\": true"));
}

void listDevices()
{
    ListedDevices.clear();
    ListedDevicesCopy.clear();
    ReadWirelessPidLists();
    EnumerateListedDevices(ConfigStore::instance()->value(QStringLiteral("Option"), QStringLiteral("VID")),
                           DeviceSearchPids());
}

QStringList upgradeStarts()
{
    QStringList starts;
    for (const QString& call : control::callLog()) {
        if (call.startsWith(QLatin1String("UsbUpgrade_Start")))
            starts << call;
    }
    return starts;
}

bool bootSearchCalled()
{
    for (const QString& call : control::callLog()) {
        if (call.startsWith(QLatin1String("UsbUpgradeC_FindBootDevices")))
            return true;
    }
    return false;
}

// Pixels of label drawn in a strong red, the error colour.
int redPixels(QLabel& label)
{
    const QImage image = label.grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            count += colour.red() > 180 && colour.green() < 90 && colour.blue() < 90 ? 1 : 0;
        }
    return count;
}

} // namespace

// The firmware repair dialog against the emulated devices and the shipped catalogue.
class TestUpDateRepair : public QObject
{
    Q_OBJECT

private:
    AppFolder* folder = nullptr;

    template <typename T = QWidget> T* child(UpDateRepair& dialog, const char* name)
    {
        return dialog.findChild<T*>(name);
    }
    QString message(UpDateRepair& dialog) { return child<QLabel>(dialog, "ToolText_2")->text(); }

    void setWorld(const QByteArray& scenario, const QString& record)
    {
        // Loading a world resets the emulator's timing; the quick upgrade steps of init() stay.
        const control::Timing timing = control::timing();
        resetSession(scenario);
        control::setTiming(timing);
        RepairRunning = false;
        RepairUpgradeActive = false;
        if (record.isEmpty())
            FirmwareRegistry::removeUpdateFailInfo();
        else
            platform::RegistryStore(FirmwareRegistry::keyPath())
                .setValue(FirmwareRegistry::updateFailInfoName(), record);
        listDevices();
        control::clearCallLog();
    }

    void useImages(const QString& pattern)
    {
        folder->resetBin();
        if (!pattern.isEmpty())
            QVERIFY(folder->copyFirmware(pattern));
    }

private slots:
    void initTestCase()
    {
        freshUserFolders();
        const QByteArray catalogue = readFile(shippedAppDir() + "/usersetting/Config.ini");
        folder = new AppFolder;
        folder->writeCatalogue(catalogue);
        folder->copyPictures({"WarningDialog"});
        loadShippedLanguages();
        SteppableTimer::useSteppedTime(true);
        control::Timing fast = control::timing();
        fast.upgradeStepMs = 5;
        control::setTiming(fast);
    }

    void cleanupTestCase()
    {
        FirmwareRegistry::removeUpdateFailInfo();
        delete folder;
    }

    void init()
    {
        control::Timing fast = control::timing();
        fast.upgradeStepMs = 5;
        control::setTiming(fast);
    }

    // What the check says about the record and the devices it finds.
    void checkTellsWhatIsMissing_data()
    {
        QTest::addColumn<QByteArray>("scenario");
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("images");
        QTest::addColumn<bool>("passes");
        QTest::addColumn<int>("entry"); // AutoRepair entry of the message; -1 none
        QTest::addColumn<bool>("bootSearched");

        const QByteArray receiverRepair = world({bootReceiver()}, {cabledMouse()});
        QTest::newRow("receiver record, mouse on cable, receiver in boot mode")
            << receiverRepair << "211,4,42,17"
            << "VK-*" << true << 12 << true;
        QTest::newRow("no record") << receiverRepair << ""
                                   << "VK-*" << false << -1 << false;
        QTest::newRow("three fields") << receiverRepair << "211,4,42"
                                      << "VK-*" << false << -1 << false;
        // A receiver's image needs no cable: the boot search finds the receiver alone.
        QTest::newRow("nothing listed, receiver record")
            << world({bootReceiver()}, {mouse("m1", 1)}) << "211,4,42,17"
            << "VK-*" << true << 12 << true;
        QTest::newRow("nothing listed, mouse record")
            << world({}, {mouse("m1", 1, "\"cable\": 0")}) << "210,4,42,17"
            << "VK-*" << false << 5 << false;
        QTest::newRow("nothing listed, other record") << world({}, {}) << "7,4,42,17"
                                                      << "VK-*" << false << 2 << false;
        QTest::newRow("two mice on cables")
            << world({bootReceiver()}, {cabledMouse(), cabledMouse("m2")}) << "211,4,42,17"
            << "VK-*" << false << 10 << false;
        QTest::newRow("two receivers")
            << world({receiver("r1", 4, "m1"), receiver("r2", 4, "")}, {mouse("m1", 1)}) << "210,4,42,17"
            << "VK-*" << false << 11 << false;
        QTest::newRow("mouse of another model on the cable")
            << world({bootReceiver()}, {cabledMouse("m1", 2)}) << "211,4,42,17"
            << "VK-*" << true << 12 << true;
        // A running receiver of the record's class is not the failed one: only a device waiting in
        // boot mode is repaired, and beside one a running receiver could be written in its place.
        QTest::newRow("receiver record, only a running receiver listed")
            << world({receiver("r1", 4, "m1")}, {mouse("m1", 1)}) << "211,4,42,17"
            << "VK-*" << false << 2 << true;
        QTest::newRow("failed receiver away, another of its class listed")
            << world({receiver("r1", 4, "m1", "\"bootMode\": true, \"plugged\": false"),
                      receiver("r2", 4, "m2", "\"address\": [58, 127, 9]")},
                     {mouse("m1", 1), mouse("m2", 1)})
            << "211,4,42,17"
            << "VK-*" << false << 2 << true;
        QTest::newRow("failed receiver beside a running one of its class")
            << world({bootReceiver(), receiver("r2", 4, "m2", "\"address\": [58, 127, 9]")},
                     {mouse("m1", 1), mouse("m2", 1)})
            << "211,4,42,17"
            << "VK-*" << false << 3 << true;
        QTest::newRow("failed mouse beside a running one of its model on the cable")
            << world({receiver("r1", 4, "m1")}, {mouse("m1", 1, "\"bootMode\": true"), cabledMouse("m2")})
            << "210,4,42,17"
            << "VK-*" << false << 10 << false;
        QTest::newRow("no device in boot mode")
            << world({receiver("r1", 4, "", "\"plugged\": false")}, {cabledMouse()}) << "211,4,42,17"
            << "VK-*" << false << 2 << true;
        QTest::newRow("two receivers in boot mode")
            << world({bootReceiver(), bootReceiver("r2", "")}, {cabledMouse()}) << "211,4,42,17"
            << "VK-*" << false << 3 << true;
        QTest::newRow("no image of the failed kind") << receiverRepair << "211,4,42,17"
                                                     << "VK-M*" << false << 8 << false;
        QTest::newRow("mouse record, receiver listed, mouse in boot mode")
            << world({receiver("r1", 4, "m1")}, {mouse("m1", 1, "\"bootMode\": true")}) << "210,4,42,17"
            << "VK-*" << true << 12 << true;
    }

    void checkTellsWhatIsMissing()
    {
        QFETCH(QByteArray, scenario);
        QFETCH(QString, record);
        QFETCH(QString, images);
        QFETCH(bool, passes);
        QFETCH(int, entry);
        QFETCH(bool, bootSearched);
        useImages(images);
        setWorld(scenario, record);

        UpDateRepair dialog;
        dialog.ResetView();
        emit PostMsg::instance()->SigRepairCheckUpdate();
        QCOMPARE(message(dialog), entry < 0 ? QString() : AutoRepairLanguageTable.text(0, entry));
        QCOMPARE(bootSearchCalled(), bootSearched);
        // A notice captions the upgrade button RepairDevice.
        QCOMPARE(child<QToolButton>(dialog, "NewHong_2")->text(), passes || entry < 0
                                                                      ? AutoRepairLanguageTable.text(0, 4)
                                                                      : DialogChangeLanguageTable.text(0, 2));
        // A notice's upgrade button has nothing to start: disabled until a check passes.
        QCOMPARE(child<QToolButton>(dialog, "NewHong_2")->isEnabled(), passes || entry < 0);
        if (passes)
            QCOMPARE(RepairLastStage, record.startsWith("211") ? 0 : 1);
        QCOMPARE(upgradeStarts().size(), 0);
    }

    // A boot-mode search the library could not make is told as an error, never as "several
    // devices" from the count it left alone, and nothing is written.
    void failedBootSearchIsAnError()
    {
        useImages("VK-*");
        setWorld(world({bootReceiver()}, {cabledMouse()}), "211,4,42,17");
        control::setCallFails(control::FailingCall::BootSearch, true);
        UpDateRepair dialog;
        dialog.ResetView();
        emit PostMsg::instance()->SigRepairCheckUpdate();
        QCOMPARE(message(dialog), AutoRepairLanguageTable.text(0, 7));
        QVERIFY(bootSearchCalled());
        QVERIFY(!RepairRunning);
        QCOMPARE(upgradeStarts().size(), 0);
    }

    // A repair runs the receiver and then the mouse on its cable; the bar gives each stage half,
    // and the record goes with the receiver stage that had failed.
    void repairUpgradesReceiverThenMouse_data()
    {
        QTest::addColumn<QString>("images");
        QTest::addColumn<int>("starts");
        QTest::addColumn<int>("halfway"); // the bar when the first stage has finished

        QTest::newRow("both images") << "VK-*" << 2 << 50;
        QTest::newRow("receiver image only") << "VK-D*" << 1 << 100;
    }

    void repairUpgradesReceiverThenMouse()
    {
        QFETCH(QString, images);
        QFETCH(int, starts);
        QFETCH(int, halfway);
        useImages(images);
        setWorld(world({bootReceiver()}, {cabledMouse()}), "211,4,42,17");

        UpDateRepair dialog;
        dialog.ResetView();
        dialog.show();
        emit PostMsg::instance()->SigRepairCheckUpdate();
        QCOMPARE(message(dialog), AutoRepairLanguageTable.text(0, 12));
        QSignalSpy progress(PostMsg::instance(), &PostMsg::SigAutoRepairProgress);
        QSignalSpy ends(PostMsg::instance(), &PostMsg::SigAutoRepair);

        QTest::mouseClick(child<QToolButton>(dialog, "NewHong_2"), Qt::LeftButton);
        QVERIFY(RepairRunning);
        QVERIFY(!OnlinePollEnabled);
        QVERIFY(child<QProgressBar>(dialog, "progressBar_2")->isVisible());
        QVERIFY(!child<QToolButton>(dialog, "CloseButton")->isEnabled());

        QTRY_COMPARE(ends.size(), 1);
        QCOMPARE(ends.first().first().toInt(), 0);
        QCOMPARE(upgradeStarts().size(), starts);
        QVERIFY(!progress.isEmpty());
        QVERIFY(progress.contains(QVariantList{halfway}));
        QCOMPARE(progress.last().first().toInt(), 100);
        QVERIFY(FirmwareRegistry::readUpdateFailInfo().isEmpty());
        QVERIFY(!RepairRunning);
        QVERIFY(OnlinePollEnabled);
        QCOMPARE(message(dialog), ProgressLanguageTable.text(0, 1));
        QCOMPARE(control::receiver("r1").bootMode, false);

        // Success is not drawn in the error colour, and nothing is left to repair.
        QCOMPARE(redPixels(*child<QLabel>(dialog, "ToolText_2")), 0);
        QVERIFY(!child<QToolButton>(dialog, "NewHong_2")->isEnabled());
        QCOMPARE(testsupport::disabledLookFault(child<QToolButton>(dialog, "NewHong_2")), QString());
        // At 100 the dialog closes after asking for the new versions.
        QSignalSpy newVersions(PostMsg::instance(), &PostMsg::SigSetNewVer);
        QTest::mouseClick(child<QToolButton>(dialog, "NewHong"), Qt::LeftButton);
        QCOMPARE(newVersions.size(), 1);
        QVERIFY(!dialog.isVisible());
    }

    // The settings page's update ends in the same dialog: success in the label colour with the
    // repair button disabled; a failure in the error colour with it enabled.
    void updateEndShown_data()
    {
        QTest::addColumn<int>("end");
        QTest::addColumn<bool>("red");
        QTest::newRow("success") << 2 << false;
        QTest::newRow("failure") << 1 << true;
    }

    void updateEndShown()
    {
        QFETCH(int, end);
        QFETCH(bool, red);
        UpDateRepair dialog;
        dialog.ShowReady();
        dialog.show();
        dialog.ShowUpgrading();
        emit PostMsg::instance()->SigProgress(100, end);
        QLabel* status = child<QLabel>(dialog, "ToolText_2");
        QCOMPARE(status->text(), ProgressLanguageTable.text(0, end == 2 ? 1 : 2));
        QCOMPARE(redPixels(*status) > 0, red);
        QCOMPARE(child<QToolButton>(dialog, "NewHong_2")->isEnabled(), red);
        dialog.ShowReady();
        QVERIFY(redPixels(*status) > 0);
        QVERIFY(child<QToolButton>(dialog, "NewHong_2")->isEnabled());
    }

    // The failure view's repair button repairs what the record names; without a record it closes
    // the dialog as the cancel button does.
    void failureWithoutRecordCloses()
    {
        setWorld(world({}, {cabledMouse()}), QString());
        UpDateRepair dialog;
        dialog.ShowReady();
        dialog.show();
        dialog.ShowUpgrading();
        emit PostMsg::instance()->SigProgress(0, 1);
        auto* repair = child<QToolButton>(dialog, "NewHong_2");
        QCOMPARE(repair->text(), DialogChangeLanguageTable.text(0, 2));
        QTest::mouseClick(repair, Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QVERIFY(!bootSearchCalled());
    }

    // A failed stage writes the record of that stage with the run's class, CID and MID.
    void failedStageWritesItsRecord_data()
    {
        QTest::addColumn<int>("failPercent");
        QTest::addColumn<QString>("record");

        QTest::newRow("receiver stage fails") << 30 << "211,4,42,17";
    }

    void failedStageWritesItsRecord()
    {
        useImages("VK-*");
        setWorld(world({bootReceiver()}, {cabledMouse()}), "211,4,42,17");
        control::setUpgradeOutcome(control::UpgradeOutcome::FailAt, 30);

        UpDateRepair dialog;
        dialog.show();
        QVERIFY(dialog.CheckRepair());
        QSignalSpy buttons(PostMsg::instance(), &PostMsg::SigUpDateButton);
        dialog.StartRepair();
        QTRY_COMPARE(buttons.size(), 1);
        QCOMPARE(buttons.first().first().toBool(), false);
        QCOMPARE(FirmwareRegistry::readUpdateFailInfo(), QStringLiteral("211,4,42,17"));
        QCOMPARE(message(dialog), ProgressLanguageTable.text(0, 2));
        QVERIFY(!child<QToolButton>(dialog, "NewHong_2")->isVisible());
        QVERIFY(child<QToolButton>(dialog, "NewHong")->isEnabled());
        QVERIFY(!RepairRunning);
        QVERIFY(OnlinePollEnabled);

        // Cancel closes it, back to the configuration window when a device is open.
        DeviceSessionActive = 1;
        QSignalSpy back(PostMsg::instance(), &PostMsg::SigChangeMainDialog);
        QTest::mouseClick(child<QToolButton>(dialog, "NewHong"), Qt::LeftButton);
        QCOMPARE(back.size(), 1);
        QVERIFY(!dialog.isVisible());
        DeviceSessionActive = 0;
        control::setUpgradeOutcome(control::UpgradeOutcome::Success);
    }

    // The mouse stage's failure leaves a mouse record, even though the receiver's was removed.
    void mouseStageFailureLeavesMouseRecord()
    {
        useImages("VK-*");
        setWorld(world({bootReceiver()}, {cabledMouse()}), "211,4,42,17");
        UpDateRepair dialog;
        QVERIFY(dialog.CheckRepair());
        QSignalSpy progress(PostMsg::instance(), &PostMsg::SigAutoRepairProgress);
        QSignalSpy buttons(PostMsg::instance(), &PostMsg::SigUpDateButton);
        dialog.StartRepair();
        // The receiver stage's last progress (50) comes before its finished message, which starts
        // the mouse stage: from then on upgrades fail.
        connect(PostMsg::instance(), &PostMsg::SigAutoRepairProgress, this, [](int value) {
            if (value == 50)
                control::setUpgradeOutcome(control::UpgradeOutcome::Failure);
        });
        QTRY_COMPARE(buttons.size(), 1);
        QCOMPARE(buttons.first().first().toBool(), false);
        QCOMPARE(FirmwareRegistry::readUpdateFailInfo(), QStringLiteral("210,4,42,17"));
        QVERIFY(progress.contains(QVariantList{50}));
        disconnect(PostMsg::instance(), &PostMsg::SigAutoRepairProgress, this, nullptr);
        control::setUpgradeOutcome(control::UpgradeOutcome::Success);
    }

    // A failed mouse that left boot mode before its stage is not replaced by the running mouse the
    // image also fits: the stage does not start, the repair ends failed and the record stays.
    void mouseStageWritesOnlyTheFailedMouse()
    {
        useImages("VK-*");
        setWorld(
            world({receiver("r1", 4, "m1")}, {mouse("m1", 1, "\"bootMode\": true, \"version\": \"1.04\"")}),
            "210,4,42,17");
        UpDateRepair dialog;
        QVERIFY(dialog.CheckRepair());
        QSignalSpy ends(PostMsg::instance(), &PostMsg::SigAutoRepair);
        // The receiver stage's last progress comes before its finished message.
        connect(PostMsg::instance(), &PostMsg::SigAutoRepairProgress, this, [](int value) {
            if (value == 50)
                control::setBootMode("m1", false);
        });
        dialog.StartRepair();
        QTRY_COMPARE(ends.size(), 1);
        disconnect(PostMsg::instance(), &PostMsg::SigAutoRepairProgress, this, nullptr);
        QCOMPARE(ends.first().first().toInt(), 1);
        QCOMPARE(upgradeStarts().size(), 1);
        QCOMPARE(control::mouse("m1").version, 0x0104);
        QCOMPARE(FirmwareRegistry::readUpdateFailInfo(), QStringLiteral("210,4,42,17"));
        QVERIFY(!RepairRunning);
    }

    // A finished repair records the mouse version it wrote, which the Space key and the opening
    // compare the images with; a repair that did not write the mouse leaves the recorded one.
    void repairRecordsTheMouseVersion_data()
    {
        QTest::addColumn<QByteArray>("scenario");
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("images");
        QTest::addColumn<QString>("recorded");

        QTest::newRow("mouse behind its receiver")
            << world({receiver("r1", 4, "m1")}, {mouse("m1", 1, "\"bootMode\": true, \"version\": \"1.04\"")})
            << "210,4,42,17"
            << "VK-*"
            << "v1.05";
        QTest::newRow("receiver, then the mouse on its cable")
            << world({bootReceiver()}, {cabledMouse()}) << "211,4,42,17"
            << "VK-*"
            << "v1.05";
        QTest::newRow("receiver only") << world({bootReceiver()}, {cabledMouse()}) << "211,4,42,17"
                                       << "VK-D*"
                                       << "v1.04";
        // A running mouse is written only on its cable: the receiver alone is repaired.
        QTest::newRow("receiver, the mouse over the radio")
            << world({bootReceiver()}, {mouse("m1", 1)}) << "211,4,42,17"
            << "VK-*"
            << "v1.04";
    }

    void repairRecordsTheMouseVersion()
    {
        QFETCH(QByteArray, scenario);
        QFETCH(QString, record);
        QFETCH(QString, images);
        QFETCH(QString, recorded);
        useImages(images);
        setWorld(scenario, record);
        FirmwareRegistry::writeMouseVersion("42", "17", "v1.04");

        UpDateRepair dialog;
        QVERIFY(dialog.CheckRepair());
        QSignalSpy ends(PostMsg::instance(), &PostMsg::SigAutoRepair);
        dialog.StartRepair();
        QTRY_COMPARE(ends.size(), 1);
        QCOMPARE(ends.first().first().toInt(), 0);
        QCOMPARE(FirmwareRegistry::readMouseVersion("42", "17"), recorded);
        platform::RegistryStore(FirmwareRegistry::keyPath())
            .remove(FirmwareRegistry::mouseVersionName("42", "17"));
    }

    // While the dialog shows a write, Escape, the window manager's close and a session's end leave it
    // open, as its disabled close button does; the write's result told, Escape closes it.
    void escapeWaitsForTheWrite()
    {
        useImages("VK-D*");
        setWorld(world({bootReceiver()}, {cabledMouse()}), "211,4,42,17");
        control::setUpgradeOutcome(control::UpgradeOutcome::NeverFinish);
        UpDateRepair dialog;
        dialog.show();
        QVERIFY(dialog.CheckRepair());
        dialog.StartRepair();
        QTRY_COMPARE(child<QProgressBar>(dialog, "progressBar_2")->value(), 100);
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(!dialog.close());
        dialog.reject();
        QVERIFY(dialog.isVisible());

        QVERIFY(control::releaseUpgrade());
        QTRY_COMPARE(message(dialog), ProgressLanguageTable.text(0, 2));
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QTRY_VERIFY(!dialog.isVisible());
        control::setUpgradeOutcome(control::UpgradeOutcome::Success);
    }

    // Images that went away between the check and the start: nothing runs, nothing counts as done.
    void imagesGoneBeforeTheStart()
    {
        useImages("VK-*");
        setWorld(world({bootReceiver()}, {cabledMouse()}), "211,4,42,17");
        UpDateRepair dialog;
        QVERIFY(dialog.CheckRepair());
        folder->resetBin();
        QSignalSpy buttons(PostMsg::instance(), &PostMsg::SigUpDateButton);
        dialog.StartRepair();
        QCOMPARE(message(dialog), AutoRepairLanguageTable.text(0, 8));
        QVERIFY(buttons.isEmpty());
        QVERIFY(!RepairRunning);
        QVERIFY(OnlinePollEnabled);
        QCOMPARE(upgradeStarts().size(), 0);
        QCOMPARE(FirmwareRegistry::readUpdateFailInfo(), QStringLiteral("211,4,42,17"));
    }

    // Closing and cancelling do nothing while a stage reports progress.
    void closeIgnoredWhileUpgrading()
    {
        useImages("VK-D*");
        setWorld(world({bootReceiver()}, {cabledMouse()}), "211,4,42,17");
        control::Timing slow = control::timing();
        slow.upgradeStepMs = 200;
        control::setTiming(slow);
        UpDateRepair dialog;
        dialog.show();
        QVERIFY(dialog.CheckRepair());
        QSignalSpy ends(PostMsg::instance(), &PostMsg::SigAutoRepair);
        dialog.StartRepair();
        QTRY_VERIFY(RepairUpgradeActive);
        QMetaObject::invokeMethod(&dialog, "on_CloseButton_clicked");
        QMetaObject::invokeMethod(&dialog, "on_NewHong_clicked");
        QVERIFY(dialog.isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(ends.size(), 1, 10000);
    }

    // A start the library refuses, and a stage that never finishes, end the flow as a failure once.
    void refusedOrSilentUpgradeFails_data()
    {
        QTest::addColumn<bool>("refuse");
        QTest::newRow("start refused") << true;
        QTest::newRow("never finishes") << false;
    }

    void refusedOrSilentUpgradeFails()
    {
        QFETCH(bool, refuse);
        useImages("VK-D*");
        setWorld(world({bootReceiver()}, {cabledMouse()}), "211,4,42,17");
        UpDateRepair dialog;
        QVERIFY(dialog.CheckRepair());
        if (refuse)
            control::setStartRefused(true);
        else
            control::setUpgradeOutcome(control::UpgradeOutcome::NeverFinish);
        QSignalSpy ends(PostMsg::instance(), &PostMsg::SigAutoRepair);
        QSignalSpy states(PostMsg::instance(), &PostMsg::SigProgress);
        dialog.StartRepair();
        if (!refuse) {
            // The library has sent its last progress message and holds: the silence begins.
            QVERIFY(control::waitIdle(10000, true));
            QVERIFY(ends.isEmpty());
            SteppableTimer::step(RepairSilenceTimeoutMs - 1);
            QVERIFY(ends.isEmpty());
            SteppableTimer::step(1);
        }
        QTRY_COMPARE_WITH_TIMEOUT(ends.size(), 1, 10000);
        QCOMPARE(ends.first().first().toInt(), 1);
        QCOMPARE(states.last(), (QVariantList{0, 6}));
        QVERIFY(!RepairRunning);
        QVERIFY(OnlinePollEnabled);
        QCOMPARE(FirmwareRegistry::readUpdateFailInfo(), QStringLiteral("211,4,42,17"));
        control::setStartRefused(false);
        control::releaseUpgrade();
        control::setUpgradeOutcome(control::UpgradeOutcome::Success);
        QVERIFY(control::waitIdle());
        QCoreApplication::processEvents();
        QCOMPARE(ends.size(), 1);
    }

    // The Space-key start: the receiver image the top window's search left; none: FileError.
    void startCheckUsesTheSearchedImage()
    {
        useImages("VK-D4*");
        setWorld(world({receiver("r1", 4, "m1", "\"version\": \"1.02\"")}, {mouse("m1", 1)}), QString());
        QCOMPARE(ListedDevices.size(), 1);
        QVERIFY(FindRepairFirmwareFile(211, "v1.02", "VK-D4", 42, 17));
        UpDateRepair dialog;
        QSignalSpy ends(PostMsg::instance(), &PostMsg::SigAutoRepair);
        dialog.StartCheck(0);
        QTRY_COMPARE(ends.size(), 1);
        QCOMPARE(ends.first().first().toInt(), 0);
        QCOMPARE(upgradeStarts().size(), 1);
        QCOMPARE(control::receiver("r1").version, 0x0103);

        RepairFirmwareImage.clear();
        UpDateRepair second;
        control::clearCallLog();
        second.StartCheck(0);
        QCOMPARE(message(second), AutoRepairLanguageTable.text(0, 8));
        QCOMPARE(upgradeStarts().size(), 0);
    }

    // Return presses the upgrade button, Escape the cancel button; a notice's disabled upgrade
    // button takes no Return.
    void shortcutsFollowTheView()
    {
        useImages("VK-*");
        setWorld(world({}, {}), "211,4,42,17");
        UpDateRepair dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        dialog.ResetView();
        emit PostMsg::instance()->SigRepairCheckUpdate();
        QCOMPARE(message(dialog), AutoRepairLanguageTable.text(0, 2));
        // A shortcut presses the button at once and clicks it after its animation.
        QSignalSpy presses(child<QToolButton>(dialog, "NewHong_2"), &QToolButton::pressed);
        QTest::keyClick(&dialog, Qt::Key_Return);
        QCOMPARE(presses.size(), 0);

        dialog.ShowReady();
        QTest::keyClick(&dialog, Qt::Key_Return);
        QCOMPARE(presses.size(), 1);
        QVERIFY(dialog.isVisible());
        QSignalSpy back(PostMsg::instance(), &PostMsg::SigChangeMainDialog);
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QTRY_VERIFY(!dialog.isVisible());
        QCOMPARE(back.size(), 0);
    }
};

QTEST_MAIN(TestUpDateRepair)
#include "TestUpDateRepair.moc"
