#include "LibraryShutdown.h"

#include "BlockingEmit.h"
#include "Brennic.h"
#include "SessionState.h"
#include "Worker.h"

#include <QtGlobal>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

using Clock = std::chrono::steady_clock;

// How often the shutdown drops what a running callback or pass waits for while it waits for them.
constexpr std::chrono::milliseconds DropInterval{5};
// The one bound of the shutdown's waits: for the session thread's pass and for the callbacks
// admitted before it began, together. Only something stuck on what the shutdown cannot release (a
// slot further up the GUI thread's stack) takes this long. At the bound the shutdown warns and
// returns without ending the library session: ending it under a callback that still runs could
// wait for that callback for ever (a library whose exit joins its thread), and a pass that still
// runs could open a session again. The session then ends with the process.
constexpr std::chrono::seconds WaitLimit{10};

// The time the waits read and their bound (GUI thread); tests set others.
ShutdownClock ReadClock = &Clock::now;
std::chrono::milliseconds Bound = WaitLimit;

struct Gate
{
    std::atomic<bool> closed{false};
    std::atomic<int> running{0};
    std::mutex mutex;
    std::condition_variable idle;
};

// Never freed: the library may call back while static objects are being destroyed.
Gate& gate()
{
    static Gate* const instance = new Gate;
    return *instance;
}

void leave(Gate& g)
{
    if (g.running.fetch_sub(1) != 1)
        return;
    const std::lock_guard<std::mutex> lock(g.mutex);
    g.idle.notify_all();
}

// False when a pass still runs at the deadline.
bool sessionPassesEnded(Clock::time_point deadline)
{
    Worker* worker = WorkerThread;
    if (!worker)
        return true;
    StopWorker(worker);
    const unsigned long pollMs = static_cast<unsigned long>(DropInterval.count());
    while (!worker->wait(pollMs)) {
        if (ReadClock() >= deadline)
            return false;
        DropBlockedEmits();
    }
    return true;
}

// False when a callback still runs at the deadline.
bool runningCallbacksEnded(Gate& g, Clock::time_point deadline)
{
    std::unique_lock<std::mutex> lock(g.mutex);
    while (g.running.load() > 0) {
        if (ReadClock() >= deadline)
            return false;
        lock.unlock();
        DropBlockedEmits();
        lock.lock();
        g.idle.wait_for(lock, DropInterval, [&g] { return g.running.load() == 0; });
    }
    return true;
}

} // namespace

// Entered before the closed flag is read, and the shutdown closes before it reads the count: either
// the callback sees the gate closed, or the shutdown sees it running and waits for it.
LibraryCallback::LibraryCallback()
{
    Gate& g = gate();
    g.running.fetch_add(1);
    Admitted = !g.closed.load();
    if (!Admitted)
        leave(g);
}

LibraryCallback::~LibraryCallback()
{
    if (Admitted)
        leave(gate());
}

bool LibraryShutDownBegun()
{
    return gate().closed.load();
}

void ShutDownDeviceLibrary()
{
    Gate& g = gate();
    if (g.closed.exchange(true))
        return;
    StopUsbChanged();
    // A pass may open a library session again and a callback may call the library: both end before
    // the session does.
    const Clock::time_point deadline = ReadClock() + Bound;
    if (!sessionPassesEnded(deadline) || !runningCallbacksEnded(g, deadline)) {
        qWarning("Shutdown: a session pass or a callback of the device library has not returned; the "
                 "library session is left to end with the process");
        return;
    }
    UsbServer_Exit();
}

void ReopenDeviceLibraryForTests()
{
    gate().closed = false;
}

void SetShutdownClockForTests(ShutdownClock now, std::chrono::milliseconds bound)
{
    ReadClock = now ? now : &Clock::now;
    Bound = now ? bound : std::chrono::milliseconds(WaitLimit);
}
