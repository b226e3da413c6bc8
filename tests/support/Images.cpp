#include "Images.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QWidget>
#include <algorithm>
#include <cstring>

namespace testsupport {

QByteArray bytesOf(const FlashDataMap& image)
{
    return QByteArray(reinterpret_cast<const char*>(&image), int(sizeof image));
}

FlashDataMap imageOf(const QByteArray& bytes)
{
    FlashDataMap image{};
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

QString pictureOf(const QWidget* widget)
{
    static const QRegularExpression picture(QStringLiteral("url\\([^)]*/([^/)]+)\\)"));
    return picture.match(widget->styleSheet()).captured(1);
}

} // namespace testsupport
