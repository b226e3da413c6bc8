/*
 * Turns each page value into a write of one field, or a small group of fields, of the FlashData
 * image. Every setter goes through SendFlashDataChange, which checks that the device answers,
 * applies the lambda to a copy of the image, and sends the whole image. The setters first reject
 * an index outside the image's arrays, so nothing is written or sent and no offline notice is
 * given. Integer arguments are cut to their low byte.
 */
#include "FieldSetters.h"

#include "FlashData.h"

#include <QDebug>

namespace {

constexpr int DpiEntryCount = 8;
constexpr int ButtonCount = 16;

// Keeps only the low byte: 300 becomes 44 and -1 becomes 255.
uint8_t low(int value)
{
    return uint8_t(value & 0xFF);
}

// Warns and returns false for an index outside 0..count-1. The caller then returns before
// SendFlashDataChange, so no offline notice is shown.
bool validIndex(int index, int count, const char* what)
{
    if (index >= 0 && index < count)
        return true;
    qWarning("%s %d is outside the image; nothing sent", what, index);
    return false;
}

// Takes a pointer to a byte member, so that each single-byte setter below needs only the field
// name.
bool setByte(uint8_t FlashDataMap::*field, int value)
{
    return SendFlashDataChange([&](FlashDataMap& image) { image.*field = low(value); });
}

} // namespace

bool SetReportRate(int code)
{
    return setByte(&FlashDataMap::reportRate, code);
}

bool SetDpiLevel(int level)
{
    return setByte(&FlashDataMap::currentDpiLevel, level);
}

bool SetLiftOffDistance(int code)
{
    return setByte(&FlashDataMap::liftOffDistance, code);
}

bool SetDebounceTime(int position)
{
    return setByte(&FlashDataMap::debounceTime, position);
}

bool SetMotionSync(int on)
{
    return setByte(&FlashDataMap::motionSync, on);
}

bool SetSleepTime(int value)
{
    return setByte(&FlashDataMap::sleepTime, value);
}

bool SetStraightLine(int on)
{
    return setByte(&FlashDataMap::straightLine, on);
}

bool SetRippleControl(int on)
{
    return setByte(&FlashDataMap::rippleControl, on);
}

bool SetLightToggle(int on)
{
    return setByte(&FlashDataMap::lightOffWhileMoving, on);
}

bool SetPerformanceMode(int on)
{
    return setByte(&FlashDataMap::performanceMode, on);
}

bool SetPerformanceLevel(int timeCode)
{
    return setByte(&FlashDataMap::performanceTime, timeCode);
}

bool SetSensorMode(int mode)
{
    return setByte(&FlashDataMap::sensorMode, mode);
}

bool SetDpiValue(int level, int xCode, int yCode, int flags)
{
    if (!validIndex(level, DpiEntryCount, "DPI level"))
        return false;
    // The three codes are written into the same DPI entry; the entry's colour bytes stay as they
    // were.
    return SendFlashDataChange([&](FlashDataMap& image) {
        DpiEntry& entry = image.dpi[level];
        entry.xCode = low(xCode);
        entry.yCode = low(yCode);
        entry.flags = low(flags);
    });
}

bool SetDpiColor(int level, int red, int green, int blue)
{
    if (!validIndex(level, DpiEntryCount, "DPI level"))
        return false;
    return SendFlashDataChange([&](FlashDataMap& image) {
        DpiEntry& entry = image.dpi[level];
        entry.red = low(red);
        entry.green = low(green);
        entry.blue = low(blue);
    });
}

// indexB is passed before indexA. If both indexes are equal, entry b is the one kept, because it
// is written second.
bool SetDpiEntries(DpiEntry a, DpiEntry b, int indexB, int indexA, int level)
{
    if (!validIndex(indexA, DpiEntryCount, "DPI entry") || !validIndex(indexB, DpiEntryCount, "DPI entry") ||
        !validIndex(level, DpiEntryCount, "DPI level"))
        return false;
    return SendFlashDataChange([&](FlashDataMap& image) {
        image.dpi[indexA] = a;
        image.dpi[indexB] = b;
        image.currentDpiLevel = low(level);
        // level has been checked as 0..7, so the count written is 1..8; level 3 gives a count of
        // 4.
        image.dpiLevelCount = low(level + 1);
    });
}

bool SetDpiEffectMode(int mode)
{
    return SendFlashDataChange([&](FlashDataMap& image) {
        // Mode 0 leaves the stored mode alone, so turning the effect on again brings back the last
        // mode.
        if (mode != 0)
            image.dpiLed.mode = low(mode);
        image.dpiLed.on = mode != 0 ? 1 : 0;
    });
}

bool SetDpiEffectBrightness(int value)
{
    return SendFlashDataChange([&](FlashDataMap& image) { image.dpiLed.brightness = low(value); });
}

bool SetDpiEffectSpeed(int value)
{
    return SendFlashDataChange([&](FlashDataMap& image) { image.dpiLed.speed = low(value); });
}

bool SetLightMode(int mode)
{
    return SendFlashDataChange([&](FlashDataMap& image) {
        // As in SetDpiEffectMode, mode 0 only clears the on flag and keeps the last light mode.
        if (mode != 0)
            image.ledBar.mode = low(mode);
        image.ledBar.on = mode != 0 ? 1 : 0;
    });
}

bool SetLightColor(int red, int green, int blue)
{
    return SendFlashDataChange([&](FlashDataMap& image) {
        image.ledBar.red = low(red);
        image.ledBar.green = low(green);
        image.ledBar.blue = low(blue);
    });
}

bool SetLightSpeed(int value)
{
    return SendFlashDataChange([&](FlashDataMap& image) { image.ledBar.speed = low(value); });
}

bool SetLightBrightness(int value)
{
    return SendFlashDataChange([&](FlashDataMap& image) { image.ledBar.brightness = low(value); });
}

bool SetButtonMapping(int button, int type, int param1, int param2)
{
    if (!validIndex(button, ButtonCount, "button"))
        return false;
    return SendFlashDataChange([&](FlashDataMap& image) {
        // All three bytes of the button code are replaced together; the button's key and macro
        // records are not touched.
        image.buttons[button] = ButtonCode{low(type), low(param1), low(param2)};
    });
}

bool SetButtonKeys(int button, ButtonCode code, KeyRecord record)
{
    if (!validIndex(button, ButtonCount, "button"))
        return false;
    // The code and its key record change in one send, so the device never holds the new code
    // without its record.
    return SendFlashDataChange([&](FlashDataMap& image) {
        image.buttons[button] = code;
        image.keys[button] = record;
    });
}

bool SetButtonMacro(int button, ButtonCode code, MacroRecord record)
{
    if (!validIndex(button, ButtonCount, "button"))
        return false;
    // The code and its macro record change in one send, so the device never holds the new code
    // without its record.
    return SendFlashDataChange([&](FlashDataMap& image) {
        image.buttons[button] = code;
        image.macros[button] = record;
    });
}

bool IsDeviceOnline()
{
    // Like a setter, this emits the offline notice itself when the device does not answer, unless
    // a page is filling itself.
    return FlashDataDeviceAnswers();
}
