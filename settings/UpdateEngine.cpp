/*
 * Runs the settings page's firmware update. CheckForUpdate uses the listed devices and any stored
 * failure record to decide whether to update and how many stages to run (receiver, mouse, or
 * both). StartRun then drives a step machine (Find, Start, Started, Wait, End) that RunUpdateStep
 * advances one step per call for one kind. The Start step hands the chosen image to one shared
 * UpgradeRun, whose progress and end signals go to the newest engine, ActiveEngine. Each kind's
 * status and the flags AnyStageFailed, AnyStageSucceeded and FinalStateShown decide whether
 * ContinueUpdate chains the other kind and what EndFlow reports. Messages reach the repair dialog
 * through RepairView and SigProgress.
 */
#include "UpdateEngine.h"

#include "ConfigStore.h"
#include "DeviceRecords.h"
#include "FirmwareHeader.h"
#include "FirmwareRegistry.h"
#include "FirmwareSearch.h"
#include "FirmwareUpdateState.h"
#include "Paths.h"
#include "PostMsg.h"
#include "ReceiverClass.h"
#include "RepairView.h"
#include "SessionState.h"
#include "ThreadHandOver.h"
#include "UpgradeRun.h"
#include "UserFolder.h"
#include "WholeFile.h"

#include <QDir>
#include <QTimer>
#include <algorithm>

// Each holds a Status value for its kind. The step machine and the run's callbacks read them to
// tell when a stage has ended.
int ReceiverUpdateStatus = 0;
int MouseUpdateStatus = 0;
// A receiver class (1, 2, 4 or 8 in bootIndexOf), or 0 when no receiver was found.
int UpdateReceiverClass = 0;
int UpdateKind = 0;
// Either 1 or 2. With 2, OnRunProgress squeezes each stage into half of the bar.
int UpdateStageCount = 1;
QTimer* DongleCheckTimer = nullptr;
QTimer* MouseCheckTimer = nullptr;
// Passed with each image to UpgradeRun::start as its silence limit.
int UpgradeSilenceMs = 30000;
// Set by each constructor. A destructor clears it only if it still points at that engine.
UpdateEngine* UpdateEngine::ActiveEngine = nullptr;

namespace {

// StatusNothing marks a stage that had no newer firmware or no image. ContinueUpdate treats it
// like success when deciding whether to chain the other kind.
enum Status
{
    StatusIdle = 0,
    StatusUpgrading = 1,
    StatusSucceeded = 2,
    StatusFailed = 3,
    StatusNothing = 4
};

// Second argument of SigProgress: the end states the repair dialog shows.
enum ProgressState
{
    ProgressPercent = 0,
    ProgressFailed = 1,
    ProgressSucceeded = 2,
    ProgressNoWiredMouse = 5
};

ConfigStore* catalogue()
{
    return ConfigStore::instance();
}

QString currentModelSection()
{
    return ConfigStore::modelSection(CurrentDevice.copy().ModelIndex);
}

int numberOf(const QString& section, const QString& key)
{
    return catalogue()->value(section, key).toInt();
}

// Index of a receiver class in ReceiverBootCounts; -1 for no class.
int bootIndexOf(int receiverClass)
{
    // Example: class 4 gives index 2. A value that is not a single class, such as 3 or 0, gives
    // -1.
    switch (receiverClass) {
    case 1:
        return 0;
    case 2:
        return 1;
    case 4:
        return 2;
    case 8:
        return 3;
    default:
        return -1;
    }
}

QString receiverKeyOf(int receiverClass)
{
    return FirmwareModelKey(FirmwareKindReceiver, receiverClass);
}

// The engine's run: made on the GUI thread with the first engine, never freed (the library may
// still call back after a page is gone). Its end goes to the engine of the newest page.
UpgradeRun* SettingsRun = nullptr;

// Created on the first call. The failure lambda captures nothing and reads UpdateKind,
// UpdateReceiverClass, ConfiguredCid and ConfiguredMid each time it runs, so it reports whatever
// stage is current at that moment.
UpgradeRun* settingsRun()
{
    if (!SettingsRun) {
        auto* run = new UpgradeRun([] {
            return UpgradeFailure{UpdateKind, UpdateReceiverClass, ConfiguredCid, ConfiguredMid};
        });
        // The run itself is the context of both connections. The lambdas check ActiveEngine, so a
        // signal that arrives while no engine exists is dropped.
        QObject::connect(run, &UpgradeRun::progress, run, [](int percent) {
            if (UpdateEngine::ActiveEngine)
                UpdateEngine::ActiveEngine->OnRunProgress(percent);
        });
        QObject::connect(run, &UpgradeRun::finished, run, [](bool success) {
            if (UpdateEngine::ActiveEngine)
                UpdateEngine::ActiveEngine->OnRunEnded(success);
        });
        SettingsRun = run;
    }
    return SettingsRun;
}

} // namespace

