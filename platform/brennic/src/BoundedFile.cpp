/*
 * Reads a small file whole with POSIX calls and hands it back only when every step worked. It
 * opens the path without blocking, uses fstat on that same descriptor to accept only a regular
 * file no larger than maxBytes, then reads until the size fstat reported. The descriptor is closed
 * on every path once opened, and content is written only on success.
 */
#include "BoundedFile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brennic {

bool readBoundedFile(const QString& path, qint64 maxBytes, QByteArray* content, QString* error)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    struct stat info;
    bool ok = ::fstat(fd, &info) == 0;
    if (ok && !S_ISREG(info.st_mode)) {
        *error = QStringLiteral("not a regular file");
        ok = false;
    } else if (ok && info.st_size > maxBytes) {
        *error = QStringLiteral("larger than %1 bytes").arg(maxBytes);
        ok = false;
    }
    QByteArray bytes;
    if (ok) {
        bytes.resize(int(info.st_size));
        qint64 done = 0;
        while (ok && done < info.st_size) {
            const ssize_t got = ::read(fd, bytes.data() + done, size_t(info.st_size - done));
            // A read cut short by a signal is retried. A read of 0 bytes before the reported size
            // is reached (the file shrank) ends the loop as a failure, so content is never set to
            // a partly filled buffer.
            if (got < 0 && errno == EINTR)
                continue;
            ok = got > 0;
            done += got > 0 ? got : 0;
        }
        if (!ok)
            *error = QStringLiteral("read failed");
    }
    ::close(fd);
    if (ok)
        *content = bytes;
    return ok;
}

} // namespace brennic
