/*
 * Answers synchronous questions about a device path by looking it up, under the emulator lock,
 * among what the world has plugged in, then reading the receiver or cable mouse found there. Paths
 * returned by find are interned, so callers may keep them. Calls that change the world (pairing
 * through setDongleId, the receiver light, long range) call stateChanged, and pairing also calls
 * connectionsChanged. Failures injected through the scenario settings make the light and
 * long-range calls return 0.
 */
#include "Finder.h"

#include "DeviceTables.h"
#include "Emulator.h"
#include "PathRegistry.h"

#include <cctype>
#include <cstring>

namespace brennic {

namespace {

// A null path becomes the empty string, so the world lookups never receive a null pointer.
std::string text(const char* path)
{
    return path ? std::string(path) : std::string();
}

constexpr size_t StatusLength = 10;
constexpr size_t StatusOnline = 6;
constexpr size_t StatusAddress = 7;

} // namespace

std::optional<uint16_t> Finder::parseId(const char* value)
{
    if (!value)
        return std::nullopt;
    std::string t(value);
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front())))
        t.erase(t.begin());
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back())))
        t.pop_back();
    // The prefix is stripped only when something follows it, so "0x" alone fails on the x. At most
    // four hex digits remain, which always fit 16 bits: " 0x1A2b " gives 0x1A2B.
    if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X'))
        t = t.substr(2);
    if (t.empty() || t.size() > 4)
        return std::nullopt;
    uint16_t id = 0;
    for (char c : t) {
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
        const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::toupper(c) - 'A' + 10;
        id = uint16_t(id << 4 | digit);
    }
    return id;
}

const char** Finder::find(const char* vid, const char* pid, int limit, int* count)
{
    const std::optional<uint16_t> vendor = parseId(vid);
    const std::optional<uint16_t> product = parseId(pid);
    std::vector<std::string> paths;
    // Any vendor other than VendorId, or an unreadable id, yields an empty list with count 0
    // rather than an error.
    if (vendor == VendorId && product) {
        auto lock = m_emulator.lock();
        paths = m_emulator.world().find(*product);
    }
    // A limit of zero or less means no cap.
    if (limit > 0 && int(paths.size()) > limit)
        paths.resize(size_t(limit));
    if (count)
        *count = int(paths.size());
    return PathRegistry::instance().internList(paths);
}

DeviceIdInfo Finder::deviceInfo(const char* path)
{
    DeviceIdInfo info{0, 0};
    auto lock = m_emulator.lock();
    World& world = m_emulator.world();
    const World::Target target = world.present(text(path));
    if (target.receiver) {
        Receiver& r = *target.receiver;
        info.type = r.deviceType();
        const Mouse* m = world.pairedMouse(r);
        // Each call made while identifyDelay is positive uses up one count and reports the type
        // with cidMid 0. A delay of 2 gives two zero answers, then the real one. A receiver with
        // no paired mouse keeps answering 0.
        if (r.identifyDelay > 0)
            --r.identifyDelay;
        else if (m)
            info.cidMid = uint16_t(m->cid | m->mid << 8);
        return info;
    }
    if (Mouse* m = target.cableMouse) {
        info.type = uint8_t(m->cableType);
        if (m->identifyDelay > 0)
            --m->identifyDelay;
        else
            info.cidMid = uint16_t(m->cid | m->mid << 8);
    }
    return info;
}

int Finder::usbAttribute(const char* path, UsbDeviceAttribute* attribute)
{
    if (!attribute)
        return 0;
    auto lock = m_emulator.lock();
    const World::Target target = m_emulator.world().present(text(path));
    // An unknown path leaves the caller's structure untouched.
    if (!target.valid())
        return 0;
    const MouseModel* model = target.cableMouse ? mouseModel(target.cableMouse->model) : nullptr;
    const uint16_t product =
        target.receiver ? target.receiver->productId() : (model ? model->cableProductId : 0);
    std::memset(attribute, 0, sizeof *attribute);
    // The vendor and product ids go little-endian into reserved bytes 0-3. A receiver gives its
    // own product id, a cable mouse gives its model's, and an unknown model gives 0.
    attribute->reserved[0] = uint8_t(VendorId & 0xFF);
    attribute->reserved[1] = uint8_t(VendorId >> 8);
    attribute->reserved[2] = uint8_t(product & 0xFF);
    attribute->reserved[3] = uint8_t(product >> 8);
    attribute->releaseNumber =
        uint16_t(target.receiver ? target.receiver->version : target.cableMouse->version);
    return 1;
}

