#include "Fifo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <atomic>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace testsupport {

bool readReturnsOnFifo(const QString& path, const std::function<void()>& read)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile::remove(path);
    const QByteArray encoded = QFile::encodeName(path);
    if (::mkfifo(encoded.constData(), 0600) != 0)
        return false;
    std::atomic<bool> done{false};
    std::thread reader([&] {
        read();
        done = true;
    });
    const bool returned = QTest::qWaitFor([&] { return done.load(); }, 10000);
    // A blocked reader waits in open() for a writer or in read() for data: a writer that comes
    // and goes gives it the end of the file.
    while (!done) {
        const int fd = ::open(encoded.constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
        std::this_thread::yield();
    }
    reader.join();
    QFile::remove(path);
    return returned;
}

} // namespace testsupport
