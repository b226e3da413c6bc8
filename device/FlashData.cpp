#include "FlashData.h"

#include "ButtonPageState.h"
#include "ImageBounds.h"
#include "PostMsg.h"
#include "SensorPageState.h"
#include "SessionState.h"
#include "ThreadHandOver.h"

#include <algorithm>

LockedState<FlashDataMap> FlashData;
LockedState<QByteArray> FlashDataDevice;

std::recursive_mutex& DeviceStateMutex()
{
    static std::recursive_mutex mutex;
    return mutex;
}

namespace {

bool deviceTakesImage()
{
    const char* path = CurrentDevicePath;
    if (!UsbFinderC_GetDeviceOnLine(path))
        return false;
    return FlashDataBelongsToCurrentDevice();
}

void reportDeviceOffline()
{
    if (ButtonUiLoading || UiLoading)
        return;
    emit PostMsg::instance()->SigMouseOffLineo(0);
}

// After a refused send the pages show the image the device still holds again, and only then is the
// user told. Queued, so that the control whose change was refused is refilled after its own handler
// has returned, and the notice never shows a value the device does not hold.
void showDeviceImageAgainThenTell(const FlashDataMap& image)
{
    PostMsg* hub = PostMsg::instance();
    QMetaObject::invokeMethod(
        hub,
        [hub, image] {
            emit hub->SigUpDataLightUIA(image);
            emit hub->SigUpDataSensorUIB(image);
            emit hub->SigUpDataButtonUIC(image);
            emit hub->SigDeviceRefused();
        },
        Qt::QueuedConnection);
}

} // namespace

bool FlashDataBelongsToCurrentDevice()
{
    const QByteArray path(OwnCopy(CurrentDevicePath.load()));
    return FlashDataDevice.read([&](const QByteArray& owner) { return !owner.isEmpty() && owner == path; });
}

void ClampDpiLevels(FlashDataMap& image)
{
    const int levels = ImageBounds::dpiLevelCount(image);
    image.currentDpiLevel = uint8_t(ImageBounds::currentDpiLevel(image));
    image.dpiLevelCount = uint8_t(levels);
}

bool SendFlashDataChange(const std::function<void(FlashDataMap&)>& change)
{
    // The lock spans the online check, the write and the send, so that a full read arriving on the
    // library's thread cannot slip between them. The change is kept only when the library took it.
    enum class Outcome
    {
        Sent,
        Offline,
        Refused
    };
    FlashDataMap kept{};
    const Outcome outcome = FlashData.update([&](FlashDataMap& image) {
        if (!deviceTakesImage())
            return Outcome::Offline;
        FlashDataMap changed = image;
        change(changed);
        if (!ProtocolDataUpdate(&changed)) {
            kept = image;
            return Outcome::Refused;
        }
        image = changed;
        return Outcome::Sent;
    });
    if (outcome == Outcome::Sent)
        return true;
    if (outcome == Outcome::Offline)
        reportDeviceOffline();
    else if (!ButtonUiLoading && !UiLoading)
        showDeviceImageAgainThenTell(kept);
    return false;
}

bool FlashDataDeviceAnswers()
{
    const bool answers = FlashData.read([](const FlashDataMap&) { return deviceTakesImage(); });
    if (!answers)
        reportDeviceOffline();
    return answers;
}

bool ReplaceFlashData(const FlashDataMap& image)
{
    return FlashData.update([&](FlashDataMap& current) {
        FlashDataMap accepted = image;
        ClampDpiLevels(accepted);
        if (!ProtocolDataUpdate(&accepted))
            return false;
        current = accepted;
        FlashDataDevice.set(OwnCopy(CurrentDevicePath.load()));
        return true;
    });
}
