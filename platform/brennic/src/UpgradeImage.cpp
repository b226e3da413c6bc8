/*
 * Reads the fixed-size header at the start of a firmware image and keeps only its kind, CID, MID,
 * model name and version. Anything shorter than the header, or of another kind, gives an invalid
 * image with an error text.
 */
#include "UpgradeImage.h"

#include <cstdio>
#include <cstring>

namespace brennic {

UpgradeImage UpgradeImage::read(const unsigned char* bytes, int length)
{
    UpgradeImage image;
    if (!bytes || length < int(sizeof(FirmwareFileHeader))) {
        image.error = "image shorter than its 728-byte header";
        return image;
    }
    FirmwareFileHeader header;
    std::memcpy(&header, bytes, sizeof header);
    if (header.kind != MouseImageKind && header.kind != ReceiverImageKind) {
        image.error = "unknown image kind " + std::to_string(header.kind);
        return image;
    }
    image.kind = header.kind;
    image.cid = header.cid;
    image.mid = header.mid;
    // strnlen stops at the field's end, so a model that fills all 64 bytes without a NUL still
    // gives a bounded string.
    image.model.assign(header.model, strnlen(header.model, sizeof header.model));
    // The three bytes are little-endian. For bytes 0x03, 0x01, 0x00 the major is 0x103 = 259, and
    // with minor 0x15 the version is 259 << 8 | 0x15.
    const int major = header.major[0] | header.major[1] << 8 | header.major[2] << 16;
    image.version = major << 8 | header.minor;
    image.valid = true;
    return image;
}

std::string UpgradeImage::versionText() const
{
    char text[32];
    // The major prints in decimal and the minor as two hex digits, so version 0x215 gives "v2.15".
    std::snprintf(text, sizeof text, "v%d.%02X", version >> 8, version & 0xFF);
    return text;
}

} // namespace brennic
