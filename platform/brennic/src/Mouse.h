#ifndef BRENNIC_MOUSE_H
#define BRENNIC_MOUSE_H

#include "Brennic.h"

#include <array>
#include <cstdint>
#include <string>

namespace brennic {

// One emulated mouse: identity, connection, battery and its onboard configurations.
class Mouse
{
public:
    static constexpr int ProfileCount = 4;

    Mouse(std::string id, int model);

    std::string id;
    int serial = 0; // number in the world, part of its cable path
    int model = 1;
    uint8_t cid = 0;
    uint8_t mid = 0;
    int version = 0x0105;
    bool powered = true;
    bool inRange = true;
    int cableType = 0; // 0 none, 2 cable, 3 8 kHz-capable cable
    int battery = 60;
    bool charging = false;
    bool hasProfiles = true;
    bool pairingMode = false;
    bool bootMode = false;
    bool batteryOptimize = true;
    int identifyDelay = 0; // GetDeviceInfo calls still answered with zeros
    std::string receiverId;

    int profile() const { return m_profile; }
    bool setProfile(int profile);
    uint32_t generation() const { return m_generation; }
    void setGeneration(uint32_t generation) { m_generation = generation; }
    const FlashDataMap& image() const { return m_images[size_t(m_profile)]; }
    const FlashDataMap& image(int profile) const { return m_images[size_t(profile)]; }
    void setImage(const FlashDataMap& image);
    void setImage(int profile, const FlashDataMap& image);
    void factoryReset();

    // The mouse's own buttons; each changes the current image.
    void nextDpiLevel();
    void nextReportRate(uint8_t maxRateCode);

private:
    void changed() { ++m_generation; }

    std::array<FlashDataMap, ProfileCount> m_images;
    int m_profile = 0;
    uint32_t m_generation = 1;
};

} // namespace brennic

#endif
