#include "SingleInstance.h"

#include "Paths.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

namespace platform {

SingleInstance::SingleInstance(const QString& key) : path(userConfigDir() + QLatin1Char('/') + key + ".lock")
{
}

SingleInstance::~SingleInstance() = default;

SingleInstance::Result SingleInstance::tryAcquire()
{
    if (lock && lock->isLocked())
        return Result::Acquired;
    QDir().mkpath(QFileInfo(path).absolutePath());
    lock = std::make_unique<QLockFile>(path);
    // The lock is held for the whole run: never let its age alone make it stale. It counts as stale
    // only when the process it names is gone (or the id now belongs to another program).
    lock->setStaleLockTime(0);
    if (lock->tryLock(0))
        return Result::Acquired;
    if (lock->error() == QLockFile::LockFailedError)
        return Result::HeldByOther;
    qWarning("SingleInstance: cannot write %s", qPrintable(path));
    return Result::Failed;
}

QString SingleInstance::lockFilePath() const
{
    return path;
}

} // namespace platform
