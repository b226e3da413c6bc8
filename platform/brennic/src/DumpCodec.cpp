/*
 * Turns a flash image into a fixed-size dump and back. encode fills a packed header and then
 * writes either the compressed image or, when that does not fit, the raw prefix. Dense images are
 * kept in a history that parse searches. Both methods share that history under m_mutex. parse
 * checks the magic, format, length and payload CRC before it trusts the payload.
 */
#include "DumpCodec.h"

#include "Crc32.h"

#include <QByteArray>
#include <QtEndian>
#include <cstring>

namespace brennic {

namespace {

constexpr char Magic[4] = {'B', 'R', 'N', 'D'};
constexpr uint8_t Format = 2;
constexpr int CompressionLevel = 9;

// The image from a kind-1 payload, checked at every step: qCompress's length field must name one
// image before anything is inflated, and the result must be one image with the header's CRC.
bool inflate(const unsigned char* payload, size_t length, uint32_t imageCrc, FlashDataMap* image)
{
    // The big-endian length prefix written by qCompress is checked before anything is inflated, so
    // a corrupt dump never expands into more than one image's worth of memory.
    if (length < 4 || qFromBigEndian<quint32>(payload) != sizeof(FlashDataMap))
        return false;
    const QByteArray inflated = qUncompress(payload, int(length));
    // Both the exact size and the header's image CRC must match before the caller's image is
    // overwritten.
    if (inflated.size() != int(sizeof(FlashDataMap)) ||
        crc32(inflated.constData(), sizeof(FlashDataMap)) != imageCrc)
        return false;
    std::memcpy(image, inflated.constData(), sizeof *image);
    return true;
}

} // namespace

Bytes DumpCodec::encode(const Identity& identity, const FlashDataMap& image)
{
    DumpHeader header{};
    std::memcpy(header.magic, Magic, sizeof Magic);
    header.format = Format;
    header.cid = identity.cid;
    header.mid = identity.mid;
    header.profile = identity.profile;
    header.deviceKey = identity.deviceKey;
    header.generation = identity.generation;
    header.imageCrc = crc32(&image, sizeof image);

    const QByteArray compressed =
        qCompress(reinterpret_cast<const uchar*>(&image), int(sizeof image), CompressionLevel);
    // An empty result from qCompress counts as not fitting. For example, a 4,400-byte result fits,
    // while 7,000 bytes falls back to the prefix.
    const bool fits = !compressed.isEmpty() && size_t(compressed.size()) <= DumpPayloadCapacity;
    const auto* payload = fits ? reinterpret_cast<const unsigned char*>(compressed.constData())
                               : reinterpret_cast<const unsigned char*>(&image);
    // A prefix payload is always exactly DumpPayloadCapacity bytes: the first 6880 bytes of the
    // image.
    const size_t payloadLength = fits ? size_t(compressed.size()) : DumpPayloadCapacity;
    header.payloadKind = fits ? CompressedImage : ImagePrefix;
    header.payloadLength = uint16_t(payloadLength);
    // This CRC covers only the payload bytes. The image CRC above covers the whole image.
    header.payloadCrc = crc32(payload, payloadLength);

    // The buffer starts zero-filled, so the reserved header fields and the tail after the payload
    // are zero.
    Bytes dump(BRENNIC_DUMP_SIZE, 0);
    std::memcpy(dump.data(), &header, sizeof header);
    std::memcpy(dump.data() + sizeof header, payload, payloadLength);
    // Compressed dumps never touch the history.
    if (fits)
        return dump;

    std::lock_guard<std::mutex> lock(m_mutex);
    for (const Entry& e : m_history) {
        // An image with the same key, generation and CRC is already kept, so it is not stored a
        // second time.
        if (e.deviceKey == header.deviceKey && e.generation == header.generation && e.crc == header.imageCrc)
            return dump;
    }
    m_history.push_back(Entry{header.deviceKey, header.generation, header.imageCrc, image});
    // Once there are more than HistoryLimit entries, the oldest one is dropped.
    if (m_history.size() > HistoryLimit)
        m_history.pop_front();
    return dump;
}

int DumpCodec::parse(const unsigned char* dump, FlashDataMap* image)
{
    if (!dump || !image)
        return 0;
    DumpHeader header;
    // Copying into a local packed header avoids reading unaligned fields straight from the
    // caller's buffer.
    std::memcpy(&header, dump, sizeof header);
    if (std::memcmp(header.magic, Magic, sizeof Magic) != 0 || header.format != Format ||
        header.payloadLength > DumpPayloadCapacity)
        return 0;
    const unsigned char* payload = dump + sizeof header;
    // payloadLength was bounded above, so the CRC never reads past the dump.
    if (crc32(payload, header.payloadLength) != header.payloadCrc)
        return 0;
    if (header.payloadKind == CompressedImage)
        return inflate(payload, header.payloadLength, header.imageCrc, image) ? 1 : 0;
    // A prefix dump must carry exactly the full capacity; any other length, or an unknown kind,
    // returns 0 and leaves the image untouched.
    if (header.payloadKind != ImagePrefix || header.payloadLength != DumpPayloadCapacity)
        return 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The history is searched newest first.
        for (auto it = m_history.rbegin(); it != m_history.rend(); ++it) {
            if (it->deviceKey != header.deviceKey || it->generation != header.generation ||
                it->crc != header.imageCrc)
                continue;
            // Matching ids with a different prefix stop the search, so the dump is treated as
            // incomplete.
            if (std::memcmp(&it->image, payload, DumpPayloadCapacity) != 0)
                break;
            *image = it->image;
            return 1;
        }
    }
    // Not found: the image becomes the prefix followed by zeros, and the result is 0.
    std::memset(image, 0, sizeof *image);
    std::memcpy(image, payload, DumpPayloadCapacity);
    return 0;
}

} // namespace brennic
