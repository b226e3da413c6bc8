#include "DeviceReports.h"

#include "BlockingEmit.h"
#include "ButtonPageState.h"
#include "ConfigStore.h"
#include "DeviceRecords.h"
#include "DeviceSnapshot.h"
#include "FirmwareRegistry.h"
#include "FlashData.h"
#include "LibraryShutdown.h"
#include "PostMsg.h"
#include "SensorPageState.h"
#include "SessionState.h"
#include "Shell.h"

#include <QList>

#include <algorithm>
#include <array>
#include <cstring>

LockedState<DongleRGB> DongleRGBValue;

std::atomic<bool> ClearRecordsAfterReset{false};
std::atomic<bool> SkipDongleQueryOnce{false};
LockedState<QString> SnapshotFileName;

namespace {

// The library's thread's own records: only the report handlers below reach them.
BatteryStatus BatteryStatusValue{};
StatusChangedFlags StatusChangedValue{};
QList<int> KeptKeySlots; // key records that survive the clearing (one full read)

constexpr int ReReadThrottleMs = 3000;
constexpr int KeyParamCount = 14;
constexpr uint8_t Receiver4kType = 1;
// Image offsets the library's record converters write to.
constexpr size_t DpiLedOffset = offsetof(FlashDataMap, dpiLed);
constexpr size_t LedBarOffset = offsetof(FlashDataMap, ledBar);

struct Report
{
    uint8_t event = 0;
    uint8_t status = 0;
    uint8_t subCommand = 0;
    const unsigned char* payload = nullptr;
    int length = 0;
};

uint8_t headerByte(const unsigned char* header, int length, int index)
{
    return header && index < length ? header[index] : 0;
}

// The library's record readers take the payload as it comes; a short one is padded with zeros so
// that they never read past what the device sent.
std::array<unsigned char, 64> paddedPayload(const Report& report)
{
    std::array<unsigned char, 64> buffer{};
    if (report.length > 0)
        std::memcpy(buffer.data(), report.payload, std::min<size_t>(size_t(report.length), buffer.size()));
    return buffer;
}

QString modelSection(const DeviceAllInfo& device)
{
    return ConfigStore::modelSection(device.ModelIndex);
}

QByteArray devicePath(const DeviceAllInfo& device)
{
    return device.DevicePath.toLatin1();
}

bool hasReceiverLight(const DeviceAllInfo& device)
{
    return !device.Wired && device.DeviceType == Receiver4kType;
}

// Sends FlashData after a report changed it, but only while it is the open device's image. The
// image already holds what the device reported, so a refused send changes nothing; it is logged.
void sendFlashDataOfDevice()
{
    FlashData.update([](FlashDataMap& image) {
        if (FlashDataBelongsToCurrentDevice() && !ProtocolDataUpdate(&image))
            qWarning("the library refused the device's image after a report");
    });
}

// The image signals carry a copy of FlashData taken just before the emit.
void emitImage(void (PostMsg::*signal)(FlashDataMap))
{
    EmitBlocking(signal, FlashData.copy());
}

// ---- full read ----

QList<int> keptKeySlotsOf(const DeviceAllInfo& device)
{
    QList<int> kept;
    for (int i = 1; i <= KeyParamCount; ++i) {
        const QStringList code =
            ConfigStore::instance()->valueList(modelSection(device), QStringLiteral("KeyParam%1").arg(i));
        if (!code.isEmpty() && code.first() == QLatin1String("0x05"))
            kept.append(i - 1);
    }
    return kept;
}

// After a factory reset the device keeps its button codes but the key and macro records go, except
// the key records of buttons whose factory function is a key sequence.
void clearRecordsAfterReset(FlashDataMap& image, const QList<int>& kept)
{
    for (int button = 0; button < 16; ++button) {
        if (!kept.contains(button))
            std::memset(&image.keys[button], 0, sizeof(KeyRecord));
        std::memset(&image.macros[button], 0, sizeof(MacroRecord));
    }
}

// Hands the pages a copy of the receiver's light record; the pointer is valid during the emit.
void announceReceiverLight(DongleRGB light)
{
    EmitBlocking(&PostMsg::SigRGBValue, &light);
}

// Reads the receiver's light and shows a set mode; a failed read shows nothing.
void readReceiverLight(const QByteArray& path)
{
    DongleRGB light{};
    if (!UsbFinderC_Get4KDongleRGBValue(path.constData(), &light))
        return;
    DongleRGBValue.set(light);
    if (light.mode != 0)
        announceReceiverLight(light);
}

// Reads the receiver's long-range mode; on: shown, off or a failed read: nothing.
void readLongRange(const QByteArray& path, bool announceOff)
{
    char state = 0;
    if (!UsbFinderC_GetLongRangeMode(path.constData(), &state))
        return;
    if (state != 0 || announceOff)
        EmitBlocking(&PostMsg::SigLongRangeMode, state != 0);
}

void queryReceiver(const DeviceAllInfo& device)
{
    const QByteArray path = devicePath(device);
    if (hasReceiverLight(device))
        readReceiverLight(path);
    readLongRange(path, false);
}

void handleFullRead(const Report& report)
{
    FlashDataMap parsed{};
    if (!ProtocolDataParser(report.payload, &parsed)) {
        // A dump the library cannot turn into an image would wipe the device if it were sent back.
        qWarning("full read dropped: the library could not parse the device dump");
        return;
    }
    ClampDpiLevels(parsed);

    const DeviceAllInfo device = CurrentDevice.copy();
    const bool afterReset = ClearRecordsAfterReset.exchange(false);
    if (afterReset) {
        KeptKeySlots = keptKeySlotsOf(device);
        clearRecordsAfterReset(parsed, KeptKeySlots);
    }
    FlashData.update([&](FlashDataMap& image) {
        image = parsed;
        FlashDataDevice.set(SessionDevicePath.copy());
    });
    SnapshotFileName.set(SnapshotFileNameFor(device.CidMid));

    UsbServer_ReadDPILed();
    UsbServer_ReadBatteryLevel();
    UsbServer_ReadVersion();
    UsbServer_ReadConfig();
    if (!SkipDongleQueryOnce)
        queryReceiver(device);
    SkipDongleQueryOnce = false;

    sendFlashDataOfDevice();
    KeptKeySlots.clear();

    SensorPageFilled = false;
    ButtonPageFilled = false;
    emitImage(&PostMsg::SigUpDataLightUIButton);
    emitImage(&PostMsg::SigUpDataLightLight);
    emitImage(&PostMsg::SigUpDataLightSensor);
    EmitBlocking(&PostMsg::SigForm);
    SessionOnline = true;
}

// ---- event 8: configuration reads ----

void handleReportRate(const Report& report)
{
    const uint8_t rate = report.payload[0];
    FlashData.update([&](FlashDataMap& image) { image.reportRate = rate; });
    EmitBlocking(&PostMsg::SigUpDataReportRate, int(rate));
    sendFlashDataOfDevice();
}

void handleCurrentDpi(const Report& report)
{
    const uint8_t level = FlashData.update([&](FlashDataMap& image) {
        image.currentDpiLevel = report.payload[0];
        ClampDpiLevels(image);
        return image.currentDpiLevel;
    });
    EmitBlocking(&PostMsg::SigUpDataDPI, int(level));
    sendFlashDataOfDevice();
}

void handleDpiLed(const Report& report)
{
    FlashData.update([&](FlashDataMap& image) {
        BufferToDPILed(report.payload, reinterpret_cast<unsigned char*>(&image) + DpiLedOffset);
    });
    emitImage(&PostMsg::SigUpDataDPILed);
}

void handleLedBar(const Report& report)
{
    FlashData.update([&](FlashDataMap& image) {
        BufferToLedBar(report.payload, reinterpret_cast<unsigned char*>(&image) + LedBarOffset);
    });
    emitImage(&PostMsg::SigUpDataLightLight);
}

struct ConfigurationRead
{
    uint8_t subCommand;
    int payloadLength;
    void (*handle)(const Report&);
};

constexpr std::array<ConfigurationRead, 5> ConfigurationReads{{
    {0x00, BRENNIC_DUMP_SIZE, handleFullRead},
    {0x00, 1, handleReportRate},
    {0x04, 1, handleCurrentDpi},
    {0x4C, 8, handleDpiLed},
    {0xA0, 9, handleLedBar},
}};

void handleConfigurationRead(const Report& report)
{
    if (report.status != 0)
        return;
    for (const ConfigurationRead& read : ConfigurationReads) {
        if (read.subCommand == report.subCommand && read.payloadLength == report.length) {
            read.handle(report);
            return;
        }
    }
}

// ---- other events ----

void handleBattery(const Report& report)
{
    const auto payload = paddedPayload(report);
    GetDeviceBatteryStatus(payload.data(), &BatteryStatusValue);
    EmitBlocking(&PostMsg::SigBattery, BatteryStatusValue.charging != 0, int(BatteryStatusValue.level),
                 ShowBatteryValueSetting == 1);
}

void applyReceiverDefaults(const DeviceAllInfo& device)
{
    const QStringList defaults =
        ConfigStore::instance()->valueList(modelSection(device), QStringLiteral("Adveanced"));
    const QByteArray path = devicePath(device);
    const int light = defaults.value(1).toInt();
    // A default the receiver does not take leaves the page showing what the receiver holds.
    if (light > 0 && hasReceiverLight(device)) {
        DongleRGB rgb = DongleRGBValue.copy();
        rgb.mode = uint8_t(light);
        if (UsbFinderC_Set4KDongleRGB(path.constData(), &rgb)) {
            DongleRGBValue.set(rgb);
            announceReceiverLight(rgb);
        } else {
            readReceiverLight(path);
        }
    }
    const QString longRange = defaults.value(0);
    if (longRange == QLatin1String("0") || longRange == QLatin1String("1")) {
        const bool on = longRange == QLatin1String("1");
        if (UsbFinderC_SetLongRangeMode(path.constData(), on ? 1 : 0))
            EmitBlocking(&PostMsg::SigLongRangeMode, on);
        else
            readLongRange(path, true);
    }
}

void handleResetDone(const Report&)
{
    UsbServer_SetBatteryOptimizeEnable(1);
    applyReceiverDefaults(CurrentDevice.copy());
    // Armed before the read is asked for, whichever thread its answer comes on.
    ClearRecordsAfterReset = true;
    SkipDongleQueryOnce = true;
    UsbServer_ReadAllFlashData();
}

void handleStatusChanged(const Report& report)
{
    const auto payload = paddedPayload(report);
    GetDeviceStatusChanged(payload.data(), &StatusChangedValue);
    ReadChangedItems();
}

void handleProfiles(const Report& report)
{
    if (report.length == 1)
        EmitBlocking(&PostMsg::SigUpDataConfigUI, 4, int(report.payload[0]), true);
    else
        EmitBlocking(&PostMsg::SigUpDataConfigUI, 0, 0, false);
}

void handleVersion(const Report&)
{
    const DeviceAllInfo device = CurrentDevice.copy();
    const int number = UsbFinderC_GetVersion(devicePath(device).constData());
    if (number == 0)
        return; // the mouse did not answer: the version shown stays
    const QString version = VersionText(number);
    CurrentDevice.update([&](DeviceAllInfo& current) { current.MouseVersion = version; });
    EmitQueued(&PostMsg::SigSetver, 0);

    ConfigStore* catalogue = ConfigStore::instance();
    FirmwareRegistry::writeMouseVersion(catalogue->value(QStringLiteral("Option"), QStringLiteral("CID")),
                                        catalogue->value(modelSection(device), QStringLiteral("MID")),
                                        version);
}

void handleReceiverLight(const Report&)
{
    announceReceiverLight(DongleRGBValue.copy());
}

void handleLongRange(const Report& report)
{
    if (report.length == 10)
        EmitBlocking(&PostMsg::SigLongRangeMode, false);
}

struct EventHandler
{
    uint8_t event;
    void (*handle)(const Report&);
};

constexpr std::array<EventHandler, 8> EventHandlers{{
    {4, handleBattery},
    {8, handleConfigurationRead},
    {9, handleResetDone},
    {10, handleStatusChanged},
    {14, handleProfiles},
    {18, handleVersion},
    {21, handleReceiverLight},
    {23, handleLongRange},
}};

} // namespace

