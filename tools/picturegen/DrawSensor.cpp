// Pictures of the sensor page and its DPI editor and report-rate row: Picture/Sensor/.
#include "PictureKit.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

using namespace pictures;

namespace {

const QString Folder = QStringLiteral("Sensor/");

// The face of a level button; its swatch covers the bottom 14 pixels, so the face leaves them plain.
QImage levelFace(int w, int h, bool selected)
{
    QImage img = blank(w, h);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, h);
    fill.setColorAt(0, selected ? theme::AccentDark : theme::PanelLight);
    fill.setColorAt(1, selected ? theme::AccentDark.darker(140) : theme::Panel);
    p.setBrush(fill);
    p.setPen(QPen(selected ? theme::AccentLight : theme::PanelLight.lighter(130), selected ? 2 : 1));
    // The inset is half the pen width, 1 for the selected 2-pixel pen and 0.5 for the 1-pixel one.
    // The stroke is centred on the path, so it stays inside the image.
    const qreal inset = selected ? 1.0 : 0.5;
    p.drawRoundedRect(QRectF(inset, inset, w - 2 * inset, h - 2 * inset), 5, 5);
    return img;
}

// Drawn over the swatch's own colour: a soft sheen and an outline, stronger when selected.
QImage swatchSheen(int w, int h, bool selected)
{
    QImage img = blank(w, h);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sheen(0, 0, 0, h);
    // Translucent white fades to clear at the middle, then to a faint black at the bottom. The
    // swatch colour beneath shows through, with a highlight above and a shade below.
    sheen.setColorAt(0, QColor(255, 255, 255, 70));
    sheen.setColorAt(0.5, QColor(255, 255, 255, 0));
    sheen.setColorAt(1, QColor(0, 0, 0, 40));
    p.setBrush(sheen);
    p.setPen(QPen(selected ? QColor(255, 255, 255, 230) : QColor(0, 0, 0, 90), selected ? 1.5 : 1));
    // The 0.75 inset is half of the selected 1.5 pen, keeping the outline inside the image.
    p.drawRoundedRect(QRectF(0.75, 0.75, w - 1.5, h - 1.5), 3, 3);
    return img;
}

// The level marker: a pointer under the current level.
QImage marker(const QColor& color, bool glow)
{
    QImage img = blank(30, 30);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The glow is the marker's own colour at alpha 60, an ellipse centred on (15, 15) behind the
    // pointer.
    if (glow) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(color.red(), color.green(), color.blue(), 60));
        p.drawEllipse(QRectF(3, 5, 24, 20));
    }
    QPainterPath pointer;
    // An upward triangle, with its apex at (15, 9) and its base from x 7 to 23 on y 20, centred on
    // the 30-pixel width.
    pointer.moveTo(15, 9);
    pointer.lineTo(23, 20);
    pointer.lineTo(7, 20);
    pointer.closeSubpath();
    p.setPen(QPen(color.lighter(120), 1));
    p.setBrush(color);
    p.drawPath(pointer);
    return img;
}

QImage rateFace(bool checked)
{
    if (checked)
        return button(74, 26, theme::Accent, theme::AccentLight, 5);
    return button(74, 26, theme::Panel, theme::PanelLight.lighter(120), 5);
}

// The marker in front of a section title.
QImage sectionMarker()
{
    QImage img = blank(16, 10);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(theme::Accent);
    // A 4-wide accent bar, a 2-pixel gap, then a 10-wide dark block, both 8 high from y 1.
    p.drawRoundedRect(QRectF(0, 1, 4, 8), 1.5, 1.5);
    p.setBrush(theme::AccentDark);
    p.drawRoundedRect(QRectF(6, 1, 10, 8), 2, 2);
    return img;
}

// An on/off switch, 36 x 18: the knob on the right over the accent colour when on.
QImage toggleSwitch(bool on)
{
    QImage img = blank(36, 18);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(on ? theme::AccentLight : theme::PanelLight.lighter(130), 1));
    p.setBrush(on ? theme::Accent : theme::PanelLight);
    // The corner radius of 8.5 is half the 17-pixel height, so the track is a full pill.
    p.drawRoundedRect(QRectF(0.5, 0.5, 35, 17), 8.5, 8.5);
    p.setPen(Qt::NoPen);
    p.setBrush(on ? theme::Text : theme::Muted);
    // The 12-pixel knob sits at x 3 when off and x 20 when on. Unlike toggle in PictureKit, this
    // switch has a border and a muted knob when off.
    p.drawEllipse(QRectF(on ? 20 : 3, 3, 12, 12));
    return img;
}

} // namespace

REGISTER_PICTURES(Sensor)
{
    bool ok = comboSet(Folder);
    // The selected level face is larger, 68 x 70 against 54 x 56, and its sheen is 66 x 14 against
    // 50 x 12.
    ok &= save(levelFace(54, 56, false), Folder + "MinA.png");
    ok &= save(levelFace(68, 70, true), Folder + "MaxA.png");
    ok &= save(swatchSheen(50, 12, false), Folder + "MinB.png");
    ok &= save(swatchSheen(66, 14, true), Folder + "MaxB.png");
    ok &= save(marker(theme::Accent, false), Folder + "Level.png");
    ok &= save(marker(theme::AccentLight, true), Folder + "LevelHover.png");
    ok &= save(sliderHandle(), Folder + "HuaKuai.png");
    ok &= save(icon(14, Glyph::Minus, theme::Text), Folder + "Reduce.png");
    ok &= save(icon(14, Glyph::Plus, theme::Text), Folder + "Add.png");
    ok &= save(rateFace(false), Folder + "ReportRate.png");
    ok &= save(rateFace(true), Folder + "ReportRateClick.png");
    // Both LOD rings are filled with the background colour inside; the checked one adds the accent
    // dot.
    ok &= save(ringChoice(false, theme::Background), Folder + "LOD.png");
    ok &= save(ringChoice(true, theme::Background), Folder + "LODCheck.png");
    ok &= save(sectionMarker(), Folder + "Title.png");
    ok &= save(checkBox(false), Folder + "CheckBox.png");
    ok &= save(checkBox(true), Folder + "CheckBoxChecked.png");
    ok &= save(toggleSwitch(false), Folder + "Close.png");
    ok &= save(toggleSwitch(true), Folder + "Open.png");
    return ok;
}