// Returns the first device with a dongle address that is wireless and of a receiver class. The
// pointer points into devices and is valid only while that list lives.
const DeviceAllInfo* ListedReceiver(const QList<DeviceAllInfo>& devices)
{
    for (const DeviceAllInfo& device : devices) {
        if (!device.DongleAddress.isEmpty() && !device.Wired && ReceiverClassOf(device.DeviceType))
            return &device;
    }
    return nullptr;
}

QString UpdateLogPath()
{
    return platform::userDataDir() + QStringLiteral("/Exception/UpDateLog.txt");
}

// Stops at count, and reads nothing when lines is null. Each line is copied with OwnCopy, read as
// Latin-1, stored as UTF-8 and ended with a newline.
QByteArray UpdateLogText(const char* const* lines, int count)
{
    QByteArray text;
    for (int i = 0; lines && i < count; ++i)
        text += QString::fromLatin1(OwnCopy(lines[i])).toUtf8() + '\n';
    return text;
}

UpdateEngine::UpdateEngine()
{
    settingsRun();
    ActiveEngine = this;
}

UpdateEngine::~UpdateEngine()
{
    // When an older engine is destroyed after a newer one was made, the newer one keeps its
    // registration and the run's watch.
    if (ActiveEngine != this)
        return;
    ActiveEngine = nullptr;
    // The watch was the page's: a run it started is no longer timed.
    settingsRun()->stopWatch();
}

// ---- Update engine: the check ----

bool UpdateEngine::ShowCheckMessage(const QString& text)
{
    RepairView::setNoticeText(text);
    RepairView::showNotice();
    // Returns false so that each refusing branch of the check can return this call directly.
    return false;
}

