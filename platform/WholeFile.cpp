#include "WholeFile.h"

#include "Paths.h"
#include "UserFolder.h"
#include "Variant.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

std::function<bool(const QString&)>& flushFault()
{
    static std::function<bool(const QString&)> fault;
    return fault;
}

std::function<int(WriterCall, const QString&)>& callHook()
{
    static std::function<int(WriterCall, const QString&)> hook;
    return hook;
}

// Makes one of the writer's calls on the temporary name, or fails it as the test hook says.
template <typename Call> int systemCall(WriterCall call, const QByteArray& name, Call&& real)
{
    const std::function<int(WriterCall, const QString&)>& hook = callHook();
    const int fault = hook ? hook(call, QFile::decodeName(name)) : 0;
    if (fault == 0)
        return real();
    if (call == WriterCall::Sync || call == WriterCall::Close)
        real();
    errno = fault;
    return -1;
}

// Why a write failed, from errno right after it: Qt reports a short write (a full disk, a file size
// limit) as "Unknown error".
QString writeFailure(int errorNumber)
{
    switch (errorNumber) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("the disk is full");
    case EFBIG:
        return QStringLiteral("the file is too large");
    default:
        break;
    }
    if (errorNumber != 0)
        return QString::fromLocal8Bit(std::strerror(errorNumber));
    return QStringLiteral("the file could not be written whole");
}

// Closes the temporary file and removes it unless it was renamed into place.
class OwnTemporary
{
public:
    ~OwnTemporary()
    {
        if (fd >= 0)
            ::close(fd);
        if (!name.isEmpty())
            ::unlink(name.constData());
    }

    // Creates a new file of a fresh name from temporaryFileTemplate(path), with mode before the umask.
    // False with errno set when none could be made.
    bool create(const QString& path, mode_t mode)
    {
        static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
        const QString pattern = temporaryFileTemplate(path);
        for (int attempt = 0; attempt < 100; ++attempt) {
            QString candidate = pattern;
            for (int i = candidate.size() - 6; i < candidate.size(); ++i)
                candidate[i] =
                    QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
            const QByteArray encoded = QFile::encodeName(candidate);
            fd = systemCall(WriterCall::Open, encoded, [&] {
                return ::open(encoded.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                              mode);
            });
            if (fd >= 0) {
                name = encoded;
                return true;
            }
            if (errno != EEXIST)
                return false;
        }
        return false;
    }

    // The bytes written, the fault of tests, the sync and the close, each checked.
    QString write(const QString& path, const QByteArray& bytes)
    {
        qint64 done = 0;
        while (done < bytes.size()) {
            errno = 0;
            const ssize_t written = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                return writeFailure(errno);
            done += written;
        }
        const std::function<bool(const QString&)>& fault = flushFault();
        if (fault && fault(path))
            return writeFailure(ENOSPC);
        while (systemCall(WriterCall::Sync, name, [this] { return ::fsync(fd); }) != 0) {
            if (errno != EINTR)
                return writeFailure(errno);
        }
        const int closed = systemCall(WriterCall::Close, name, [this] { return ::close(fd); });
        fd = -1;
        return closed == 0 ? QString() : writeFailure(errno);
    }

    // Gives the file mode, which the umask may have narrowed at its creation.
    bool setMode(mode_t mode)
    {
        return systemCall(WriterCall::Chmod, name, [&] { return ::fchmod(fd, mode); }) == 0;
    }

    // Puts the file in path's place; false with errno set when it could not.
    bool renameTo(const QString& path)
    {
        const QByteArray target = QFile::encodeName(path);
        if (systemCall(WriterCall::Rename, name,
                       [&] { return ::rename(name.constData(), target.constData()); }) != 0)
            return false;
        name.clear();
        return true;
    }

    int descriptor() const { return fd; }

private:
    int fd = -1;
    QByteArray name;
};

QString temporaryWord()
{
    return ProductName.toLower() + QStringLiteral("-tmp");
}

} // namespace

QString roomFailure(const QString& path, qint64 bytes)
{
    OwnTemporary probe;
    if (!probe.create(path, 0600))
        return writeFailure(errno);
    struct stat info;
    const qint64 block = ::fstat(probe.descriptor(), &info) == 0 ? qint64(info.st_blksize) : 4096;
    // The failed writer needed a lock file and a copy beside its file: a block each beyond the bytes.
    const int error = ::posix_fallocate(probe.descriptor(), 0, off_t(bytes + 2 * block));
    if (error == 0 || error == EOPNOTSUPP || error == EINVAL)
        return writeFailure(0);
    return writeFailure(error);
}

