#ifndef FILESIZELIMIT_H
#define FILESIZELIMIT_H

#include <QtGlobal>

namespace testsupport {

// A real short write without mounting anything: while it lives, this process cannot write a file
// beyond maxBytes (RLIMIT_FSIZE), and a write past it fails with EFBIG instead of raising SIGXFSZ.
// Both are restored when it goes.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(qint64 maxBytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool active() const { return set; }

private:
    bool set = false;
    quint64 oldCurrent = 0;
    bool handlerSaved = false;
    void (*oldHandler)(int) = nullptr;
};

} // namespace testsupport

#endif
