/*
 * Runs each timer either on a single-shot QTimer or, while the process-wide Stepped flag is set,
 * as a countdown in remainingMs that only step() advances. Every timer enters a process-wide list
 * when it is built and leaves it when destroyed, so step() can find running countdowns and tell
 * when one was deleted by a timeout. The flag is read in start(), so a timer already running keeps
 * its mode.
 */
#include "SteppableTimer.h"

#include <QTimer>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

bool Stepped = false;
// The timers that exist, for step(); GUI thread only.
std::vector<SteppableTimer*>& liveTimers()
{
    static std::vector<SteppableTimer*> timers;
    return timers;
}

bool alive(SteppableTimer* candidate)
{
    const std::vector<SteppableTimer*>& timers = liveTimers();
    return std::find(timers.begin(), timers.end(), candidate) != timers.end();
}

} // namespace

SteppableTimer::SteppableTimer(QObject* parent) : QObject(parent), timer(new QTimer(this))
{
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, &SteppableTimer::timeout);
    liveTimers().push_back(this);
}

SteppableTimer::~SteppableTimer()
{
    std::vector<SteppableTimer*>& timers = liveTimers();
    timers.erase(std::remove(timers.begin(), timers.end(), this), timers.end());
}

void SteppableTimer::setInterval(int ms)
{
    intervalMs = ms;
}

void SteppableTimer::start()
{
    // Clearing both the QTimer and the countdown first means a restart never leaves two of them
    // running.
    stop();
    ++starts;
    if (Stepped)
        remainingMs = intervalMs;
    else
        timer->start(intervalMs);
}

void SteppableTimer::start(int ms)
{
    intervalMs = ms;
    start();
}

void SteppableTimer::stop()
{
    timer->stop();
    remainingMs = -1;
}

bool SteppableTimer::isActive() const
{
    return timer->isActive() || remainingMs >= 0;
}

void SteppableTimer::useSteppedTime(bool stepped)
{
    Stepped = stepped;
}

void SteppableTimer::step(int ms)
{
    // A timeout may start, stop or delete other timers: only the countdowns that ran before are advanced.
    std::vector<std::pair<SteppableTimer*, unsigned>> running;
    for (SteppableTimer* each : liveTimers()) {
        if (each->remainingMs >= 0)
            running.emplace_back(each, each->starts);
    }
    for (const auto& [each, startCount] : running) {
        // A timer deleted, restarted or stopped by an earlier timeout in this pass is skipped; a
        // restarted one keeps its new full interval.
        if (!alive(each) || each->starts != startCount || each->remainingMs < 0)
            continue;
        each->remainingMs -= ms;
        if (each->remainingMs <= 0) {
            each->remainingMs = -1;
            emit each->timeout();
        }
    }
}
