// Pictures of the device page: Picture/DialogChange/.
#include "PictureKit.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

using namespace pictures;

namespace {

// The device page's pictures all go under this prefix.
const QString Folder = QStringLiteral("DialogChange/");

// The card size here must match the images deviceCard fills and the centre point (142, 180) it
// hard-codes.
constexpr int PageWidth = 1020;
constexpr int PageHeight = 700;
constexpr int CardWidth = 284;
constexpr int CardHeight = 360;

QImage pageBackground(Glyph mark, const QColor& markColor)
{
    // The radial glow fills the whole image, centred at (510, 380) with radius 520, so it fades to
    // Background before the corners. The 48-row header and its accent at rows 46 and 47 are
    // painted over it.
    QImage img = blank(PageWidth, PageHeight, theme::Background);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Light falls on the row of device cards (the page's stack at 65, 200, 894 x 360).
    QRadialGradient glow(QPointF(PageWidth / 2.0, 380), 520);
    glow.setColorAt(0, theme::Panel.lighter(115));
    glow.setColorAt(1, theme::Background);
    p.fillRect(img.rect(), glow);

    QLinearGradient header(0, 0, 0, 48);
    header.setColorAt(0, theme::PanelLight);
    header.setColorAt(1, theme::Panel);
    p.fillRect(QRect(0, 0, PageWidth, 48), header);
    p.fillRect(QRect(0, 46, PageWidth, 2), theme::Accent);
    // The first painter ends before drawGlyph gets the image. A second painter then draws the
    // frame last, so the frame lies over the glow, the header and the mark.
    p.end();
    drawGlyph(img, mark, QRectF(16, 10, 28, 28), markColor);

    QPainter frame(&img);
    frame.setPen(QPen(theme::PanelLight, 1));
    frame.drawRect(QRectF(0.5, 0.5, PageWidth - 1, PageHeight - 1));
    return img;
}

bool windowButton(const QString& base, Glyph glyph, const QColor& pressed)
{
    // Like the dialog's window buttons, but always 20 px. Every face is attempted, and the result
    // is false if any save failed.
    bool ok = save(icon(20, glyph, theme::Muted), Folder + base + ".png");
    ok &= save(icon(20, glyph, theme::Text, theme::PanelLight), Folder + base + "Hover.png");
    ok &= save(icon(20, glyph, theme::Text, pressed), Folder + base + "Click.png");
    return ok;
}

// A round arrow button; the border-image rule stretches it over the 46 x 46 button.
QImage arrowFace(Glyph glyph, bool hovered)
{
    const int size = 46;
    QImage img = blank(size, size);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        // The ellipse is inset by the 1.5 pen width, so its stroke stays inside the 46 px image.
        // Hovering swaps the colours: Panel with an AccentLight glyph becomes AccentDark with a
        // Text glyph.
        p.setPen(QPen(hovered ? theme::AccentLight : theme::PanelLight, 1.5));
        p.setBrush(hovered ? theme::AccentDark : theme::Panel);
        p.drawEllipse(QRectF(1.5, 1.5, size - 3, size - 3));
    }
    drawGlyph(img, glyph, QRectF(13, 12, 20, 22), hovered ? theme::Text : theme::AccentLight);
    return img;
}

QImage repairFace()
{
    // The 29 px circle at (3.5, 2) is centred on (18, 16.5), and the 18 px wrench box at (9, 7.5)
    // shares that centre.
    QImage img = blank(36, 33);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(theme::Warning, 1.5));
        p.setBrush(theme::Panel);
        p.drawEllipse(QRectF(3.5, 2, 29, 29));
    }
    drawGlyph(img, Glyph::Wrench, QRectF(9, 7.5, 18, 18), theme::Warning);
    return img;
}

// The closed language box and its drop-down list; both are stretched by border-image rules.
// How a device card is drawn in each of its three states.
struct CardLook
{
    // When `known` is false, deviceCard draws a question mark and keeps the plain PanelLight
    // border instead of the lighter one.
    QColor body;
    QColor edge;
    QColor light; // the mouse's light strip and the card's glow
    bool known;
};

QPainterPath mouseOutline(const QRectF& b)
{
    // Seen from above: narrow nose, wide palm rest.
    QPainterPath path;
    // The outline is four cubic curves, starting at the top centre and running clockwise. It is
    // widest at 48% of the height, and its control points at -2% and 102% of the width bulge
    // slightly past b. For the card's (82, 62, 120, 210), the widest point is at y 162.8.
    const qreal x = b.x(), y = b.y(), w = b.width(), h = b.height();
    path.moveTo(x + w * .5, y);
    path.cubicTo(x + w * .86, y, x + w * .98, y + h * .2, x + w, y + h * .48);
    path.cubicTo(x + w * 1.02, y + h * .8, x + w * .82, y + h, x + w * .5, y + h);
    path.cubicTo(x + w * .18, y + h, x - w * .02, y + h * .8, x, y + h * .48);
    path.cubicTo(x + w * .02, y + h * .2, x + w * .14, y, x + w * .5, y);
    return path;
}

