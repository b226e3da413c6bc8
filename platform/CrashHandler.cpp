#include "CrashHandler.h"

#include <QDateTime>
#include <QFile>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <execinfo.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

struct FatalSignal
{
    int number;
    const char* name;
};

constexpr std::array<FatalSignal, 5> FatalSignals{{
    {SIGSEGV, "SIGSEGV"},
    {SIGABRT, "SIGABRT"},
    {SIGBUS, "SIGBUS"},
    {SIGFPE, "SIGFPE"},
    {SIGILL, "SIGILL"},
}};

constexpr int MaxFolderLength = 4000;
constexpr int MaxFrames = 64;
constexpr size_t AltStackSize = 64 * 1024;

// Everything the handler reads is prepared here at install time: the handler may neither allocate
// nor call localtime, so the folder is kept as bytes and the local time as a fixed UTC offset.
char ReportFolder[MaxFolderLength + 1];
volatile long long UtcOffsetSeconds = 0;
volatile sig_atomic_t HandlingCrash = 0;
alignas(16) char AltStack[AltStackSize];

const char* signalName(int number)
{
    for (const FatalSignal& s : FatalSignals) {
        if (s.number == number)
            return s.name;
    }
    return "unknown";
}

// Async-signal-safe text helpers: they write into a fixed buffer and never allocate.
class ReportLine
{
public:
    void text(const char* s)
    {
        while (*s && used < sizeof(buffer) - 1)
            buffer[used++] = *s++;
    }

    void number(long long value, int width = 0)
    {
        char digits[24];
        int n = 0;
        const bool negative = value < 0;
        unsigned long long v = negative ? 0ULL - static_cast<unsigned long long>(value) : value;
        do {
            digits[n++] = char('0' + v % 10);
            v /= 10;
        } while (v && n < 23);
        while (n < width && n < 23)
            digits[n++] = '0';
        if (negative)
            text("-");
        while (n > 0 && used < sizeof(buffer) - 1)
            buffer[used++] = digits[--n];
    }

    void writeTo(int fd)
    {
        size_t done = 0;
        while (done < used) {
            const ssize_t n = ::write(fd, buffer + done, used - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return;
            done += size_t(n);
        }
    }

    const char* c_str()
    {
        buffer[used] = '\0';
        return buffer;
    }

private:
    char buffer[MaxFolderLength + 64];
    size_t used = 0;
};

void writeReport(int signalNumber)
{
    ::mkdir(ReportFolder, 0755);
    // The folder itself is not entered through a link (O_NOFOLLOW covers only a path's last
    // component), and the report is a new file in it: never through a link, never over a file.
    const int dirFd = ::open(ReportFolder, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dirFd < 0)
        return;
    const time_t now = ::time(nullptr);
    char stamp[CrashHandler::StampLength + 1];
    CrashHandler::formatStamp(static_cast<long long>(now) + UtcOffsetSeconds, stamp);

    ReportLine name;
    name.text(stamp);
    name.text(".dmp");
    const int fd = ::openat(dirFd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    ::close(dirFd);
    if (fd < 0)
        return;

    ReportLine head;
    head.text("signal: ");
    head.number(signalNumber);
    head.text(" (");
    head.text(signalName(signalNumber));
    head.text(")\ntime: ");
    head.text(stamp);
    head.text(" (UTC offset ");
    head.number(UtcOffsetSeconds);
    head.text(" s)\npid: ");
    head.number(::getpid());
    head.text("\nbacktrace:\n");
    head.writeTo(fd);

    void* frames[MaxFrames];
    const int count = ::backtrace(frames, MaxFrames);
    ::backtrace_symbols_fd(frames, count, fd);
    ::close(fd);
}

void restoreDefaultActions()
{
    for (const FatalSignal& s : FatalSignals)
        ::signal(s.number, SIG_DFL);
}

void onFatalSignal(int signalNumber)
{
    // A second fault while the first is being reported goes straight to the default action.
    if (!HandlingCrash) {
        HandlingCrash = 1;
        writeReport(signalNumber);
    }
    restoreDefaultActions();
    ::raise(signalNumber);
}

void installAlternateStack()
{
    // A stack overflow leaves no stack for the handler; give it its own (for the installing thread).
    stack_t stack{};
    stack.ss_sp = AltStack;
    stack.ss_size = AltStackSize;
    stack.ss_flags = 0;
    ::sigaltstack(&stack, nullptr);
}

} // namespace

bool CrashHandler::install(const QString& folder)
{
    const QByteArray encoded = QFile::encodeName(folder);
    if (encoded.isEmpty() || encoded.size() > MaxFolderLength)
        return false;
    std::memcpy(ReportFolder, encoded.constData(), size_t(encoded.size()));
    ReportFolder[encoded.size()] = '\0';
    UtcOffsetSeconds = QDateTime::currentDateTime().offsetFromUtc();

    // The first backtrace() loads the unwinder, which allocates: do it now, not inside the handler.
    void* frame[1];
    ::backtrace(frame, 1);
    installAlternateStack();

    struct sigaction action
    {
    };
    action.sa_handler = onFatalSignal;
    sigemptyset(&action.sa_mask);
    for (const FatalSignal& s : FatalSignals)
        sigaddset(&action.sa_mask, s.number);
    action.sa_flags = SA_ONSTACK;
    for (const FatalSignal& s : FatalSignals)
        ::sigaction(s.number, &action, nullptr);
    return true;
}

void CrashHandler::formatStamp(long long localSeconds, char* out)
{
    long long days = localSeconds / 86400;
    long long rest = localSeconds % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    // Civil date from a day count (proleptic Gregorian calendar, eras of 400 years).
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long dayOfEra = days - era * 146097;
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long shiftedMonth = (5 * dayOfYear + 2) / 153;
    const long long day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
    const long long month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
    const long long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);

    const long long fields[6] = {year, month, day, rest / 3600, rest % 3600 / 60, rest % 60};
    const int widths[6] = {4, 2, 2, 2, 2, 2};
    int pos = 0;
    for (int i = 0; i < 6; ++i) {
        long long v = fields[i] < 0 ? 0 : fields[i];
        for (int d = widths[i] - 1; d >= 0; --d) {
            out[pos + d] = char('0' + v % 10);
            v /= 10;
        }
        pos += widths[i];
        if (i < 5)
            out[pos++] = '_';
    }
    out[pos] = '\0';
}

} // namespace platform