bool createEmptyFileIfMissing(const QString& path)
{
    QFile file(path);
    if (file.exists() || isSymbolicLink(path))
        return true;
    if (!linkRefusal(path).isEmpty())
        return false;
    return file.open(QIODevice::WriteOnly | QIODevice::NewOnly) || file.exists();
}

bool isSymbolicLink(const QString& path)
{
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISLNK(info.st_mode);
}

// The bytes go to a temporary of the program's own name beside the target, never one of Qt's
// (QSaveFile's, "<file>.XXXXXX", is left behind by a kill before its rename and no start removes it).
// As QSaveFile does, an existing file that may not be written is not replaced and a replaced file
// keeps its permissions.
WriteResult writeWholeFile(const QString& path, const QByteArray& bytes)
{
    if (path.isEmpty())
        return WriteResult::failed(QStringLiteral("no file name"));
    // A link in the user's folder could send the bytes anywhere.
    const QString refused = linkRefusal(path);
    if (!refused.isEmpty())
        return WriteResult::failed(refused);
    const QByteArray target = QFile::encodeName(path);
    struct stat existing;
    const bool exists = ::stat(target.constData(), &existing) == 0;
    // The caller names the file it tells of: these reasons do not name it again.
    if (exists && !S_ISREG(existing.st_mode))
        return WriteResult::failed(QStringLiteral("it is not a regular file"));
    if (exists && ::access(target.constData(), W_OK) != 0)
        return WriteResult::failed(QStringLiteral("the existing file may not be written"));
    OwnTemporary file;
    if (!file.create(path, exists ? existing.st_mode & 0777 : 0666))
        return WriteResult::failed(writeFailure(errno));
    if (exists && !file.setMode(existing.st_mode & 0777))
        return WriteResult::failed(writeFailure(errno));
    QString error = file.write(path, bytes);
    // A link put in place while the file was written is refused too.
    if (error.isEmpty())
        error = linkRefusal(path);
    if (error.isEmpty() && !file.renameTo(path))
        error = writeFailure(errno);
    if (!error.isEmpty())
        return WriteResult::failed(error);
    return {true, QString()};
}

WriteResult writeWholeFile(const QString& path, const QByteArray& bytes, qint64 maxReadBytes)
{
    const QString refused = sizeRefusal(bytes.size(), maxReadBytes);
    if (!refused.isEmpty())
        return WriteResult::failed(refused);
    return writeWholeFile(path, bytes);
}

QString sizeRefusal(qint64 size, qint64 maxReadBytes)
{
    if (size <= maxReadBytes)
        return QString();
    return QStringLiteral("the file would be %1 bytes, more than the %2 bytes the program reads")
        .arg(size)
        .arg(maxReadBytes);
}

void setWriteFlushFault(std::function<bool(const QString& path)> fault)
{
    flushFault() = std::move(fault);
}

void setWriterCallHook(std::function<int(WriterCall call, const QString& temporary)> hook)
{
    callHook() = std::move(hook);
}

QString temporaryFileTemplate(const QString& path)
{
    const QFileInfo target(path);
    return target.path() + QStringLiteral("/.") + target.fileName() + QLatin1Char('.') + temporaryWord() +
           QStringLiteral(".XXXXXX");
}

bool isOwnTemporaryName(const QString& fileName)
{
    static const QRegularExpression own(
        QStringLiteral("^\\..+\\.%1\\.[A-Za-z0-9]{6}(\\.[A-Za-z0-9]{6}|\\.lock)?$")
            .arg(QRegularExpression::escape(temporaryWord())));
    return own.match(fileName).hasMatch();
}

int removeStaleTemporaries(const QString& folder)
{
    const int dirFd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dirFd < 0)
        return 0;
    DIR* dir = ::fdopendir(dirFd);
    if (!dir) {
        ::close(dirFd);
        return 0;
    }
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        if (!isOwnTemporaryName(QFile::decodeName(entry->d_name)))
            continue;
        struct stat info;
        if (::fstatat(dirFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode))
            continue;
        if (::unlinkat(dirFd, entry->d_name, 0) == 0)
            ++removed;
        else
            qWarning("could not remove %s/%s", qPrintable(folder), entry->d_name);
    }
    ::closedir(dir); // closes dirFd too
    return removed;
}

} // namespace platform