bool UpdateEngine::CheckForUpdate()
{
    // Reset on every check so that a class or boot count from an earlier check does not carry
    // over.
    UpdateReceiverClass = 0;
    MouseBootCount = 0;
    const UpdateFailRecord record = FirmwareRegistry::readUpdateFailRecord();
    const bool hasRecord = record.valid;
    const int recordKind = record.kind;
    const QString recordClass = record.receiverClass;
    const int recordCid = record.cid;
    const int recordMid = record.mid;

    ModelSection = currentModelSection();
    const QString mouseModel = catalogue()->value(ModelSection, QLatin1String(MouseFirmwareKey));
    const int mid = numberOf(ModelSection, QStringLiteral("MID"));
    ConfiguredCid = numberOf(QStringLiteral("Option"), QStringLiteral("CID"));
    const QList<DeviceAllInfo> devices = DeviceList;

    if (devices.isEmpty())
        return ShowCheckMessage(ErrorText);

    // With three or more devices, at least one of the two counts reaches 2. Example: two receivers
    // and one wired mouse give MultiDongleText. When both counts reach 2, the mouse text, set
    // last, is the one shown.
    if (devices.size() >= 3) {
        int wired = 0;
        for (const DeviceAllInfo& device : devices)
            wired += device.Wired ? 1 : 0;
        const int receivers = devices.size() - wired;
        if (receivers >= 2)
            RepairView::setNoticeText(MultiDongleText);
        if (wired >= 2)
            RepairView::setNoticeText(MultiMouseText);
        RepairView::showNotice();
        return false;
    }

    // Two devices need one wired and one wireless device with the same mid, and a listed receiver.
    // Both firmware kinds are then searched.
    if (devices.size() == 2) {
        if (!devices.at(0).Wired && !devices.at(1).Wired)
            return ShowCheckMessage(NoUSBText);
        if (devices.at(0).mid() != devices.at(1).mid())
            return ShowCheckMessage(NoRecieveText);
        const DeviceAllInfo* receiver = ListedReceiver(devices);
        if (!receiver)
            return ShowCheckMessage(NoRecieveText);
        UpdateReceiverClass = ReceiverKHzOf(receiver->DeviceType);
        ReceiverModel = catalogue()->value(ModelSection, receiverKeyOf(UpdateReceiverClass));
        const bool receiverFound =
            FindFirmwareFile(FirmwareKindReceiver, ReceiverVersion, ReceiverModel, ConfiguredCid, mid);
        const bool mouseFound =
            FindFirmwareFile(FirmwareKindMouse, MouseVersion, mouseModel, ConfiguredCid, mid);
        MouseFirmwareNewer = mouseFound;
        // A newer receiver makes one stage, or two when the mouse is also newer. A newer mouse
        // alone makes one stage.
        if (receiverFound) {
            UpdateStageCount = mouseFound ? 2 : 1;
            return true;
        }
        if (mouseFound) {
            UpdateStageCount = 1;
            return true;
        }
        ReceiverUpToDate = true;
        return ShowCheckMessage(VerNewText);
    }

    const DeviceAllInfo& device = devices.first();
    // With one device and no failure record, a wired device alone is refused. A wireless one goes
    // to CheckWithoutCable.
    if (!hasRecord) {
        if (device.Wired)
            return ShowCheckMessage(NoRecieveText);
        return CheckWithoutCable(device, mouseModel, mid);
    }

    // The failed device waits in boot mode and is written where it waits (UpgradeNeedsCable).
    if (recordKind == FirmwareKindReceiver) {
        if (device.mid() != recordMid)
            return ShowCheckMessage(NoUSBText);
    } else if (recordKind == FirmwareKindMouse) {
        // A failed mouse update counts as one mouse waiting in boot mode. StartStep and EndStep
        // use that count.
        MouseBootCount = 1;
        if (device.Wired || device.mid() != recordMid)
            return ShowCheckMessage(NoRecieveText);
    } else {
        return ShowCheckMessage(ErrorText);
    }
    const int failedClass = recordClass.toInt();
    // The record's class is taken only if it is one of 1, 2, 4 or 8 and written exactly as that
    // number. For example, "04" gives 4 but does not equal "4", so it is skipped and
    // RepairReceiverModel keeps its earlier value.
    if (bootIndexOf(failedClass) >= 0 && QString::number(failedClass) == recordClass) {
        UpdateReceiverClass = failedClass;
        RepairReceiverModel = catalogue()->value(ModelSection, receiverKeyOf(failedClass));
    }
    if (device.cid() != recordCid)
        return ShowCheckMessage(ErrorText);
    // Both searches pass an empty version. Only the image read from ChosenFirmwareImage next
    // decides whether to go on.
    if (recordKind == FirmwareKindReceiver)
        FindFirmwareFile(FirmwareKindReceiver, QString(), RepairReceiverModel, recordCid, mid);
    else
        FindFirmwareFile(FirmwareKindMouse, QString(), mouseModel, recordCid, mid);
    const QByteArray image = ChosenFirmwareImage.first();
    if (image.isEmpty())
        return ShowCheckMessage(NoDeviceText);
    // BootDevicesFor decides: a negative count gives ErrorText, 0 gives NoDeviceText, and more
    // than one gives SameDeviceText. Only exactly one boot device lets the repair go on.
    const int count = BootDevicesFor(image);
    if (count < 0)
        return ShowCheckMessage(ErrorText);
    if (count == 0)
        return ShowCheckMessage(NoDeviceText);
    if (count != 1)
        return ShowCheckMessage(SameDeviceText);
    // The kind that did not fail is searched with its normal version. A newer image for it makes
    // the repair a two-stage run.
    const bool other = recordKind == FirmwareKindReceiver
                           ? FindFirmwareFile(FirmwareKindMouse, MouseVersion, mouseModel, ConfiguredCid, mid)
                           : FindFirmwareFile(FirmwareKindReceiver, ReceiverVersion, RepairReceiverModel,
                                              ConfiguredCid, mid);
    UpdateStageCount = other ? 2 : 1;
    return true;
}

