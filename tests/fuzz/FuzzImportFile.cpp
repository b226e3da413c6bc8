// Fuzz target of the configuration import: a refused file leaves the image unchanged; an
// accepted one is exactly one export whose image is taken as it stands.
#include "FuzzSupport.h"
#include "UpDataParam.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool catalogue = [] {
        // Drive1/Sensor "3395" (Base64), five DPI levels at most.
        fuzz::writeFile(fuzz::folder() + "/app/usersetting/Config.ini",
                        "[Drive1]\nSensor=MzM5NQ==\nDPIMaxGrade=5\n");
        return true;
    }();
    Q_UNUSED(catalogue);
    const QString path = fuzz::folder() + "/import.cfg";
    const QByteArray file = fuzz::bytes(data, size);
    fuzz::writeFile(path, file);
    FlashDataMap image;
    std::memset(&image, 0x5A, sizeof image);
    const FlashDataMap before = image;
    const int result = ReadConfigFile(path, image);
    if (result != 0) {
        fuzz::require(result == 1 || result == 2, "a refusal is unreadable or another device");
        fuzz::require(std::memcmp(&image, &before, sizeof image) == 0, "a refused file leaves the image");
        return 0;
    }
    fuzz::require(file.size() == int(sizeof(ExportedConfig)), "an accepted file is one export");
    fuzz::require(std::memcmp(&image, file.constData() + offsetof(ExportedConfig, image), sizeof image) == 0,
                  "the image is the file's");
    fuzz::require(image.dpiLevelCount <= 5, "no more DPI levels than the model has");
    return 0;
}
