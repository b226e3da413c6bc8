// Pictures of the picture-screen and light-mode dialogs: Picture/ScreeInfo/.
#include "PictureKit.h"

#include "LightPresetColors.h"

#include <QLinearGradient>
#include <QPainter>

using namespace pictures;

namespace {

const QString Folder = QStringLiteral("ScreeInfo/");

// A picture slot: an empty frame with a small landscape mark; checked, the frame is lit.
QImage pictureSlot(bool checked)
{
    QImage img = blank(74, 100);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(checked ? theme::Accent : theme::Muted, checked ? 2.5 : 1.5));
    p.setBrush(theme::Background);
    p.drawRoundedRect(QRectF(1.5, 1.5, 71, 97), 5, 5);
    p.setPen(Qt::NoPen);
    p.setBrush(checked ? theme::AccentLight : theme::PanelLight);
    p.drawEllipse(QRectF(44, 28, 12, 12));
    QPolygonF hills;
    hills << QPointF(12, 72) << QPointF(30, 48) << QPointF(44, 64) << QPointF(52, 56) << QPointF(64, 72);
    p.drawPolygon(hills);
    return img;
}

QImage toggle(bool on)
{
    QImage img = blank(36, 18);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(on ? theme::Accent : theme::PanelLight.lighter(130));
    p.drawRoundedRect(QRectF(0.5, 0.5, 35, 17), 8.5, 8.5);
    p.setBrush(theme::Text);
    p.drawEllipse(QRectF(on ? 20 : 3, 3, 12, 12));
    return img;
}

QImage sliderHandle()
{
    QImage img = blank(6, 18);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(theme::AccentDark, 1));
    p.setBrush(theme::Text);
    p.drawRoundedRect(QRectF(0.5, 0.5, 5, 17), 2, 2);
    return img;
}

QImage swatch(const QColor& colour)
{
    QImage img = blank(18, 18);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 255, 255, 120), 1));
    p.setBrush(colour);
    p.drawEllipse(QRectF(1.5, 1.5, 15, 15));
    return img;
}

QImage hueBoard(int w, int h)
{
    QImage img = blank(w, h);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient hues(0, 0, w, 0);
    for (int step = 0; step <= 6; ++step)
        hues.setColorAt(step / 6.0, QColor::fromHsv((step * 60) % 360, 255, 255));
    p.setPen(Qt::NoPen);
    p.setBrush(hues);
    p.drawRoundedRect(QRectF(0, 0, w, h), 4, 4);
    return img;
}

QImage minusBar()
{
    QImage img = blank(14, 4);
    QPainter p(&img);
    p.fillRect(QRect(1, 1, 12, 2), theme::Text);
    return img;
}

QImage emptyPreview()
{
    QImage img = blank(60, 60, theme::Panel);
    QPainter p(&img);
    for (int y = 0; y < 60; y += 10)
        for (int x = 0; x < 60; x += 10)
            if ((x + y) / 10 % 2)
                p.fillRect(QRect(x, y, 10, 10), theme::PanelLight);
    p.setPen(QPen(QColor(220, 220, 220), 2));
    p.drawRect(QRect(1, 1, 58, 58));
    return img;
}

} // namespace

REGISTER_PICTURES(ScreeInfo)
{
    bool ok = comboSet(Folder);
    ok &= save(panel(638, 318), Folder + "Back.png");
    ok &= save(pictureSlot(false), Folder + "Pic.png");
    ok &= save(pictureSlot(true), Folder + "PicHover.png");
    ok &= save(button(96, 26, theme::PanelLight, theme::Muted, 5), Folder + "Button.png");
    ok &= save(button(96, 26, theme::Accent, theme::AccentLight, 5), Folder + "ButtonHover.png");
    ok &= save(toggle(false), Folder + "Close.png");
    ok &= save(toggle(true), Folder + "Open.png");
    ok &= save(sliderHandle(), Folder + "Slider.png");
    ok &= save(icon(20, Glyph::Close, theme::Muted), Folder + "CloseButton.png");
    ok &= save(icon(20, Glyph::Close, theme::Text, theme::PanelLight), Folder + "CloseHover.png");
    ok &= save(icon(20, Glyph::Close, theme::Text, theme::Danger), Folder + "CloseClick.png");
    ok &= save(icon(14, Glyph::Plus, theme::Text), Folder + "Add.png");
    ok &= save(minusBar(), Folder + "Reduce.png");
    ok &= save(emptyPreview(), Folder + "PreviewColor.png");
    ok &= save(hueBoard(200, 22), Folder + "ColorBoard.png");
    for (const LightPreset& preset : LightPresetColors)
        ok &= save(swatch(QColor(preset.red, preset.green, preset.blue)),
                   Folder + QStringLiteral("Color%1.png").arg(QLatin1Char(preset.letter)));
    return ok;
}
