#include "SettingsFile.h"

#include "RegularFile.h"
#include "UserFolder.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryFile>

#include <sys/stat.h>

namespace platform {

namespace {

// Lets QSettings parse bytes already read: it opens only a file by name, so it gets a copy of
// its own in the system's temporary folder, never in the user's folders (a fresh name each time, so
// that QSettings' cache of parsed files is never taken for it). False when the copy could not be
// written whole.
bool parseSettings(const QString& path, const QByteArray& bytes, const char* codec, SettingsValues* values)
{
    QTemporaryFile copy(
        temporaryFileTemplate(QDir::tempPath() + QLatin1Char('/') + QFileInfo(path).fileName()));
    if (!copy.open() || copy.write(bytes) != bytes.size() || !copy.flush() || copy.size() != bytes.size())
        return false;
    copy.close();
    QSettings settings(copy.fileName(), QSettings::IniFormat);
    if (codec)
        settings.setIniCodec(codec);
    const QStringList keys = settings.allKeys();
    for (const QString& key : keys)
        values->insert(key, settings.value(key));
    return true;
}

QByteArray streamed(const QVariant& value)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << value;
    return bytes;
}

bool isList(const QVariant& value)
{
    return value.userType() == QMetaType::QStringList || value.userType() == QMetaType::QVariantList;
}

// True when read is what QSettings gives back for meant once written: the same type, or lists as
// text items (a one-item text list as its item, an empty one as no value), or numbers and flags as
// their text.
bool sameValue(const QVariant& meant, const QVariant& read)
{
    if (meant.userType() == read.userType())
        return meant == read || streamed(meant) == streamed(read);
    if (isList(meant))
        return meant.toStringList() == read.toStringList();
    return read.userType() == QMetaType::QString && meant.canConvert<QString>() &&
           meant.toString() == read.toString();
}

bool sameValues(const SettingsValues& meant, const SettingsValues& read)
{
    if (meant.size() != read.size())
        return false;
    for (auto entry = meant.cbegin(); entry != meant.cend(); ++entry) {
        const auto found = read.constFind(entry.key());
        if (found == read.cend() || !sameValue(entry.value(), found.value()))
            return false;
    }
    return true;
}

} // namespace

SettingsRead readSettingsFile(const QString& path, SettingsValues* values, const char* codec)
{
    values->clear();
    struct stat info;
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return SettingsRead::Missing;
    // Read once, bounded: a pipe would block QSettings for good and an endless file fill the memory.
    QByteArray bytes;
    if (!readRegularFile(path, MaxSettingsFileBytes, &bytes) || !parseSettings(path, bytes, codec, values)) {
        values->clear();
        return SettingsRead::Refused;
    }
    return SettingsRead::Read;
}

WriteResult writeSettingsFile(const QString& path, const SettingsValues& values, const char* codec)
{
    // Before the scratch copy: no value is written inside a linked folder's target.
    const QString refused = linkRefusal(path);
    if (!refused.isEmpty())
        return WriteResult::failed(refused);
    // Its folder is made as QSettings would have made it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QTemporaryFile scratch(temporaryFileTemplate(path));
    if (!scratch.open())
        return WriteResult::failed(scratch.errorString());
    scratch.close();
    const QString notWritten = QStringLiteral("the settings could not be written whole to %1").arg(path);
    // The values as QSettings holds them once set (its keys normalised).
    SettingsValues meant;
    {
        QSettings settings(scratch.fileName(), QSettings::IniFormat);
        if (codec)
            settings.setIniCodec(codec);
        for (auto entry = values.cbegin(); entry != values.cend(); ++entry)
            settings.setValue(entry.key(), entry.value());
        settings.sync();
        if (settings.status() != QSettings::NoError)
            return WriteResult::failed(notWritten);
        const QStringList keys = settings.allKeys();
        for (const QString& key : keys)
            meant.insert(key, settings.value(key));
    }
    // QSettings renames a copy it wrote short (a full disk) into place and reports no error: only a
    // copy that gives back every value meant goes on to the writer.
    QByteArray bytes;
    SettingsValues read;
    if (!readRegularFile(scratch.fileName(), MaxSettingsFileBytes, &bytes) ||
        !parseSettings(path, bytes, codec, &read) || !sameValues(meant, read))
        return WriteResult::failed(notWritten);
    return writeWholeFile(path, bytes);
}

} // namespace platform
