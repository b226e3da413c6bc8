/*
 * Emulates the picture-screen device from the scenario's Screen settings, under the emulator lock.
 * find returns its path only for matching ids, open marks it opened, and each exchange records the
 * 40-byte packet and echoes it back, altered as the next scripted reply asks. Replies are used in
 * order until one is left, which then repeats.
 */
#include "Screen.h"

#include "DeviceTables.h"
#include "Emulator.h"
#include "Finder.h"

#include <cstring>

namespace brennic {

namespace {

constexpr int ChecksumIndex = Screen::PacketLength - 1;
constexpr int DayIndex = 6;

// The checksum byte makes all 40 bytes sum to 0x55 modulo 256: if the first 39 sum to 0x60, it is
// 0xF5.
unsigned char checksum(const unsigned char* packet)
{
    unsigned sum = 0;
    for (int i = 0; i < ChecksumIndex; ++i)
        sum += packet[i];
    return static_cast<unsigned char>(0x55 - sum);
}

} // namespace

std::vector<std::string> Screen::find(const char* vid, const char* pid)
{
    const std::optional<uint16_t> vendor = Finder::parseId(vid);
    const std::optional<uint16_t> product = Finder::parseId(pid);
    auto lock = m_emulator.lock();
    const int screen = m_emulator.settings().screen.productId;
    // A product id of 0 means no screen, so nothing is found whatever ids are asked for.
    if (screen == 0 || vendor != VendorId || !product || *product != screen)
        return {};
    return {Path};
}

int Screen::open(const char* path)
{
    auto lock = m_emulator.lock();
    Scenario::Screen& screen = m_emulator.settings().screen;
    screen.opened = screen.productId != 0 && path && std::strcmp(path, Path) == 0;
    return screen.opened ? 1 : 0;
}

int Screen::exchange(const unsigned char* packet, unsigned char* reply, unsigned char length)
{
    // Cleared before any check, so a refused or silent exchange leaves zeros in the reply.
    if (reply)
        std::memset(reply, 0, length);
    auto lock = m_emulator.lock();
    Scenario::Screen& screen = m_emulator.settings().screen;
    if (!packet || !reply || !screen.opened || screen.productId == 0 || length != PacketLength)
        return 0;
    screen.packets.emplace_back(reinterpret_cast<const char*>(packet), length);
    const control::ScreenReply answer = screen.replies.front();
    if (screen.replies.size() > 1)
        screen.replies.erase(screen.replies.begin());
    if (answer == control::ScreenReply::Silent)
        return 0;
    std::memcpy(reply, packet, length);
    if (answer == control::ScreenReply::WrongDay)
        reply[DayIndex] = static_cast<unsigned char>(reply[DayIndex] + 1);
    reply[ChecksumIndex] = checksum(reply);
    if (answer == control::ScreenReply::BadChecksum)
        reply[ChecksumIndex] = static_cast<unsigned char>(reply[ChecksumIndex] + 1);
    return 1;
}

} // namespace brennic