void drawMouse(QPainter& p, const QRectF& b, const CardLook& look)
{
    const QPainterPath outline = mouseOutline(b);
    QLinearGradient shade(b.topLeft(), b.bottomRight());
    shade.setColorAt(0, look.body.lighter(135));
    shade.setColorAt(1, look.body);
    p.setPen(QPen(look.edge, 2));
    p.setBrush(shade);
    p.drawPath(outline);

    const qreal cx = b.center().x();
    // All details are placed by fractions of b. For the card's rect, the button split lies at 62 +
    // 0.4 * 210 = 146, the wheel starts at 87.2 and the DPI button at 125.
    const qreal split = b.y() + b.height() * .4;
    p.setPen(QPen(look.edge, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(cx, b.y() + 2), QPointF(cx, split));
    p.drawLine(QPointF(b.x() + b.width() * .04, split), QPointF(b.right() - b.width() * .04, split));
    // Wheel and DPI button.
    p.setBrush(look.light);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(cx - 6, b.y() + b.height() * .12, 12, 30), 6, 6);
    p.setBrush(look.edge);
    p.drawRoundedRect(QRectF(cx - 4, b.y() + b.height() * .3, 8, 10), 2, 2);
    // Light strip along the palm rest.
    p.setPen(QPen(look.light, 4, Qt::SolidLine, Qt::RoundCap));
    // Qt angles are in sixteenths of a degree. Going from 200° through 140° to 340° draws the
    // lower part of the ellipse, a curve along the palm rest.
    p.drawArc(QRectF(b.x() + b.width() * .14, b.y() + b.height() * .52, b.width() * .72, b.height() * .42),
              200 * 16, 140 * 16);
}

// A receiver beside the mouse with signal arcs: the hint that the device is reached over USB.
void drawReceiver(QPainter& p, const QPointF& at, const CardLook& look)
{
    p.setPen(QPen(look.edge, 1.5));
    p.setBrush(look.body.lighter(120));
    // The body is 18 x 30 at `at`, with a 10 x 10 plug sitting just above it.
    p.drawRoundedRect(QRectF(at.x(), at.y(), 18, 30), 4, 4);
    p.setBrush(theme::Muted);
    p.drawRect(QRectF(at.x() + 4, at.y() - 10, 10, 10));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(look.light, 2, Qt::SolidLine, Qt::RoundCap));
    // The arcs have radii 15, 22 and 29, centred at (at.x + 9, at.y + 12) and opening from 120° to
    // 180°. At (222, 286) the centre is (231, 298).
    for (int arc = 1; arc <= 3; ++arc) {
        const qreal r = 8 + arc * 7;
        p.drawArc(QRectF(at.x() + 9 - r, at.y() + 12 - r, 2 * r, 2 * r), 120 * 16, 60 * 16);
    }
}

void drawQuestionMark(QPainter& p, const QRectF& b)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    // The glyph height follows the box: the card's 80 px box gives an 80 px "?".
    font.setPixelSize(int(b.height()));
    p.setFont(font);
    p.setPen(theme::Warning);
    p.drawText(b, Qt::AlignCenter, QStringLiteral("?"));
}

QImage deviceCard(const CardLook& look)
{
    QImage img = blank(CardWidth, CardHeight);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The card is inset by its 1.5 pen so the border stays inside the image.
    const QRectF card(1.5, 1.5, CardWidth - 3, CardHeight - 3);
    QLinearGradient fill(0, 0, 0, CardHeight);
    fill.setColorAt(0, theme::PanelLight);
    fill.setColorAt(1, theme::Panel);
    p.setPen(QPen(look.known ? theme::PanelLight.lighter(130) : theme::PanelLight, 1.5));
    p.setBrush(fill);
    p.drawRoundedRect(card, 14, 14);

    // The glow is centred on the card's centre (284 / 2, 360 / 2), with the strip colour at alpha
    // 70.
    QRadialGradient glow(QPointF(142, 180), 130);
    QColor halo = look.light;
    halo.setAlpha(70);
    glow.setColorAt(0, halo);
    glow.setColorAt(1, Qt::transparent);
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(QPointF(142, 180), 130, 130);

    const QRectF mouse(82, 62, 120, 210);
    drawMouse(p, mouse, look);
    drawReceiver(p, QPointF(222, 286), look);
    if (!look.known)
        drawQuestionMark(p, QRectF(102, 150, 80, 80));

    // Shadow line under the mouse.
    p.setPen(Qt::NoPen);
    // The shadow spans y 286 to 300, just under the mouse outline's bottom at 272.
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawEllipse(QRectF(92, 286, 100, 14));
    return img;
}

