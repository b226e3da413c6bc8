#ifndef PICTUREKIT_H
#define PICTUREKIT_H

// Drawing kit of the picture generator: every picture a style sheet names is drawn here
// at build time. Each page's pictures live in their own Draw<Page>.cpp, registered with
// REGISTER_PICTURES.

#include <QBrush>
#include <QColor>
#include <QImage>
#include <QString>
#include <functional>
#include <vector>

namespace pictures {

// Theme used by the drawings.
namespace theme {
const QColor Background(0x1d, 0x20, 0x26);
const QColor Panel(0x2a, 0x2e, 0x37);
const QColor PanelLight(0x36, 0x3b, 0x46);
const QColor Accent(0x1f, 0xa3, 0xe8);
const QColor AccentDark(0x14, 0x7a, 0xb3);
const QColor AccentLight(0x5c, 0xc4, 0xf5);
const QColor Text(0xe8, 0xea, 0xee);
const QColor Muted(0x8a, 0x90, 0x9c);
const QColor Warning(0xf0, 0xa0, 0x30);
const QColor Danger(0xe0, 0x4f, 0x4f);
const QColor Ok(0x4c, 0xc3, 0x6f);
} // namespace theme

enum class Glyph
{
    None,
    Close,
    Minimize,
    Back,
    Left,
    Right,
    Check,
    Plus,
    Minus,
    Warning,
    Info,
    Battery,
    Charging,
    Mouse,
    Receiver,
    Cable,
    Logo,       // Vesko's mark
    LogoTarnel, // Tarnel's mark
    Refresh,
    Wrench,
    Link,
    Question,
    Home,
    Crosshair,
    Keyboard,
    Bulb,
    Gear
};

// Writes img as <out>/<relativePath>, creating folders. Returns false on failure.
bool save(const QImage& img, const QString& relativePath);

QImage blank(int w, int h, const QColor& fill = Qt::transparent);
// Rounded button face with optional border and centred glyph.
QImage button(int w, int h, const QColor& fill, const QColor& border = Qt::transparent, int radius = 6,
              Glyph glyph = Glyph::None, const QColor& glyphColor = theme::Text);
// Glyph alone on a transparent square.
QImage icon(int size, Glyph glyph, const QColor& color, const QColor& circle = Qt::transparent);
// Draws a glyph into an existing picture, centred in the given square.
void drawGlyph(QImage& img, Glyph glyph, const QRectF& box, const QColor& color);
// Dialog or panel background: rounded, filled, thin border.
QImage panel(int w, int h, const QColor& fill = theme::Panel, const QColor& border = theme::PanelLight,
             int radius = 8);
// The default panel on the page's background instead of on nothing, for a dialog that is not
// translucent: written without alpha, it is drawn as it is decoded (Qt converts a large picture with
// alpha on its own pool threads).
QImage opaquePanel(int w, int h);

// A rounded check box, ticked when checked (16 x 16).
QImage checkBox(bool checked);
// A round choice (16 x 16): a ring, with a filled centre when checked.
QImage ringChoice(bool checked, const QBrush& inside = Qt::NoBrush);
// The handle of a horizontal slider (6 x 18).
QImage sliderHandle();
// An on/off switch, 36 x 18: a pill with its knob left (off) or right (on).
QImage toggle(bool on);
// The colour strip: every hue from left to right, full saturation and value.
QImage hueStrip(int w, int h);
// The flat bar of a minus button (14 x 4).
QImage minusBar();
// A colour preview before a colour is known: a chequered 60 x 60 swatch in a light frame.
QImage emptyPreview();
// The light's preset colours as Color<letter>.png in folder (ends with "/"): size x size pictures,
// each a round swatch inset from the edges with a thin light ring ring wide.
bool presetSwatches(const QString& folder, int size, qreal inset, qreal ring);

// The normal, hover, pressed and checked faces of one button written as <base>.png,
// <base>Hover.png, <base>Press.png and <base>Checked.png (only the ones asked for).
struct Faces
{
    bool hover = true;
    bool press = true;
    bool checked = false;
};
bool buttonFaces(const QString& base, int w, int h, Glyph glyph, const QColor& fill, Faces faces = Faces());

// The 20 x 20 close button of a dialog: <folder><normal>, <folder>CloseHover.png and
// <folder>CloseClick.png.
bool closeFaces(const QString& folder, const QString& normal = QStringLiteral("Close.png"));

// The pictures every drop-down list style names, written into folder (ends with "/"):
// ComboboxBack.png, ComboboxTextBack.png (its popup list), Menu.png and MenuClicked.png (the arrow).
bool comboSet(const QString& folder);

struct Registration
{
    Registration(const char* name, std::function<bool()> draw);
};
std::vector<std::pair<QString, std::function<bool()>>>& registry();

} // namespace pictures

#define REGISTER_PICTURES(name)                                                                              \
    static bool draw_##name();                                                                               \
    static pictures::Registration registration_##name(#name, draw_##name);                                   \
    static bool draw_##name()

#endif
