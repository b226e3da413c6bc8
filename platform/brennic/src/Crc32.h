#ifndef BRENNIC_CRC32_H
#define BRENNIC_CRC32_H

#include <cstddef>
#include <cstdint>

namespace brennic {

// CRC-32 (IEEE 802.3, reflected, as zlib computes it).
uint32_t crc32(const void* data, size_t length);

} // namespace brennic

#endif
