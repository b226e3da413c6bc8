#ifndef BRENNIC_DEVICETABLES_H
#define BRENNIC_DEVICETABLES_H

// What the emulated hardware is: receiver classes, mouse models and report rates.
#include <cstdint>

namespace brennic {

constexpr uint16_t VendorId = 0x7F3A;

struct ReceiverClass
{
    int khz;
    uint8_t deviceType;
    uint16_t productId;
    uint8_t dongleKind;  // kind byte of a DongleIdRecord
    uint8_t maxRateCode; // fastest report rate the class carries
};

constexpr ReceiverClass ReceiverClasses[] = {
    {1, 0, 0xF110, 0, 1},
    {2, 4, 0xF120, 1, 16},
    {4, 1, 0xF140, 1, 32},
    {8, 5, 0xF180, 4, 64},
};

struct MouseModel
{
    int model;
    uint8_t cid;
    uint8_t mid;
    uint16_t cableProductId;
    const char* mouseFirmware;
    const char* receiverFirmware[4]; // by receiver class 1, 2, 4, 8
    const char* sensor;
};

constexpr MouseModel MouseModels[] = {
    {1, 42, 17, 0xF101, "VK-M1", {"VK-D1", "VK-D2", "VK-D4", "VK-D8"}, "3395"},
    {2, 42, 18, 0xF201, "TN-M2", {"TN-D1", "TN-D2", "TN-D4", "TN-D8"}, "3950"},
};

// Report-rate codes from slow to fast (125 Hz to 8000 Hz).
constexpr uint8_t RateCodes[] = {8, 4, 2, 1, 16, 32, 64};

constexpr uint8_t CableDeviceType = 2;
constexpr uint8_t FastCableDeviceType = 3;

const ReceiverClass* receiverClass(int khz);
const MouseModel* mouseModel(int model);
const char* receiverFirmwareName(int model, int khz);
// Fastest rate code over a cable of the given type.
uint8_t cableMaxRateCode(int cableType);
// The rate code after code, wrapping to the slowest after maxCode.
uint8_t nextRateCode(uint8_t code, uint8_t maxCode);

} // namespace brennic

#endif
