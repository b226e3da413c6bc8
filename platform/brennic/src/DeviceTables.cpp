/*
 * Looks up receiver classes and mouse models in the constant tables by their key, and steps
 * report-rate codes in the order RateCodes lists them.
 */
#include "DeviceTables.h"

#include <iterator>

namespace brennic {

const ReceiverClass* receiverClass(int khz)
{
    for (const ReceiverClass& c : ReceiverClasses) {
        if (c.khz == khz)
            return &c;
    }
    return nullptr;
}

const MouseModel* mouseModel(int model)
{
    for (const MouseModel& m : MouseModels) {
        if (m.model == model)
            return &m;
    }
    return nullptr;
}

const char* receiverFirmwareName(int model, int khz)
{
    const MouseModel* m = mouseModel(model);
    // An unknown model, or an unknown class, gives an empty string rather than null.
    if (!m)
        return "";
    for (size_t i = 0; i < std::size(ReceiverClasses); ++i) {
        if (ReceiverClasses[i].khz == khz)
            return m->receiverFirmware[i];
    }
    return "";
}

uint8_t cableMaxRateCode(int cableType)
{
    // Only type 3 reaches code 64; any other type, including 0, gets code 1.
    return cableType == FastCableDeviceType ? 64 : 1;
}

namespace {

size_t ratePosition(uint8_t code)
{
    for (size_t i = 0; i < std::size(RateCodes); ++i) {
        if (RateCodes[i] == code)
            return i;
    }
    // An unknown code gives one past the last index.
    return std::size(RateCodes);
}

} // namespace

uint8_t nextRateCode(uint8_t code, uint8_t maxCode)
{
    const size_t position = ratePosition(code);
    // At or past the maximum, or with an unknown code, the rate wraps to RateCodes[0]. For
    // example, code 1 with max 32 is at position 3, below 5, so the result is 16; code 32 with max
    // 32 gives 8.
    if (position >= ratePosition(maxCode))
        return RateCodes[0];
    return RateCodes[position + 1];
}

} // namespace brennic
