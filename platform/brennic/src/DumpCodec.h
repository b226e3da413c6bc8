#ifndef BRENNIC_DUMPCODEC_H
#define BRENNIC_DUMPCODEC_H

// The 6912-byte dump of a full read (event 8, sub-command 0) and its parser.
//
// Format (little-endian):
//   bytes 0-3    magic "BRND"
//   byte  4      format 1
//   bytes 5, 6   CID, MID of the mouse
//   byte  7      the mouse's current profile
//   bytes 8-11   device key: names the mouse within this run of the library
//   bytes 12-15  generation: counts every change of the mouse's configuration
//   bytes 16-19  CRC-32 of the whole 10428-byte image
//   bytes 20-21  length of the prefix that follows (6880)
//   bytes 22-31  zero
//   bytes 32-    the first 6880 bytes of the image as they stand (settings, DPI levels, lights,
//                buttons, key records and the first macro records), readable without the library
//
// A dump is smaller than the image it stands for, so the library keeps the images of the dumps it
// produced: the parser finds the image by device key and generation, checks it against the CRC
// and the prefix, and gives it back whole.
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
    uint16_t prefixLength;
    uint8_t reserved[10];
};
#pragma pack(pop)

static_assert(sizeof(DumpHeader) == 32, "dump header");
constexpr size_t DumpPrefixLength = BRENNIC_DUMP_SIZE - sizeof(DumpHeader);
static_assert(DumpPrefixLength == 6880, "dump prefix");

class DumpCodec
{
public:
    struct Identity
    {
        uint32_t deviceKey;
        uint32_t generation;
        uint8_t cid;
        uint8_t mid;
        uint8_t profile;
    };

    // Builds the dump and keeps the image for the parser.
    Bytes encode(const Identity& identity, const FlashDataMap& image);
    // 1 when the dump named an image the library holds (the image is then exact); 0 otherwise:
    // a dump of this format then gives its prefix with the rest zero, anything else leaves the
    // image untouched.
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
