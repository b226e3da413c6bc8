// Pictures of the top window and the configuration window: Picture/Dialog/.
#include "PictureKit.h"

#include <QLinearGradient>
#include <QPainter>

using namespace pictures;

namespace {

// Every file name below is appended to this prefix, so the saved paths look like
// "Dialog/Home.png".
const QString Folder = QStringLiteral("Dialog/");

// The top `header` rows get a vertical PanelLight-to-Panel shade, and its last two rows an accent
// line. With header 111 that line covers rows 109 and 110. The 1 px frame is drawn at half-pixel
// offsets so it lands exactly on the outermost pixel ring.
QImage windowBackground(int w, int h, int header)
{
    QImage img = blank(w, h, theme::Background);
    QPainter p(&img);
    QLinearGradient shade(0, 0, 0, header);
    shade.setColorAt(0, theme::PanelLight);
    shade.setColorAt(1, theme::Panel);
    p.fillRect(QRect(0, 0, w, header), shade);
    p.fillRect(QRect(0, header - 2, w, 2), theme::Accent);
    p.setPen(QPen(theme::PanelLight, 1));
    p.drawRect(QRectF(0.5, 0.5, w - 1, h - 1));
    return img;
}

// A page button: the glyph alone, brighter when hovered, in the accent colour with a bar when checked.
QImage pageFace(Glyph glyph, const QColor& color, bool bar)
{
    const int size = 30;
    QImage img = blank(size, size);
    // The glyph sits in a 22 x 22 box at (4, 2). The bar spans rows 27 to 29, flush with the
    // bottom of the 30 px image.
    drawGlyph(img, glyph, QRectF(4, 2, 22, 22), color);
    if (bar) {
        QPainter p(&img);
        p.fillRect(QRectF(5, 27, 20, 3), theme::Accent);
    }
    return img;
}

bool pageButton(const QString& base, Glyph glyph, const QString& checkedName)
{
    // Each face is saved even after an earlier save fails, because `&=` keeps going; the result is
    // false if any save failed. The checked name is taken whole because the settings button uses a
    // "Click" name rather than "Checked".
    bool ok = save(pageFace(glyph, theme::Muted, false), Folder + base + ".png");
    ok &= save(pageFace(glyph, theme::Text, false), Folder + base + "Hover.png");
    ok &= save(pageFace(glyph, theme::AccentLight, true), Folder + checkedName);
    return ok;
}

bool actionButton(const QString& base, int size, Glyph glyph, const QColor& pressed)
{
    // Only the hover and pressed faces pass a fourth colour: PanelLight, or the caller's `pressed`
    // colour.
    bool ok = save(icon(size, glyph, theme::Muted), Folder + base + ".png");
    ok &= save(icon(size, glyph, theme::Text, theme::PanelLight), Folder + base + "Hover.png");
    ok &= save(icon(size, glyph, theme::Text, pressed), Folder + base + "Click.png");
    return ok;
}

// The battery outline; the level bar of the window fills its inside (38 x 18 at 1, 1).
QImage batteryOutline()
{
    // The outline, 39 x 19 at half-pixel offsets, leaves a 38 x 18 inside from (1, 1). The nib is
    // 8 high at y 6, which centres it on the 20 px height (6 + 8 / 2 = 10).
    QImage img = blank(43, 20);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(theme::Text, 1));
    p.drawRoundedRect(QRectF(0.5, 0.5, 39, 19), 2, 2);
    p.fillRect(QRectF(40, 6, 3, 8), theme::Text);
    return img;
}

QImage chargingMark()
{
    QImage img = blank(17, 7);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(theme::Warning);
    p.drawPolygon(QPolygonF({QPointF(9, 0), QPointF(3, 4), QPointF(8, 4), QPointF(7, 7), QPointF(14, 2.5),
                             QPointF(9, 2.5), QPointF(11, 0)}));
    return img;
}

QImage logo(int size, Glyph mark, const QColor& markColor)
{
    QImage img = blank(size, size);
    {
        // The block closes this painter before drawGlyph receives the image.
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(theme::Panel);
        // The corner radius and the glyph box scale with size. At 64 the radius is 14.08, and the
        // mark fills a 40.96 px square at (11.52, 12.8).
        p.drawRoundedRect(QRectF(0, 0, size, size), size * .22, size * .22);
    }
    drawGlyph(img, mark, QRectF(size * .18, size * .2, size * .64, size * .64), markColor);
    return img;
}

} // namespace

REGISTER_PICTURES(Dialog)
{
    // The header of 111 rows ends in the accent line at rows 109 and 110.
    bool ok = save(windowBackground(1020, 700, 111), Folder + "BackGround.png");
    ok &= save(logo(64, Glyph::Logo, theme::Accent), Folder + "Logo.png");
    ok &= save(logo(64, Glyph::LogoTarnel, theme::Warning), Folder + "LogoTarnel.png");

    // The page-change arrow passes no fourth colour to icon in any of its three states.
    ok &= save(icon(30, Glyph::Back, theme::Muted), Folder + "PageChange.png");
    ok &= save(icon(30, Glyph::Back, theme::Text), Folder + "PageChangeHover.png");
    ok &= save(icon(30, Glyph::Back, theme::AccentLight), Folder + "PageChangeClick.png");

    ok &= pageButton("Home", Glyph::Home, "HomeChecked.png");
    ok &= pageButton("Sensor", Glyph::Crosshair, "SensorChecked.png");
    ok &= pageButton("Macro", Glyph::Keyboard, "MacroChecked.png");
    ok &= pageButton("Light", Glyph::Bulb, "LightChecked.png");
    // The settings button shows "SettingClick.png" both checked (page button) and pressed.
    ok &= pageButton("Setting", Glyph::Gear, "SettingClick.png");

    ok &= actionButton("Min", 20, Glyph::Minimize, theme::AccentDark);
    ok &= actionButton("Close", 20, Glyph::Close, theme::Danger);

    ok &= save(batteryOutline(), Folder + "Battery.png");
    ok &= save(chargingMark(), Folder + "Charg.png");
    return ok;
}