// A receiver with its mouse over the radio: a stage that needs no cable may run now; one that
// needs it waits for the cable.
bool UpdateEngine::CheckWithoutCable(const DeviceAllInfo& receiver, const QString& mouseModel, int mid)
{
    UpdateReceiverClass = ReceiverKHzOf(receiver.DeviceType);
    ReceiverModel = catalogue()->value(ModelSection, receiverKeyOf(UpdateReceiverClass));
    const bool mouseFound = FindFirmwareFile(FirmwareKindMouse, MouseVersion, mouseModel, ConfiguredCid, mid);
    MouseFirmwareNewer = mouseFound;
    const bool receiverFound =
        FindFirmwareFile(FirmwareKindReceiver, ReceiverVersion, ReceiverModel, ConfiguredCid, mid);
    // The receiver is checked first. It runs now only if its upgrade needs no cable. A newer mouse
    // that needs the cable is asked for with NoUSBText. Every other case is reported as up to
    // date.
    if (receiverFound && !UpgradeNeedsCable(FirmwareKindReceiver)) {
        UpdateStageCount = 1;
        return true;
    }
    if (mouseFound && UpgradeNeedsCable(FirmwareKindMouse))
        return ShowCheckMessage(NoUSBText);
    ReceiverUpToDate = true;
    return ShowCheckMessage(VerNewText);
}

// ---- Update engine: starting ----

// One device kind's update begins at its first step, on its own check timer.
void UpdateEngine::StartRun(QTimer* checkTimer, bool& running)
{
    // UpdateBusy also stops the progress dialog from closing. The online poll stays off until
    // EndFlow turns it back on.
    UpdateBusy = 1;
    UpdateStep = UpdateStepKind::Find;
    ShowDeviceMark(FirmwareKindReceiver, false);
    ShowDeviceMark(FirmwareKindMouse, false);
    OnlinePollEnabled = false;
    checkTimer->start();
    running = true;
}

void UpdateEngine::StartReceiverUpdate()
{
    const DeviceAllInfo current = CurrentDevice.copy();
    const QList<DeviceAllInfo> devices = DeviceList;
    UpdateReceiverClass = 0;
    // A wireless current device gives the class itself. A wired current device with two devices
    // listed takes it from the matching receiver, and the last match wins.
    if (!current.Wired) {
        UpdateReceiverClass = ReceiverKHzOf(current.DeviceType);
    } else if (devices.size() == 2) {
        for (const DeviceAllInfo& device : devices) {
            if (!device.DongleAddress.isEmpty() && !device.Wired && ReceiverClassOf(device.DeviceType))
                UpdateReceiverClass = ReceiverKHzOf(device.DeviceType);
        }
    }
    // A running mouse stage blocks this start. A receiver already up to date ends the flow
    // instead.
    if (MouseUpdateRunning)
        return;
    if (ReceiverUpToDate) {
        EndFlow();
        return;
    }
    StartRun(DongleCheckTimer, ReceiverUpdateRunning);
}

void UpdateEngine::StartMouseUpdate()
{
    const DeviceAllInfo current = CurrentDevice.copy();
    const QList<DeviceAllInfo> devices = DeviceList;
    // A wired current device must be first in the list with the same mid. Otherwise state 5 is
    // shown and the flow ends as failed.
    if (current.Wired &&
        (devices.isEmpty() || !devices.first().Wired || devices.first().mid() != current.mid())) {
        emit PostMsg::instance()->SigProgress(0, ProgressNoWiredMouse);
        FinalStateShown = true;
        AnyStageFailed = true;
        EndFlow();
        return;
    }
    if (MouseUpToDate) {
        SetUpToDateText();
        EndFlow();
        return;
    }
    if (ReceiverUpdateRunning)
        return;
    StartRun(MouseCheckTimer, MouseUpdateRunning);
}

