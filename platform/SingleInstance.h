#ifndef PLATFORM_SINGLEINSTANCE_H
#define PLATFORM_SINGLEINSTANCE_H

#include <QByteArray>
#include <QString>
#include <memory>

class QLockFile;

namespace platform {

// Keeps a second copy of the program from running. The guard is a lock file in the per-user
// configuration folder; the lock names its owner's process, so the lock of an instance that crashed
// or was killed counts as stale and is taken over, and so does a lock file whose owner cannot be
// read (left empty or damaged by a power cut or a kill while it was written).
class SingleInstance
{
public:
    enum class Result
    {
        Acquired,
        HeldByOther,
        // The lock names a process of another computer (a shared home folder): whether it still
        // runs cannot be told from here.
        HeldElsewhere,
        // Something that is not a lock file of this program is in its place (a pipe, a link, a
        // folder, a file too large for a lock, one that cannot be opened); it is left alone.
        Unusable,
        // A stale lock (its owner cannot be read, or its process is gone) that cannot be removed,
        // for the reason failureReason() gives.
        StaleLockStays,
        Failed
    };

    explicit SingleInstance(const QString& key);
    ~SingleInstance();

    // Takes the guard for this process's lifetime. Failed means the lock file could not be
    // written at all (no instance is known to run).
    Result tryAcquire();

    QString lockFilePath() const;
    // Why the last tryAcquire() gave StaleLockStays.
    QString failureReason() const;

private:
    QString path;
    QString reason;
    std::unique_ptr<QLockFile> lock;
};

// The owner the bytes of a lock file name, written by QLockFile as "<pid>\n<program>\n<host>\n
// <machine id>\n<boot id>\n". Readable only with a whole pid line of digits above 0; otherHost
// when the machine id (or, without one, the host name) is not this computer's.
struct LockOwner
{
    bool readable = false;
    bool otherHost = false;
    qint64 pid = 0;
};
LockOwner readLockOwner(const QByteArray& bytes);

} // namespace platform

#endif
