/*
 * Finds screen devices through the library's HID search, one search per configured product id, and
 * builds and checks the time packet. The packet's last byte is a checksum over the bytes before
 * it; the same checksum judges a reply. An accepted reply must also echo the packet's first bytes.
 */
#include "ScreenDevices.h"

#include "Brennic.h"
#include "ThreadHandOver.h"

QString ScreenVid;
std::vector<QString> ScreenPidList;
QStringList ScreenPathList;

namespace {

constexpr int ScreenUsagePage = 1;
constexpr int MaxScreens = 8;
constexpr int ChecksumIndex = ScreenPacketLength - 1;
constexpr int EchoedBytes = 7;

} // namespace

int EnumerateScreenDevices()
{
    ScreenPathList.clear();
    const QByteArray vid = ScreenVid.toLatin1();
    for (const QString& pid : ScreenPidList) {
        int count = 0;
        // Each product id gets its own search, capped at MaxScreens paths; the paths of all ids
        // are appended in turn.
        const char** paths = UsbFinderC_FindHidDevicesByDeviceId(vid.constData(), pid.toLatin1().constData(),
                                                                 ScreenUsagePage, MaxScreens, &count);
        // qBound keeps a negative or too large count within 0 to MaxScreens; a null array adds
        // nothing, and a null entry still takes its place as an empty string.
        for (int i = 0; paths && i < qBound(0, count, MaxScreens); ++i)
            ScreenPathList << (paths[i] ? QString::fromLocal8Bit(OwnCopy(paths[i])) : QString());
    }
    return ScreenPathList.size();
}

QByteArray ScreenTimePacket(const QDateTime& now)
{
    QByteArray packet(ScreenPacketLength, '\0');
    const QDate date = now.date();
    const QTime time = now.time();
    const int year = date.year();
    const uint8_t fields[] = {0x0A,
                              0x00,
                              0x10,
                              uint8_t(year >> 8),
                              uint8_t(year),
                              uint8_t(date.month()),
                              uint8_t(date.day()),
                              uint8_t(time.hour()),
                              uint8_t(time.minute()),
                              uint8_t(time.second()),
                              uint8_t(date.dayOfWeek())};
    // Only the first eleven bytes are filled; the rest stay zero from the constructor until the
    // checksum goes into the last byte.
    for (int i = 0; i < int(sizeof fields); ++i)
        packet[i] = char(fields[i]);
    packet[ChecksumIndex] = char(ScreenChecksum(packet));
    return packet;
}

uint8_t ScreenChecksum(const QByteArray& packet)
{
    unsigned sum = 0;
    // The sum stops before the checksum byte, so a full packet's own checksum never enters it.
    for (int i = 0; i < qMin(packet.size(), ChecksumIndex); ++i)
        sum += uint8_t(packet.at(i));
    // Unsigned wrap and the cast give the modulo: bytes summing to 0x60 give 0x55 - 0x60, kept as
    // 0xF5.
    return uint8_t(0x55 - sum);
}

bool CheckScreenReply(const QByteArray& reply)
{
    // A reply shorter than a packet fails before its checksum byte is read.
    return reply.size() >= ScreenPacketLength && uint8_t(reply.at(ChecksumIndex)) == ScreenChecksum(reply);
}

bool ScreenReplyAccepted(const QByteArray& packet, const QByteArray& reply)
{
    // Either array shorter than seven bytes fails; otherwise the first seven bytes of both must be
    // equal.
    return packet.size() >= EchoedBytes && reply.size() >= EchoedBytes &&
           packet.left(EchoedBytes) == reply.left(EchoedBytes) && CheckScreenReply(reply);
}
