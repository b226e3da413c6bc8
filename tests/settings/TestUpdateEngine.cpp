#include "BrennicControl.h"
#include "DeviceRecords.h"
#include "FirmwareRegistry.h"
#include "FirmwareUpdateState.h"
#include "FormSetting.h"
#include "LanguageTable.h"
#include "PageTestKit.h"
#include "PostMsg.h"
#include "RepairView.h"
#include "SessionState.h"
#include "SteppableTimer.h"
#include "TestSupport.h"
#include "UpDataParam.h"
#include "UpDateRepair.h"
#include "UpdateTestKit.h"

#include <QLabel>
#include <QToolButton>
#include <QtTest>
#include <limits>
#include <memory>

namespace control = brennic::control;
using testsupport::mouse;
using testsupport::receiver;
using testsupport::world;
using updatetest::Image;
Q_DECLARE_METATYPE(Image)
Q_DECLARE_METATYPE(QList<Image>)

namespace {

// FormSetting language entries the engine shows.
enum Entry
{
    NoDevice = 15,
    SameDevice = 17,
    VerNew = 18,
    NoRecieve = 23,
    NoUSB = 24,
    Error = 25,
    MultiMouse = 26,
    MultiDongle = 27
};

const Image ReceiverImage{211, QStringLiteral("VK-D4"), QStringLiteral("VK-D4_v1.04.bin"), 1, 4};
const Image MouseImage{210, QStringLiteral("VK-M1"), QStringLiteral("VK-M1_v1.06.bin"), 1, 6};

// A 4 kHz receiver with its mouse, which is also on its cable: the two listed devices of an update.
QByteArray receiverAndCable(const QString& receiverExtra = QString())
{
    return world({receiver("r1", 4, "m1", receiverExtra)}, {mouse("m1", 1, "\"cable\": 2")});
}

QString text(int entry)
{
    return FormSettingLanguageTable.text(0, entry);
}

int upgradeStarts()
{
    control::waitIdle();
    return control::callLog().filter(QRegularExpression(QStringLiteral("^UsbUpgrade_Start"))).size();
}

} // namespace

class TestUpdateEngine : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<FormSetting> page;
    std::unique_ptr<QSignalSpy> progress;

    QString label(const char* name) const { return page->findChild<QLabel*>(QLatin1String(name))->text(); }
    QList<int> endStates() const
    {
        QList<int> states;
        for (const QList<QVariant>& signal : *progress) {
            if (signal.at(1).toInt() != 0)
                states << signal.at(1).toInt();
        }
        return states;
    }
    QList<int> percents() const
    {
        QList<int> values;
        for (const QList<QVariant>& signal : *progress) {
            if (signal.at(1).toInt() == 0)
                values << signal.at(0).toInt();
        }
        return values;
    }
    // Shows the versions the devices report and opens the update as the update button does.
    bool openUpdate(const QString& receiverVersion = QStringLiteral("v1.03"),
                    const QString& mouseVersion = QStringLiteral("v1.05"))
    {
        page->SlotLabelText(0, receiverVersion);
        page->SlotLabelText(1, mouseVersion);
        page->SlotUpdateFrame(true);
        return RepairView::view() == RepairView::View::Ready;
    }
    void runUpdate()
    {
        emit PostMsg::instance()->SigUpdateStart();
        QVERIFY(UpdateBusy);
        QTRY_VERIFY_WITH_TIMEOUT(!UpdateBusy, 15000);
        QVERIFY(OnlinePollEnabled);
    }

