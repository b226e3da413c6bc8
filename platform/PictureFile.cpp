/*
 * Reads pictures through readRegularFile, capped at MaxPictureFileBytes, and decodes them from
 * memory; readIcon wraps readPicture.
 */
#include "PictureFile.h"

#include "RegularFile.h"

#include <QPixmap>

namespace platform {

QImage readPicture(const QString& path)
{
    QByteArray bytes;
    if (!readRegularFile(path, MaxPictureFileBytes, &bytes))
        return QImage();
    return QImage::fromData(bytes);
}

QIcon readIcon(const QString& path)
{
    const QImage picture = readPicture(path);
    return picture.isNull() ? QIcon() : QIcon(QPixmap::fromImage(picture));
}

} // namespace platform
