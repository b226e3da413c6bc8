/*
 * Pins the device library's image layout at compile time: each assertion checks one byte offset,
 * so a changed struct stops the build. The metatype declarations let the image and DongleRGB
 * pointers be held in a QVariant.
 */
#ifndef FLASHDATAMAP_H
#define FLASHDATAMAP_H

// The configuration image the mouse stores; the layout is the device library's.
#include "Brennic.h"

#include <QMetaType>
#include <cstddef>

static_assert(offsetof(FlashDataMap, dpi) == 15, "DPI entries");
static_assert(offsetof(FlashDataMap, dpiLed) == 63, "DPI light");
static_assert(offsetof(FlashDataMap, ledBar) == 67, "light bar");
// Button codes take the 48 bytes from 74 up to reserved at 122.
static_assert(offsetof(FlashDataMap, buttons) == 74, "button codes");
static_assert(offsetof(FlashDataMap, reserved) == 122, "reserved");
static_assert(offsetof(FlashDataMap, keys) == 124, "key records");
static_assert(offsetof(FlashDataMap, macros) == 956, "macro records");
static_assert(offsetof(MacroRecord, count) == 31 && offsetof(MacroRecord, events) == 32, "macro record");
static_assert(offsetof(KeyRecord, events) == 4, "key record");

Q_DECLARE_METATYPE(FlashDataMap)
Q_DECLARE_METATYPE(DongleRGB*)

#endif
