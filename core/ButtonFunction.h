#ifndef BUTTONFUNCTION_H
#define BUTTONFUNCTION_H

#include <cstdint>

// The type byte of a ButtonCode: what a device button does. Parameters 1 and 2 per type:
enum ButtonFunction : uint8_t
{
    FunctionDisabled = 0,      // 0, 0
    FunctionMouseButton = 1,   // button bit: 1 left, 2 right, 4 middle, 8 back, 16 forward; 0
    FunctionDpiSwitch = 2,     // 1 DPI+, 2 DPI-, 3 DPI cycle; 0
    FunctionTilt = 3,          // 1 left scroll, 2 right scroll; 0
    FunctionFireKey = 4,       // repeat interval 10..255 ms; repeat count 0..3 (0: while held)
    FunctionKeySequence = 5,   // 0, 0; the KeyRecord holds the keys
    FunctionMacro = 6,         // the button's own index; the macro's repeat value
    FunctionReportRate = 7,    // 0, 0
    FunctionLights = 8,        // 0 all lights, 1 DPI indicator, 3 light bar, 4 next light-bar effect; 0
    FunctionProfileSwitch = 9, // 0, 0
    FunctionDpiLock = 10,      // the sensor's DPI code; 0
    FunctionWheel = 11,        // 1 up scroll, 2 down scroll; 0
};

#endif