void UpdateEngine::StartUpdate()
{
    // A second start is ignored while any stage or a repair is running.
    if (ReceiverUpdateRunning || MouseUpdateRunning || RepairRunning)
        return;
    ReceiverBootCounts.fill(0);
    FinalStateShown = AnyStageSucceeded = AnyStageFailed = false;
    ReceiverUpdateStatus = MouseUpdateStatus = StatusIdle;
    RepairView::showUpgrading();
    const bool found = FindFirmwareFile(FirmwareKindReceiver, ReceiverVersion, RepairReceiverModel,
                                        ConfiguredCid, numberOf(ModelSection, QStringLiteral("MID")));
    // If there is no receiver image and a failed mouse waits in boot mode, the mouse goes first
    // and its problems are reported as a warning.
    if (!found && MouseBootCount == 1) {
        ReportToWarning = true;
        StartMouseUpdate();
    } else if (!ReceiverUpToDate) {
        StartRun(DongleCheckTimer, ReceiverUpdateRunning);
    } else {
        SetRestingPicture();
        ContinueUpdate();
    }
}

// Example with two stages: the receiver succeeds, so FinishReceiverUpdate clears
// DongleFirmwareNewer and the mouse is chained here. After the mouse succeeds both newer flags are
// false, so the next call reaches EndFlow.
void UpdateEngine::ContinueUpdate()
{
    ReceiverBootCounts.fill(0);
    // Nothing chains after a failed stage, also when a USB change found a firmware older since.
    if (AnyStageFailed) {
        EndFlow();
        return;
    }
    if (MouseFirmwareNewer &&
        (ReceiverUpdateStatus == StatusSucceeded || ReceiverUpdateStatus == StatusNothing)) {
        ReportToWarning = true;
        StartMouseUpdate();
        return;
    }
    if (DongleFirmwareNewer && (MouseUpdateStatus == StatusSucceeded || MouseUpdateStatus == StatusNothing)) {
        ReportToWarning = true;
        StartReceiverUpdate();
        return;
    }
    EndFlow();
}

// ---- Update engine: the steps ----

void UpdateEngine::RunUpdateStep(UpdateStepKind step, int kind, QString versionText)
{
    // Bound to the kind's own status variable, so the Started and Wait steps read and write the
    // right stage.
    int& status = kind == FirmwareKindReceiver ? ReceiverUpdateStatus : MouseUpdateStatus;
    switch (step) {
    case UpdateStepKind::Find:
        FindStep(kind, versionText);
        break;
    case UpdateStepKind::Start:
        StartStep(kind, versionText);
        break;
    case UpdateStepKind::Started:
        // A run that already ended (a library that fails or finishes before this tick) keeps its
        // result: marking it upgrading again would wait for an end that has come.
        if (status != StatusFailed && status != StatusSucceeded)
            status = StatusUpgrading;
        UpdateStep = UpdateStepKind::Wait;
        break;
    case UpdateStepKind::Wait:
        // Leaves Wait once OnRunEnded or FailRun has moved the status off StatusUpgrading.
        if (status != StatusUpgrading)
            UpdateStep = UpdateStepKind::End;
        break;
    case UpdateStepKind::End:
        EndStep(kind);
        break;
    }
}

