#include "WholeFile.h"

#include "Paths.h"
#include "UserFolder.h"
#include "Variant.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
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

// The flush of the buffered bytes and the sync of the temporary file, each checked: QSaveFile's
// commit() ignores a failed flush and would rename an empty file over the target.
QString flushAndSync(QSaveFile& file)
{
    const std::function<bool(const QString&)>& fault = flushFault();
    if (fault && fault(file.fileName()))
        return writeFailure(ENOSPC);
    errno = 0;
    if (!file.flush())
        return writeFailure(errno);
    const int fd = file.handle();
    while (fd >= 0 && ::fsync(fd) != 0) {
        if (errno != EINTR)
            return writeFailure(errno);
    }
    return QString();
}

QString temporaryWord()
{
    return ProductName.toLower() + QStringLiteral("-tmp");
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
        return WriteResult::failed(QStringLiteral("no file name"));
    // QSaveFile writes a link's target: a link in the user's folder could send the bytes anywhere.
    const QString refused = linkRefusal(path);
    if (!refused.isEmpty())
        return WriteResult::failed(refused);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return WriteResult::failed(file.errorString());
    QString error;
    errno = 0;
    if (file.write(bytes) != bytes.size())
        error = writeFailure(errno);
    if (error.isEmpty())
        error = flushAndSync(file);
    // A link put in place while the file was open is refused too.
    if (error.isEmpty())
        error = linkRefusal(path);
    if (!error.isEmpty()) {
        file.cancelWriting();
        file.commit(); // drops the temporary file
        return WriteResult::failed(error);
    }
    if (!file.commit())
        return WriteResult::failed(file.errorString());
    return {true, QString()};
}

void setWriteFlushFault(std::function<bool(const QString& path)> fault)
{
    flushFault() = std::move(fault);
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
