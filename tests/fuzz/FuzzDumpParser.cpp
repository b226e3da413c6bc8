// Fuzz target of the full-read dump parser: any 6912 bytes either restore an image, or leave the
// image untouched, except a dump of an image too dense to compress, which gives its prefix.
#include "Brennic.h"
#include "FuzzSupport.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray dump = fuzz::bytes(data, size).left(BRENNIC_DUMP_SIZE);
    dump.append(QByteArray(BRENNIC_DUMP_SIZE - dump.size(), '\0'));
    FlashDataMap image;
    std::memset(&image, 0x3C, sizeof image);
    const FlashDataMap before = image;
    const int result = ProtocolDataParser(reinterpret_cast<const unsigned char*>(dump.constData()), &image);
    if (result == 0 && std::memcmp(&image, &before, sizeof image) != 0) {
        fuzz::require(dump.startsWith("BRND") && dump.at(22) == 2,
                      "only a prefix dump gives a partial image");
        fuzz::require(std::memcmp(&image, dump.constData() + 32, BRENNIC_DUMP_SIZE - 32) == 0,
                      "the partial image is the prefix");
    }
    return 0;
}