void UpdateEngine::FindStep(int kind, const QString& versionText)
{
    const QString section = currentModelSection();
    // Refreshed here because the run's failure lambda reports these values.
    ConfiguredCid = numberOf(QStringLiteral("Option"), QStringLiteral("CID"));
    ConfiguredMid = numberOf(section, QStringLiteral("MID"));
    const DeviceAllInfo current = CurrentDevice.copy();
    bool found = false;
    if (kind == FirmwareKindMouse) {
        found = FindFirmwareFile(FirmwareKindMouse, versionText,
                                 catalogue()->value(section, QLatin1String(MouseFirmwareKey)), ConfiguredCid,
                                 ConfiguredMid);
    } else {
        const int bootIndex = bootIndexOf(UpdateReceiverClass);
        const QString model = catalogue()->value(section, receiverKeyOf(UpdateReceiverClass));
        // Classes other than 1 count only when the catalogue names their model.
        if (bootIndex >= 0 && (UpdateReceiverClass == 1 || !model.isEmpty())) {
            found = FindFirmwareFile(FirmwareKindReceiver, QString(), model, ConfiguredCid, ConfiguredMid);
            const QByteArray image = ChosenFirmwareImage.first();
            // A failed search counts -1: the start step then tells the user instead of guessing.
            if (found && !image.isEmpty())
                ReceiverBootCounts[size_t(bootIndex)] = BootDevicesFor(image);
        }
        ListedReceiverPaths.clear();
        // With a wired current device, every wireless device's path is collected. Otherwise only
        // the current device's own path is.
        for (const DeviceAllInfo& device : DeviceList) {
            if (device.Wired)
                continue;
            if (current.Wired)
                ListedReceiverPaths << device.DevicePath;
            else if (device.DevicePath == current.DevicePath)
                ListedReceiverPaths << current.DevicePath;
        }
    }
    // A receiver stage with class 0 still goes to Start, where the boot counts and listed paths
    // decide.
    if (found || UpdateReceiverClass == 0) {
        UpdateStep = UpdateStepKind::Start;
        return;
    }
    // Nothing newer: the kind is marked up to date and the stage ends without an upgrade.
    if (kind == FirmwareKindReceiver) {
        ReceiverUpdateStatus = StatusNothing;
        FinishReceiverUpdate();
        ReceiverUpToDate = true;
    } else {
        MouseUpdateStatus = StatusNothing;
        FinishMouseUpdate();
        MouseUpToDate = true;
    }
    UpdateStep = UpdateStepKind::End;
}

void UpdateEngine::StartStep(int kind, const QString& versionText)
{
    const bool mouse = kind == FirmwareKindMouse;
    int& status = mouse ? MouseUpdateStatus : ReceiverUpdateStatus;
    // For the mouse, this is the boot count plus the wired devices. For the receiver, it is -1 if
    // any boot search failed, otherwise the boot counts plus the listed paths. Example: counts
    // {0,1,0,0} and one path give 2, which leads to SameDeviceText.
    int candidates = 0;
    if (mouse) {
        candidates = MouseBootCount;
        for (const DeviceAllInfo& device : DeviceList)
            candidates += device.Wired ? 1 : 0;
    } else {
        const bool searchFailed = std::any_of(ReceiverBootCounts.begin(), ReceiverBootCounts.end(),
                                              [](int count) { return count < 0; });
        for (int count : ReceiverBootCounts)
            candidates += count;
        candidates = searchFailed ? -1 : candidates + ListedReceiverPaths.size();
    }
    if (candidates != 1) {
        status = StatusIdle;
        if (mouse)
            FinishMouseUpdate();
        else
            FinishReceiverUpdate();
        const QString text = candidates < 0    ? ErrorText
                             : candidates == 0 ? (mouse ? UpdateWarningText : NoDeviceText)
                                               : SameDeviceText;
        // The text goes to the start warning once and the flag is cleared. Without the flag, only
        // the device's mark is shown.
        if (ReportToWarning) {
            ShowStartWarning(text);
            ReportToWarning = false;
        } else {
            ShowDeviceMark(kind, true);
        }
        AnyStageFailed = true;
        UpdateStep = UpdateStepKind::End;
        return;
    }

    const QString section = currentModelSection();
    bool found = false;
    if (mouse) {
        found = FindFirmwareFile(FirmwareKindMouse, versionText,
                                 catalogue()->value(section, QLatin1String(MouseFirmwareKey)), ConfiguredCid,
                                 ConfiguredMid);
    } else {
        // The first class, in the order 1, 2, 4, 8, with exactly one boot device gives the model.
        // Otherwise classes 2, 4 and 8 use the version read from the first listed path, and class
        // 1 uses versionText.
        int bootClass = 0;
        const int classes[] = {1, 2, 4, 8};
        for (int receiverClass : classes) {
            if (ReceiverBootCounts[size_t(bootIndexOf(receiverClass))] == 1) {
                bootClass = receiverClass;
                break;
            }
        }
        if (bootClass) {
            found = FindFirmwareFile(FirmwareKindReceiver, QString(),
                                     catalogue()->value(section, receiverKeyOf(bootClass)), ConfiguredCid,
                                     ConfiguredMid);
        } else if (UpdateReceiverClass == 4 || UpdateReceiverClass == 8 || UpdateReceiverClass == 2) {
            int version = 0;
            // value(0) gives an empty path when no receiver path was listed.
            const QByteArray path = ListedReceiverPaths.value(0).toUtf8();
            const QString slaveVersion =
                UsbFinderC_GetSlaveVersion(path.constData(), &version) ? VersionText(version) : QString();
            found = FindFirmwareFile(FirmwareKindReceiver, slaveVersion,
                                     catalogue()->value(section, receiverKeyOf(UpdateReceiverClass)),
                                     ConfiguredCid, ConfiguredMid);
        } else {
            found =
                FindFirmwareFile(FirmwareKindReceiver, versionText,
                                 catalogue()->value(section, receiverKeyOf(1)), ConfiguredCid, ConfiguredMid);
        }
    }
    const QByteArray image = ChosenFirmwareImage.first();
    // A search that found nothing, or an empty image, ends the stage as nothing to do, not as a
    // failure.
    if (!found || image.isEmpty()) {
        status = StatusNothing;
        if (mouse) {
            FinishMouseUpdate();
            MouseUpToDate = true;
        } else {
            FinishReceiverUpdate();
            ReceiverUpToDate = true;
        }
        UpdateStep = UpdateStepKind::End;
        return;
    }
    // Set before start so that the failure lambda names this kind if the run fails at once.
    UpdateKind = kind;
    status = StatusUpgrading;
    // A refusal ends the run failed before start() returns.
    UpdateStep = UpdateStepKind::Wait;
    if (settingsRun()->start(image, UpgradeSilenceMs))
        UpdateStep = UpdateStepKind::Started;
}

