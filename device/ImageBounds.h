#ifndef IMAGEBOUNDS_H
#define IMAGEBOUNDS_H

#include "FlashDataMap.h"

// The one place that reads counts and lengths out of an image. An image comes from the device, a
// snapshot or an import; its count and length bytes are never trusted to index anything. Every
// accessor gives a value within the record's own array, whatever the image holds; the image
// itself stays as it came.
namespace ImageBounds {

constexpr int DpiEntryCapacity = int(sizeof(FlashDataMap::dpi) / sizeof(DpiEntry));
constexpr int KeyRecordCapacity = int(sizeof(FlashDataMap::keys) / sizeof(KeyRecord));
constexpr int KeyEventCapacity = int(sizeof(KeyRecord::events) / sizeof(MacroEvent));
constexpr int MacroRecordCapacity = int(sizeof(FlashDataMap::macros) / sizeof(MacroRecord));
constexpr int MacroEventCapacity = int(sizeof(MacroRecord::events) / sizeof(MacroEvent));
constexpr int MacroNameCapacity = int(sizeof(MacroRecord::name));
static_assert(DpiEntryCapacity == 8 && KeyRecordCapacity == 16 && KeyEventCapacity == 6, "image records");
static_assert(MacroRecordCapacity == 16 && MacroEventCapacity == 70 && MacroNameCapacity == 30,
              "macro record");

inline int bounded(int value, int low, int high)
{
    return value < low ? low : value > high ? high : value;
}

// The DPI levels in use: from 1 to 8.
inline int dpiLevelCount(const FlashDataMap& image)
{
    return bounded(image.dpiLevelCount, 1, DpiEntryCapacity);
}

// The current DPI level: one of the levels in use.
inline int currentDpiLevel(const FlashDataMap& image)
{
    return bounded(image.currentDpiLevel, 0, dpiLevelCount(image) - 1);
}

// The events a key record holds: its count byte, at most 6.
inline int keyEventCount(const KeyRecord& record)
{
    return bounded(record.count, 0, KeyEventCapacity);
}

// The events a macro record holds: its count byte, at most 70.
inline int macroEventCount(const MacroRecord& record)
{
    return bounded(record.count, 0, MacroEventCapacity);
}

// The name bytes: up to the first zero byte, all 30 when there is none. The length byte is
// not read.
inline int macroNameLength(const MacroRecord& record)
{
    int length = 0;
    while (length < MacroNameCapacity && record.name[length] != 0)
        ++length;
    return length;
}

} // namespace ImageBounds

#endif
