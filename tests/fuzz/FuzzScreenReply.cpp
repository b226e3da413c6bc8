// Fuzz target of the picture screen's reply check. The first 40 bytes are the packet sent, the
// rest the reply. Besides not crashing it checks that an accepted reply echoes the packet's first
// seven bytes and carries its own checksum.
#include "ScreenDevices.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), int(size));
    const QByteArray packet = input.left(ScreenPacketLength);
    const QByteArray reply = input.mid(ScreenPacketLength);
    const bool valid = CheckScreenReply(reply);
    if (valid && (reply.size() < ScreenPacketLength || uint8_t(reply.at(39)) != ScreenChecksum(reply)))
        std::abort();
    if (ScreenReplyAccepted(packet, reply) && (!valid || packet.left(7) != reply.left(7)))
        std::abort();
    return 0;
}
