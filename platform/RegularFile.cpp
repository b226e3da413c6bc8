/*
 * Bounded reading and cleanup of files from outside the program, built on POSIX calls. The size
 * and type checks use stat data. readRegularFile repeats them on the open descriptor before it
 * reads anything, and isText decodes with Qt's UTF-8 codec.
 */
#include "RegularFile.h"

#include <QFile>
#include <QTextCodec>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// QTextCodec's number for UTF-8.
constexpr int UTF8Mib = 106;

} // namespace

bool isText(const QByteArray& bytes)
{
    // A NUL byte is refused before decoding, because valid UTF-8 may contain it.
    if (bytes.contains('\0'))
        return false;
    QTextCodec::ConverterState state;
    QTextCodec::codecForMib(UTF8Mib)->toUnicode(bytes.constData(), bytes.size(), &state);
    // invalidChars counts malformed sequences; remainingChars counts a sequence cut off at the
    // end, such as the lead byte of a two-byte character as the last byte.
    return state.invalidChars == 0 && state.remainingChars == 0;
}

bool isReadableRegularFile(const QString& path, qint64 maxBytes)
{
    struct stat info;
    // stat follows links, so a link to a small regular file passes; an empty path fails without
    // any call.
    return !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &info) == 0 &&
           S_ISREG(info.st_mode) && info.st_size <= maxBytes;
}

bool readRegularFile(const QString& path, qint64 maxBytes, QByteArray* content)
{
    if (path.isEmpty() || !content)
        return false;
    // O_NONBLOCK keeps the open of a FIFO from waiting for a writer; the file type is then judged
    // on the descriptor.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info;
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= maxBytes;
    QByteArray bytes;
    if (ok) {
        // The size from fstat, already capped by maxBytes, bounds this allocation.
        bytes.resize(int(info.st_size));
        qint64 done = 0;
        while (ok && done < info.st_size) {
            const ssize_t got = ::read(fd, bytes.data() + done, size_t(info.st_size - done));
            if (got < 0 && errno == EINTR)
                continue;
            // A read of 0 or an error other than EINTR ends the loop as a failure: st_size 10 with
            // reads of 6 and then 0 returns false.
            ok = got > 0;
            done += got > 0 ? got : 0;
        }
        // A file that grew since fstat is read as it stood then; one that shrank is refused.
    }
    ::close(fd);
    // content is written only on success, so the caller's old content survives a failure.
    if (ok)
        *content = bytes;
    return ok;
}

bool removeRegularFiles(const QString& folder, const std::function<bool(const QDateTime&)>& isOld)
{
    // O_NOFOLLOW refuses a folder given as a link, and every entry is then named relative to
    // dirFd, so a later change to the path cannot redirect a removal.
    const int dirFd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dirFd < 0)
        return false;
    // fdopendir takes over dirFd on success, so dirFd is closed here only when it fails.
    DIR* dir = ::fdopendir(dirFd);
    if (!dir) {
        ::close(dirFd);
        return false;
    }
    while (const dirent* entry = ::readdir(dir)) {
        struct stat info;
        // With AT_SYMLINK_NOFOLLOW a link is judged as itself, so links, "." and ".." are skipped
        // as not regular.
        if (::fstatat(dirFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode))
            continue;
        if (!isOld(QDateTime::fromSecsSinceEpoch(info.st_mtime)))
            continue;
        if (::unlinkat(dirFd, entry->d_name, 0) != 0)
            qWarning("could not remove %s/%s", qPrintable(folder), entry->d_name);
    }
    ::closedir(dir); // closes dirFd too
    // True even when some files stayed; only a folder that cannot be opened gives false.
    return true;
}

} // namespace platform