private slots:
    void initTestCase()
    {
        pagetest::setUp();
        SteppableTimer::useSteppedTime(true);
    }

    void init()
    {
        pagetest::reset();
        FirmwareRegistry::removeUpdateFailInfo();
        updatetest::useImages({ReceiverImage, MouseImage});
        control::Timing quick = control::timing();
        quick.upgradeStepMs = 5;
        control::setTiming(quick);
        page.reset(new FormSetting);
        DongleCheckTimer->setInterval(5);
        MouseCheckTimer->setInterval(5);
        progress.reset(new QSignalSpy(PostMsg::instance(), &PostMsg::SigProgress));
    }

    void cleanup()
    {
        page.reset();
        control::resetWorld();
        UpdateBusy = 0;
        OnlinePollEnabled = true;
    }

    // Offered while the wait dialog of a session start is shown, the update dialog comes once the
    // wait has closed instead of under it.
    void updateDialogAfterTheWait()
    {
        updatetest::useWorld(receiverAndCable(), {"r1", "m1"});
        UpDataParam wait;
        wait.show();
        QVERIFY(openUpdate());
        QVERIFY(!RepairView::shown());
        wait.close();
        QTRY_VERIFY(RepairView::shown());
        RepairView::close();

        // Closed before the wait ended: it stays closed.
        wait.show();
        QVERIFY(openUpdate());
        RepairView::close();
        wait.close();
        QVERIFY(testsupport::noModalDuring([] {}));
        QVERIFY(!RepairView::shown());
    }

    // Receiver, then mouse, in one run: the bar goes 0-50 and 50-100; success only at the end.
    void receiverThenMouse()
    {
        updatetest::useWorld(receiverAndCable(), {"r1", "m1"});
        QVERIFY(openUpdate());
        QVERIFY(RepairView::shown());
        QCOMPARE(UpdateStageCount, 2);
        runUpdate();

        QCOMPARE(endStates(), QList<int>{2});
        const QList<int> values = percents();
        QVERIFY(!values.isEmpty());
        QVERIFY(std::is_sorted(values.begin(), values.end()));
        QCOMPARE(values.first(), 0);
        QCOMPARE(values.last(), 100);
        QVERIFY(values.contains(50));
        QCOMPARE(upgradeStarts(), 2);

        QCOMPARE(control::receiver("r1").version, 0x0104);
        QCOMPARE(control::mouse("m1").version, 0x0106);
        QCOMPARE(label("label_5"), QStringLiteral("v1.04"));
        QCOMPARE(label("label_7"), QStringLiteral("v1.06"));
        QCOMPARE(CurrentDevice.copy().MouseVersion, QStringLiteral("v1.06"));
        QCOMPARE(FirmwareRegistry::readMouseVersion("42", "17"), QStringLiteral("v1.06"));
        QVERIFY(FirmwareRegistry::readUpdateFailInfo().isEmpty());
    }

    void failures_data()
    {
        QTest::addColumn<QList<Image>>("images");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("record");
        QTest::addColumn<int>("starts");
        QTest::newRow("receiver fails") << QList<Image>{ReceiverImage, MouseImage} << "failure"
                                        << "211,4,42,17" << 1;
        QTest::newRow("mouse fails") << QList<Image>{MouseImage} << "failure"
                                     << "210,4,42,17" << 1;
        QTest::newRow("receiver fails at 40 %") << QList<Image>{ReceiverImage} << "failAt"
                                                << "211,4,42,17" << 1;
        QTest::newRow("library refuses") << QList<Image>{ReceiverImage} << "refused"
                                         << "211,4,42,17" << 1;
        QTest::newRow("library never finishes") << QList<Image>{ReceiverImage} << "silent"
                                                << "211,4,42,17" << 1;
    }

    // A failed stage ends the run once: failure shown, record written, nothing chained, poll back.
    void failures()
    {
        QFETCH(QList<Image>, images);
        QFETCH(QString, how);
        QFETCH(QString, record);
        QFETCH(int, starts);
        updatetest::useImages(images);
        updatetest::useWorld(receiverAndCable(), {"r1", "m1"});
        if (how == QLatin1String("failure"))
            control::setUpgradeOutcome(control::UpgradeOutcome::Failure);
        if (how == QLatin1String("failAt"))
            control::setUpgradeOutcome(control::UpgradeOutcome::FailAt, 40);
        if (how == QLatin1String("refused"))
            control::setStartRefused(true);
        if (how == QLatin1String("silent"))
            control::setUpgradeOutcome(control::UpgradeOutcome::NeverFinish);
        QVERIFY(openUpdate());
        if (how == QLatin1String("silent")) {
            emit PostMsg::instance()->SigUpdateStart();
            // The library has sent its last progress message and holds: the silence begins.
            QTRY_VERIFY(percents().contains(100));
            QVERIFY(control::waitIdle(10000, true));
            QVERIFY(UpdateBusy);
            SteppableTimer::step(UpgradeSilenceMs - 1);
            QVERIFY(UpdateBusy);
            SteppableTimer::step(1);
            QTRY_VERIFY(!UpdateBusy);
            QVERIFY(OnlinePollEnabled);
        } else {
            runUpdate();
        }

        QCOMPARE(endStates(), QList<int>{1});
        QCOMPARE(upgradeStarts(), starts);
        QCOMPARE(FirmwareRegistry::readUpdateFailInfo(), record);
        QCOMPARE(control::mouse("m1").version, 0x0105);
        QVERIFY(!MouseFirmwareNewer);
        QVERIFY(!DongleFirmwareNewer);
        // Messages nobody waits for any more change nothing.
        if (how == QLatin1String("silent"))
            QVERIFY(control::releaseUpgrade());
        QVERIFY(control::waitIdle());
        // Delivers what the library's thread posted meanwhile.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(endStates(), QList<int>{1});
    }

    // A library that fails before the engine's next tick: the failure stands and the run ends
    // (it used to be marked upgrading again and wait for an end that had come).
    void aFailureBeforeTheNextTickEndsTheRun()
    {
        updatetest::useImages({ReceiverImage});
        updatetest::useWorld(receiverAndCable(), {"r1", "m1"});
        control::setUpgradeOutcome(control::UpgradeOutcome::Failure);
        QVERIFY(openUpdate());
        emit PostMsg::instance()->SigUpdateStart();
        DongleCheckTimer->stop(); // the test ticks
        const auto tick = [this] { QVERIFY(QMetaObject::invokeMethod(page.get(), "onDongleCheckTimer")); };
        for (int i = 0; i < 5 && upgradeStarts() == 0; ++i)
            tick();
        QCOMPARE(upgradeStarts(), 1);
        QVERIFY(control::waitIdle(5000, true));
        QCoreApplication::sendPostedEvents();
        QCOMPARE(endStates(), QList<int>{1});
        for (int i = 0; i < 3; ++i)
            tick();
        QVERIFY(!UpdateBusy);
        QVERIFY(OnlinePollEnabled);
        QCOMPARE(FirmwareRegistry::readUpdateFailInfo(), QStringLiteral("211,4,42,17"));
    }

    // The mouse's stage fails, and the USB change of the mouse restarting in boot mode finds its
    // firmware older again before the engine's last ticks: the run still ends there, with its
    // failure, and starts the failed mouse's stage no second time (whose missing cable would then
    // be told over a repair already started from the failure).
    void aFailedStageIsNotStartedAgainAfterAUsbChange()
    {
        updatetest::useImages({MouseImage});
        updatetest::useWorld(receiverAndCable(), {"r1", "m1"});
        control::setUpgradeOutcome(control::UpgradeOutcome::FailAt, 40);
        QVERIFY(openUpdate());
        // The test ticks the timer of the stage that runs.
        for (QTimer* timer : {DongleCheckTimer, MouseCheckTimer})
            timer->setInterval(std::numeric_limits<int>::max());
        const auto tick = [this] {
            if (DongleCheckTimer->isActive())
                QVERIFY(QMetaObject::invokeMethod(page.get(), "onDongleCheckTimer"));
            else if (MouseCheckTimer->isActive())
                QVERIFY(QMetaObject::invokeMethod(page.get(), "onMouseCheckTimer"));
        };
        emit PostMsg::instance()->SigUpdateStart();
        for (int i = 0; i < 10 && upgradeStarts() == 0; ++i)
            tick();
        QCOMPARE(upgradeStarts(), 1);
        QVERIFY(control::waitIdle(5000, true));
        QCoreApplication::sendPostedEvents();
        QCOMPARE(endStates(), QList<int>{1});
        QVERIFY(UpdateBusy);
        // What the device page's USB change sets for the wired mouse it lists.
        MouseFirmwareNewer = true;
        for (int i = 0; i < 3; ++i)
            tick();
        QCOMPARE(endStates(), QList<int>{1});
        QCOMPARE(upgradeStarts(), 1);
        QVERIFY(!UpdateBusy);
        QVERIFY(OnlinePollEnabled);
    }

    void checkMessages_data()
    {
        QTest::addColumn<QByteArray>("scenario");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("record");
        QTest::addColumn<int>("entry");
        const QString cable = "\"cable\": 2";
        const QString boot = "\"bootMode\": true";
        QTest::newRow("nothing listed") << world({}, {}) << QStringList{} << "" << int(Error);
        QTest::newRow("mouse on its cable alone")
            << world({}, {mouse("m1", 1, cable)}) << QStringList{"m1"} << "" << int(NoRecieve);
        QTest::newRow("two receivers")
            << world({receiver("r1", 4, "m1"), receiver("r2", 1, "")}, {mouse("m1", 1)})
            << QStringList{"r1", "r2"} << "" << int(NoUSB);
        QTest::newRow("two receivers and a mouse")
            << world({receiver("r1", 4, "m1"), receiver("r2", 1, "")}, {mouse("m1", 1, cable)})
            << QStringList{"r1", "r2", "m1"} << "" << int(MultiDongle);
        QTest::newRow("two mice on cables and two receivers")
            << world({receiver("r1", 4, "m1"), receiver("r2", 1, "m2")},
                     {mouse("m1", 1, cable), mouse("m2", 1, cable)})
            << QStringList{"r1", "r2", "m1", "m2"} << "" << int(MultiMouse);
        QTest::newRow("failed receiver, nothing in boot mode")
            << world({}, {mouse("m1", 1, cable)}) << QStringList{"m1"} << "211,4,42,17" << int(NoDevice);
        QTest::newRow("failed receiver, two in boot mode")
            << world({receiver("r1", 4, "m1", boot), receiver("r2", 4, "", boot)}, {mouse("m1", 1, cable)})
            << QStringList{"m1"} << "211,4,42,17" << int(SameDevice);
        // The failed receiver's image needs no cable: the boot search decides.
        QTest::newRow("failed receiver, receiver listed")
            << QByteArray() << QStringList{"r1"} << "211,4,42,17" << int(NoDevice);
        QTest::newRow("failed mouse, mouse on its cable")
            << world({}, {mouse("m1", 1, cable)}) << QStringList{"m1"} << "210,4,42,17" << int(NoRecieve);
        QTest::newRow("record of another CID")
            << world({receiver("r1", 4, "m1", boot)}, {mouse("m1", 1, cable)}) << QStringList{"m1"}
            << "211,4,7,17" << int(Error);
        QTest::newRow("record of an unknown kind")
            << world({}, {mouse("m1", 1, cable)}) << QStringList{"m1"} << "99,4,42,17" << int(Error);
    }

    // The check puts the reason into the repair dialog and shows it; nothing is flashed.
    void checkMessages()
    {
        QFETCH(QByteArray, scenario);
        QFETCH(QStringList, listed);
        QFETCH(QString, record);
        QFETCH(int, entry);
        updatetest::useWorld(scenario, listed);
        if (listed.isEmpty())
            CurrentDevice.set(DeviceAllInfo());
        if (!record.isEmpty()) {
            const QStringList fields = record.split(',');
            FirmwareRegistry::writeUpdateFailInfo(fields[0].toInt(), fields[1].toInt(), fields[2].toInt(),
                                                  fields[3].toInt());
        }
        QVERIFY(!openUpdate());
        QCOMPARE(RepairView::view(), RepairView::View::Notice);
        QCOMPARE(RepairView::noticeText(), text(entry));
        QVERIFY(RepairView::shown());
        QCOMPARE(upgradeStarts(), 0);
        QVERIFY(!UpdateBusy);
    }

    // A receiver with its mouse over the radio: the receiver's image needs no cable and is written
    // at once, as the Space key on the device page writes it.
    void receiverUpdatedOverTheRadio()
    {
        updatetest::useWorld(QByteArray(), {"r1"});
        QVERIFY(openUpdate(QStringLiteral("v1.03"), QStringLiteral("v1.06")));
        QCOMPARE(UpdateStageCount, 1);
        runUpdate();
        QCOMPARE(endStates(), QList<int>{2});
        QCOMPARE(control::receiver("r1").version, 0x0104);
        QCOMPARE(control::mouse("m1").version, 0x0105);
    }

    // Over the radio the mouse's image waits for the cable: the dialog's upgrade button stays
    // disabled until a check after the cable came passes.
    void mouseWaitsForTheCable()
    {
        updatetest::useWorld(world({receiver("r1", 4, "m1", "\"version\": \"1.04\"")}, {mouse("m1", 1)}),
                             {"r1"});
        QVERIFY(!openUpdate(QStringLiteral("v1.04"), QStringLiteral("v1.05")));
        QCOMPARE(RepairView::view(), RepairView::View::Notice);
        QCOMPARE(RepairView::noticeText(), text(NoUSB));
        QToolButton* start = UpDateRepairDialog->findChild<QToolButton*>("NewHong_2");
        QVERIFY(start->isVisible());
        QVERIFY(!start->isEnabled());
        QTest::mouseClick(start, Qt::LeftButton);
        QVERIFY(RepairView::shown());
        QCOMPARE(upgradeStarts(), 0);

        // The cable comes: the configuration window's USB change lists it (first, as the search
        // finds it) and checks again.
        QVERIFY(control::plugCable("m1", 2));
        DeviceList = {testsupport::listedDevice("m1"), testsupport::listedDevice("r1")};
        emit PostMsg::instance()->SigCheckUpdate();
        QCOMPARE(RepairView::view(), RepairView::View::Ready);
        QVERIFY(start->isEnabled());
        QTest::mouseClick(start, Qt::LeftButton);
        QVERIFY(UpdateBusy);
        QTRY_VERIFY_WITH_TIMEOUT(!UpdateBusy, 15000);
        QCOMPARE(control::mouse("m1").version, 0x0106);
        QCOMPARE(endStates(), QList<int>{2});
    }

    // While the update's write shows, Escape leaves the dialog open; its result told, Escape
    // closes it.
    void escapeWaitsForTheUpdate()
    {
        updatetest::useImages({ReceiverImage});
        updatetest::useWorld(receiverAndCable(), {"r1", "m1"});
        control::setUpgradeOutcome(control::UpgradeOutcome::NeverFinish);
        QVERIFY(openUpdate());
        QVERIFY(RepairView::shown());
        emit PostMsg::instance()->SigUpdateStart();
        QTRY_VERIFY_WITH_TIMEOUT(percents().contains(100), 15000);
        QTest::keyClick(UpDateRepairDialog, Qt::Key_Escape);
        QVERIFY(RepairView::shown());

        QVERIFY(control::releaseUpgrade());
        QTRY_VERIFY_WITH_TIMEOUT(!UpdateBusy, 15000);
        QCOMPARE(endStates(), QList<int>{1});
        QTest::keyClick(UpDateRepairDialog, Qt::Key_Escape);
        QTRY_VERIFY(!RepairView::shown());
        control::setUpgradeOutcome(control::UpgradeOutcome::Success);
    }

    // After a failed update the failure view's button repairs it at once, from the device page.
    // Here no top window ends the session; TestFailedUpdateRepair runs it through DialogMain.
    void failureButtonRepairs()
    {
        updatetest::useImages({ReceiverImage});
        updatetest::useWorld(receiverAndCable(), {"r1", "m1"});
        control::setUpgradeOutcome(control::UpgradeOutcome::FailAt, 40);
        QVERIFY(openUpdate());
        runUpdate();
        QCOMPARE(endStates(), QList<int>{1});
        QTRY_COMPARE(FirmwareRegistry::readUpdateFailInfo(), QStringLiteral("211,4,42,17"));
        QVERIFY(control::receiver("r1").bootMode);
        // What the device page lists once back: the mouse on its cable, the receiver in boot mode.
        ListedDevices = {testsupport::listedDevice("m1")};
        ListedDevicesCopy = ListedDevices;
        control::setUpgradeOutcome(control::UpgradeOutcome::Success);

        QToolButton* repair = UpDateRepairDialog->findChild<QToolButton*>("NewHong_2");
        QVERIFY(repair->isVisible());
        QVERIFY(repair->isEnabled());
        QCOMPARE(repair->text(), DialogChangeLanguageTable.text(0, 2));
        QSignalSpy back(PostMsg::instance(), &PostMsg::SigChangeMainDialog);
        QSignalSpy repaired(PostMsg::instance(), &PostMsg::SigAutoRepair);
        QTest::mouseClick(repair, Qt::LeftButton);
        QCOMPARE(back.size(), 1);
        QCOMPARE(back.first().first().toInt(), 0);
        QVERIFY(RepairView::shown());
        QTRY_COMPARE_WITH_TIMEOUT(repaired.size(), 1, 15000);
        QCOMPARE(repaired.first().first().toInt(), 0);
        QCOMPARE(control::receiver("r1").version, 0x0104);
        QVERIFY(!control::receiver("r1").bootMode);
        QVERIFY(FirmwareRegistry::readUpdateFailInfo().isEmpty());
        ListedDevices.clear();
        ListedDevicesCopy.clear();
    }

    // A boot-mode search the library could not make is told as an error, never as "several devices"
    // from the count it left alone; nothing is flashed.
    void failedBootSearchIsAnError()
    {
        updatetest::useWorld(
            world({receiver("r1", 4, "m1", "\"bootMode\": true")}, {mouse("m1", 1, "\"cable\": 2")}), {"m1"});
        FirmwareRegistry::writeUpdateFailInfo(211, 4, 42, 17);
        control::setCallFails(control::FailingCall::BootSearch, true);
        QVERIFY(!openUpdate());
        QCOMPARE(RepairView::noticeText(), text(Error));
        QCOMPARE(upgradeStarts(), 0);
        QVERIFY(!UpdateBusy);
    }

    // A boot-mode search that fails in the receiver's stage ends the stage as failed: the listed
    // receiver is not written on a guess that nothing waits in boot mode.
    void failedBootSearchEndsTheReceiverStage()
    {
        updatetest::useWorld(receiverAndCable(), {"r1", "m1"});
        QVERIFY(openUpdate());
        control::setCallFails(control::FailingCall::BootSearch, true);
        runUpdate();
        QCOMPARE(upgradeStarts(), 0);
        QCOMPARE(endStates(), QList<int>{1});
        QCOMPARE(control::receiver("r1").version, 0x0103);
    }

    // Both devices current: no dialog, the button says so, and the entry stays quiet until reset.
    void upToDate()
    {
        updatetest::useImages(
            {{211, "VK-D4", "VK-D4_v1.03.bin", 1, 3}, {210, "VK-M1", "VK-M1_v1.05.bin", 1, 5}});
        updatetest::useWorld(receiverAndCable(), {"r1", "m1"});
        RepairView::close();
        QVERIFY(!openUpdate());
        QVERIFY(!RepairView::shown());
        QCOMPARE(page->findChild<QToolButton*>("Receive_2")->text(), text(VerNew));
        updatetest::useImages({ReceiverImage});
        QVERIFY(!openUpdate());
        page->SetVer(4);
        QVERIFY(openUpdate());
    }

    // Any other version is offered, an older one too.
    void olderImageIsOffered()
    {
        updatetest::useImages({{210, "VK-M1", "VK-M1_v1.04.bin", 1, 4}});
        updatetest::useWorld(receiverAndCable(), {"r1", "m1"});
        QVERIFY(openUpdate());
        QCOMPARE(UpdateStageCount, 1);
        runUpdate();
        QCOMPARE(control::mouse("m1").version, 0x0104);
        QCOMPARE(endStates(), QList<int>{2});
    }

    // A receiver left in boot mode is repaired with the image an empty version chooses.
    void repairFailedReceiver()
    {
        updatetest::useWorld(
            world({receiver("r1", 4, "m1", "\"bootMode\": true")}, {mouse("m1", 1, "\"cable\": 2")}), {"m1"});
        FirmwareRegistry::writeUpdateFailInfo(211, 4, 42, 17);
        QVERIFY(openUpdate(QString(), QStringLiteral("v1.05")));
        runUpdate();
        QCOMPARE(control::receiver("r1").version, 0x0104);
        QVERIFY(!control::receiver("r1").bootMode);
        QVERIFY(FirmwareRegistry::readUpdateFailInfo().isEmpty());
        QCOMPARE(endStates().last(), 2);
    }

    // A mouse left in boot mode behind its receiver is repaired after the receiver's stage.
    void repairFailedMouse()
    {
        updatetest::useImages({MouseImage});
        updatetest::useWorld(world({receiver("r1", 4, "m1")}, {mouse("m1", 1, "\"bootMode\": true")}),
                             {"r1"});
        FirmwareRegistry::writeUpdateFailInfo(210, 4, 42, 17);
        QVERIFY(openUpdate(QStringLiteral("v1.03"), QString()));
        runUpdate();
        QCOMPARE(upgradeStarts(), 1);
        QCOMPARE(control::mouse("m1").version, 0x0106);
        QVERIFY(!control::mouse("m1").bootMode);
        QVERIFY(FirmwareRegistry::readUpdateFailInfo().isEmpty());
        QCOMPARE(endStates(), QList<int>{2});
    }

    // The mouse's update wants the mouse on its cable; the open wired mouse is not listed first.
    void wiredMouseNotListed()
    {
        updatetest::useImages({MouseImage});
        updatetest::useWorld(receiverAndCable(), {"r1", "m1"}, "m1");
        QVERIFY(openUpdate());
        runUpdate();
        QCOMPARE(endStates(), QList<int>{5});
        // Nothing failed that a repair could mend: the dialog's button waits for the cable.
        QVERIFY(!UpDateRepairDialog->findChild<QToolButton*>("NewHong_2")->isEnabled());
        QCOMPARE(upgradeStarts(), 0);
        QCOMPARE(control::mouse("m1").version, 0x0105);
    }

    // Refreshes: none while an update runs; offline, the stored receiver version and no mouse version.
    void versionRefresh()
    {
        updatetest::useImages({MouseImage});
        updatetest::useWorld(receiverAndCable(), {"r1", "m1"});
        CurrentDevice.update([](DeviceAllInfo& device) {
            device.DongleVersion = QStringLiteral("v1.03");
            device.MouseVersion = QStringLiteral("v1.05");
        });
        UpdateBusy = 1;
        emit PostMsg::instance()->SigSetver(0);
        QCOMPARE(label("label_7"), QString());
        UpdateBusy = 0;

        QSignalSpy frames(PostMsg::instance(), &PostMsg::SigUpdateFrame);
        CurrentDevice.update([](DeviceAllInfo& device) { device.Online = false; });
        emit PostMsg::instance()->SigSetver(0);
        QCOMPARE(label("label_5"), QStringLiteral("v1.03"));
        QCOMPARE(label("label_7"), QString());
        QVERIFY(!MouseFirmwareNewer);
        QCOMPARE(frames.count(), 1);
        QCOMPARE(frames.at(0).at(0).toBool(), false);

        page->SlotLabelText(2, QStringLiteral("v9.99"));
        QCOMPARE(label("label_5"), QStringLiteral("v1.03"));
    }
};

QTEST_MAIN(TestUpdateEngine)
#include "TestUpdateEngine.moc"
