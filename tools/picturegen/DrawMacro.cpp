// Pictures of the macro page: Picture/Macro/.
#include "PictureKit.h"

#include <QPainter>
#include <QPainterPath>

using namespace pictures;

namespace {

// Paths are relative to the output root: save prepends the root and a slash and creates the
// folder, so "Macro/Button.png" lands in the Macro folder under the root.
const QString Folder = QStringLiteral("Macro/");

// The page's text buttons: the text is drawn over the face.
QImage textButton(int w, int h, const QColor& fill, const QColor& border)
{
    // Radius 5 and no glyph. button insets the face by one pixel and strokes the border 1.5 wide,
    // or uses no pen when the border colour is fully transparent.
    return button(w, h, fill, border, 5);
}

// The recording buttons carry a mark at their left end, clear of the centred text.
QImage recordButton(const QColor& fill, const QColor& border, bool stop)
{
    QImage img = button(190, 32, fill, border, 6);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(stop ? theme::Text : theme::Danger);
    // The 10 x 10 mark sits 10 pixels in from the left and spans y 11 to 21, so it is centred on
    // the 32-pixel height. Stop draws a rounded square in the text colour; record draws a circle
    // in the danger colour.
    const QRectF mark(10, 11, 10, 10);
    if (stop)
        p.drawRoundedRect(mark, 2, 2);
    else
        p.drawEllipse(mark);
    return img;
}

// Stretched as a border image: flat fill with a thin border, no rounding to distort.
QImage comboFace(int w, int h, const QColor& fill)
{
    QImage img = blank(w, h, fill);
    QPainter p(&img);
    p.setPen(QPen(theme::PanelLight, 1));
    // The half-pixel offset with width w - 1 puts the 1-pixel pen on the centres of the outermost
    // pixels, so the whole border lies inside the image and stays crisp.
    p.drawRect(QRectF(0.5, 0.5, w - 1, h - 1));
    return img;
}

QImage chevron(int size, bool down, const QColor& color)
{
    QImage img = blank(size, size);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const qreal s = size;
    // The arms end at 20% and 80% across and the tip at the middle. Down puts the arms at 35% of
    // the height and the tip at 68%; up mirrors them to 65% and 32%. For size 12 going down, the
    // arms are at y 4.2 and the tip at about 8.2.
    const qreal top = down ? s * .35 : s * .65;
    const qreal tip = down ? s * .68 : s * .32;
    p.drawPolyline(QPolygonF({QPointF(s * .2, top), QPointF(s * .5, tip), QPointF(s * .8, top)}));
    return img;
}

// List icons: a key going down or up, and a clock for a delay.
QImage keyArrow(bool down)
{
    QImage img = blank(16, 16);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor color = down ? theme::AccentLight : theme::Ok;
    p.setPen(QPen(color, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The shaft runs down the middle column, x 8, between y 3 and 13. The barbs sit 4 pixels back
    // from the tip on either side: down gives a downward arrow in the light accent, up an upward
    // one in the ok colour.
    const qreal tipY = down ? 13 : 3;
    const qreal tailY = down ? 3 : 13;
    const qreal barbY = down ? 9 : 7;
    p.drawLine(QPointF(8, tailY), QPointF(8, tipY));
    p.drawPolyline(QPolygonF({QPointF(4, barbY), QPointF(8, tipY), QPointF(12, barbY)}));
    return img;
}

QImage clockFace()
{
    QImage img = blank(16, 16);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(theme::Warning, 1.5, Qt::SolidLine, Qt::RoundCap));
    // A ring of diameter 12 centred on (8, 8). One hand points straight up 3.5 pixels; the other
    // points down to the right.
    p.drawEllipse(QRectF(2, 2, 12, 12));
    p.drawLine(QPointF(8, 8), QPointF(8, 4.5));
    p.drawLine(QPointF(8, 8), QPointF(10.5, 9.5));
    return img;
}

} // namespace

REGISTER_PICTURES(Macro)
{
    // Each save is chained with &= rather than &&, so every picture is still drawn and written
    // after a failure. The result is false if any save failed.
    bool ok =
        save(textButton(116, 30, theme::PanelLight, theme::PanelLight.lighter(125)), Folder + "Button.png");
    ok &= save(textButton(116, 30, theme::PanelLight.lighter(120), theme::AccentLight),
               Folder + "ButtonHover.png");
    ok &= save(textButton(116, 30, theme::AccentDark, theme::Accent), Folder + "ButtonClick.png");

    ok &= save(recordButton(theme::PanelLight, theme::PanelLight.lighter(125), false), Folder + "Record.png");
    ok &= save(recordButton(theme::PanelLight.lighter(120), theme::AccentLight, false),
               Folder + "RecordHover.png");
    // The stop faces switch to a darkened danger fill and the square mark. The hover variants
    // lighten the fill and light the border.
    ok &= save(recordButton(theme::Danger.darker(150), theme::Danger, true), Folder + "Stop.png");
    ok &= save(recordButton(theme::Danger.darker(120), theme::Danger.lighter(130), true),
               Folder + "StopHover.png");

    ok &= save(checkBox(false), Folder + "CheckBox.png");
    ok &= save(checkBox(true), Folder + "CheckBoxCheck.png");

    ok &= save(comboFace(181, 30, theme::Background), Folder + "ComboboxBack.png");
    ok &= save(comboFace(181, 125, theme::Panel), Folder + "ComboboxTextBack.png");
    ok &= save(chevron(12, true, theme::Muted), Folder + "Menu.png");
    ok &= save(chevron(12, true, theme::AccentLight), Folder + "MenuClicked.png");
    ok &= save(chevron(15, false, theme::Text), Folder + "Up.png");
    ok &= save(chevron(15, true, theme::Text), Folder + "Down.png");

    ok &= save(keyArrow(true), Folder + "MacroDown.png");
    ok &= save(keyArrow(false), Folder + "MacroUp.png");
    ok &= save(clockFace(), Folder + "MacroTime.png");
    return ok;
}