void UpdateEngine::EndStep(int kind)
{
    if (kind == FirmwareKindReceiver) {
        ReceiverUpdateRunning = false;
        FinishReceiverUpdate();
    } else {
        MouseUpdateRunning = false;
        FinishMouseUpdate();
    }
    ReportToWarning = false;
    // Both timers stop so that EndFlow's isActive check lets it finish.
    DongleCheckTimer->stop();
    MouseCheckTimer->stop();
    // After a receiver stage that did not fail, a mouse waiting in boot mode is updated next, with
    // its problems reported as a warning.
    if (kind == FirmwareKindReceiver && ReceiverUpdateStatus != StatusFailed && MouseBootCount == 1) {
        ReportToWarning = true;
        StartMouseUpdate();
        return;
    }
    ContinueUpdate();
}

void UpdateEngine::FinishReceiverUpdate()
{
    // Nothing and Succeeded both clear the mark and the picture. Only success clears the newer
    // flag that ContinueUpdate chains on. Idle and Failed leave the mark as it is.
    if (ReceiverUpdateStatus == StatusNothing) {
        ShowDeviceMark(FirmwareKindReceiver, false);
        SetRestingPicture();
    } else if (ReceiverUpdateStatus == StatusSucceeded) {
        ShowDeviceMark(FirmwareKindReceiver, false);
        SetRestingPicture();
        DongleFirmwareNewer = false;
    }
    UpdateStep = UpdateStepKind::End;
}

void UpdateEngine::FinishMouseUpdate()
{
    if (MouseUpdateStatus == StatusNothing) {
        ShowDeviceMark(FirmwareKindMouse, false);
        SetUpToDateText();
        SetRestingPicture();
    } else if (MouseUpdateStatus == StatusSucceeded) {
        ShowDeviceMark(FirmwareKindMouse, false);
        SetRestingPicture();
        MouseFirmwareNewer = false;
    }
    UpdateStep = UpdateStepKind::End;
}

