/*
 * Builds the configuration a mouse starts from and returns to on a factory reset: a zeroed flash
 * map filled with fixed rates and times, eight coloured DPI levels, the LED blocks and six button
 * codes, with the LED bar colour depending on the model. dpiEntry encodes one DPI value into the
 * entry format that every level uses.
 */
#include "FactoryImage.h"

#include <cstring>
#include <iterator>

namespace brennic {

namespace {

struct DpiLevel
{
    int dpi;
    uint8_t red, green, blue;
};

// Factory DPI levels of both models; all lie in the first DPI range of either sensor.
constexpr DpiLevel FactoryLevels[8] = {
    {400, 255, 0, 0},    {800, 0, 255, 0},    {1600, 0, 0, 255},    {3200, 255, 255, 0},
    {6400, 0, 255, 255}, {8000, 255, 0, 255}, {10000, 255, 128, 0}, {12000, 255, 255, 255},
};
// Only the first six of the eight levels are active; the last two are stored but lie outside the
// count.
constexpr uint8_t FactoryLevelCount = 6;
constexpr uint8_t FactoryCurrentLevel = 1;

struct FactoryButton
{
    uint8_t type, param1, param2;
};

// Buttons 0-15: left, right, middle, back, forward, DPI cycle, then disabled.
constexpr FactoryButton FactoryButtons[6] = {
    {1, 1, 0}, {1, 2, 0}, {1, 4, 0}, {1, 8, 0}, {1, 16, 0}, {2, 3, 0},
};

} // namespace

DpiEntry dpiEntry(int dpi, uint8_t red, uint8_t green, uint8_t blue)
{
    // Worked example: 1600 dpi gives code 31 and flags 0, while 25600 gives code 511, low byte
    // 0xFF, high bits 1 and flags 0x44. Every factory level stays below code 256, so its flags are
    // 0.
    const int code = dpi / 50 - 1;
    const uint8_t high = uint8_t((code >> 8) & 0x03);
    return DpiEntry{uint8_t(code), uint8_t(code), uint8_t(high << 2 | high << 6), red, green, blue};
}

FlashDataMap factoryImage(int model)
{
    FlashDataMap image;
    // Zeroing first leaves every field not set below at 0, buttons 6 to 15 included.
    std::memset(&image, 0, sizeof image);
    image.reportRate = 1; // 1000 Hz
    image.dpiLevelCount = FactoryLevelCount;
    image.currentDpiLevel = FactoryCurrentLevel;
    image.liftOffDistance = 1;
    image.debounceTime = 8;
    image.sleepTime = 60;
    image.performanceTime = 30;
    image.sensorMode = 1;
    for (size_t i = 0; i < std::size(FactoryLevels); ++i) {
        const DpiLevel& level = FactoryLevels[i];
        image.dpi[i] = dpiEntry(level.dpi, level.red, level.green, level.blue);
    }
    image.dpiLed = DpiLedBlock{2, 128, 3, 1};
    image.ledBar = LedBarBlock{1, 255, 0, 0, 4, 9, 1};
    if (model == 2)
        image.ledBar = LedBarBlock{2, 0, 160, 255, 4, 9, 1};
    for (size_t i = 0; i < std::size(FactoryButtons); ++i)
        image.buttons[i] =
            ButtonCode{FactoryButtons[i].type, FactoryButtons[i].param1, FactoryButtons[i].param2};
    return image;
}

} // namespace brennic
