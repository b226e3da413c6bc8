/*
 * Holds the shared drawing helpers behind every page's pictures, and the list the pages register
 * into. Each Registration appends a name and a drawing function to a function-local static vector,
 * in the order the registrations are constructed. outputRoot is a static string reached by
 * reference, and save joins it with each page's relative path. Drawing starts from blank, a
 * premultiplied ARGB canvas, and builds up through panel, button and icon, which hand vector
 * shapes to drawGlyph. The set helpers save several files and AND the results, so one failure does
 * not stop the rest. drawGlyph opens its own QPainter on the image, so callers end theirs before
 * calling it.
 */
#include "PictureKit.h"

#include "LightPresetColors.h"

#include <QDir>
#include <QFileInfo>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace pictures {

QString& outputRoot()
{
    static QString root;
    return root;
}

std::vector<std::pair<QString, std::function<bool()>>>& registry()
{
    // Being function-local, it is built on its first call. Registration objects defined at
    // namespace scope in other files can therefore append to it during static initialisation,
    // whatever order those files are initialised in.
    static std::vector<std::pair<QString, std::function<bool()>>> all;
    return all;
}

Registration::Registration(const char* name, std::function<bool()> draw)
{
    // The name is read as Latin-1. Entries keep their construction order, and a repeated name adds
    // a second entry rather than replacing the first.
    registry().emplace_back(QString::fromLatin1(name), std::move(draw));
}

namespace {

bool hasArgbPixels(const QImage& img)
{
    // opaque reads pixels as QRgb, which is only valid for these 32-bit formats. save therefore
    // checks this first and relies on && to skip the scan otherwise.
    return img.format() == QImage::Format_ARGB32 || img.format() == QImage::Format_ARGB32_Premultiplied;
}

bool opaque(const QImage& img)
{
    for (int y = 0; y < img.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            // With premultiplied pixels, alpha 255 means the colour channels are unscaled, so such
            // a pixel reads the same in either format. An image with no pixels counts as opaque.
            if (qAlpha(line[x]) != 255)
                return false;
        }
    }
    return true;
}

} // namespace

// An opaque picture is written without alpha: the program decodes it straight into the screen's
// format, which matters for the large backgrounds the first window shows. Opaque ARGB pixels are
// RGB32 pixels bit for bit, so the picture is only looked at as RGB32, not converted (a conversion
// of a large image runs on Qt's thread pool).
bool save(const QImage& img, const QString& relativePath)
{
    const QString path = outputRoot() + QLatin1Char('/') + relativePath;
    // mkpath's result is not checked; if the folder cannot be made, the failed write shows up in
    // the value returned.
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (hasArgbPixels(img) && opaque(img)) {
        // This constructor wraps img's buffer without copying it, so rgb is only valid while img
        // lives, which holds for this call. The stride is passed through so that padded lines are
        // read correctly.
        const QImage rgb(img.constBits(), img.width(), img.height(), img.bytesPerLine(),
                         QImage::Format_RGB32);
        return rgb.save(path, "PNG");
    }
    return img.save(path, "PNG");
}

QImage blank(int w, int h, const QColor& fill)
{
    // Every picture starts as 32-bit premultiplied ARGB, which is one of the two formats save's
    // opaque check accepts.
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(fill);
    return img;
}

bool comboSet(const QString& folder)
{
    // The closed face is a panel with radius 5. The open list below is square-cornered, with a
    // 1-pixel border on its outermost pixels.
    bool ok = save(panel(142, 26, theme::Panel, theme::PanelLight, 5), folder + "ComboboxBack.png");
    QImage list = blank(142, 60, theme::Panel);
    {
        // The scope ends this painter before the list is saved, so the image is not still being
        // painted when it is written.
        QPainter p(&list);
        p.setPen(QPen(theme::PanelLight, 1));
        p.drawRect(QRectF(0.5, 0.5, 141, 59));
    }
    ok &= save(list, folder + "ComboboxTextBack.png");
    for (const bool open : {false, true}) {
        QImage arrow = blank(12, 8);
        QPainter p(&arrow);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(
            QPen(open ? theme::AccentLight : theme::Text, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // Open points up, with its tip at y 1.5, in the light accent. Closed points down, with its
        // tip at y 6.5, in the text colour. Both are centred at x 6 of the 12 x 8 image.
        if (open)
            p.drawPolyline(QPolygonF({QPointF(1.5, 6.5), QPointF(6, 1.5), QPointF(10.5, 6.5)}));
        else
            p.drawPolyline(QPolygonF({QPointF(1.5, 1.5), QPointF(6, 6.5), QPointF(10.5, 1.5)}));
        // The painter must end before save reads the image and before the next loop pass makes a
        // new one.
        p.end();
        ok &= save(arrow, folder + (open ? "MenuClicked.png" : "Menu.png"));
    }
    return ok;
}

QImage panel(int w, int h, const QColor& fill, const QColor& border, int radius)
{
    QImage img = blank(w, h);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(border, 1));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), radius, radius);
    return img;
}

