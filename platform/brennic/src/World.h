#ifndef BRENNIC_WORLD_H
#define BRENNIC_WORLD_H

#include "Mouse.h"
#include "Receiver.h"

#include <string>
#include <vector>

namespace brennic {

// The emulated devices and how they are connected. Plain data: the caller holds the library lock.
class World
{
public:
    // What a finder path names: a receiver, or a mouse through its cable.
    struct Target
    {
        Receiver* receiver = nullptr;
        Mouse* cableMouse = nullptr;
        bool valid() const { return receiver || cableMouse; }
    };

    std::vector<Receiver> receivers;
    std::vector<Mouse> mice;

    // Numbers the devices for their paths; called after the lists are filled.
    void assignSerials();

    Receiver* receiver(const std::string& id);
    Mouse* mouse(const std::string& id);
    static std::string receiverPath(const Receiver& receiver);
    static std::string cablePath(const Mouse& mouse);
    static std::string bootPath(const std::string& id);

    // A device the finder lists: plugged, not in boot mode.
    Target present(const std::string& path);
    // The mouse that answers through the path, or null.
    Mouse* answeringMouse(const std::string& path);
    Mouse* pairedMouse(const Receiver& receiver);
    bool answersThrough(const Receiver& receiver);
    bool answers(const Mouse& mouse);
    uint8_t maxRateCode(const Mouse& mouse);

    // Paths of the listed devices with this product id, in world order.
    std::vector<std::string> find(uint16_t productId);

    void pair(Receiver& receiver, Mouse& mouse);
    // A mouse near the receiver that waits in pairing mode for this CID.
    Mouse* pairingCandidate(uint8_t cid);
};

} // namespace brennic

#endif