int Finder::online(const char* path)
{
    auto lock = m_emulator.lock();
    return m_emulator.world().answeringMouse(text(path)) ? 1 : 0;
}

int Finder::onlineWithAddress(const char* path, unsigned char* status)
{
    if (!status)
        return 0;
    // The ten status bytes are zeroed even when the path is unknown, so the buffer must hold
    // StatusLength bytes.
    std::memset(status, 0, StatusLength);
    auto lock = m_emulator.lock();
    World& world = m_emulator.world();
    const World::Target target = world.present(text(path));
    if (!target.valid())
        return 0;
    status[StatusOnline] = world.answeringMouse(text(path)) ? 1 : 0;
    // A cable mouse reports the address of the receiver it is paired to; with no such receiver,
    // bytes 7-9 stay zero.
    const Receiver* r = target.receiver ? target.receiver : world.receiver(target.cableMouse->receiverId);
    if (r)
        std::memcpy(status + StatusAddress, r->address.data(), r->address.size());
    return 1;
}

int Finder::setDongleId(const char* path, const DongleIdRecord* record)
{
    if (!record)
        return 0;
    auto lock = m_emulator.lock();
    World& world = m_emulator.world();
    Mouse* m = world.present(text(path)).cableMouse;
    if (!m)
        return 0;
    // The record carries the address in the reverse order of the status bytes 7-9.
    const std::array<uint8_t, 3> address{record->address[2], record->address[1], record->address[0]};
    // Only the first receiver matching both the address and the dongle kind is paired. With no
    // match, nothing changes and 0 is returned.
    for (Receiver& r : world.receivers) {
        if (r.address != address || r.dongleKind() != record->kind)
            continue;
        world.pair(r, *m);
        m_emulator.stateChanged();
        m_emulator.connectionsChanged();
        return 1;
    }
    return 0;
}

int Finder::version(const char* path)
{
    auto lock = m_emulator.lock();
    const Mouse* m = m_emulator.world().answeringMouse(text(path));
    return m ? m->version : 0;
}

int Finder::slaveVersion(const char* path, int* version)
{
    auto lock = m_emulator.lock();
    const Receiver* r = m_emulator.world().present(text(path)).receiver;
    if (!r || !version)
        return 0;
    *version = r->version;
    return 1;
}

int Finder::getLight(const char* path, DongleRGB* rgb)
{
    auto lock = m_emulator.lock();
    const Receiver* r = m_emulator.world().present(text(path)).receiver;
    if (!r || !rgb || !r->hasLight() || m_emulator.settings().fails(control::FailingCall::ReceiverLight))
        return 0;
    rgb->mode = uint8_t(r->lightMode);
    std::memcpy(rgb->data, r->lightData.data(), sizeof rgb->data);
    return 1;
}

int Finder::setLight(const char* path, const DongleRGB* rgb)
{
    auto lock = m_emulator.lock();
    Receiver* r = m_emulator.world().present(text(path)).receiver;
    if (!r || !rgb || !r->hasLight() || rgb->mode > 3 ||
        m_emulator.settings().fails(control::FailingCall::ReceiverLight))
        return 0;
    r->lightMode = rgb->mode;
    std::memcpy(r->lightData.data(), rgb->data, sizeof rgb->data);
    m_emulator.stateChanged();
    return 1;
}

int Finder::getLongRange(const char* path, char* state)
{
    auto lock = m_emulator.lock();
    const Receiver* r = m_emulator.world().present(text(path)).receiver;
    // A negative longRange marks a receiver without the setting, and both long-range calls refuse
    // it.
    if (!r || !state || r->longRange < 0 || m_emulator.settings().fails(control::FailingCall::LongRange))
        return 0;
    *state = char(r->longRange);
    return 1;
}

int Finder::setLongRange(const char* path, int on)
{
    auto lock = m_emulator.lock();
    Receiver* r = m_emulator.world().present(text(path)).receiver;
    if (!r || r->longRange < 0 || m_emulator.settings().fails(control::FailingCall::LongRange))
        return 0;
    // Any non-zero value of on is stored as 1.
    r->longRange = on ? 1 : 0;
    m_emulator.stateChanged();
    return 1;
}

} // namespace brennic
