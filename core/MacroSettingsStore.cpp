#include "MacroSettingsStore.h"

#include "Paths.h"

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
    settings = new QSettings(filePath, QSettings::IniFormat);
}

MacroSettingsStore* MacroSettingsStore::instance()
{
    QMutexLocker lock(&MacroSettingsStoreMutex);
    if (!Instance)
        Instance = new MacroSettingsStore;
    return Instance;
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