QImage opaquePanel(int w, int h)
{
    QImage img = blank(w, h, theme::Background);
    QPainter p(&img);
    // Compositing panel, with its default arguments, over an opaque background fills the rounded
    // corners with the background colour. Every pixel is then opaque, so save writes the picture
    // without alpha.
    p.drawImage(0, 0, panel(w, h));
    return img;
}

QImage button(int w, int h, const QColor& fill, const QColor& border, int radius, Glyph glyph,
              const QColor& glyphColor)
{
    QImage img = blank(w, h);
    {
        // The painter is scoped so it ends before drawGlyph opens its own on the same image.
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        // A fully transparent border colour means no pen at all, so the face has no outline;
        // buttonFaces relies on this for its resting face.
        p.setPen(border.alpha() ? QPen(border, 1.5) : Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(1, 1, w - 2, h - 2), radius, radius);
    }
    if (glyph != Glyph::None) {
        // The glyph box is 60% of the shorter side, centred: for a 32 x 24 button it is 14.4
        // square at (8.8, 4.8).
        const qreal s = qMin(w, h) * 0.6;
        drawGlyph(img, glyph, QRectF((w - s) / 2, (h - s) / 2, s, s), glyphColor);
    }
    return img;
}

QImage icon(int size, Glyph glyph, const QColor& color, const QColor& circle)
{
    QImage img = blank(size, size);
    // A circle colour with zero alpha skips the disc. The painter lives only in this block, so it
    // ends before drawGlyph paints.
    if (circle.alpha()) {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(circle);
        p.drawEllipse(QRectF(0.5, 0.5, size - 1, size - 1));
    }
    // A disc leaves a wider margin round the glyph: at size 20 the margin is 4.4 pixels, against
    // 1.6 without a disc.
    const qreal m = circle.alpha() ? size * 0.22 : size * 0.08;
    drawGlyph(img, glyph, QRectF(m, m, size - 2 * m, size - 2 * m), color);
    return img;
}

