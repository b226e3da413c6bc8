/*
 * Lays out the header in a zeroed buffer; with major 1 and minor 5, the value 0x105 is stored
 * little-endian at 16 as bytes 05 01 00 00.
 */
#include "FirmwareImage.h"

#include <QtEndian>

namespace testsupport {

QByteArray FirmwareImage::header() const
{
    QByteArray bytes(HeaderSize, '\0');
    qToLittleEndian<quint32>(major << 8 | minor, bytes.data() + 16);
    bytes[20] = char(kind);
    bytes[21] = char(cid);
    bytes[22] = char(mid);
    const QByteArray name = model.toLocal8Bit().left(64);
    // A name of at most 64 bytes placed at 87 overwrites zeros only, so the header stays 728
    // bytes.
    bytes.replace(87, name.size(), name);
    return bytes;
}

} // namespace testsupport
