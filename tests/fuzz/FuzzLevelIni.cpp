// Fuzz target of the sensor page's Level.ini: any bytes give a level count without a crash, the
// same through the file as through its bytes.
#include "DpiCoding.h"
#include "FuzzSupport.h"
#include "Paths.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::folder();
    const QString folder = platform::userDataDir() + "/usersetting/SensorPage";
    QDir().mkpath(folder);
    const QByteArray bytes = fuzz::bytes(data, size);
    fuzz::writeFile(folder + "/Level.ini", bytes);
    fuzz::require(LoadLevelIni() == LevelOfIni(bytes), "the file reads as its bytes");
    return 0;
}
