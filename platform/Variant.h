#ifndef VARIANT_H
#define VARIANT_H

#include <QString>

// What tells the two programs apart. Declared here, at the bottom, because the platform layer
// already needs the product name; each program links exactly one definition
// (variants/Vesko.cpp or variants/Tarnel.cpp), and so does each test program.
extern const QString ProductName;
extern const bool HasLightingPage;
// The program's mark: the notification icon (in Picture/Dialog/) and the device page's background,
// which carries the mark in its header (in Picture/DialogChange/).
extern const QString LogoPicture;
extern const QString DevicePageBackPicture;

#endif
