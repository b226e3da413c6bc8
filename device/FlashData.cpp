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
    // library's thread cannot slip between them.
    const bool sent = FlashData.update([&](FlashDataMap& image) {
        if (!deviceTakesImage())
            return false;
        change(image);
        ProtocolDataUpdate(&image);
        return true;
    });
    if (!sent)
        reportDeviceOffline();
    return sent;
}

bool FlashDataDeviceAnswers()
{
    const bool answers = FlashData.read([](const FlashDataMap&) { return deviceTakesImage(); });
    if (!answers)
        reportDeviceOffline();
    return answers;
}

void ReplaceFlashData(const FlashDataMap& image)
{
    FlashData.update([&](FlashDataMap& current) {
        current = image;
        ClampDpiLevels(current);
        FlashDataDevice.set(OwnCopy(CurrentDevicePath.load()));
        ProtocolDataUpdate(&current);
    });
}
