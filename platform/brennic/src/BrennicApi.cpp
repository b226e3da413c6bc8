// The C interface: each function logs itself and hands over to the emulation.
#include "Brennic.h"

#include "Emulator.h"
#include "Finder.h"
#include "Pairing.h"
#include "PathRegistry.h"
#include "Screen.h"
#include "Session.h"
#include "Upgrader.h"

#include <cstring>
#include <initializer_list>
#include <string>

using namespace brennic;

namespace {

// Every API function builds a temporary Finder, Session, Screen, Pairing or Upgrader around this
// one process-wide instance for the length of that call, so whatever must last between calls is
// reached through the instance.
Emulator& emulator()
{
    return Emulator::instance();
}

// Joins the name and the already formatted arguments with ", ", e.g. name
// "UsbServer_SetPCDriverStatus" with {"0"} gives "UsbServer_SetPCDriverStatus(0)" and no arguments
// give "UsbServer_ReadConfig()". Each wrapper logs before it hands over, so a call that fails or
// is refused still appears in the log.
void logCall(const char* name, std::initializer_list<std::string> args = {})
{
    std::string entry = std::string(name) + "(";
    bool first = true;
    for (const std::string& a : args) {
        entry += (first ? "" : ", ") + a;
        first = false;
    }
    emulator().log().add(entry + ")");
}

// Quoting is left to CallLog::quote, so all path and id strings in the log share one format.
std::string q(const char* text)
{
    return CallLog::quote(text);
}

std::string n(long long value)
{
    return std::to_string(value);
}

// Records only whether a callback was given, not its address, so the log text does not depend on
// where the function was loaded.
std::string callback(const void* pointer)
{
    return pointer ? "callback" : "null";
}

// Buffers are logged by length only, e.g. bytes(6912) gives "<6912 bytes>".
std::string bytes(int length)
{
    return "<" + std::to_string(length) + " bytes>";
}

// Two upper-case hex digits per byte, high nibble first, separated by spaces: {0x0A, 0xFF} gives
// "0A FF".
std::string hexBytes(const uint8_t* data, size_t length)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (size_t i = 0; i < length; ++i) {
        out += (i ? " " : "");
        out += digits[data[i] >> 4];
        out += digits[data[i] & 0xF];
    }
    return out;
}

} // namespace

