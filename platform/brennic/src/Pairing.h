#ifndef BRENNIC_PAIRING_H
#define BRENNIC_PAIRING_H

#include <cstdint>
#include <string>

namespace brennic {

class Emulator;

// Pairing through the session's receiver: UsbServer_EnterDonglePairOnlyCid puts it into pairing
// mode for one CID, UsbServer_ReadDonglePairStatus is answered with event 6 (status 1 busy,
// 2 failed, 3 paired). Under the natural outcome a mouse in pairing mode with that CID pairs after
// the pairing delay; without one the attempt fails after the time-out.
class Pairing
{
public:
    explicit Pairing(Emulator& emulator) : m_emulator(emulator) {}

    void enter(uint8_t cid);
    void readStatus();

private:
    // On the library's thread, while the attempt is the receiver's latest.
    void watch(const std::string& receiverId, int attempt, int remainingMs);
    void finish(const std::string& receiverId, int attempt, bool success);

    Emulator& m_emulator;
};

} // namespace brennic

#endif
