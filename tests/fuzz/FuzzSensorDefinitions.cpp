// Fuzz target of the driver_sensor.h reader. Besides not crashing it checks that every define has
// its value, and that the same text with Windows line ends reads the same.
#include "SensorDefinitions.h"

#include <QBuffer>
#include <cstdint>
#include <cstdlib>

namespace {

SensorDefinitions readText(QByteArray text)
{
    QBuffer buffer(&text);
    buffer.open(QIODevice::ReadOnly | QIODevice::Text);
    return SensorDefinitions::read(buffer);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char*>(data), int(size));
    const SensorDefinitions plain = readText(text);
    if (plain.DefineNames.size() != plain.DefineValues.size())
        std::abort();
    QByteArray windows = text;
    windows.replace("\n", "\r\n");
    const SensorDefinitions crlf = readText(windows);
    if (crlf.DefineNames != plain.DefineNames || crlf.DefineValues != plain.DefineValues ||
        crlf.FeatureLists != plain.FeatureLists)
        std::abort();
    return 0;
}
