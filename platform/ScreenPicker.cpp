/*
 * Reads the colour under the cursor through a replaceable picker. A process-wide slot holds an
 * installed picker; otherwise a static real one answers with QCursor and a screen grab.
 */
#include "ScreenPicker.h"

#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

namespace platform {

namespace {

std::unique_ptr<ScreenPicker>& installed()
{
    // Owns the installed picker until it is replaced or the program exits.
    static std::unique_ptr<ScreenPicker> picker;
    return picker;
}

} // namespace

QPoint ScreenPicker::cursorPosition() const
{
    return QCursor::pos();
}

std::optional<QColor> ScreenPicker::pixelAt(int x, int y) const
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return std::nullopt;
    // Window id 0 grabs from the desktop itself.
    const QPixmap grab = screen->grabWindow(0, x, y, 2, 2);
    if (grab.isNull())
        return std::nullopt;
    const QImage image = grab.toImage();
    if (image.isNull() || !image.valid(0, 0))
        return std::nullopt;
    return QColor(image.pixel(0, 0));
}

ScreenPicker& screenPicker()
{
    static ScreenPicker real;
    // Checked on each call, so a picker installed later serves the next call; a reference taken
    // earlier to an installed picker dangles once it is replaced.
    return installed() ? *installed() : real;
}

void setScreenPicker(std::unique_ptr<ScreenPicker> picker)
{
    installed() = std::move(picker);
}

// A cursor at (101, 50) with factor 1.5 gives (151, 75); at (-3, 0) it gives (-4, 0).
QPoint grabPosition(QPoint cursor, double factor)
{
    // Truncation toward zero, as the integer conversion does.
    return QPoint(int(cursor.x() * factor), int(cursor.y() * factor));
}

std::optional<QColor> colourUnderCursor()
{
    const ScreenPicker& picker = screenPicker();
    // The horizontal factor scales both coordinates.
    const QPoint at = grabPosition(picker.cursorPosition(), picker.horizontalFactor());
    return picker.pixelAt(at.x(), at.y());
}

} // namespace platform
