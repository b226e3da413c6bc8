/*
 * Keeps Macro.ini as one flat map from "group/key" to value, created on first use and guarded by a
 * single global mutex. The constructor reads the file once. Every setter builds full keys and goes
 * through write, which applies the changes, writes the whole map and then keeps or rolls back the
 * changes on failure, as its caller chose. setValue and restore tell a failure through the hub,
 * while change and setGroup leave that to their caller.
 */
#include "MacroSettingsStore.h"

#include "Paths.h"
#include "PostMsg.h"
#include "SettingsFile.h"

#include <QMutex>
#include <QMutexLocker>

// Guards both the Instance pointer and every member of the store, so each public method that reads
// or changes state takes it.
QMutex MacroSettingsStoreMutex;

namespace {
MacroSettingsStore* Instance = nullptr;
}

MacroSettingsStore::MacroSettingsStore() : filePath(platform::userDataDir() + QStringLiteral("/Macro.ini"))
{
    // A Macro.ini that is there but cannot be taken is neither read nor replaced: the values then
    // live for this run only.
    const platform::SettingsRead read = platform::readSettingsFile(filePath, &values, "UTF-8");
    // The two flags make every later write fail without touching the file, while the values read
    // (if any) stay usable.
    refusedFile = read == platform::SettingsRead::Refused;
    unparsedFile = read == platform::SettingsRead::Unparsed;
    if (refusedFile)
        qWarning("MacroSettingsStore: %s is not a readable file; settings are kept for this run only",
                 qPrintable(filePath));
    if (unparsedFile)
        qWarning("MacroSettingsStore: %s could not be parsed; settings are kept for this run only",
                 qPrintable(filePath));
}

MacroSettingsStore* MacroSettingsStore::instance()
{
    // Creation happens under the lock, so two threads asking at once get one store.
    QMutexLocker lock(&MacroSettingsStoreMutex);
    if (!Instance)
        Instance = new MacroSettingsStore;
    return Instance;
}

void MacroSettingsStore::reload()
{
    QMutexLocker lock(&MacroSettingsStoreMutex);
    // A pointer taken from instance() earlier dangles after this; the next instance() builds a new
    // store and reads the file again.
    delete Instance;
    Instance = nullptr;
}

QString MacroSettingsStore::value(QString group, QString key)
{
    QMutexLocker lock(&MacroSettingsStoreMutex);
    // A missing key and an empty value both give an empty string here; held tells them apart.
    return values.value(group + QLatin1Char('/') + key).toString();
}

bool MacroSettingsStore::setValue(QString group, QString key, QString text)
{
    QString why;
    if (write({{group + QLatin1Char('/') + key, QVariant(text)}}, true, &why))
        return true;
    tellNotWritten(why);
    return false;
}

std::optional<QVariant> MacroSettingsStore::held(const QString& group, const QString& key)
{
    QMutexLocker lock(&MacroSettingsStoreMutex);
    const auto found = values.constFind(group + QLatin1Char('/') + key);
    if (found == values.constEnd())
        return std::nullopt;
    return found.value();
}

bool MacroSettingsStore::change(const QString& group, const QString& key,
                                const std::optional<QVariant>& value, QString* why)
{
    // keepOnFailure is false, so on failure the map rolls back to what it held and only the reason
    // comes back.
    if (write({{group + QLatin1Char('/') + key, value}}, false, why))
        return true;
    // why is dereferenced here and in write, so callers must pass a non-null pointer.
    qWarning("MacroSettingsStore: could not write %s: %s", qPrintable(filePath), qPrintable(*why));
    return false;
}

bool MacroSettingsStore::restore(const QString& group, const QString& key,
                                 const std::optional<QVariant>& value)
{
    QString why;
    if (write({{group + QLatin1Char('/') + key, value}}, true, &why))
        return true;
    tellNotWritten(why);
    return false;
}

bool MacroSettingsStore::setGroup(const QString& group, const QMap<QString, std::optional<QVariant>>& changes,
                                  QString* why)
{
    QMap<QString, std::optional<QVariant>> full;
    for (auto change = changes.constBegin(); change != changes.constEnd(); ++change)
        full.insert(group + QLatin1Char('/') + change.key(), change.value());
    if (write(full, true, why))
        return true;
    qWarning("MacroSettingsStore: could not write %s: %s", qPrintable(filePath), qPrintable(*why));
    return false;
}

bool MacroSettingsStore::write(const QMap<QString, std::optional<QVariant>>& changes, bool keepOnFailure,
                               QString* why)
{
    QMutexLocker lock(&MacroSettingsStoreMutex);
    // Snapshot taken under the lock, used only for the rollback below.
    const QMap<QString, QVariant> before = values;
    for (auto change = changes.constBegin(); change != changes.constEnd(); ++change) {
        if (change.value())
            values.insert(change.key(), *change.value());
        else
            values.remove(change.key());
    }
    platform::WriteResult written;
    QStringList notHeld;
    if (refusedFile || unparsedFile) {
        written = platform::WriteResult::failed(
            QStringLiteral("the file that is there could not be read; it is not replaced"));
    } else {
        // Written at once and whole: on failure the old file stays.
        written = platform::writeSettingsFile(filePath, values, "UTF-8", &notHeld);
    }
    // notHeld may name keys set by earlier calls, so this warns about them too.
    for (const QString& left : qAsConst(notHeld))
        qWarning("MacroSettingsStore: the value of %s cannot be stored in %s; it is kept for this run only",
                 qPrintable(left), qPrintable(filePath));
    for (auto change = changes.constBegin(); change != changes.constEnd(); ++change) {
        // Only a key this call sets that the file could not hold turns success into failure; the
        // file itself was still written with the other values.
        if (written && change.value() && notHeld.contains(change.key()))
            written = platform::WriteResult::failed(QStringLiteral("the file cannot hold this value"));
    }
    // The rollback replaces the whole map, undoing every change of this call together.
    if (!written && !keepOnFailure)
        values = before;
    *why = written.error;
    return written.ok;
}

void MacroSettingsStore::tellNotWritten(const QString& why) const
{
    qWarning("MacroSettingsStore: could not write %s: %s", qPrintable(filePath), qPrintable(why));
    // Called after write has released the mutex, so a directly connected slot can use the store
    // again without blocking on it.
    emit PostMsg::instance()->SigSettingsNotWritten(filePath, why);
}

bool MacroSettingsStore::refused()
{
    QMutexLocker lock(&MacroSettingsStoreMutex);
    return refusedFile;
}

bool MacroSettingsStore::unparsed()
{
    QMutexLocker lock(&MacroSettingsStoreMutex);
    return unparsedFile;
}
