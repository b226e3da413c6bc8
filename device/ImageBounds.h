#ifndef IMAGEBOUNDS_H
#define IMAGEBOUNDS_H

#include "FlashDataMap.h"

// Bounded reads of the counts and lengths a macro record holds. An image comes from the device, a
// snapshot or an import; its count and length bytes are never trusted to index the record.
namespace ImageBounds {

constexpr int MacroEventCapacity = int(sizeof(MacroRecord::events) / sizeof(MacroEvent));
constexpr int MacroNameCapacity = int(sizeof(MacroRecord::name));
static_assert(MacroEventCapacity == 70 && MacroNameCapacity == 30, "macro record");

// The events the record holds: its count byte, at most 70.
inline int macroEventCount(const MacroRecord& record)
{
    return record.count < MacroEventCapacity ? int(record.count) : MacroEventCapacity;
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
