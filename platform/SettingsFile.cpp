#include "SettingsFile.h"

#include "RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryFile>

#include <sys/stat.h>

namespace platform {

SettingsRead readSettingsFile(const QString& path, SettingsValues* values, const char* codec)
{
    values->clear();
    struct stat info;
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return SettingsRead::Missing;
    // A pipe would block QSettings for good and an endless file fill the memory.
    if (!isReadableRegularFile(path, MaxSettingsFileBytes))
        return SettingsRead::Refused;
    QSettings settings(path, QSettings::IniFormat);
    if (codec)
        settings.setIniCodec(codec);
    const QStringList keys = settings.allKeys();
    for (const QString& key : keys)
        values->insert(key, settings.value(key));
    return SettingsRead::Read;
}

WriteResult writeSettingsFile(const QString& path, const SettingsValues& values, const char* codec)
{
    WriteResult result;
    if (isSymbolicLink(path)) {
        result.error = QStringLiteral("%1 is a symbolic link; it is not written through").arg(path);
        return result;
    }
    // Its folder is made as QSettings would have made it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QTemporaryFile scratch(temporaryFileTemplate(path));
    if (!scratch.open()) {
        result.error = scratch.errorString();
        return result;
    }
    scratch.close();
    {
        QSettings settings(scratch.fileName(), QSettings::IniFormat);
        if (codec)
            settings.setIniCodec(codec);
        for (auto entry = values.cbegin(); entry != values.cend(); ++entry)
            settings.setValue(entry.key(), entry.value());
        settings.sync();
        if (settings.status() != QSettings::NoError) {
            result.error = QStringLiteral("the settings could not be written to %1").arg(scratch.fileName());
            return result;
        }
    }
    QByteArray bytes;
    // An empty copy of values that are not empty is a write that failed unnoticed (a full disk).
    if (!readRegularFile(scratch.fileName(), MaxSettingsFileBytes, &bytes) ||
        (bytes.isEmpty() && !values.isEmpty())) {
        result.error = QStringLiteral("the settings could not be written to %1").arg(scratch.fileName());
        return result;
    }
    return writeWholeFile(path, bytes);
}

} // namespace platform