extern "C" {

const char** UsbFinderC_FindHidDevicesByDeviceId(const char* vid, const char* pid, int usagePage,
                                                 int maxCount, int* count)
{
    logCall("UsbFinderC_FindHidDevicesByDeviceId", {q(vid), q(pid), n(usagePage), n(maxCount)});
    // A query with usage page 1 and room for eight paths lists screen collections instead of mice
    // and receivers. count is written only when the caller gave one. The vector is local to this
    // block, so the list that is returned comes from the path registry rather than from it.
    if (Screen::isScreenQuery(usagePage, maxCount)) {
        const std::vector<std::string> screens = Screen(emulator()).find(vid, pid);
        if (count)
            *count = int(screens.size());
        return PathRegistry::instance().internList(screens);
    }
    return Finder(emulator()).find(vid, pid, maxCount, count);
}

const char** UsbFinderC_FindHidDevicesByDefaultDeviceId(const char* vid, const char* pid, int* count)
{
    // Here count is in and out: its incoming value is the largest number of paths to list (0 when
    // it is null) and it receives the number found. For example, *count 4 calls find(vid, pid, 4,
    // count).
    logCall("UsbFinderC_FindHidDevicesByDefaultDeviceId", {q(vid), q(pid), count ? n(*count) : "null"});
    return Finder(emulator()).find(vid, pid, count ? *count : 0, count);
}

DeviceIdInfo UsbFinderC_GetDeviceInfo(const char* path)
{
    logCall("UsbFinderC_GetDeviceInfo", {q(path)});
    return Finder(emulator()).deviceInfo(path);
}

int UsbFinderC_GetUsbDeviceAttribute(const char* path, UsbDeviceAttribute* attribute)
{
    logCall("UsbFinderC_GetUsbDeviceAttribute", {q(path)});
    return Finder(emulator()).usbAttribute(path, attribute);
}

int UsbFinderC_GetDeviceOnLine(const char* path)
{
    logCall("UsbFinderC_GetDeviceOnLine", {q(path)});
    return Finder(emulator()).online(path);
}

int UsbFinderC_GetDeviceOnLineWithUsbAddress(const char* path, unsigned char* status)
{
    logCall("UsbFinderC_GetDeviceOnLineWithUsbAddress", {q(path)});
    return Finder(emulator()).onlineWithAddress(path, status);
}

int UsbFinderC_SetDongleIDToMouse(const char* path, const DongleIdRecord* record)
{
    // The record is logged as its five raw bytes in hex, e.g. address bytes then zero then kind,
    // as "01 02 03 00 04".
    logCall("UsbFinderC_SetDongleIDToMouse",
            {q(path), record ? hexBytes(reinterpret_cast<const uint8_t*>(record), sizeof *record) : "null"});
    return Finder(emulator()).setDongleId(path, record);
}

int UsbFinderC_GetVersion(const char* path)
{
    logCall("UsbFinderC_GetVersion", {q(path)});
    return Finder(emulator()).version(path);
}

int UsbFinderC_GetSlaveVersion(const char* path, int* version)
{
    logCall("UsbFinderC_GetSlaveVersion", {q(path)});
    return Finder(emulator()).slaveVersion(path, version);
}

int UsbFinderC_Get4KDongleRGBValue(const char* path, DongleRGB* rgb)
{
    logCall("UsbFinderC_Get4KDongleRGBValue", {q(path)});
    return Finder(emulator()).getLight(path, rgb);
}

int UsbFinderC_Set4KDongleRGB(const char* path, DongleRGB* rgb)
{
    // Only the light mode is logged; the nine data bytes are not.
    logCall("UsbFinderC_Set4KDongleRGB", {q(path), rgb ? n(rgb->mode) : "null"});
    return Finder(emulator()).setLight(path, rgb);
}

int UsbFinderC_GetLongRangeMode(const char* path, char* state)
{
    logCall("UsbFinderC_GetLongRangeMode", {q(path)});
    return Finder(emulator()).getLongRange(path, state);
}

int UsbFinderC_SetLongRangeMode(const char* path, int on)
{
    logCall("UsbFinderC_SetLongRangeMode", {q(path), n(on)});
    return Finder(emulator()).setLongRange(path, on);
}

int UsbFinderC_OpenDevice(const char* path)
{
    logCall("UsbFinderC_OpenDevice", {q(path)});
    return Screen(emulator()).open(path);
}

int UsbFinderC_ReadWriteDeviceData(const unsigned char* packet, unsigned char* reply, unsigned char length)
{
    // The packet's contents are not logged, only that one was given and the length.
    logCall("UsbFinderC_ReadWriteDeviceData", {packet ? bytes(length) : "null", n(length)});
    return Screen(emulator()).exchange(packet, reply, length);
}

int UsbServerC_Start(const char* path, const char* samePath, DeviceDataCallback dataCallback)
{
    logCall("UsbServerC_Start",
            {q(path), q(samePath), callback(reinterpret_cast<const void*>(dataCallback))});
    return Session(emulator()).start(path, dataCallback);
}

void UsbServer_SetPCDriverStatus(int active)
{
    logCall("UsbServer_SetPCDriverStatus", {n(active)});
    Session(emulator()).setDriverStatus(active);
}

void UsbServer_ReadAllFlashData(void)
{
    logCall("UsbServer_ReadAllFlashData");
    Session(emulator()).readAll();
}

void UsbServer_ReadDPILed(void)
{
    logCall("UsbServer_ReadDPILed");
    Session(emulator()).readDpiLed();
}

void UsbServer_ReadBatteryLevel(void)
{
    logCall("UsbServer_ReadBatteryLevel");
    Session(emulator()).readBattery();
}

void UsbServer_ReadVersion(void)
{
    logCall("UsbServer_ReadVersion");
    Session(emulator()).readVersion();
}

void UsbServer_ReadConfig(void)
{
    logCall("UsbServer_ReadConfig");
    Session(emulator()).readConfig();
}

void UsbServer_ReadCurrentDPI(void)
{
    logCall("UsbServer_ReadCurrentDPI");
    Session(emulator()).readCurrentDpi();
}

void UsbServer_ReadReportRate(void)
{
    logCall("UsbServer_ReadReportRate");
    Session(emulator()).readReportRate();
}

void UsbServer_ReadLedBar(void)
{
    logCall("UsbServer_ReadLedBar");
    Session(emulator()).readLedBar();
}

void UsbServer_SetCurrentConfig(unsigned char profile)
{
    logCall("UsbServer_SetCurrentConfig", {n(profile)});
    Session(emulator()).setProfile(profile);
}

void UsbServer_SetClearSetting(void)
{
    logCall("UsbServer_SetClearSetting");
    Session(emulator()).factoryReset();
}

void UsbServer_SetBatteryOptimizeEnable(int enable)
{
    logCall("UsbServer_SetBatteryOptimizeEnable", {n(enable)});
    Session(emulator()).setBatteryOptimize(enable);
}

void UsbServer_EnterDonglePairOnlyCid(unsigned char cid)
{
    logCall("UsbServer_EnterDonglePairOnlyCid", {n(cid)});
    Pairing(emulator()).enter(cid);
}

void UsbServer_ReadDonglePairStatus(void)
{
    logCall("UsbServer_ReadDonglePairStatus");
    Pairing(emulator()).readStatus();
}

void UsbServer_Exit(void)
{
    logCall("UsbServer_Exit");
    Session(emulator()).exit();
}

void StartUsbChanged(UsbChangedCallback changedCallback, int interval)
{
    logCall("StartUsbChanged", {callback(reinterpret_cast<const void*>(changedCallback)), n(interval)});
    emulator().usb().start(changedCallback);
}

void StopUsbChanged(void)
{
    logCall("StopUsbChanged");
    emulator().usb().stop();
}

int ProtocolDataParser(const unsigned char* dump, FlashDataMap* image)
{
    // The parser takes no length, so the dump is always logged as the fixed full-read size.
    logCall("ProtocolDataParser", {dump ? bytes(BRENNIC_DUMP_SIZE) : "null"});
    return emulator().dumps().parse(dump, image);
}

int ProtocolDataUpdate(const FlashDataMap* image)
{
    logCall("ProtocolDataUpdate", {image ? bytes(BRENNIC_IMAGE_SIZE) : "null"});
    // The image is stored in the sent-image list before the session gets it, so it is recorded
    // even when the update fails or reaches no mouse.
    if (image)
        emulator().log().addImage(std::string(reinterpret_cast<const char*>(image), BRENNIC_IMAGE_SIZE));
    return Session(emulator()).update(image);
}

void BufferToDPILed(const unsigned char* payload, unsigned char* target)
{
    logCall("BufferToDPILed", {payload ? bytes(sizeof(DpiLedPayload)) : "null"});
    // Copies the 4-byte LED block from where it sits inside a DPI LED payload. With either pointer
    // null nothing is copied, and target must have room for 4 bytes.
    if (payload && target)
        std::memcpy(target, payload + offsetof(DpiLedPayload, block), sizeof(DpiLedBlock));
}

void BufferToLedBar(const unsigned char* payload, unsigned char* target)
{
    logCall("BufferToLedBar", {payload ? bytes(sizeof(LedBarPayload)) : "null"});
    // Same for the 7-byte LED bar block inside an LED bar payload.
    if (payload && target)
        std::memcpy(target, payload + offsetof(LedBarPayload, block), sizeof(LedBarBlock));
}

void GetDeviceBatteryStatus(const unsigned char* payload, BatteryStatus* status)
{
    logCall("GetDeviceBatteryStatus", {payload ? bytes(sizeof(BatteryPayload)) : "null"});
    if (!payload || !status)
        return;
    BatteryPayload battery;
    // The payload is copied into a local struct instead of being cast, so its bytes need no
    // particular alignment. Only level and charging are taken, and the reserved bytes are set to
    // zero.
    std::memcpy(&battery, payload, sizeof battery);
    *status = BatteryStatus{battery.level, battery.charging, {0, 0}};
}

void GetDeviceStatusChanged(const unsigned char* payload, StatusChangedFlags* flags)
{
    logCall("GetDeviceStatusChanged", {payload ? bytes(sizeof(StatusPayload)) : "null"});
    // The seven change flags are copied as they lie at their offset in the status payload; a null
    // pointer on either side leaves flags untouched.
    if (payload && flags)
        std::memcpy(flags, payload + offsetof(StatusPayload, flags), sizeof *flags);
}

unsigned char UsbUpgrade_Start(const unsigned char* image, int length, UpgradeCallback upgradeCallback,
                               int timeoutMs)
{
    logCall("UsbUpgrade_Start", {image ? bytes(length) : "null",
                                 callback(reinterpret_cast<const void*>(upgradeCallback)), n(timeoutMs)});
    // The image, callback and time-out go to the upgrader unchanged; whether the upgrade was
    // accepted is the returned byte, and its progress arrives only through the callback.
    return Upgrader(emulator()).start(image, length, upgradeCallback, timeoutMs);
}

int UsbUpgradeC_FindBootDevices(const unsigned char* image, int length, int* count)
{
    logCall("UsbUpgradeC_FindBootDevices", {image ? bytes(length) : "null"});
    // As with the other buffers, the firmware image is logged by its length alone.
    return Upgrader(emulator()).findBootDevices(image, length, count);
}

const char** UsbUpgradeC_GetLogs(void)
{
    logCall("UsbUpgradeC_GetLogs");
    // The returned lines come from the upgrader: either its own log or the lines a test set
    // through the control interface.
    return Upgrader(emulator()).logs();
}

} // extern "C"
