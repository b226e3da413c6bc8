/*
 * Holds the emulated receivers and mice and answers questions about how they connect. Devices are
 * found by id or by a path built from a serial number. A device is listed only when it is plugged
 * and not in boot mode. A mouse answers through its cable, or through a receiver only when the
 * pairing is mutual and the mouse is powered, in range and ready. pair keeps the links one-to-one
 * on both sides.
 */
#include "World.h"

#include "DeviceTables.h"

namespace brennic {

namespace {

constexpr const char* ReceiverPrefix = "emu:receiver/";
constexpr const char* CablePrefix = "emu:cable/";

} // namespace

void World::assignSerials()
{
    // Serials start at 1 and follow list order. Paths come from serials, so reordering the lists
    // changes the paths after the next call.
    for (size_t i = 0; i < receivers.size(); ++i)
        receivers[i].serial = int(i) + 1;
    for (size_t i = 0; i < mice.size(); ++i)
        mice[i].serial = int(i) + 1;
}

Receiver* World::receiver(const std::string& id)
{
    // A linear search that returns the first device with the id, or null.
    for (Receiver& r : receivers) {
        if (r.id == id)
            return &r;
    }
    return nullptr;
}

Mouse* World::mouse(const std::string& id)
{
    for (Mouse& m : mice) {
        if (m.id == id)
            return &m;
    }
    return nullptr;
}

std::string World::receiverPath(const Receiver& receiver)
{
    return ReceiverPrefix + std::to_string(receiver.serial);
}

std::string World::cablePath(const Mouse& mouse)
{
    return CablePrefix + std::to_string(mouse.serial);
}

std::string World::bootPath(const std::string& id)
{
    return "emu:boot/" + id;
}

World::Target World::present(const std::string& path)
{
    Target target;
    // If two devices give the same path, the later one in the list wins. A cabled mouse is looked
    // for even when a receiver matched.
    for (Receiver& r : receivers) {
        if (r.plugged && !r.bootMode && receiverPath(r) == path)
            target.receiver = &r;
    }
    for (Mouse& m : mice) {
        if (m.cableType != 0 && !m.bootMode && cablePath(m) == path)
            target.cableMouse = &m;
    }
    return target;
}

Mouse* World::answeringMouse(const std::string& path)
{
    const Target target = present(path);
    // The cable takes priority over a receiver on the same path.
    if (target.cableMouse)
        return target.cableMouse;
    if (target.receiver && answersThrough(*target.receiver))
        return pairedMouse(*target.receiver);
    return nullptr;
}

Mouse* World::pairedMouse(const Receiver& receiver)
{
    Mouse* m = receiver.mouseId.empty() ? nullptr : mouse(receiver.mouseId);
    // The receiver's link counts only when the mouse points back to it.
    return m && m->receiverId == receiver.id ? m : nullptr;
}

bool World::answersThrough(const Receiver& receiver)
{
    const Mouse* m = pairedMouse(receiver);
    if (!receiver.plugged || receiver.bootMode || !m)
        return false;
    return m->powered && m->inRange && !m->bootMode && !m->pairingMode;
}

bool World::answers(const Mouse& mouse)
{
    if (mouse.bootMode)
        return false;
    // A cabled mouse outside boot mode answers whatever its power or range state.
    if (mouse.cableType != 0)
        return true;
    Receiver* r = receiver(mouse.receiverId);
    return r && answersThrough(*r);
}

uint8_t World::maxRateCode(const Mouse& mouse)
{
    if (mouse.cableType != 0)
        return cableMaxRateCode(mouse.cableType);
    const Receiver* r = receiver(mouse.receiverId);
    // A mouse with neither cable nor known receiver gets rate code 1.
    return r ? r->maxRateCode() : 1;
}

std::vector<std::string> World::find(uint16_t productId)
{
    std::vector<std::string> paths;
    // Receivers come before cabled mice in the result.
    for (const Receiver& r : receivers) {
        if (r.plugged && !r.bootMode && r.productId() == productId)
            paths.push_back(receiverPath(r));
    }
    for (const Mouse& m : mice) {
        const MouseModel* model = mouseModel(m.model);
        if (m.cableType != 0 && !m.bootMode && model && model->cableProductId == productId)
            paths.push_back(cablePath(m));
    }
    return paths;
}

void World::pair(Receiver& receiver, Mouse& mouse)
{
    // This also clears the mouse's old receiver, so only one receiver keeps this mouse.
    for (Receiver& r : receivers) {
        if (r.mouseId == mouse.id)
            r.mouseId.clear();
    }
    // The receiver's previous mouse loses its link before the new one is set.
    if (Mouse* previous = pairedMouse(receiver))
        previous->receiverId.clear();
    receiver.mouseId = mouse.id;
    mouse.receiverId = receiver.id;
}

Mouse* World::pairingCandidate(uint8_t cid)
{
    // The first suitable mouse in list order is returned.
    for (Mouse& m : mice) {
        if (m.pairingMode && m.cid == cid && m.powered && m.inRange && !m.bootMode)
            return &m;
    }
    return nullptr;
}

} // namespace brennic
