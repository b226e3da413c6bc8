// Pictures of the settings page: Picture/FormSetting/.
#include "PictureKit.h"

#include <QPainter>

using namespace pictures;

namespace {

const QString Folder = QStringLiteral("FormSetting/");

// A square check box of 16 px: an outline, filled with a tick when checked.
QImage checkSquare(bool checked, const QColor& accent)
{
    QImage img = blank(16, 16);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(checked ? accent : theme::Muted, 1.2));
    p.setBrush(checked ? accent : QColor(Qt::transparent));
    p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 3, 3);
    p.end();
    if (checked)
        drawGlyph(img, Glyph::Check, QRectF(2, 2, 12, 12), theme::Text);
    return img;
}

// The section mark: a short accent bar.
QImage titleMark()
{
    QImage img = blank(16, 10);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(theme::Accent);
    p.drawRoundedRect(QRectF(0, 1, 5, 8), 2, 2);
    return img;
}

// The update button while an image of another version waits: an accent face with a dot.
QImage waitUpdate(bool hover)
{
    QImage img = button(128, 26, hover ? theme::Accent : theme::AccentDark, theme::AccentLight, 5);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(theme::Warning);
    p.drawEllipse(QRectF(116, 4, 7, 7));
    return img;
}

} // namespace

REGISTER_PICTURES(FormSetting)
{
    bool ok = comboSet(Folder);
    ok &= save(button(112, 26, theme::Accent, theme::AccentLight, 5), Folder + "PariButton.png");
    ok &= save(titleMark(), Folder + "Title.png");
    ok &= save(icon(14, Glyph::Mouse, theme::Muted), Folder + "Mouse.png");
    ok &= save(checkSquare(false, theme::Accent), Folder + "CheckBox.png");
    ok &= save(checkSquare(true, theme::Accent), Folder + "CheckBoxChecked.png");
    ok &= save(ringChoice(false), Folder + "CheckBox2.png");
    ok &= save(ringChoice(true), Folder + "CheckBoxCheck.png");
    ok &= save(icon(14, Glyph::Warning, theme::Warning), Folder + "Picture.png");
    ok &= save(waitUpdate(false), Folder + "WaitUpdate.png");
    ok &= save(waitUpdate(true), Folder + "WaitUpdateHover.png");
    ok &= save(button(128, 26, theme::PanelLight, theme::Muted, 5), Folder + "Confirm.png");
    return ok;
}
