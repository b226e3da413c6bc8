#ifndef BRENNIC_SCREEN_H
#define BRENNIC_SCREEN_H

#include <string>
#include <vector>

namespace brennic {

class Emulator;

// The picture-screen device: found through its own collection, opened, then one 40-byte exchange
// per call, answered as the control interface scripts it.
class Screen
{
public:
    static constexpr const char* Path = "screen#1";
    static constexpr int PacketLength = 40;
    static constexpr int UsagePage = 1;
    static constexpr int CollectionRoom = 8;

    explicit Screen(Emulator& emulator) : m_emulator(emulator) {}

    // A finder query with usage page 1 and room for eight paths asks for screen collections only.
    static bool isScreenQuery(int usagePage, int maxCount)
    {
        return usagePage == UsagePage && maxCount >= CollectionRoom;
    }
    // The screen's path when it has these ids.
    std::vector<std::string> find(const char* vid, const char* pid);
    int open(const char* path);
    int exchange(const unsigned char* packet, unsigned char* reply, unsigned char length);

private:
    Emulator& m_emulator;
};

} // namespace brennic

#endif
