#ifndef FIRMWAREHEADER_H
#define FIRMWAREHEADER_H

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

// Image kinds named by byte 20 of a firmware header.
enum FirmwareKind : int
{
    FirmwareKindMouse = 210,
    FirmwareKindReceiver = 211
};

// The first 728 bytes of a firmware image file (little-endian). The bytes the program does not
// read belong to the device library.
#pragma pack(push, 1)
struct FirmwareHeader
{
    static constexpr int Size = 728;

    uint8_t Reserved0[16];
    uint8_t MinorVersion;
    uint8_t MajorVersion[3]; // 24-bit: the 32-bit word at 16 shifted right by 8
    uint8_t Kind;
    uint8_t Cid;
    uint8_t Mid;
    uint8_t Reserved1[64];
    char ModelName[64]; // local 8-bit text, ended by the first NUL or by the field's end
    uint8_t Reserved2[577];

    // Takes the header from the start of data; false when data is shorter than a header.
    static bool fromBytes(const QByteArray& data, FirmwareHeader* header);

    uint32_t majorVersion() const;
    QString modelName() const;
    // The version as shown to the user, e.g. "v1.05".
    QString versionText() const;
    // Same kind, CID and MID (low 8 bits) and exactly the same model name.
    bool matches(int kind, const QString& model, int cid, int mid) const;
};
#pragma pack(pop)

static_assert(sizeof(FirmwareHeader) == FirmwareHeader::Size, "firmware header is 728 bytes");
static_assert(offsetof(FirmwareHeader, MinorVersion) == 16, "minor version at 16");
static_assert(offsetof(FirmwareHeader, MajorVersion) == 17, "major version at 17-19");
static_assert(offsetof(FirmwareHeader, Kind) == 20, "kind at 20");
static_assert(offsetof(FirmwareHeader, Cid) == 21, "CID at 21");
static_assert(offsetof(FirmwareHeader, Mid) == 22, "MID at 22");
static_assert(offsetof(FirmwareHeader, ModelName) == 87, "model name at 87");
static_assert(offsetof(FirmwareHeader, Reserved2) == 151, "header tail at 151");

#endif
