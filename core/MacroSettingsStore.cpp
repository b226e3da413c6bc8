#include "MacroSettingsStore.h"

#include "Paths.h"
#include "SettingsFile.h"

#include <QMutex>
#include <QMutexLocker>

QMutex MacroSettingsStoreMutex;

namespace {
MacroSettingsStore* Instance = nullptr;
}

MacroSettingsStore::MacroSettingsStore() : filePath(platform::userDataDir() + QStringLiteral("/Macro.ini"))
{
    // A Macro.ini that is there but is no regular file of a sane size is neither read nor
    // replaced: the values then live for this run only.
    refusedFile = platform::readSettingsFile(filePath, &values, "UTF-8") == platform::SettingsRead::Refused;
    if (refusedFile)
        qWarning("MacroSettingsStore: %s is not a readable file; settings are kept for this run only",
                 qPrintable(filePath));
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
    delete Instance;
    Instance = nullptr;
}

QString MacroSettingsStore::value(QString group, QString key)
{
    QMutexLocker lock(&MacroSettingsStoreMutex);
    return values.value(group + QLatin1Char('/') + key).toString();
}

bool MacroSettingsStore::setValue(QString group, QString key, QString text)
{
    QMutexLocker lock(&MacroSettingsStoreMutex);
    values.insert(group + QLatin1Char('/') + key, text);
    if (refusedFile)
        return false;
    // Written at once and whole: on failure the old file stays.
    const platform::WriteResult written = platform::writeSettingsFile(filePath, values, "UTF-8");
    if (!written)
        qWarning("MacroSettingsStore: could not write %s: %s", qPrintable(filePath),
                 qPrintable(written.error));
    return written.ok;
}

bool MacroSettingsStore::refused()
{
    QMutexLocker lock(&MacroSettingsStoreMutex);
    return refusedFile;
}
