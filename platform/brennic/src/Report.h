#ifndef BRENNIC_REPORT_H
#define BRENNIC_REPORT_H

// The reports a device sends to the device data callback, and the payload layouts that the data
// helpers of Brennic.h (BufferToDPILed, BufferToLedBar, GetDeviceBatteryStatus,
// GetDeviceStatusChanged) read.
#include "Brennic.h"

#include <cstdint>
#include <vector>

namespace brennic {

using Bytes = std::vector<uint8_t>;

enum Event : uint8_t
{
    EventBattery = 4,
    EventPairStatus = 6,
    EventData = 8,
    EventResetDone = 9,
    EventStatusChanged = 10,
    EventConfig = 14,
    EventVersion = 18,
    EventReceiverLight = 21,
    EventLongRange = 23
};

enum DataCommand : uint8_t
{
    CommandFlashOrRate = 0x00, // 6912-byte dump, or 1 byte: report rate
    CommandDpiLevel = 0x04,
    CommandDpiLed = 0x4C,
    CommandLedBar = 0xA0
};

enum PairStatus : uint8_t
{
    PairIdle = 0,
    PairBusy = 1,
    PairFailed = 2,
    PairDone = 3
};

constexpr uint8_t ReportId = 0xB5;

#pragma pack(push, 1)
struct ReportHeader
{
    uint8_t reportId;
    uint8_t event;
    uint8_t lengthLow;
    uint8_t status;
    uint8_t subCommand;
    uint8_t lengthHigh;
    uint8_t sequence;
    uint8_t reserved;
};

// Event 8, sub-command 0x4C.
struct DpiLedPayload
{
    DpiLedBlock block;
    uint8_t reserved[4];
};

// Event 8, sub-command 0xA0.
struct LedBarPayload
{
    LedBarBlock block;
    uint8_t reserved[2];
};

// Event 4.
struct BatteryPayload
{
    uint8_t level;
    uint8_t charging;
    uint8_t reserved[2];
};

// Event 10: one byte per item that changed, in the order of StatusChangedFlags.
struct StatusPayload
{
    StatusChangedFlags flags;
    uint8_t reserved;
};

// Events 21 and 23.
struct ReceiverPayload
{
    uint8_t data[10];
};
#pragma pack(pop)

static_assert(sizeof(ReportHeader) == 8, "report header");
static_assert(sizeof(DpiLedPayload) == 8, "DPI light payload");
static_assert(sizeof(LedBarPayload) == 9, "light bar payload");
static_assert(sizeof(BatteryPayload) == 4, "battery payload");
static_assert(sizeof(StatusPayload) == 8, "status payload");
static_assert(sizeof(ReceiverPayload) == 10, "receiver payload");

struct Report
{
    Bytes header;
    Bytes payload;

    static Report make(uint8_t event, uint8_t subCommand, Bytes payload, uint8_t status = 0);
    template <typename T> static Report of(uint8_t event, uint8_t subCommand, const T& payload)
    {
        const auto* bytes = reinterpret_cast<const uint8_t*>(&payload);
        return make(event, subCommand, Bytes(bytes, bytes + sizeof(T)));
    }
};

} // namespace brennic

#endif