void drawGlyph(QImage& img, Glyph glyph, const QRectF& b, const QColor& color)
{
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The stroke width grows with the box but never falls below 1.5: a 12-wide box gives 1.5 and a
    // 27-wide one gives 3.
    const qreal lw = qMax<qreal>(1.5, b.width() / 9);
    QPen pen(color, lw, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // Every shape below is placed by fractions of the box, so each glyph scales with the size it
    // is given.
    const qreal x = b.x(), y = b.y(), w = b.width(), h = b.height();
    const QPointF c = b.center();
    switch (glyph) {
    case Glyph::None:
        break;
    case Glyph::Close:
        p.drawLine(QPointF(x + w * .2, y + h * .2), QPointF(x + w * .8, y + h * .8));
        p.drawLine(QPointF(x + w * .8, y + h * .2), QPointF(x + w * .2, y + h * .8));
        break;
    case Glyph::Minimize:
        p.drawLine(QPointF(x + w * .2, c.y()), QPointF(x + w * .8, c.y()));
        break;
    case Glyph::Minus:
        p.drawLine(QPointF(x + w * .15, c.y()), QPointF(x + w * .85, c.y()));
        break;
    case Glyph::Plus:
        p.drawLine(QPointF(x + w * .15, c.y()), QPointF(x + w * .85, c.y()));
        p.drawLine(QPointF(c.x(), y + h * .15), QPointF(c.x(), y + h * .85));
        break;
    case Glyph::Back:
        p.drawLine(QPointF(x + w * .15, c.y()), QPointF(x + w * .85, c.y()));
        p.drawPolyline(QPolygonF({QPointF(x + w * .45, y + h * .2), QPointF(x + w * .15, c.y()),
                                  QPointF(x + w * .45, y + h * .8)}));
        break;
    case Glyph::Left:
        p.drawPolyline(QPolygonF({QPointF(x + w * .65, y + h * .15), QPointF(x + w * .3, c.y()),
                                  QPointF(x + w * .65, y + h * .85)}));
        break;
    case Glyph::Right:
        p.drawPolyline(QPolygonF({QPointF(x + w * .35, y + h * .15), QPointF(x + w * .7, c.y()),
                                  QPointF(x + w * .35, y + h * .85)}));
        break;
    case Glyph::Check:
        p.drawPolyline(QPolygonF({QPointF(x + w * .15, y + h * .55), QPointF(x + w * .4, y + h * .8),
                                  QPointF(x + w * .85, y + h * .25)}));
        break;
    case Glyph::Warning: {
        QPainterPath tri;
        tri.moveTo(c.x(), y + h * .08);
        tri.lineTo(x + w * .95, y + h * .9);
        tri.lineTo(x + w * .05, y + h * .9);
        tri.closeSubpath();
        p.drawPath(tri);
        p.drawLine(QPointF(c.x(), y + h * .38), QPointF(c.x(), y + h * .62));
        p.drawPoint(QPointF(c.x(), y + h * .76));
        break;
    }
    case Glyph::Info:
        // The circle is inset by the pen width so its stroke stays inside the box.
        p.drawEllipse(b.adjusted(lw, lw, -lw, -lw));
        p.drawLine(QPointF(c.x(), y + h * .45), QPointF(c.x(), y + h * .75));
        p.drawPoint(QPointF(c.x(), y + h * .3));
        break;
    case Glyph::Question:
        p.drawEllipse(b.adjusted(lw, lw, -lw, -lw));
        // Qt arc angles are in sixteenths of a degree; this hook starts at 160 degrees and sweeps
        // 250 clockwise.
        p.drawArc(QRectF(x + w * .35, y + h * .22, w * .3, h * .28), 160 * 16, -250 * 16);
        p.drawLine(QPointF(c.x(), y + h * .52), QPointF(c.x(), y + h * .6));
        p.drawPoint(QPointF(c.x(), y + h * .74));
        break;
    case Glyph::Battery:
    // Battery and Charging share the body and terminal; Charging adds a bolt drawn with a pen 0.8
    // times as wide.
    case Glyph::Charging: {
        const QRectF body(x + w * .05, y + h * .3, w * .8, h * .4);
        p.drawRoundedRect(body, 2, 2);
        p.fillRect(QRectF(x + w * .86, y + h * .42, w * .09, h * .16), color);
        if (glyph == Glyph::Charging) {
            p.setPen(QPen(color, lw * .8));
            p.drawPolyline(QPolygonF({QPointF(x + w * .5, y + h * .34), QPointF(x + w * .38, c.y()),
                                      QPointF(x + w * .52, c.y()), QPointF(x + w * .4, y + h * .66)}));
        }
        break;
    }
    case Glyph::Mouse: {
        const QRectF body(x + w * .22, y + h * .05, w * .56, h * .9);
        p.drawRoundedRect(body, w * .28, w * .28);
        p.drawLine(QPointF(c.x(), y + h * .05), QPointF(c.x(), y + h * .38));
        p.drawLine(QPointF(x + w * .22, y + h * .38), QPointF(x + w * .78, y + h * .38));
        break;
    }
    case Glyph::Receiver:
        p.drawRoundedRect(QRectF(x + w * .3, y + h * .3, w * .4, h * .65), 3, 3);
        p.drawRect(QRectF(x + w * .38, y + h * .08, w * .24, h * .22));
        break;
    case Glyph::Cable:
        p.drawRect(QRectF(x + w * .35, y + h * .08, w * .3, h * .3));
        p.drawLine(QPointF(c.x(), y + h * .38), QPointF(c.x(), y + h * .6));
        // Starting at 180 degrees and sweeping 180 gives the lower half of an ellipse, the hanging
        // cable.
        p.drawArc(QRectF(c.x() - w * .3, y + h * .45, w * .6, h * .45), 180 * 16, 180 * 16);
        break;
    case Glyph::Logo: {
        // The logos are filled shapes with no outline, unlike the stroked glyphs.
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        QPainterPath path;
        path.moveTo(x + w * .1, y + h * .15);
        path.lineTo(c.x(), y + h * .9);
        path.lineTo(x + w * .9, y + h * .15);
        path.lineTo(x + w * .7, y + h * .15);
        path.lineTo(c.x(), y + h * .55);
        path.lineTo(x + w * .3, y + h * .15);
        path.closeSubpath();
        p.drawPath(path);
        break;
    }
    case Glyph::LogoTarnel: {
        // A T whose bar sweeps up at both ends: nothing like the other program's V.
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        QPainterPath path;
        path.moveTo(x + w * .05, y + h * .1);
        path.quadTo(QPointF(c.x(), y + h * .3), QPointF(x + w * .95, y + h * .1));
        path.lineTo(x + w * .95, y + h * .3);
        path.quadTo(QPointF(x + w * .7, y + h * .38), QPointF(x + w * .6, y + h * .4));
        path.lineTo(x + w * .6, y + h * .9);
        path.lineTo(x + w * .4, y + h * .9);
        path.lineTo(x + w * .4, y + h * .4);
        path.quadTo(QPointF(x + w * .3, y + h * .38), QPointF(x + w * .05, y + h * .3));
        path.closeSubpath();
        p.drawPath(path);
        break;
    }
    case Glyph::Refresh:
        // The arc leaves a 60-degree gap on the right, between 330 and 30 degrees; the arrowhead
        // is drawn near the gap's upper end.
        p.drawArc(b.adjusted(w * .15, h * .15, -w * .15, -h * .15), 30 * 16, 300 * 16);
        p.drawPolyline(QPolygonF({QPointF(x + w * .78, y + h * .12), QPointF(x + w * .8, y + h * .34),
                                  QPointF(x + w * .58, y + h * .34)}));
        break;
    case Glyph::Wrench:
        p.drawLine(QPointF(x + w * .2, y + h * .8), QPointF(x + w * .6, y + h * .4));
        p.drawEllipse(QRectF(x + w * .52, y + h * .12, w * .36, h * .36));
        break;
    case Glyph::Link:
        p.drawRoundedRect(QRectF(x + w * .05, y + h * .35, w * .5, h * .3), h * .15, h * .15);
        p.drawRoundedRect(QRectF(x + w * .45, y + h * .35, w * .5, h * .3), h * .15, h * .15);
        break;
    case Glyph::Home:
        p.drawPolyline(QPolygonF({QPointF(x + w * .08, y + h * .5), QPointF(c.x(), y + h * .1),
                                  QPointF(x + w * .92, y + h * .5)}));
        p.drawPolyline(QPolygonF({QPointF(x + w * .22, y + h * .4), QPointF(x + w * .22, y + h * .9),
                                  QPointF(x + w * .78, y + h * .9), QPointF(x + w * .78, y + h * .4)}));
        p.drawRect(QRectF(x + w * .42, y + h * .62, w * .16, h * .28));
        break;
    case Glyph::Crosshair:
        p.drawEllipse(b.adjusted(w * .16, h * .16, -w * .16, -h * .16));
        p.drawLine(QPointF(c.x(), y), QPointF(c.x(), y + h * .34));
        p.drawLine(QPointF(c.x(), y + h * .66), QPointF(c.x(), y + h));
        p.drawLine(QPointF(x, c.y()), QPointF(x + w * .34, c.y()));
        p.drawLine(QPointF(x + w * .66, c.y()), QPointF(x + w, c.y()));
        break;
    case Glyph::Keyboard:
        p.drawRoundedRect(QRectF(x + w * .04, y + h * .22, w * .92, h * .56), 2, 2);
        for (int row = 0; row < 2; ++row) {
            for (int col = 0; col < 4; ++col)
                p.drawPoint(QPointF(x + w * (.22 + .19 * col), y + h * (.38 + .14 * row)));
        }
        p.drawLine(QPointF(x + w * .3, y + h * .66), QPointF(x + w * .7, y + h * .66));
        break;
    case Glyph::Bulb:
        // The arc starts at -30 degrees and sweeps 240, leaving the bottom 120 degrees open for
        // the bulb's neck.
        p.drawArc(QRectF(x + w * .2, y + h * .05, w * .6, h * .6), -30 * 16, 240 * 16);
        p.drawLine(QPointF(x + w * .3, y + h * .58), QPointF(x + w * .38, y + h * .74));
        p.drawLine(QPointF(x + w * .7, y + h * .58), QPointF(x + w * .62, y + h * .74));
        p.drawLine(QPointF(x + w * .38, y + h * .76), QPointF(x + w * .62, y + h * .76));
        p.drawLine(QPointF(x + w * .42, y + h * .9), QPointF(x + w * .58, y + h * .9));
        break;
    case Glyph::Gear: {
        p.drawEllipse(QRectF(c.x() - w * .13, c.y() - h * .13, w * .26, h * .26));
        p.drawEllipse(b.adjusted(w * .2, h * .2, -w * .2, -h * .2));
        for (int tooth = 0; tooth < 8; ++tooth) {
            // Eight teeth 45 degrees apart, each a radial stroke from 32% to 46% of the box size
            // out from the centre.
            const qreal angle = tooth * M_PI / 4;
            p.drawLine(QPointF(c.x() + qCos(angle) * w * .32, c.y() + qSin(angle) * h * .32),
                       QPointF(c.x() + qCos(angle) * w * .46, c.y() + qSin(angle) * h * .46));
        }
        break;
    }
    }
}

bool buttonFaces(const QString& base, int w, int h, Glyph glyph, const QColor& fill, Faces faces)
{
    // The resting face has a transparent border, so button draws it without an outline. Each flag
    // set in faces adds one more file, named base plus its suffix.
    bool ok = save(button(w, h, fill, Qt::transparent, 6, glyph), base + ".png");
    if (faces.hover)
        ok &= save(button(w, h, fill.lighter(130), theme::AccentLight, 6, glyph), base + "Hover.png");
    if (faces.press)
        ok &= save(button(w, h, fill.darker(130), theme::Accent, 6, glyph), base + "Press.png");
    if (faces.checked)
        ok &= save(button(w, h, theme::Accent, theme::AccentLight, 6, glyph), base + "Checked.png");
    return ok;
}

bool closeFaces(const QString& folder, const QString& normal)
{
    // The resting face is the muted cross with icon's default circle. Hover and click put a
    // PanelLight or Danger disc behind a text-coloured cross.
    bool ok = save(icon(20, Glyph::Close, theme::Muted), folder + normal);
    ok &= save(icon(20, Glyph::Close, theme::Text, theme::PanelLight), folder + "CloseHover.png");
    ok &= save(icon(20, Glyph::Close, theme::Text, theme::Danger), folder + "CloseClick.png");
    return ok;
}

QImage checkBox(bool checked)
{
    QImage img = blank(16, 16);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(checked ? theme::Accent : theme::Muted, 1.5));
    p.setBrush(checked ? theme::Accent : theme::Background);
    p.drawRoundedRect(QRectF(1, 1, 14, 14), 3, 3);
    // The painter is ended here because drawGlyph opens its own painter on img, and two active
    // painters on one image are not allowed.
    p.end();
    if (checked)
        drawGlyph(img, Glyph::Check, QRectF(2, 2, 12, 12), theme::Text);
    return img;
}

