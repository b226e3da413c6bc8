// Pictures of the button page: Picture/Buttoninterface/.
#include "PictureKit.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

using namespace pictures;

namespace {

const QString Folder = QStringLiteral("Buttoninterface/");

// A list row stretched as a border image or centred as a background: flat face, thin border, and
// an accent bar at the left when checked.
QImage listRow(int w, int h, bool checked, const QColor& fill = theme::Panel)
{
    QImage img = blank(w, h);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(checked ? theme::Accent : theme::PanelLight, 1));
    p.setBrush(checked ? theme::AccentDark.darker(130) : fill);
    p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 3, 3);
    if (checked) {
        p.setPen(Qt::NoPen);
        p.setBrush(theme::AccentLight);
        p.drawRoundedRect(QRectF(2, 3, 3, h - 6), 1.5, 1.5);
    }
    return img;
}

// The numbered hotspot on the mouse picture: a ring the number sits in.
QImage hotspot(const QColor& fill, const QColor& ring)
{
    QImage img = blank(38, 38);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ring, 2));
    p.setBrush(fill);
    p.drawEllipse(QRectF(7, 7, 24, 24));
    return img;
}

QImage numberLabel()
{
    QImage img = blank(24, 24);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(theme::Accent, 1.5));
    p.setBrush(theme::PanelLight);
    p.drawEllipse(QRectF(1.5, 1.5, 21, 21));
    return img;
}

// Qt converts a loaded picture with alpha of 2^17 pixels or more on its pool threads. The lists'
// box lies on the window's plain background and needs none; the mouse, centred on its 432 x 356
// place, stays below that size.
QImage opaque(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(theme::Background);
    return img;
}

// The mouse seen from above, turned a little, so that the hotspots lie on its buttons and sides.
QImage mouse()
{
    QImage img = blank(432, 300);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(205, 152);
    p.scale(0.95, 0.8);
    p.rotate(-18);

    QPainterPath body;
    body.moveTo(0, -150);
    body.cubicTo(85, -150, 105, -60, 100, 20);
    body.cubicTo(95, 110, 60, 165, 0, 165);
    body.cubicTo(-60, 165, -95, 110, -100, 20);
    body.cubicTo(-105, -60, -85, -150, 0, -150);
    QLinearGradient shell(-100, -150, 100, 165);
    shell.setColorAt(0, theme::PanelLight.lighter(140));
    shell.setColorAt(0.5, theme::Panel);
    shell.setColorAt(1, theme::Background);
    p.setPen(QPen(theme::PanelLight.lighter(160), 2));
    p.setBrush(shell);
    p.drawPath(body);

    // Buttons: the split between left and right, the wheel, the side buttons.
    p.setPen(QPen(theme::Background, 2));
    p.drawLine(QPointF(0, -150), QPointF(0, -30));
    p.drawArc(QRectF(-100, -110, 200, 160), 200 * 16, 140 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(theme::Background);
    p.drawRoundedRect(QRectF(-11, -122, 22, 52), 10, 10);
    QLinearGradient wheel(0, -118, 0, -74);
    wheel.setColorAt(0, theme::Muted);
    wheel.setColorAt(0.5, theme::Text);
    wheel.setColorAt(1, theme::Muted);
    p.setBrush(wheel);
    p.drawRoundedRect(QRectF(-7, -118, 14, 44), 6, 6);
    p.setBrush(theme::PanelLight.lighter(120));
    p.drawRoundedRect(QRectF(-104, -30, 14, 34), 5, 5);
    p.drawRoundedRect(QRectF(-104, 10, 14, 34), 5, 5);

    // The light strip along the back.
    QPainterPath strip;
    strip.moveTo(-55, 120);
    strip.quadTo(0, 150, 55, 120);
    p.setPen(QPen(theme::Accent, 4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(strip);
    QRadialGradient glow(0, 130, 70);
    glow.setColorAt(
        0, QColor(theme::AccentLight.red(), theme::AccentLight.green(), theme::AccentLight.blue(), 90));
    glow.setColorAt(1, Qt::transparent);
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(QPointF(0, 130), 70, 35);
    return img;
}

// The small icon before the profile chooser.
QImage profileIcon()
{
    QImage img = blank(20, 14);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(theme::AccentLight, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(1, 1, 18, 12), 2, 2);
    for (int row = 0; row < 3; ++row)
        p.drawLine(QPointF(5, 4 + 3 * row), QPointF(15, 4 + 3 * row));
    return img;
}

// The lower box behind the three lists.
QImage listsBack()
{
    QImage img = opaque(862, 216);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, 216);
    fill.setColorAt(0, theme::Panel);
    fill.setColorAt(1, theme::Background);
    p.setPen(QPen(theme::PanelLight, 1));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(0.5, 0.5, 861, 215), 8, 8);
    return img;
}

} // namespace

REGISTER_PICTURES(Buttoninterface)
{
    // The debounce-time chooser and the profile chooser share the drop-down pictures.
    bool ok = comboSet(Folder);
    ok &= save(mouse(), Folder + "mouse0.png");
    ok &= save(listRow(174, 22, false), Folder + "CMenuTitle.png");
    ok &= save(listRow(174, 22, true), Folder + "CMenuTitleChecked.png");
    ok &= save(listRow(262, 26, false), Folder + "AMenuTitle.png");
    ok &= save(listRow(262, 26, true), Folder + "AMenuTitleChecked.png");
    ok &= save(listRow(164, 22, false), Folder + "BMenuTitle.png");
    ok &= save(listRow(164, 22, true), Folder + "BMenuTitleChecked.png");
    ok &= save(listRow(164, 22, false, theme::PanelLight), Folder + "BMenuTitleB.png");
    ok &= save(listRow(164, 22, true, theme::PanelLight), Folder + "BMenuTitleCheckedB.png");
    ok &= save(numberLabel(), Folder + "LabelNumber.png");
    ok &= save(button(90, 26, theme::PanelLight, theme::PanelLight.lighter(125), 5), Folder + "Reset.png");
    ok &= save(button(90, 26, theme::PanelLight.lighter(120), theme::AccentLight, 5),
               Folder + "ResetHover.png");
    ok &= save(button(90, 26, theme::AccentDark, theme::Accent, 5), Folder + "ResetClick.png");
    ok &= save(hotspot(QColor(255, 255, 255, 210), theme::Accent), Folder + "NumberOrigin.png");
    ok &= save(hotspot(theme::AccentLight, theme::Text), Folder + "NumberHover.png");
    ok &= save(hotspot(theme::Accent, theme::AccentDark), Folder + "NumberClick.png");
    ok &= save(profileIcon(), Folder + "Config.png");
    ok &= save(listsBack(), Folder + "TiltleBack.png");
    return ok;
}
