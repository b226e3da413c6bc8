#include "RepairStages.h"

#include "ConfigStore.h"
#include "DeviceRecords.h"
#include "FirmwareHeader.h"
#include "FirmwareRegistry.h"
#include "FirmwareSearch.h"
#include "FirmwareUpdateState.h"
#include "PostMsg.h"
#include "SessionState.h"
#include "Shell.h"
#include "UpDateRepair.h"
#include "UpgradeRun.h"

bool RepairUpgradeActive = false;
int RepairStage = 0;
int RepairStageCount = 1;
int RepairLastStage = 0;
int RepairReceiverClass = 0;
int RepairCid = 0;
int RepairMid = 0;
QString RepairMidText;
QString RepairMouseModel;
int RepairSilenceTimeoutMs = 30000;

namespace {

int stageKind(int stage)
{
    return stage == 0 ? FirmwareKindReceiver : FirmwareKindMouse;
}

void onRunEnded(bool success);

// The repair's run: made on the GUI thread before the first stage starts, never freed.
UpgradeRun* Run = nullptr;

UpgradeRun* repairRun()
{
    if (!Run) {
        auto* run = new UpgradeRun([] {
            return UpgradeFailure{stageKind(RepairStage), RepairReceiverClass, RepairCid, RepairMid};
        });
        QObject::connect(run, &UpgradeRun::progress, run, [](int percent) {
            RepairUpgradeActive = true;
            if (RepairStageCount == 2)
                percent = percent / 2 + (RepairStage == 1 ? 50 : 0);
            emit PostMsg::instance()->SigAutoRepairProgress(percent);
        });
        QObject::connect(run, &UpgradeRun::finished, run, onRunEnded);
        Run = run;
    }
    return Run;
}

// One progress and finish message per stage; a failure's record is the run's.
void endFlow(bool success)
{
    PostMsg* hub = PostMsg::instance();
    if (success) {
        emit hub->SigAutoRepair(0);
        emit hub->SigUpDateButton(true);
        emit hub->SigProgress(0, 2);
    } else {
        emit hub->SigAutoRepair(1);
        emit hub->SigUpDateButton(false);
        emit hub->SigProgress(0, 6);
    }
    RepairRunning = false;
    OnlinePollEnabled = true;
    RepairUpgradeActive = false;
}

bool listedWiredMouseWithMid(int mid)
{
    for (const DeviceAllInfo& device : ListedDevices) {
        if (device.Wired && device.mid() == mid)
            return true;
    }
    return false;
}

// The mouse runs the image's version now: the version the Space key and the device's opening
// compare the images with is that one, as after the mouse's own version report.
void recordMouseVersion()
{
    FirmwareHeader header;
    if (!FirmwareHeader::fromBytes(repairRun()->image(), &header))
        return;
    FirmwareRegistry::writeMouseVersion(
        ConfigStore::instance()->value(QStringLiteral("Option"), QStringLiteral("CID")), RepairMidText,
        header.versionText());
}

// The run cleared the record when it named this stage's kind.
void onRunEnded(bool success)
{
    if (success && RepairStage == 1)
        recordMouseVersion();
    if (!success || RepairStage == 1) {
        endFlow(success);
        return;
    }
    RepairStage = 1;
    const bool mouseImage =
        FindRepairFirmwareFile(FirmwareKindMouse, QString(), RepairMouseModel, RepairCid, RepairMid);
    // A mouse left in boot mode by the failure is written where it waits; a running one by the
    // cable rule.
    const bool mouseInBootMode = RepairLastStage == 1;
    const bool mayFollow =
        !UpgradeNeedsCable(FirmwareKindMouse, mouseInBootMode) || listedWiredMouseWithMid(RepairMid);
    if (!mouseImage || !mayFollow) {
        endFlow(true);
        return;
    }
    // The failed mouse must still be the one device waiting for its image: without it the library
    // would write a running mouse in its place. Its record stays.
    if (mouseInBootMode && BootDevicesFor(RepairFirmwareImage.first()) != 1) {
        endFlow(false);
        return;
    }
    RepairUpgradeActive = false;
    StartRepairStage();
}

} // namespace

bool StartRepairStage()
{
    return repairRun()->start(RepairFirmwareImage.first(), RepairSilenceTimeoutMs);
}
