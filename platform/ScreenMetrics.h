#ifndef PLATFORM_SCREENMETRICS_H
#define PLATFORM_SCREENMETRICS_H

#include <QString>

namespace platform {

// Width of the whole desktop in physical pixels, read before the application object exists:
// MOUSECFG_DESKTOP_WIDTH when set, else the X display's root width; 0 when neither is known.
int desktopWidth();

// The value "QT_SCALE_FACTOR" takes for a desktop of that width: the number of times 1920 fits
// into it, for desktops wider than 1920 pixels; an empty text (leave the variable alone) otherwise.
QString scaleFactorForWidth(int width);

// Every window of the program is painted in software: asks the X11 platform plugin not to load its
// OpenGL integration (and with it the GL driver) when the first window is created. Leaves a choice
// the user made in QT_XCB_GL_INTEGRATION alone. Call before the application object exists.
void skipOpenGlIntegration();

// The primary screen's logical resolution in dots per inch (MOUSECFG_LOGICAL_DPI when set).
// Needs the application object; 96 without a screen.
int logicalDpi();

} // namespace platform

#endif
