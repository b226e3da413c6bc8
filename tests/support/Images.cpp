/*
 * Test helpers for device images and drawn widgets. FlashDataMap values are moved to and from raw
 * bytes, filled with a seeded pattern or seeded random bytes, so a seed always gives the same
 * image. disabledLookFault grabs a disabled button and judges whether it looks disabled by the
 * colour and contrast of its drawing, and pictureOf reads a picture file name from a style sheet.
 */
#include "Images.h"

#include <QHash>
#include <QImage>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace testsupport {

QByteArray bytesOf(const FlashDataMap& image)
{
    return QByteArray(reinterpret_cast<const char*>(&image), int(sizeof image));
}

FlashDataMap imageOf(const QByteArray& bytes)
{
    FlashDataMap image{};
    // Shorter input leaves the remaining fields zero, because image starts zeroed; longer input is
    // cut at the struct's size.
    std::memcpy(&image, bytes.constData(), std::min<size_t>(size_t(bytes.size()), sizeof image));
    return image;
}

FlashDataMap patternImage(int seed, int levelCount)
{
    QByteArray bytes(sizeof(FlashDataMap), 0);
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i * 7 + 3 + seed) % 251 + 1);
    FlashDataMap image = imageOf(bytes);
    image.dpiLevelCount = uint8_t(levelCount);
    image.currentDpiLevel = 2;
    return image;
}

FlashDataMap randomImage(quint32 seed)
{
    QRandomGenerator random(seed);
    FlashDataMap image;
    auto* bytes = reinterpret_cast<quint8*>(&image);
    for (size_t i = 0; i < sizeof image; ++i)
        bytes[i] = quint8(random.bounded(256));
    return image;
}

namespace {

double luminance(const QColor& colour)
{
    const auto linear = [](double c) {
        // Relative luminance of an sRGB channel: values up to 0.03928 are scaled linearly, and
        // higher ones use the 2.4 power curve.
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // Ratio of the lighter to the darker luminance, each plus 0.05, from 1 to 21; white on black
    // gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

QString disabledLookFault(QWidget* button)
{
    if (button->isEnabled())
        return QStringLiteral("the button is enabled");
    const QImage drawn = button->grab().toImage();
    QHash<QRgb, int> counts;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            ++counts[drawn.pixel(x, y) | 0xff000000u];
    QRgb face = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            face = it.key();
        }
    const QColor faceColour(face);
    // Chroma is the spread between the strongest and weakest channel; a grey face has about zero.
    const int chroma = std::max({faceColour.red(), faceColour.green(), faceColour.blue()}) -
                       std::min({faceColour.red(), faceColour.green(), faceColour.blue()});
    if (chroma > 24)
        return QStringLiteral("the face is coloured: %1").arg(faceColour.name());
    // Starting at 1 means a drawing of a single colour scores 1 : 1 and is reported.
    double best = 1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        best = std::max(best, contrast(QColor(it.key()), faceColour));
    if (best < 4.5)
        return QStringLiteral("the text stands out by %1 : 1 only").arg(best, 0, 'f', 1);
    // An empty result means the button looks disabled.
    return QString();
}

QString pictureOf(const QWidget* widget)
{
    static const QRegularExpression picture(QStringLiteral("url\\([^)]*/([^/)]+)\\)"));
    // Captures the last path segment inside url(...): "url(:/img/a/b.png)" gives "b.png"; without
    // a url the result is empty.
    return picture.match(widget->styleSheet()).captured(1);
}

} // namespace testsupport
