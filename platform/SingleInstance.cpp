#include "SingleInstance.h"

#include "Paths.h"
#include "RegularFile.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// QLockFile writes "<pid>\n<program>\n<host>\n<machine id>\n<boot id>\n": far below this.
constexpr qint64 MaxLockFileBytes = 4096;
// A lock file is empty from its creation until its owner has written it a few calls later. An
// unreadable lock younger than this may be one being written; only an older one is stale.
constexpr qint64 UnreadableLockGraceMs = 2000;
// How long a start looks at a lock that is being written or replaced before it gives up.
constexpr int PatienceMs = 3000;
constexpr int LookAgainMs = 20;

struct LockFileState
{
    enum class Kind
    {
        Missing,
        Changing,   // replaced or written while it was read: look again
        Unusable,   // not a regular file of lock size, or it cannot be read
        Unreadable, // no owner can be read from it
        Owned
    };
    Kind kind = Kind::Missing;
    bool otherHost = false;
    qint64 pid = 0;
    struct stat info = {};
};
using Kind = LockFileState::Kind;

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

// Looks at the file in the lock's place without following a link or opening anything but a
// regular file, and reads it through the bounded reader: QLockFile itself would block on a pipe
// and read a link to a device or a huge file without end.
LockFileState inspectLockFile(const QString& path)
{
    LockFileState state;
    const QByteArray name = QFile::encodeName(path);
    // Nothing to look at (or a folder that cannot be searched): QLockFile's write tells which.
    if (::lstat(name.constData(), &state.info) != 0)
        return state;
    if (!S_ISREG(state.info.st_mode)) {
        state.kind = Kind::Unusable;
        return state;
    }
    QByteArray bytes;
    const bool read = readRegularFile(path, MaxLockFileBytes, &bytes);
    struct stat after = {};
    if (::lstat(name.constData(), &after) != 0 || !sameFile(state.info, after)) {
        state.kind = Kind::Changing;
        return state;
    }
    const LockOwner owner = readLockOwner(bytes);
    if (!read)
        state.kind = Kind::Unusable;
    else
        state.kind = owner.readable ? Kind::Owned : Kind::Unreadable;
    state.otherHost = owner.otherHost;
    state.pid = owner.pid;
    return state;
}

bool isYoung(const struct stat& info)
{
    const qint64 modified = qint64(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000;
    return qAbs(QDateTime::currentMSecsSinceEpoch() - modified) < UnreadableLockGraceMs;
}

enum class Removal
{
    Removed,
    Held,
    Changed,
    Failed
};

// Removes the stale lock file seen as info, unless a process holds the file's lock: QLockFile
// locks the file it holds, so that owner is alive and only its file is damaged. A failure gives its
// reason in why.
Removal removeStaleLock(const QString& path, const struct stat& info, QString* why)
{
    const QByteArray name = QFile::encodeName(path);
    const auto failed = [why](int error) {
        *why = QString::fromLocal8Bit(std::strerror(error));
        return Removal::Failed;
    };
    const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? Removal::Changed : failed(errno);
    Removal result = Removal::Failed;
    struct stat opened = {};
    struct stat named = {};
    if (::fstat(fd, &opened) != 0)
        result = failed(errno);
    else if (!sameFile(opened, info))
        result = Removal::Changed;
    else if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        result = errno == EWOULDBLOCK ? Removal::Held : failed(errno);
    else if (::lstat(name.constData(), &named) != 0 || !sameFile(named, info))
        result = Removal::Changed;
    else
        result = ::unlink(name.constData()) == 0 ? Removal::Removed : failed(errno);
    ::close(fd);
    return result;
}

// The lock's process is gone (this computer's): its lock is stale, and QLockFile takes it over
// unless it cannot remove it.
bool ownerGone(const LockFileState& state)
{
    return !state.otherHost && state.pid > 0 && ::kill(pid_t(state.pid), 0) != 0 && errno == ESRCH;
}

bool lookAgainLater(const QDeadlineTimer& patience)
{
    if (patience.hasExpired())
        return false;
    QThread::msleep(LookAgainMs);
    return true;
}

} // namespace

