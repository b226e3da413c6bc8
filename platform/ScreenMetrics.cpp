/*
 * Screen size and resolution at start-up. An environment override wins, then X11 or Qt's primary
 * screen, falling back to 0 or 96 when nothing is known.
 */
#include "ScreenMetrics.h"

#include <QGuiApplication>
#include <QScreen>

#ifdef HAVE_X11
#include <X11/Xlib.h>
#endif

namespace platform {

namespace {

constexpr int BaseWidth = 1920;
constexpr int DefaultDpi = 96;

// An unset, non-numeric, zero or negative value gives 0, which callers read as no override.
int positiveFromEnvironment(const char* name)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : 0;
}

int displayWidth()
{
#ifdef HAVE_X11
    // Without DISPLAY no connection is tried.
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return 0;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 0;
    const int width = DisplayWidth(display, DefaultScreen(display));
    // The connection is opened for this single read and closed at once.
    XCloseDisplay(display);
    return width;
#else
    return 0;
#endif
}

} // namespace

int desktopWidth()
{
    const int overridden = positiveFromEnvironment("MOUSECFG_DESKTOP_WIDTH");
    if (overridden)
        return overridden;
    return displayWidth();
}

QString scaleFactorForWidth(int width)
{
    if (width <= BaseWidth)
        return QString();
    // Integer division: 3840 gives "2", 2560 gives "1", 5000 gives "2".
    return QString::number(width / BaseWidth);
}

void skipOpenGlIntegration()
{
    // Only set when unset, so any value the user set, even an empty one, stays.
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
}

int logicalDpi()
{
    const int overridden = positiveFromEnvironment("MOUSECFG_LOGICAL_DPI");
    if (overridden)
        return overridden;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return DefaultDpi;
    const int dpi = qRound(screen->logicalDotsPerInchX());
    // Rounded, with a non-positive reading falling back to 96.
    return dpi > 0 ? dpi : DefaultDpi;
}

} // namespace platform
