#include "RegistryStore.h"

#include "Paths.h"

#include <QSettings>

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

QString storeFile()
{
    return userConfigDir() + QStringLiteral("/registry.ini");
}

} // namespace

RegistryStore::RegistryStore(const QString& keyPath) : group(groupOf(keyPath)) {}

// Each call opens the file anew: the session thread and the GUI thread both use the store, and a
// QSettings object of its own per call keeps them apart while the file stays the one shared state.
QVariant RegistryStore::value(const QString& name, const QVariant& fallback) const
{
    QSettings settings(storeFile(), QSettings::IniFormat);
    settings.beginGroup(group);
    return settings.value(name, fallback);
}

void RegistryStore::setValue(const QString& name, const QVariant& value)
{
    QSettings settings(storeFile(), QSettings::IniFormat);
    settings.beginGroup(group);
    settings.setValue(name, value);
    settings.endGroup();
    settings.sync();
    if (settings.status() != QSettings::NoError)
        qWarning("RegistryStore: could not write %s", qPrintable(storeFile()));
}

void RegistryStore::remove(const QString& name)
{
    QSettings settings(storeFile(), QSettings::IniFormat);
    settings.beginGroup(group);
    if (!settings.contains(name))
        return;
    settings.remove(name);
    settings.endGroup();
    settings.sync();
    if (settings.status() != QSettings::NoError)
        qWarning("RegistryStore: could not write %s", qPrintable(storeFile()));
}

bool RegistryStore::contains(const QString& name) const
{
    QSettings settings(storeFile(), QSettings::IniFormat);
    settings.beginGroup(group);
    return settings.contains(name);
}

} // namespace platform
