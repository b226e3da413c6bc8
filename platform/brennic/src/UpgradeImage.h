#ifndef BRENNIC_UPGRADEIMAGE_H
#define BRENNIC_UPGRADEIMAGE_H

// The 728-byte header of a firmware image file, as the upgrade reads it.
#include <cstddef>
#include <cstdint>
#include <string>

namespace brennic {

#pragma pack(push, 1)
struct FirmwareFileHeader
{
    uint8_t reserved0[16];
    uint8_t minor;    // 16
    uint8_t major[3]; // 17: 24-bit, little-endian
    uint8_t kind;     // 20
    uint8_t cid;      // 21
    uint8_t mid;      // 22
    uint8_t reserved1[64];
    char model[64]; // 87: NUL-ended
    uint8_t reserved2[577];
};
#pragma pack(pop)

static_assert(sizeof(FirmwareFileHeader) == 728, "firmware header");
static_assert(offsetof(FirmwareFileHeader, kind) == 20 && offsetof(FirmwareFileHeader, model) == 87,
              "firmware header fields");

constexpr uint8_t MouseImageKind = 0xD2;
constexpr uint8_t ReceiverImageKind = 0xD3;

// A firmware image reduced to what decides where it goes and what it installs.
struct UpgradeImage
{
    bool valid = false;
    std::string error;
    uint8_t kind = 0;
    uint8_t cid = 0;
    uint8_t mid = 0;
    std::string model;
    int version = 0; // major << 8 | minor

    static UpgradeImage read(const unsigned char* bytes, int length);
    bool forMouse() const { return kind == MouseImageKind; }
    std::string versionText() const;
};

} // namespace brennic

#endif