QImage ringChoice(bool checked, const QBrush& inside)
{
    QImage img = blank(16, 16);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(checked ? theme::AccentLight : theme::Muted, 1.5));
    p.setBrush(inside);
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    if (checked) {
        p.setPen(Qt::NoPen);
        p.setBrush(theme::Accent);
        // The inner dot is 7 across and centred on (8, 8), the same centre as the 13-pixel ring.
        p.drawEllipse(QRectF(4.5, 4.5, 7, 7));
    }
    return img;
}

QImage sliderHandle()
{
    QImage img = blank(6, 18);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(theme::AccentDark, 1));
    p.setBrush(theme::Text);
    // The 0.5 inset puts the 1-pixel border on the centres of the edge pixels, inside the 6 x 18
    // image.
    p.drawRoundedRect(QRectF(0.5, 0.5, 5, 17), 2, 2);
    return img;
}

QImage toggle(bool on)
{
    QImage img = blank(36, 18);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // There is no border, and the knob is always text-coloured, at x 3 when off and x 20 when on.
    p.setBrush(on ? theme::Accent : theme::PanelLight.lighter(130));
    p.drawRoundedRect(QRectF(0.5, 0.5, 35, 17), 8.5, 8.5);
    p.setBrush(theme::Text);
    p.drawEllipse(QRectF(on ? 20 : 3, 3, 12, 12));
    return img;
}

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

QImage minusBar()
{
    QImage img = blank(14, 4);
    QPainter p(&img);
    // A 12 x 2 bar with a 1-pixel clear margin inside the 14 x 4 image.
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

bool presetSwatches(const QString& folder, int size, qreal inset, qreal ring)
{
    bool ok = true;
    // One file per entry in LightPresetColors. Entries sharing a letter write the same file name,
    // so the later one replaces the earlier.
    for (const LightPreset& preset : LightPresetColors) {
        QImage img = blank(size, size);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        // The ring is translucent white with width ring. The disc is filled with the preset's
        // colour and inset by inset on every side.
        p.setPen(QPen(QColor(255, 255, 255, 120), ring));
        p.setBrush(QColor(preset.red, preset.green, preset.blue));
        p.drawEllipse(QRectF(inset, inset, size - 2 * inset, size - 2 * inset));
        p.end();
        // The letter is taken as Latin-1 and forms the name: letter 'A' gives ColorA.png.
        ok &= save(img, folder + QStringLiteral("Color%1.png").arg(QLatin1Char(preset.letter)));
    }
    return ok;
}

} // namespace pictures
