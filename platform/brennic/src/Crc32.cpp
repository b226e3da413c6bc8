/*
 * Computes CRC-32 byte by byte with a 256-entry lookup table that is built at compile time.
 */
#include "Crc32.h"

#include <array>

namespace brennic {

namespace {

constexpr std::array<uint32_t, 256> makeTable()
{
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

constexpr std::array<uint32_t, 256> Table = makeTable();

} // namespace

uint32_t crc32(const void* data, size_t length)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    // The register starts at all ones and is inverted at the end, so a length of 0 gives 0.
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < length; ++i)
        c = Table[(c ^ bytes[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

} // namespace brennic
