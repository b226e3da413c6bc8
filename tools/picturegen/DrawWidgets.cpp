// Pictures of the small notices and questions: Picture/WarningDialog/.
#include "PictureKit.h"

#include <QLinearGradient>
#include <QPainter>

using namespace pictures;

namespace {

const QString Folder = QStringLiteral("WarningDialog/");

// Opaque, square-cornered: the notices are not translucent, so rounded corners would show the
// dialog's own background through them.
QImage noticeBackground(int w, int h)
{
    QImage img = blank(w, h, theme::Background);
    QPainter p(&img);
    QLinearGradient shade(0, 0, 0, h);
    shade.setColorAt(0, theme::Panel);
    shade.setColorAt(1, theme::Background);
    p.fillRect(QRect(0, 0, w, h), shade);
    p.fillRect(QRect(0, 0, w, 3), theme::Accent);
    p.setPen(QPen(theme::PanelLight, 1));
    p.drawRect(QRectF(0.5, 0.5, w - 1, h - 1));
    return img;
}

bool drawConfirmFaces(const QString& normal, const QString& pressed)
{
    bool ok = save(button(90, 24, theme::Accent, theme::AccentLight, 5), Folder + normal);
    ok &= save(button(90, 24, theme::AccentDark, theme::Accent, 5), Folder + pressed);
    return ok;
}

} // namespace

REGISTER_PICTURES(WarningDialog)
{
    bool ok = save(noticeBackground(300, 140), Folder + "BackGround.png");
    ok &= closeFaces(Folder);
    ok &= drawConfirmFaces("Confirm.png", "ConfirmClick.png");
    // The offline notice's style names its pictures with a capital F; file names are case-sensitive here.
    ok &= drawConfirmFaces("ConFirm.png", "ConFirmClick.png");
    ok &= save(checkBox(false), Folder + "CheckBox.png");
    ok &= save(checkBox(true), Folder + "CheckBoxCheck.png");
    // The repair dialog's buttons: resting and hovered.
    ok &= drawConfirmFaces("ok_nr.png", "ok_enter.png");
    return ok;
}
