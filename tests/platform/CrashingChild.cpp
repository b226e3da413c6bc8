// Installs the crash handler with the report folder of its first argument, then dies the way its
// second argument names.
#include "CrashHandler.h"

#include <QByteArray>
#include <QCoreApplication>
#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace {

volatile int* volatile NullPointer = nullptr;

// Recurses until the stack runs out, as it is meant to.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winfinite-recursion"
int overflow(int depth)
{
    volatile char frame[1024];
    frame[0] = char(depth);
    return overflow(depth + 1) + frame[0];
}
#pragma GCC diagnostic pop

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    if (!platform::CrashHandler::install(QString::fromLocal8Bit(argv[1])))
        return 3;
    const QByteArray how(argv[2]);
    std::fflush(stdout);
    if (how == "segv")
        std::raise(SIGSEGV);
    else if (how == "abort")
        std::abort();
    else if (how == "fpe")
        std::raise(SIGFPE);
    else if (how == "bus")
        std::raise(SIGBUS);
    else if (how == "ill")
        std::raise(SIGILL);
    else if (how == "null")
        *NullPointer = 1;
    else if (how == "overflow")
        return overflow(0);
    return 0;
}
