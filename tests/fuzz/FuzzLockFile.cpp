// Fuzz target of the reader of the single-instance lock file. Besides not crashing it checks that
// a lock read as having an owner is one QLockFile reads as well (its first line, read as text with
// the line end cut, is a process id above 0): QLockFile then judges it, and a lock it could not read
// would never be taken over.
#include "SingleInstance.h"

#include <QBuffer>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    const platform::LockOwner owner = platform::readLockOwner(bytes);
    if (!owner.readable) {
        if (owner.otherHost)
            std::abort();
        return 0;
    }
    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly | QIODevice::Text);
    QByteArray pidLine = file.readLine();
    pidLine.chop(1);
    bool ok = false;
    if (pidLine.toLongLong(&ok) <= 0 || !ok)
        std::abort();
    return 0;
}
