#include "WholeFile.h"

#include "UserFolder.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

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

WriteResult failed(const QString& error)
{
    WriteResult result;
    result.error = error;
    return result;
}

// The flush of the buffered bytes and the sync of the temporary file, each checked: QSaveFile's
// commit() ignores a failed flush and would rename an empty file over the target.
QString flushAndSync(QSaveFile& file)
{
    const std::function<bool(const QString&)>& fault = flushFault();
    if (fault && fault(file.fileName()))
        return QString::fromLocal8Bit(std::strerror(ENOSPC));
    if (!file.flush())
        return file.errorString();
    const int fd = file.handle();
    while (fd >= 0 && ::fsync(fd) != 0) {
        if (errno != EINTR)
            return QString::fromLocal8Bit(std::strerror(errno));
    }
    return QString();
}

bool isOwnTemporarySuffix(const char* suffix)
{
    int n = 0;
    for (; suffix[n]; ++n) {
        const char c = suffix[n];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return n == 6;
}

} // namespace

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

WriteResult writeWholeFile(const QString& path, const QByteArray& bytes)
{
    if (path.isEmpty())
        return failed(QStringLiteral("no file name"));
    // QSaveFile writes a link's target: a link in the user's folder could send the bytes anywhere.
    const QString refused = linkRefusal(path);
    if (!refused.isEmpty())
        return failed(refused);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failed(file.errorString());
    QString error;
    if (file.write(bytes) != bytes.size())
        error = file.errorString();
    if (error.isEmpty())
        error = flushAndSync(file);
    // A link put in place while the file was open is refused too.
    if (error.isEmpty())
        error = linkRefusal(path);
    if (!error.isEmpty()) {
        file.cancelWriting();
        file.commit(); // drops the temporary file
        return failed(error);
    }
    if (!file.commit())
        return failed(file.errorString());
    WriteResult result;
    result.ok = true;
    return result;
}

void setWriteFlushFault(std::function<bool(const QString& path)> fault)
{
    flushFault() = std::move(fault);
}

int removeStaleTemporaries(const QString& folder, const std::function<bool(const QString& name)>& isOwnName)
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
        const char* dot = std::strrchr(entry->d_name, '.');
        if (!dot || dot == entry->d_name || !isOwnTemporarySuffix(dot + 1))
            continue;
        const QString name = QFile::decodeName(QByteArray(entry->d_name, int(dot - entry->d_name)));
        if (!isOwnName(name))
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
