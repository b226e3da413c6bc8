// Pictures of the lighting page: Picture/Light/ (the settings page's sleep-time chooser uses them too).
#include "PictureKit.h"

#include "LightPresetColors.h"

#include <QLinearGradient>
#include <QPainter>

using namespace pictures;

namespace {

const QString Folder = QStringLiteral("Light/");

// A preset: a round swatch of its colour with a thin ring.
QImage swatch(const QColor& colour)
{
    QImage img = blank(28, 28);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 255, 255, 120), 1.5));
    p.setBrush(colour);
    p.drawEllipse(QRectF(3, 3, 22, 22));
    return img;
}

// The colour strip: every hue from left to right, full saturation and value.
QImage hueStrip(int w, int h)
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

// The light-off-while-moving switch, 36 x 18: a pill with its knob left (off) or right (on).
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

// A flat bar of the minus button (14 x 4) and the plus glyph (14 x 14).
QImage minusBar()
{
    QImage img = blank(14, 4);
    QPainter p(&img);
    p.fillRect(QRect(1, 1, 12, 2), theme::Text);
    return img;
}

// The preview before a colour is known: a chequered swatch in a light frame.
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

REGISTER_PICTURES(Light)
{
    bool ok = comboSet(Folder);
    for (const LightPreset& preset : LightPresetColors)
        ok &= save(swatch(QColor(preset.red, preset.green, preset.blue)),
                   Folder + QStringLiteral("Color%1.png").arg(QLatin1Char(preset.letter)));
    ok &= save(hueStrip(308, 34), Folder + "ColorBoard.png");
    ok &= save(sliderHandle(), Folder + "HuaKuai.png");
    ok &= save(icon(14, Glyph::Plus, theme::Text), Folder + "Add.png");
    ok &= save(minusBar(), Folder + "Reduce.png");
    ok &= save(toggle(true), Folder + "Open.png");
    ok &= save(toggle(false), Folder + "Close.png");
    ok &= save(emptyPreview(), Folder + "PreviewColor.png");
    return ok;
}
