// Opening a device from the device page, with the firmware and pairing checks that come first for
// a receiver whose mouse is unknown and for the silent one of two twin devices.
#include "DeviceOpening.h"

#include "Brennic.h"
#include "DeviceRecords.h"
#include "DialogChange.h"
#include "FirmwareCheck.h"
#include "FirmwareHeader.h"
#include "FirmwareSearch.h"
#include "FirmwareUpdateState.h"
#include "Match.h"
#include "Paths.h"
#include "PostMsg.h"
#include "RePair.h"
#include "ReceiverClass.h"
#include "SessionState.h"
#include "Shell.h"
#include "UpDateWarning.h"
#include "Worker.h"

#include <QDir>
#include <QThread>
#include <array>

namespace {

// SigSetver value that tells the settings page a device is being opened.
constexpr int DeviceBeingOpened = 6;
constexpr int ConfigurationWindow = 1;
// Time the library gets to call the configuration window's USB-change callback.
constexpr unsigned long HandOverWaitMs = 150;
// The update warning stands a little left of the page's centre.
constexpr int UpdateWarningShift = -20;

enum class CheckOutcome
{
    GoOn, // no dialog: the caller goes on
    UpdateWarning,
    AskPairAgain,
};

// Outcome by [receiver image differs][mouse image differs].
constexpr std::array<std::array<CheckOutcome, 2>, 2> CheckOutcomes{{
    {{CheckOutcome::AskPairAgain, CheckOutcome::UpdateWarning}},
    {{CheckOutcome::GoOn, CheckOutcome::AskPairAgain}},
}};

bool deviceAnswers(const DeviceAllInfo& device)
{
    return UsbFinderC_GetDeviceOnLine(device.DevicePath.toLocal8Bit().constData()) != 0;
}

void placeOverPage(QWidget* dialog, int dx = 0)
{
    if (DevicePageInstance)
        DevicePageInstance->placeDialog(dialog, dx);
}

void runPairingDialog(const DeviceAllInfo& device)
{
    PairFromDevicePage = true;
    SelectedDevice = device;
    RunPairingDialog(DevicePageInstance);
}

void runUpdateWarning()
{
    UpDateWarning warning(nullptr);
    warning.SetText(UpdateWarningText);
    placeOverPage(&warning, UpdateWarningShift);
    warning.exec();
}

// Exactly two listed devices of one model, the clicked one silent while the other answers: the
// mouse has moved to the other receiver, so the clicked one is checked instead of opened.
bool isTwinCase(int index)
{
    if (ListedDevices.size() != 2 || index < 0 || index > 1)
        return false;
    const DeviceAllInfo& first = ListedDevices.at(0);
    const DeviceAllInfo& second = ListedDevices.at(1);
    if (first.cid() != second.cid() || first.mid() != second.mid())
        return false;
    const bool firstAnswers = deviceAnswers(first);
    const bool secondAnswers = deviceAnswers(second);
    const bool clickedAnswers = index == 0 ? firstAnswers : secondAnswers;
    const bool otherAnswers = index == 0 ? secondAnswers : firstAnswers;
    return !clickedAnswers && otherAnswers;
}

void announceReceiverVersion(const DeviceAllInfo& device)
{
    PostMsg* hub = PostMsg::instance();
    if (!QDir(platform::appDir() + QStringLiteral("/bin")).exists()) {
        emit hub->SigLabelTextB(device.DongleVersion, QString());
        return;
    }
    const int receiverClass = device.Wired ? 0 : ReceiverKHzOf(device.DeviceType);
    // Reads the model from CurrentDevice, which SigSelectMouseInfo has just set to this device.
    DongleFirmwareNewer =
        IsNewFirmwareAvailable(FirmwareKindReceiver, device.DongleVersion, receiverClass) != 0;
    emit hub->SigLabelTextB(device.DongleVersion, DongleFirmwareNewer ? QStringLiteral("true") : QString());
}

void openDevice(const DeviceAllInfo& device)
{
    PostMsg* hub = PostMsg::instance();
    emit hub->SigSelectMouseInfo(device);
    announceReceiverVersion(device);
    emit hub->SigChangeMainDialog(ConfigurationWindow);
    QThread::msleep(HandOverWaitMs);
    DeviceSessionActive = 1;
    RequestSessionPass();
}

} // namespace

void OpenSelectedDevice(const QString& buttonName)
{
    emit PostMsg::instance()->SigSetver(DeviceBeingOpened);
    const int index = ListIndexFromName(buttonName, QStringLiteral("btn"));
    emit PostMsg::instance()->SigMouseIndex(0);
    if (index < 0 || index >= ListedDevices.size())
        return;

    // A copy: the checks run modal dialogs, during which a USB change rebuilds the list.
    const DeviceAllInfo device = ListedDevices.at(index);
    if (isTwinCase(index) && FirmwarePairingCheck(device))
        return;

    if (device.ModelIndex != ModelTotal) {
        openDevice(device);
        return;
    }
    // An unidentified device is never opened; a receiver may need its mouse paired first.
    if (!device.Wired)
        FirmwarePairingCheck(device);
}

bool FirmwarePairingCheck(const DeviceAllInfo& device)
{
    const FirmwareCheck check = FirmwareCheck::of(device, FirmwareCheck::UnnamedReceiver::NotSearched);
    if (!check.mouseVersionKnown) {
        runPairingDialog(device);
        return true;
    }
    switch (CheckOutcomes[check.receiverDiffers][check.mouseDiffers]) {
    case CheckOutcome::GoOn:
        return false;
    case CheckOutcome::UpdateWarning:
        runUpdateWarning();
        return true;
    case CheckOutcome::AskPairAgain: {
        RePair question(nullptr);
        placeOverPage(&question);
        question.exec();
        if (question.IsOk)
            runPairingDialog(device);
        return true;
    }
    }
    return true;
}
