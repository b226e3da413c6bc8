#ifndef FIRMWAREIMAGE_H
#define FIRMWAREIMAGE_H

#include <QByteArray>
#include <QString>

namespace testsupport {

// A firmware image file as the tests write it: the 728-byte header with the fields the program and
// the device library read, then a body of the test's choosing.
struct FirmwareImage
{
    static constexpr int HeaderSize = 728;

    int kind = 210;
    int cid = 42;
    int mid = 17;
    QString model = QStringLiteral("VK-M1");
    quint32 major = 1;
    quint8 minor = 5;

    // Minor version at 16, 24-bit major at 17, kind at 20, CID at 21, MID at 22, model name at 87
    // (local 8-bit, at most 64 bytes); every other byte zero.
    QByteArray header() const;
    QByteArray bytes(const QByteArray& body) const { return header() + body; }
};

} // namespace testsupport

#endif
