#ifndef DEVICEALLINFO_H
#define DEVICEALLINFO_H

#include <QList>
#include <QMetaType>
#include <QString>
#include <cstdint>

// Value that no receiver class uses: the type of a record that is not identified yet.
constexpr uint8_t UnknownDeviceType = 0xFF;

// One detected device: how it was found, what it reported and which catalogue model it is.
struct DeviceAllInfo
{
    QString DevicePath;
    QString Vid = QStringLiteral("0");
    QString Pid = QStringLiteral("0");
    uint16_t CidMid = 0;
    uint8_t DeviceType = UnknownDeviceType;
    int32_t ModelIndex = 0;
    bool Online = false;
    bool Wired = false;
    QString DongleVersion;
    QString MouseVersion;
    QList<uint8_t> DongleAddress;

    uint8_t cid() const { return CidMid & 0xFF; }
    uint8_t mid() const { return CidMid >> 8; }
};

Q_DECLARE_METATYPE(DeviceAllInfo)

#endif
