// Pictures of the picture-screen and light-mode dialogs: Picture/ScreeInfo/.
#include "PictureKit.h"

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
    // The 1.5 inset keeps the frame's stroke, up to 2.5 wide, inside the 74 x 100 image.
    p.drawRoundedRect(QRectF(1.5, 1.5, 71, 97), 5, 5);
    p.setPen(Qt::NoPen);
    // The sun and the hills share one fill with no pen, the light accent when checked.
    p.setBrush(checked ? theme::AccentLight : theme::PanelLight);
    p.drawEllipse(QRectF(44, 28, 12, 12));
    QPolygonF hills;
    hills << QPointF(12, 72) << QPointF(30, 48) << QPointF(44, 64) << QPointF(52, 56) << QPointF(64, 72);
    p.drawPolygon(hills);
    return img;
}

} // namespace

REGISTER_PICTURES(ScreeInfo)
{
    // comboSet writes the four combo box pictures into this folder. closeFaces writes
    // CloseButton.png for the resting face but keeps its own CloseHover and CloseClick names.
    bool ok = comboSet(Folder);
    ok &= save(opaquePanel(638, 318), Folder + "Back.png");
    ok &= save(pictureSlot(false), Folder + "Pic.png");
    ok &= save(pictureSlot(true), Folder + "PicHover.png");
    ok &= save(button(96, 26, theme::PanelLight, theme::Muted, 5), Folder + "Button.png");
    ok &= save(button(96, 26, theme::Accent, theme::AccentLight, 5), Folder + "ButtonHover.png");
    ok &= save(toggle(false), Folder + "Close.png");
    ok &= save(toggle(true), Folder + "Open.png");
    ok &= save(sliderHandle(), Folder + "Slider.png");
    ok &= closeFaces(Folder, "CloseButton.png");
    ok &= save(icon(14, Glyph::Plus, theme::Text), Folder + "Add.png");
    ok &= save(minusBar(), Folder + "Reduce.png");
    ok &= save(emptyPreview(), Folder + "PreviewColor.png");
    ok &= save(hueStrip(200, 22), Folder + "ColorBoard.png");
    // One 18-pixel circle per light preset, named after its letter, drawn with a 1.5 inset and a
    // 1-pixel translucent white ring.
    ok &= presetSwatches(Folder, 18, 1.5, 1);
    return ok;
}
