// Fuzz target of the offline snapshot reader: a refused file leaves the image unchanged; an
// accepted one is exactly one image, whose DPI counts come back bounded.
#include "DeviceSnapshot.h"
#include "FuzzSupport.h"
#include "ImageBounds.h"
#include "Paths.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::folder();
    const QString folder = platform::userDataDir() + "/Device_Info";
    QDir().mkpath(folder);
    const QByteArray file = fuzz::bytes(data, size);
    fuzz::writeFile(folder + "/Device_CID2A_MID11.bin", file);
    FlashDataMap image;
    std::memset(&image, 0xA5, sizeof image);
    const FlashDataMap before = image;
    if (!LoadDeviceSnapshot(QStringLiteral("Device_CID2A_MID11.bin"), image)) {
        fuzz::require(std::memcmp(&image, &before, sizeof image) == 0, "a refused file leaves the image");
        return 0;
    }
    fuzz::require(file.size() == int(4 + sizeof image), "an accepted file is one image");
    fuzz::require(image.dpiLevelCount == ImageBounds::dpiLevelCount(image) &&
                      image.currentDpiLevel == ImageBounds::currentDpiLevel(image),
                  "DPI counts are bounded");
    fuzz::require(std::memcmp(&image.dpi, file.constData() + 4 + offsetof(FlashDataMap, dpi),
                              sizeof image - offsetof(FlashDataMap, dpi)) == 0,
                  "the rest of the image is the file's");
    return 0;
}
