#ifndef BRENNIC_RECEIVER_H
#define BRENNIC_RECEIVER_H

#include <array>
#include <cstdint>
#include <string>

namespace brennic {

// One emulated USB receiver: class, address, light, long range and the mouse paired with it.
class Receiver
{
public:
    enum class Pairing
    {
        Idle,
        Busy,
        Failed,
        Done
    };

    Receiver(std::string id, int model, int classKhz);

    std::string id;
    int serial = 0; // number in the world, part of its path
    int model = 1;  // the mouse family it is sold with: firmware name, CID and MID
    int classKhz = 4;
    uint8_t cid = 0;
    uint8_t mid = 0;
    int version = 0x0103;
    std::array<uint8_t, 3> address{};
    bool plugged = true;
    bool bootMode = false;
    int lightMode = 1; // 0-3, only receivers with a light
    std::array<uint8_t, 9> lightData{};
    int longRange = 0; // -1 no long-range mode, 0 off, 1 on
    int identifyDelay = 0;
    std::string mouseId; // the paired mouse

    Pairing pairing = Pairing::Idle;
    uint8_t pairCid = 0;
    int pairAttempt = 0;

    uint8_t deviceType() const;
    uint8_t dongleKind() const;
    uint16_t productId() const;
    uint8_t maxRateCode() const;
    bool hasLight() const { return classKhz == 4; }
    std::string firmwareName() const;
};

} // namespace brennic

#endif
