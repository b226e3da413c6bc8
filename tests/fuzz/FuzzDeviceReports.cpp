// Fuzz target of the device data callback: any report (first byte: header length, then header and
// payload) is handled without a crash, and an image it changes keeps its DPI counts bounded.
#include "DeviceReports.h"
#include "FlashData.h"
#include "FuzzSupport.h"
#include "ImageBounds.h"

#include <cstring>
#include <thread>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::folder();
    if (size < 1)
        return 0;
    const int headerLength = qMin(int(data[0] % 9), int(size - 1));
    const QByteArray header = fuzz::bytes(data + 1, size_t(headerLength));
    const QByteArray payload = fuzz::bytes(data + 1 + headerLength, size - 1 - size_t(headerLength));
    FlashDataMap start;
    std::memset(&start, 0, sizeof start);
    start.dpiLevelCount = 4;
    start.currentDpiLevel = 1;
    FlashData.set(start);
    // On a thread of its own, as the library calls it: the report handlers never run on the
    // application's thread.
    std::thread library([&] {
        OnDeviceData(reinterpret_cast<const unsigned char*>(header.constData()), header.size(),
                     reinterpret_cast<const unsigned char*>(payload.constData()), payload.size());
    });
    library.join();
    const FlashDataMap image = FlashData.copy();
    fuzz::require(image.dpiLevelCount == ImageBounds::dpiLevelCount(image) &&
                      image.currentDpiLevel == ImageBounds::currentDpiLevel(image),
                  "DPI counts stay bounded");
    return 0;
}
