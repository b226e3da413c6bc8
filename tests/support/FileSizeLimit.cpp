/*
 * Lowers the soft file-size limit for its lifetime, ignoring SIGXFSZ meanwhile, and puts both back
 * in its destructor.
 */
#include "FileSizeLimit.h"

#include <signal.h>
#include <sys/resource.h>

namespace testsupport {

FileSizeLimit::FileSizeLimit(qint64 maxBytes)
{
    rlimit limit;
    // If the limit cannot be read, nothing changes and active stays false.
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0)
        return;
    oldCurrent = limit.rlim_cur;
    oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    handlerSaved = oldHandler != SIG_ERR;
    limit.rlim_cur = rlim_t(maxBytes);
    // Only the soft limit changes; a maxBytes above the hard limit makes this fail, leaving active
    // false.
    set = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

FileSizeLimit::~FileSizeLimit()
{
    rlimit limit;
    if (set && ::getrlimit(RLIMIT_FSIZE, &limit) == 0) {
        limit.rlim_cur = rlim_t(oldCurrent);
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    if (handlerSaved)
        ::signal(SIGXFSZ, oldHandler);
}

} // namespace testsupport
