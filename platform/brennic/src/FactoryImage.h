#ifndef BRENNIC_FACTORYIMAGE_H
#define BRENNIC_FACTORYIMAGE_H

#include "Brennic.h"

namespace brennic {

// The configuration a mouse of the model comes with and returns to on a factory reset.
FlashDataMap factoryImage(int model);

// DPI entry codes as the program's sensor coding writes them for a value in the first DPI range
// (multiplier 1): code = dpi / 50 - 1, code bits 8-9 copied into flag bits 2-3 and 6-7.
DpiEntry dpiEntry(int dpi, uint8_t red, uint8_t green, uint8_t blue);

} // namespace brennic

#endif
