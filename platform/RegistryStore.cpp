#include "RegistryStore.h"

#include "Paths.h"
#include "SettingsFile.h"

#include <QMutex>
#include <QMutexLocker>

namespace platform {

namespace {

const QLatin1String HivePrefix("HKEY_CURRENT_USER/");

QString groupOf(QString keyPath)
{
    keyPath.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (keyPath.startsWith(HivePrefix, Qt::CaseInsensitive))
        keyPath.remove(0, HivePrefix.size());
    while (keyPath.endsWith(QLatin1Char('/')))
        keyPath.chop(1);
    return keyPath;
}

// The full key as QSettings normalises it: no leading, trailing or doubled slashes.
QString keyOf(const QString& group, const QString& name)
{
    const QStringList parts = (group + QLatin1Char('/') + name).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return parts.join(QLatin1Char('/'));
}

} // namespace

RegistryStore::RegistryStore(const QString& keyPath) : group(groupOf(keyPath)) {}

QString RegistryStore::filePath()
{
    return userConfigDir() + QStringLiteral("/registry.ini");
}

SettingsRead RegistryStore::fileStatus()
{
    SettingsValues values;
    return readSettingsFile(filePath(), &values);
}

// Each call reads the file anew: the session thread and the GUI thread both use the store, and
// the file stays the one shared state. A change is read, made and written under one lock, so that
// two threads' changes do not undo each other. A registry.ini that is no regular file of a sane
// size, or that could not be parsed, reads as empty and is never replaced.
QVariant RegistryStore::value(const QString& name, const QVariant& fallback) const
{
    SettingsValues values;
    readSettingsFile(filePath(), &values);
    return values.value(keyOf(group, name), fallback);
}

WriteResult RegistryStore::setValue(const QString& name, const QVariant& value)
{
    return change([&](SettingsValues& values) {
        values.insert(keyOf(group, name), value);
        return true;
    });
}

WriteResult RegistryStore::remove(const QString& name)
{
    return change([&](SettingsValues& values) { return values.remove(keyOf(group, name)) > 0; });
}

bool RegistryStore::contains(const QString& name) const
{
    SettingsValues values;
    readSettingsFile(filePath(), &values);
    return values.contains(keyOf(group, name));
}

WriteResult RegistryStore::change(const std::function<bool(SettingsValues&)>& apply)
{
    static QMutex mutex;
    QMutexLocker lock(&mutex);
    const QString path = filePath();
    SettingsValues values;
    const SettingsRead read = readSettingsFile(path, &values);
    WriteResult written{true, QString()};
    if (read == SettingsRead::Refused)
        written = WriteResult::failed(
            QStringLiteral("the file that is there is not a readable file; it is not replaced"));
    else if (read == SettingsRead::Unparsed)
        written = WriteResult::failed(
            QStringLiteral("the file that is there could not be parsed; it is not replaced"));
    else if (apply(values))
        written = writeSettingsFile(path, values);
    if (!written)
        qWarning("RegistryStore: could not write %s: %s", qPrintable(path), qPrintable(written.error));
    return written;
}

} // namespace platform
