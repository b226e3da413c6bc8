#ifndef RECEIVERCLASS_H
#define RECEIVERCLASS_H

#include <QStringList>
#include <array>
#include <cstdint>

// What a receiver's device type says about it. Every table that depends on the receiver class
// follows this one; every type not listed here is a device on a cable.
struct ReceiverClass
{
    uint8_t deviceType;
    int kHz;                 // the receiver class: 1, 2, 4 or 8
    const char* firmwareKey; // Config.ini Drive<n> key of the receiver's firmware model
    const char* pidKey;      // Config.ini Option key of the product ids of such receivers
    QStringList* pidList;    // the global list read from pidKey
    uint8_t dongleKind;      // kind byte of a DongleIdRecord
};

// The four receiver classes in the catalogue's order: 1, 2, 4 and 8 kHz.
const std::array<ReceiverClass, 4>& ReceiverClasses();

// The class of a receiver type, or nullptr for a device on a cable (or an unknown type).
const ReceiverClass* ReceiverClassOf(uint8_t deviceType);

// The receiver class in kHz (1, 2, 4, 8), or 0 when the type is no receiver.
int ReceiverKHzOf(uint8_t deviceType);

// True for every type except the receiver types 0, 1, 4 and 5.
constexpr bool IsWiredType(uint8_t deviceType)
{
    return (deviceType & 0xFA) != 0;
}

// The mouse firmware model key of every catalogue section.
constexpr const char* MouseFirmwareKey = "MM";

#endif
