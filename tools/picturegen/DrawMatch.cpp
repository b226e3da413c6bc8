// Pictures of the pairing dialog: Picture/Setting/.
#include "PictureKit.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

using namespace pictures;

namespace {

const QString Folder = QStringLiteral("Setting/");

// A mouse and its receiver joined by a dotted radio link: what pairing is about.
void drawPairingHint(QPainter& p, const QRectF& box)
{
    // Both sizes follow the box height: for the 52 x 110 box that dialogBackground passes, the
    // mouse is int(46.2) = 46 pixels and the receiver int(35.2) = 35.
    QImage mouse = icon(int(box.height() * 0.42), Glyph::Mouse, theme::Muted);
    QImage receiver = icon(int(box.height() * 0.32), Glyph::Receiver, theme::Muted);
    p.drawImage(QPointF(box.center().x() - mouse.width() / 2.0, box.top()), mouse);
    p.drawImage(QPointF(box.center().x() - receiver.width() / 2.0, box.bottom() - receiver.height()),
                receiver);
    QPen dots(theme::Accent, 2, Qt::DotLine, Qt::RoundCap);
    p.setPen(dots);
    const qreal x = box.center().x();
    // The dotted link fills the gap between the two pictures, with 4 pixels clear at each end; for
    // the box spanning y 62 to 172 it runs from y 112 to 133.
    p.drawLine(QPointF(x, box.top() + mouse.height() + 4), QPointF(x, box.bottom() - receiver.height() - 4));
}

QImage dialogBackground(int w, int h)
{
    QImage img = blank(w, h);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath outline;
    outline.addRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 10, 10);
    QLinearGradient shade(0, 0, 0, h);
    shade.setColorAt(0, theme::Panel);
    shade.setColorAt(1, theme::Background);
    p.fillPath(outline, shade);
    // Clipping to the outline makes the 4-pixel accent bar follow the rounded top corners instead
    // of filling them square.
    p.setClipPath(outline);
    p.fillRect(QRectF(0, 0, w, 4), theme::Accent);
    // Clipping is turned off before stroking so the clip does not cut away the outer half of the
    // border pen.
    p.setClipping(false);
    p.setPen(QPen(theme::PanelLight, 1));
    p.drawPath(outline);
    // The hint box spans x 388 to 440, leaving 18 pixels to the right edge of the 458-wide dialog.
    drawPairingHint(p, QRectF(388, 62, 52, 110));
    return img;
}

QImage pairButton(const QColor& fill, const QColor& border)
{
    return button(154, 32, fill, border, 6);
}

} // namespace

REGISTER_PICTURES(Match)
{
    bool ok = save(dialogBackground(458, 242), Folder + "BackSecondPage.png");
    ok &= save(icon(14, Glyph::Info, theme::AccentLight), Folder + "Picture.png");
    ok &= save(icon(14, Glyph::Close, theme::Muted), Folder + "CloseSecondPage.png");
    ok &= save(icon(14, Glyph::Close, theme::Text), Folder + "CloseSecondPageHover.png");
    ok &= save(icon(14, Glyph::Close, theme::Danger), Folder + "CloseSecondPageClick.png");
    ok &= save(pairButton(theme::Accent, theme::AccentLight), Folder + "Pair.png");
    ok &= save(pairButton(theme::Danger, theme::Danger.lighter(130)), Folder + "PairFail.png");
    ok &= save(pairButton(theme::Ok, theme::Ok.lighter(130)), Folder + "PairSuccess.png");
    return ok;
}
