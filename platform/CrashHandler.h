#ifndef PLATFORM_CRASHHANDLER_H
#define PLATFORM_CRASHHANDLER_H

#include <QString>

namespace platform {

// Writes a crash report <folder>/yyyy_MM_dd_hh_mm_ss.dmp (signal, time, backtrace) when the process
// dies of SIGSEGV, SIGABRT, SIGBUS, SIGFPE or SIGILL, then lets the signal end the process as usual.
class CrashHandler
{
public:
    // Installs the handlers; the folder is created (one level) at crash time when missing. Installing
    // again only moves the reports to the new folder. False when the folder path is too long.
    static bool install(const QString& folder);

    // Length of a stamp without its terminating NUL: "yyyy_MM_dd_hh_mm_ss".
    static constexpr int StampLength = 19;

    // Writes the stamp of a time given as seconds since 1970-01-01 00:00 in local time into out
    // (StampLength + 1 bytes). Plain arithmetic only, so the signal handler can call it.
    static void formatStamp(long long localSeconds, char* out);
};

} // namespace platform

#endif
