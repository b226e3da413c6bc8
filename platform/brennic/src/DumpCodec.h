#ifndef BRENNIC_DUMPCODEC_H
#define BRENNIC_DUMPCODEC_H

// The 6912-byte dump of a full read (event 8, sub-command 0) and its parser.
//
// Format (little-endian):
//   bytes 0-3    magic "BRND"
//   byte  4      format 2
//   bytes 5, 6   CID, MID of the mouse
//   byte  7      the mouse's current profile
//   bytes 8-11   device key: names the mouse within this run of the library
//   bytes 12-15  generation: counts every change of the mouse's configuration
//   bytes 16-19  CRC-32 of the whole 10428-byte image
//   bytes 20-21  length of the payload that follows (at most 6880)
//   byte  22     payload kind: 1 the whole image compressed, 2 the first 6880 bytes of the image
//   byte  23     zero
//   bytes 24-27  CRC-32 of the payload
//   bytes 28-31  zero
//   bytes 32-    the payload; the rest of the dump is zero
//
// Kind 1, the usual one: the payload is the image compressed with Qt's qCompress (a 4-byte
// big-endian length, 10428, then a zlib stream). The dump alone gives back the exact image, in
// any process and at any later time. A factory image compresses to about 100 bytes and an image
// with sixteen full macros to under 4.4 KB.
//
// Kind 2, only for an image too dense to compress into 6880 bytes: the payload is the image's first
// 6880 bytes as they stand, and the library keeps the last 64 such images. The parser finds the
// image by device key, generation and CRC; where it is gone (another process, or 64 newer dense
// dumps) the parser gives the prefix with the rest zero and says the image is incomplete.
#include "Brennic.h"
#include "Report.h"

#include <cstdint>
#include <deque>
#include <mutex>

namespace brennic {

#pragma pack(push, 1)
struct DumpHeader
{
    char magic[4];
    uint8_t format;
    uint8_t cid;
    uint8_t mid;
    uint8_t profile;
    uint32_t deviceKey;
    uint32_t generation;
    uint32_t imageCrc;
    uint16_t payloadLength;
    uint8_t payloadKind;
    uint8_t reserved1;
    uint32_t payloadCrc;
    uint8_t reserved2[4];
};
#pragma pack(pop)

static_assert(sizeof(DumpHeader) == 32, "dump header");
constexpr size_t DumpPayloadCapacity = BRENNIC_DUMP_SIZE - sizeof(DumpHeader);
static_assert(DumpPayloadCapacity == 6880, "dump payload");

class DumpCodec
{
public:
    enum PayloadKind : uint8_t
    {
        CompressedImage = 1,
        ImagePrefix = 2,
    };

    struct Identity
    {
        uint32_t deviceKey;
        uint32_t generation;
        uint8_t cid;
        uint8_t mid;
        uint8_t profile;
    };

    // Builds the dump; an image too dense to compress is kept for the parser.
    Bytes encode(const Identity& identity, const FlashDataMap& image);
    // 1 when the image was restored exactly (always for a compressed image). 0 otherwise: a
    // prefix dump whose image is gone gives the prefix with the rest zero (incomplete); anything
    // else leaves the image untouched.
    int parse(const unsigned char* dump, FlashDataMap* image);

private:
    struct Entry
    {
        uint32_t deviceKey;
        uint32_t generation;
        uint32_t crc;
        FlashDataMap image;
    };

    static constexpr size_t HistoryLimit = 64;

    std::mutex m_mutex;
    std::deque<Entry> m_history;
};

} // namespace brennic

#endif
