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

// How often the shutdown drops what a running callback or pass waits for while it waits for them.
constexpr std::chrono::milliseconds DropInterval{5};
// Only a callback stuck on something the shutdown cannot release (a slot further up the GUI
// thread's stack) takes this long; the shutdown then goes on without it.
constexpr std::chrono::seconds RunningCallbackLimit{10};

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

void waitForRunningCallbacks(Gate& g)
{
    const auto limit = std::chrono::steady_clock::now() + RunningCallbackLimit;
    std::unique_lock<std::mutex> lock(g.mutex);
    while (g.running.load() > 0) {
        lock.unlock();
        DropBlockedEmits();
        lock.lock();
        if (g.idle.wait_for(lock, DropInterval, [&g] { return g.running.load() == 0; }))
            return;
        if (std::chrono::steady_clock::now() > limit) {
            qWarning("Shutdown: a callback of the device library has not returned; going on without it");
            return;
        }
    }
}

void stopSessionPasses()
{
    Worker* worker = WorkerThread;
    if (!worker)
        return;
    StopWorker(worker);
    const unsigned long pollMs = static_cast<unsigned long>(DropInterval.count());
    while (!worker->wait(pollMs))
        DropBlockedEmits();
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
    // A pass may open a library session again: it ends before the session does.
    stopSessionPasses();
    UsbServer_Exit();
    waitForRunningCallbacks(g);
}

void ReopenDeviceLibraryForTests()
{
    gate().closed = false;
}
