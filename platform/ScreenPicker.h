#ifndef PLATFORM_SCREENPICKER_H
#define PLATFORM_SCREENPICKER_H

#include <QColor>
#include <QPoint>
#include <memory>
#include <optional>

namespace platform {

// What the colour pickers read of the screen: the cursor and one pixel of the primary screen.
// Tests install their own (the offscreen platform grabs nothing).
class ScreenPicker
{
public:
    virtual ~ScreenPicker() = default;

    // The cursor in logical desktop coordinates.
    virtual QPoint cursorPosition() const;
    // Pixel (0, 0) of a 2 x 2 grab of the primary screen at (x, y); none when the grab gives no pixel.
    virtual std::optional<QColor> pixelAt(int x, int y) const;
    // Grab pixels per logical pixel across the desktop. Qt grabs at logical coordinates, so 1.
    virtual double horizontalFactor() const { return 1.0; }
};

// The picker in use.
ScreenPicker& screenPicker();
// Installs picker in place of the real one; nullptr puts the real one back.
void setScreenPicker(std::unique_ptr<ScreenPicker> picker);

// Where the grab is taken for a cursor at logical position cursor: both coordinates times the
// horizontal factor, truncated toward zero.
QPoint grabPosition(QPoint cursor, double factor);

// The colour under the cursor as the picker reads it; none when the grab gives no pixel.
std::optional<QColor> colourUnderCursor();

} // namespace platform

#endif
