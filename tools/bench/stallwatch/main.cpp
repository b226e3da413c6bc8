// Preloaded into the program by the start-up probe (--stalls): a timer of the main thread's event
// loop that ticks every few milliseconds. Each gap between two ticks well over the interval is a
// time the loop ran nothing, not a click either; it is appended to the file named by
// BENCH_STALL_LOG as "<start> <end>" in nanoseconds of the monotonic clock.
#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>

namespace {

constexpr int TickMs = 5;
// Gaps shorter than this are the loop's ordinary work, not worth a line.
constexpr long long ReportedNs = 20'000'000;

long long nowNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

void startWatch()
{
    const char* path = std::getenv("BENCH_STALL_LOG");
    if (!path)
        return;
    FILE* log = std::fopen(path, "a");
    if (!log)
        return;
    // Queued: the loop runs once the program enters it.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [log] {
            auto* timer = new QTimer(QCoreApplication::instance());
            timer->setTimerType(Qt::PreciseTimer);
            auto last = std::make_shared<long long>(nowNs());
            QObject::connect(timer, &QTimer::timeout, [log, last] {
                const long long now = nowNs();
                if (now - *last > ReportedNs) {
                    std::fprintf(log, "%lld %lld\n", *last, now);
                    std::fflush(log);
                }
                *last = now;
            });
            timer->start(TickMs);
        },
        Qt::QueuedConnection);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startWatch)
