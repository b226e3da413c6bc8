#ifndef SCREENDEVICES_H
#define SCREENDEVICES_H

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

// Devices with a picture screen and their time packet. The device page's USB-change callback sets
// the VID and product ids it scans; EnumerateScreenDevices searches them. GUI thread only.
extern QString ScreenVid;
extern std::vector<QString> ScreenPidList;
extern QStringList ScreenPathList; // found by the last EnumerateScreenDevices

// Empties ScreenPathList, fills it with the paths the library finds for ScreenVid and each id of
// ScreenPidList, and returns their number.
int EnumerateScreenDevices();

// The 40-byte date-and-time packet: 0A 00 10, year (high byte first), month, day, hour, minute,
// second, day of the week (1 Monday to 7 Sunday); bytes 11 to 38 zero; byte 39 the checksum.
constexpr int ScreenPacketLength = 40;
QByteArray ScreenTimePacket(const QDateTime& now);

// (0x55 - sum of bytes 0 to 38) modulo 256; a packet shorter than 39 bytes sums what it has.
uint8_t ScreenChecksum(const QByteArray& packet);
// A reply of the packet's length whose byte 39 is the checksum of its bytes 0 to 38.
bool CheckScreenReply(const QByteArray& reply);
// The reply the device gives to packet when it took it: the command, year, month and day echoed
// (bytes 0 to 6) and a valid checksum.
bool ScreenReplyAccepted(const QByteArray& packet, const QByteArray& reply);

#endif
