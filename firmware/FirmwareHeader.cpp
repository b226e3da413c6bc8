/*
 * Reads a firmware header by copying the image's first bytes over the packed struct, then derives
 * the version, model and match from its fields.
 */
#include "FirmwareHeader.h"

#include "DeviceRecords.h"

#include <cstring>

bool FirmwareHeader::fromBytes(const QByteArray& data, FirmwareHeader* header)
{
    if (data.size() < Size)
        return false;
    std::memcpy(header, data.constData(), Size);
    return true;
}

uint32_t FirmwareHeader::majorVersion() const
{
    // Little-endian over three bytes: bytes 05 01 00 give 0x000105, that is 261.
    return uint32_t(MajorVersion[0]) | uint32_t(MajorVersion[1]) << 8 | uint32_t(MajorVersion[2]) << 16;
}

QString FirmwareHeader::modelName() const
{
    return QString::fromLocal8Bit(ModelName, int(qstrnlen(ModelName, sizeof(ModelName))));
}

QString FirmwareHeader::versionText() const
{
    return VersionText(majorVersion(), MinorVersion);
}

bool FirmwareHeader::matches(int kind, const QString& model, int cid, int mid) const
{
    // The numbers are cut to 8 bits before comparing, so a CID of 257 matches a header byte of 1.
    return Kind == uint8_t(kind) && Cid == uint8_t(cid) && Mid == uint8_t(mid) && modelName() == model;
}
