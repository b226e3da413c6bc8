#ifndef BRENNIC_FINDER_H
#define BRENNIC_FINDER_H

#include "Brennic.h"

#include <optional>
#include <string>

namespace brennic {

class Emulator;

// The UsbFinderC_* functions: synchronous questions about the plugged devices, answered under the
// library lock on the caller's thread.
class Finder
{
public:
    explicit Finder(Emulator& emulator) : m_emulator(emulator) {}

    // VID/PID text: hexadecimal, any case, with or without "0x".
    static std::optional<uint16_t> parseId(const char* text);

    const char** find(const char* vid, const char* pid, int limit, int* count);
    DeviceIdInfo deviceInfo(const char* path);
    int usbAttribute(const char* path, UsbDeviceAttribute* attribute);
    int online(const char* path);
    int onlineWithAddress(const char* path, unsigned char* status);
    int setDongleId(const char* path, const DongleIdRecord* record);
    int version(const char* path);
    int slaveVersion(const char* path, int* version);
    int getLight(const char* path, DongleRGB* rgb);
    int setLight(const char* path, const DongleRGB* rgb);
    int getLongRange(const char* path, char* state);
    int setLongRange(const char* path, int on);

private:
    Emulator& m_emulator;
};

} // namespace brennic

#endif