void OnDeviceData(const unsigned char* header, int headerLength, const unsigned char* payload,
                  int payloadLength)
{
    const LibraryCallback callback;
    if (!callback.admitted())
        return;
    Report report;
    report.event = headerByte(header, headerLength, 1);
    report.status = headerByte(header, headerLength, 3);
    report.subCommand = headerByte(header, headerLength, 4);
    report.payload = payload;
    report.length = payload ? std::max(payloadLength, 0) : 0;
    for (const EventHandler& handler : EventHandlers) {
        if (handler.event == report.event) {
            handler.handle(report);
            return;
        }
    }
}

void ReadChangedItems()
{
    const StatusChangedFlags& changed = StatusChangedValue;
    if (changed.dpiLevel)
        UsbServer_ReadCurrentDPI();
    if (changed.reportRate)
        UsbServer_ReadReportRate();
    if (changed.battery)
        UsbServer_ReadBatteryLevel();
    if (changed.ledBar)
        UsbServer_ReadLedBar();
    if (changed.dpiLed)
        UsbServer_ReadDPILed();
    if (!changed.configuration)
        return;
    if (!ReReadThrottle.acceptAfter(ReReadThrottleMs))
        return;
    SessionRestartRequested = true;
    ReReadRequested = true;
}

void ResetReportRecords()
{
    BatteryStatusValue = BatteryStatus{};
    StatusChangedValue = StatusChangedFlags{};
    DongleRGBValue.set(DongleRGB{});
    ClearRecordsAfterReset = false;
    SkipDongleQueryOnce = false;
    KeptKeySlots.clear();
}
