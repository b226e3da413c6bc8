/*
 * Saves and loads the per-model snapshot files that hold one configuration image each. Names come
 * from SnapshotFileNameFor and paths from SnapshotFilePath under the user data folder. Saving
 * frames the raw image as a data-stream byte block. Loading refuses any file that is not exactly
 * one such block, and clamps the DPI fields before giving the image out.
 */
#include "DeviceSnapshot.h"

#include "FlashData.h"
#include "Paths.h"
#include "RegularFile.h"
#include "UserFolder.h"
#include "WholeFile.h"

#include <QDataStream>
#include <QDebug>
#include <QDir>
#include <QFile>

namespace {

// The 4 bytes are the quint32 length that QDataStream::writeBytes puts before the block; the file
// is never larger than this.
constexpr qint64 SnapshotFileBytes = 4 + qint64(sizeof(FlashDataMap));

QString snapshotFolder()
{
    return platform::userDataDir() + QStringLiteral("/Device_Info");
}

QString hexByte(int value)
{
    // Only the low byte is printed, as two upper-case digits: 0x0B gives "0B".
    return QStringLiteral("%1").arg(value & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
}

} // namespace

QString SnapshotFileNameFor(uint16_t cidMid)
{
    // Low byte is CID, high byte is MID: 0x1A2B gives "Device_CID2B_MID1A.bin".
    return QStringLiteral("Device_CID%1_MID%2.bin").arg(hexByte(cidMid), hexByte(cidMid >> 8));
}

QString SnapshotFilePath(const QString& name)
{
    return snapshotFolder() + QLatin1Char('/') + name;
}

bool SaveDeviceSnapshot(QString name, const FlashDataMap& image, QString* reason)
{
    const QString path = SnapshotFilePath(name);
    // The folder is made first, because the write cannot create it.
    const platform::WriteResult folder = platform::makeUserFolder(snapshotFolder());
    if (!folder) {
        qWarning("snapshot not written: %s: %s", qPrintable(path), qPrintable(folder.error));
        if (reason)
            *reason = folder.error;
        return false;
    }
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // writeBytes writes the byte count as a 32-bit big-endian length and then the raw image bytes.
    stream.writeBytes(reinterpret_cast<const char*>(&image), sizeof image);
    const platform::WriteResult written = platform::writeWholeFile(path, bytes);
    if (!written)
        qWarning("snapshot not written: %s: %s", qPrintable(path), qPrintable(written.error));
    if (reason)
        *reason = written.error;
    return written.ok;
}

bool LoadDeviceSnapshot(QString name, FlashDataMap& out)
{
    // A snapshot is one length field and one image; a larger file or one that is not a regular
    // file is refused before it is read.
    const QString path = snapshotFolder() + QLatin1Char('/') + name;
    QByteArray bytes;
    // The size limit makes an oversized or non-regular file fail here without being read.
    if (!platform::readRegularFile(path, SnapshotFileBytes, &bytes))
        return false;
    QDataStream stream(bytes);
    quint32 length = 0;
    stream >> length;
    // A length other than the image size is refused even when the bytes that follow would fit.
    if (stream.status() != QDataStream::Ok || length != sizeof(FlashDataMap)) {
        qDebug() << "snapshot refused, not one image:" << path;
        return false;
    }
    FlashDataMap image;
    if (stream.readRawData(reinterpret_cast<char*>(&image), sizeof image) != int(sizeof image)) {
        qDebug() << "snapshot refused, truncated:" << path;
        return false;
    }
    // Clamped so that the level fields of a loaded image never index past the eight DPI entries.
    ClampDpiLevels(image);
    out = image;
    return true;
}
