#include "MacroSettingsStore.h"

#include "Paths.h"
#include "RegularFile.h"

#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QSettings>

QMutex MacroSettingsStoreMutex;

namespace {
MacroSettingsStore* Instance = nullptr;
}

MacroSettingsStore::MacroSettingsStore()
    : settings(nullptr), filePath(platform::userDataDir() + QStringLiteral("/Macro.ini"))
{
    // A Macro.ini that is there but is no regular file of a sane size is neither read nor
    // replaced: the values then live for this run only.
    const QFileInfo info(filePath);
    const bool usable =
        !info.exists() || platform::isReadableRegularFile(filePath, platform::MaxSettingsFileBytes);
    if (!usable)
        qWarning("MacroSettingsStore: %s is not a readable file; settings are kept for this run only",
                 qPrintable(filePath));
    settings = new QSettings(usable ? filePath : QString(), QSettings::IniFormat);
}

MacroSettingsStore* MacroSettingsStore::instance()
{
    QMutexLocker lock(&MacroSettingsStoreMutex);
    if (!Instance)
        Instance = new MacroSettingsStore;
    return Instance;
}

void MacroSettingsStore::reload()
{
    QMutexLocker lock(&MacroSettingsStoreMutex);
    if (Instance)
        delete Instance->settings;
    delete Instance;
    Instance = nullptr;
}

QString MacroSettingsStore::value(QString group, QString key)
{
    QMutexLocker lock(&MacroSettingsStoreMutex);
    settings->setIniCodec("UTF-8");
    return settings->value(group + QLatin1Char('/') + key).toString();
}

void MacroSettingsStore::setValue(QString group, QString key, QString text)
{
    QMutexLocker lock(&MacroSettingsStoreMutex);
    settings->setIniCodec("UTF-8");
    settings->setValue(group + QLatin1Char('/') + key, text);
    // Written at once; QSettings replaces the file as a whole, so it is never left half-written.
    settings->sync();
    if (settings->status() != QSettings::NoError)
        qWarning("MacroSettingsStore: could not write %s", qPrintable(filePath));
}