// Only a pid line of digits counts as an owner: a part of what QLockFile itself accepts, so a
// lock this class leaves to QLockFile is never one that QLockFile cannot read.
LockOwner readLockOwner(const QByteArray& bytes)
{
    LockOwner owner;
    const QList<QByteArray> lines = bytes.split('\n');
    const QByteArray pidLine = lines.first();
    if (lines.size() < 2 || pidLine.isEmpty() ||
        !std::all_of(pidLine.begin(), pidLine.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return owner;
    bool ok = false;
    const qint64 pid = pidLine.toLongLong(&ok);
    if (pid <= 0 || !ok)
        return owner;
    owner.readable = true;
    owner.pid = pid;
    // As QLockFile tells its own host: by the machine id where the lock has one, else by name.
    const QByteArray host = lines.value(2);
    const QByteArray machineId = lines.value(3);
    owner.otherHost = machineId.isEmpty()
                          ? !host.isEmpty() && QString::fromUtf8(host) != QSysInfo::machineHostName()
                          : machineId != QSysInfo::machineUniqueId();
    return owner;
}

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
    // The lock is held for the whole run: never let its age alone make it stale. QLockFile takes
    // over a lock whose process is gone (or whose id now belongs to another program); a lock with
    // no owner to read is judged here.
    lock->setStaleLockTime(0);
    const QDeadlineTimer patience(PatienceMs);
    for (;;) {
        const LockFileState seen = inspectLockFile(path);
        if (seen.kind == Kind::Unusable) {
            qWarning("SingleInstance: %s is not a lock file of this program", qPrintable(path));
            return Result::Unusable;
        }
        if (seen.kind == Kind::Unreadable && !isYoung(seen.info)) {
            const Removal removal = removeStaleLock(path, seen.info, &reason);
            if (removal == Removal::Held)
                return Result::HeldByOther;
            if (removal == Removal::Failed) {
                qWarning("SingleInstance: cannot remove the stale lock %s: %s", qPrintable(path),
                         qPrintable(reason));
                return Result::StaleLockStays;
            }
            if (removal == Removal::Removed) {
                qWarning("SingleInstance: took over %s, whose owner could not be read", qPrintable(path));
                continue;
            }
        }
        if (seen.kind == Kind::Unreadable || seen.kind == Kind::Changing) {
            // Being written, or replaced since it was seen.
            if (!lookAgainLater(patience))
                return Result::HeldByOther;
            continue;
        }
        if (lock->tryLock(0))
            return Result::Acquired;
        if (lock->error() != QLockFile::LockFailedError) {
            qWarning("SingleInstance: cannot write %s", qPrintable(path));
            return Result::Failed;
        }
        const LockFileState holder = inspectLockFile(path);
        if (holder.kind == Kind::Owned && ownerGone(holder)) {
            // Stale, yet QLockFile did not take it over: another start may be removing it (under
            // QLockFile's ".rmlock", taken here too), or it cannot be removed, which is told.
            QLockFile removing(path + QStringLiteral(".rmlock"));
            if (!removing.tryLock(0) && removing.error() == QLockFile::LockFailedError) {
                if (!lookAgainLater(patience))
                    return Result::HeldByOther;
                continue;
            }
            const Removal removal = removeStaleLock(path, holder.info, &reason);
            if (removal == Removal::Failed) {
                qWarning("SingleInstance: cannot remove the stale lock %s: %s", qPrintable(path),
                         qPrintable(reason));
                return Result::StaleLockStays;
            }
            if (removal != Removal::Held)
                continue;
        }
        if (holder.kind == Kind::Owned)
            return holder.otherHost ? Result::HeldElsewhere : Result::HeldByOther;
        // Released since, or a new owner is still writing it: look again.
        if (!lookAgainLater(patience))
            return Result::HeldByOther;
    }
}

QString SingleInstance::lockFilePath() const
{
    return path;
}

QString SingleInstance::failureReason() const
{
    return reason;
}

} // namespace platform
