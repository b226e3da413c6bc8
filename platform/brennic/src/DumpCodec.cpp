#include "DumpCodec.h"

#include "Crc32.h"

#include <cstring>

namespace brennic {

namespace {

constexpr char Magic[4] = {'B', 'R', 'N', 'D'};
constexpr uint8_t Format = 1;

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
    header.prefixLength = uint16_t(DumpPrefixLength);

    Bytes dump(BRENNIC_DUMP_SIZE, 0);
    std::memcpy(dump.data(), &header, sizeof header);
    std::memcpy(dump.data() + sizeof header, &image, DumpPrefixLength);

    std::lock_guard<std::mutex> lock(m_mutex);
    for (const Entry& e : m_history) {
        if (e.deviceKey == header.deviceKey && e.generation == header.generation && e.crc == header.imageCrc)
            return dump;
    }
    m_history.push_back(Entry{header.deviceKey, header.generation, header.imageCrc, image});
    if (m_history.size() > HistoryLimit)
        m_history.pop_front();
    return dump;
}

int DumpCodec::parse(const unsigned char* dump, FlashDataMap* image)
{
    if (!dump || !image)
        return 0;
    DumpHeader header;
    std::memcpy(&header, dump, sizeof header);
    if (std::memcmp(header.magic, Magic, sizeof Magic) != 0 || header.format != Format ||
        header.prefixLength != DumpPrefixLength)
        return 0;
    const unsigned char* prefix = dump + sizeof header;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto it = m_history.rbegin(); it != m_history.rend(); ++it) {
            if (it->deviceKey != header.deviceKey || it->generation != header.generation ||
                it->crc != header.imageCrc)
                continue;
            if (std::memcmp(&it->image, prefix, DumpPrefixLength) != 0)
                break;
            *image = it->image;
            return 1;
        }
    }
    std::memset(image, 0, sizeof *image);
    std::memcpy(image, prefix, DumpPrefixLength);
    return 0;
}

} // namespace brennic