QImage statusMark(const QColor& ring, Glyph glyph, bool wireless = false)
{
    QImage img = blank(32, 32);
    {
        // The painter's block closes before drawGlyph gets the image.
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(ring, 1.5));
        p.setBrush(theme::Panel);
        p.drawEllipse(QRectF(1.5, 1.5, 29, 29));
        // When `wireless` is set, the glyph argument is ignored. The mark is instead three arcs
        // with radii 3, 7.5 and 12, opening upward from 45° to 135° around (16, 21), over a dot.
        if (wireless) {
            p.setPen(QPen(ring, 2.2, Qt::SolidLine, Qt::RoundCap));
            for (int arc = 0; arc < 3; ++arc) {
                const qreal r = 3 + arc * 4.5;
                p.drawArc(QRectF(16 - r, 21 - r, 2 * r, 2 * r), 45 * 16, 90 * 16);
            }
            p.setBrush(ring);
            p.setPen(Qt::NoPen);
            p.drawEllipse(QPointF(16, 21.5), 2, 2);
        }
    }
    if (!wireless)
        drawGlyph(img, glyph, QRectF(7, 7, 18, 18), ring);
    return img;
}

QImage offlineMark()
{
    // This starts from the Warning mouse mark. A Danger slash from (8, 8) to (24, 24) is then
    // painted over it, because this painter opens after statusMark returns.
    QImage img = statusMark(theme::Warning, Glyph::Mouse);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(theme::Danger, 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8, 8), QPointF(24, 24));
    return img;
}

QImage rateBadge(const QString& text, const QColor& fill)
{
    QImage img = blank(42, 26);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(fill.lighter(140), 1));
    p.setBrush(fill);
    // The corner radius of 9.5 is half the 19 px height, so both ends are fully round.
    p.drawRoundedRect(QRectF(1.5, 3.5, 39, 19), 9.5, 9.5);
    QFont font(QStringLiteral("DejaVu Sans Condensed"));
    font.setBold(true);
    font.setPixelSize(11);
    p.setFont(font);
    p.setPen(theme::Text);
    p.drawText(QRectF(1, 3, 40, 20), Qt::AlignCenter, text);
    return img;
}

} // namespace

REGISTER_PICTURES(DialogChange)
{
    // The page background is drawn twice, with the same two marks and colours as Dialog's Logo.png
    // and LogoTarnel.png.
    bool ok = save(pageBackground(Glyph::Logo, theme::Accent), Folder + "MainBack.png");
    ok &= save(pageBackground(Glyph::LogoTarnel, theme::Warning), Folder + "MainBackTarnel.png");
    ok &= windowButton("Min", Glyph::Minimize, theme::AccentDark);
    ok &= windowButton("Close", Glyph::Close, theme::Danger);
    ok &= save(repairFace(), Folder + "Repair.png");

    ok &= save(arrowFace(Glyph::Left, false), Folder + "Left.png");
    ok &= save(arrowFace(Glyph::Left, true), Folder + "LeftClick.png");
    ok &= save(arrowFace(Glyph::Right, false), Folder + "Right.png");
    ok &= save(arrowFace(Glyph::Right, true), Folder + "RightClick.png");

    ok &= comboSet(Folder);

    // The three card states: online with accent lights, offline but known with muted lights, and
    // unknown, where `known` is false so a question mark is added.
    ok &= save(deviceCard({QColor(0x3a, 0x40, 0x4c), theme::AccentLight, theme::Accent, true}),
               Folder + "OnLine0.png");
    ok &= save(deviceCard({QColor(0x30, 0x33, 0x3a), theme::Muted, QColor(0x55, 0x5a, 0x64), true}),
               Folder + "DisOnlin0.png");
    ok &= save(deviceCard({QColor(0x30, 0x33, 0x3a), theme::Muted, theme::Warning.darker(150), false}),
               Folder + "Unknow.png");

    ok &= save(offlineMark(), Folder + "DisOnline.png");
    ok &= save(statusMark(theme::Ok, Glyph::Cable), Folder + "OnLineUsb.png");
    // Glyph::None is passed because the wireless mark draws its own arcs instead of a glyph.
    ok &= save(statusMark(theme::Ok, Glyph::None, true), Folder + "OnLineWifi.png");

    // The four rate badges differ only in their text and fill colour.
    ok &= save(rateBadge(QStringLiteral("1KHz"), QColor(0x3d, 0x6b, 0x5a)), Folder + "1KHz.png");
    ok &= save(rateBadge(QStringLiteral("2KHz"), theme::AccentDark.darker(130)), Folder + "2KHz.png");
    ok &= save(rateBadge(QStringLiteral("4KHz"), theme::AccentDark), Folder + "4KHz.png");
    ok &= save(rateBadge(QStringLiteral("8KHz"), QColor(0x8a, 0x3f, 0xc8)), Folder + "8KHz.png");
    return ok;
}