// The whole run is over: the poll and the busy flag come back once, and the repair dialog is left
// in a final state even when a stage never ran.
void UpdateEngine::EndFlow()
{
    // Returns while a kind's check timer still runs, so a stage in progress keeps the poll off and
    // the busy flag set.
    if (DongleCheckTimer->isActive() || MouseCheckTimer->isActive())
        return;
    OnlinePollEnabled = true;
    UpdateBusy = 0;
    // Shown only if no end state was shown yet and the dialog is in the upgrading view. Example:
    // two stages that both had nothing to do leave AnyStageSucceeded false, so the run is reported
    // as failed.
    if (!FinalStateShown && RepairView::view() == RepairView::View::Upgrading) {
        emit PostMsg::instance()->SigProgress(0, AnyStageFailed || !AnyStageSucceeded ? ProgressFailed
                                                                                      : ProgressSucceeded);
    }
    FinalStateShown = true;
}

// ---- Update engine: the run's messages ----

void UpdateEngine::OnRunProgress(int percent)
{
    PostMsg* hub = PostMsg::instance();
    // With two stages, the receiver fills 0 to 50 and the mouse 50 to 100. For example, 60 percent
    // shows 30 for the receiver and 80 for the mouse.
    if (ReceiverUpdateStatus == StatusUpgrading)
        emit hub->SigProgress(UpdateStageCount == 1 ? percent : percent / 2, ProgressPercent);
    if (MouseUpdateStatus == StatusUpgrading)
        emit hub->SigProgress(UpdateStageCount == 1 ? percent : percent / 2 + 50, ProgressPercent);
}

// The run has removed the record when it named the kind that has just been updated.
void UpdateEngine::OnRunEnded(bool success)
{
    // An end that arrives while no stage is upgrading is ignored.
    if (ReceiverUpdateStatus != StatusUpgrading && MouseUpdateStatus != StatusUpgrading)
        return;
    if (!success) {
        FailRun();
        return;
    }
    PostMsg* hub = PostMsg::instance();
    FirmwareHeader header;
    // The version comes from the header of the image the run wrote. It is empty when the header
    // cannot be read.
    const QString version =
        FirmwareHeader::fromBytes(settingsRun()->image(), &header) ? header.versionText() : QString();
    if (ReceiverUpdateStatus == StatusUpgrading) {
        ReceiverUpdateStatus = StatusSucceeded;
        // A receiver success shows the final state only in a one-stage run, since the mouse may
        // still follow. A mouse success always shows it.
        if (UpdateStageCount == 1) {
            emit hub->SigProgress(0, ProgressSucceeded);
            FinalStateShown = true;
        }
        emit hub->SigLabelText(0, version);
    }
    if (MouseUpdateStatus == StatusUpgrading) {
        MouseUpdateStatus = StatusSucceeded;
        FirmwareRegistry::writeMouseVersion(
            catalogue()->value(QStringLiteral("Option"), QStringLiteral("CID")),
            catalogue()->value(currentModelSection(), QStringLiteral("MID")), version);
        emit hub->SigProgress(0, ProgressSucceeded);
        FinalStateShown = true;
        emit hub->SigLabelText(1, version);
    }
    AnyStageSucceeded = true;
}

// A failed, refused or silent upgrade: the log and the failure state (the run writes the record);
// nothing chains.
void UpdateEngine::FailRun()
{
    WriteUpdateLog();
    // Both newer flags are cleared so that nothing is chained after this failure.
    MouseFirmwareNewer = false;
    DongleFirmwareNewer = false;
    if (ReceiverUpdateStatus == StatusUpgrading)
        ReceiverUpdateStatus = StatusFailed;
    if (MouseUpdateStatus == StatusUpgrading)
        MouseUpdateStatus = StatusFailed;
    AnyStageFailed = true;
    FinalStateShown = true;
    emit PostMsg::instance()->SigProgress(0, ProgressFailed);
}

bool UpdateEngine::WriteUpdateLog()
{
    const QString path = UpdateLogPath();
    platform::WriteResult written = platform::makeUserFolder(QFileInfo(path).absolutePath());
    // The file is written only if its folder could be made. Either failure leaves a WriteResult
    // whose error is logged.
    if (written)
        written =
            platform::writeWholeFile(path, UpdateLogText(UsbUpgradeC_GetLogs(), BRENNIC_UPGRADE_LOG_LINES));
    // The failure itself is already shown; a log that could not be written leaves the old one.
    if (!written)
        qWarning("update log not written: %s: %s", qPrintable(path), qPrintable(written.error));
    return written.ok;
}
