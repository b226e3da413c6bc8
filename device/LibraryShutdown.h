#ifndef LIBRARYSHUTDOWN_H
#define LIBRARYSHUTDOWN_H

#include <chrono>

// The device library calls the program back on its own thread (device data, pairing reports,
// upgrade messages) and on the GUI thread (USB changes). Every such callback enters through a
// LibraryCallback first. Once the program's one shutdown (ShutDownDeviceLibrary) has begun, a
// callback that enters returns at once: it touches no state, Qt object or file of the program,
// however late the library calls it (while main returns, during static destruction).

// Declared first in a callback of the library's threads; the callback returns at once unless it
// was admitted. The shutdown waits for every admitted callback to return.
class [[nodiscard]] LibraryCallback
{
public:
    LibraryCallback();
    ~LibraryCallback();
    LibraryCallback(const LibraryCallback&) = delete;
    LibraryCallback& operator=(const LibraryCallback&) = delete;

    bool admitted() const { return Admitted; }

private:
    bool Admitted;
};

// True once the shutdown has begun (any thread). A USB-change callback, which runs on the GUI
// thread and may hold the stack the shutdown runs on, asks this instead of entering.
bool LibraryShutDownBegun();

// The program's one orderly shutdown, on the GUI thread; every way the program ends, and every test
// program, goes through it. From its first step no callback is admitted. It ends the USB watch,
// waits for the session thread's pass and for every callback admitted before, and only then ends
// the library session (UsbServer_Exit): no call of the program reaches the library after that.
// What the library's threads send to the pages through the hub is never delivered once it began:
// a blocking emit they wait in is dropped (they go on as if it had been taken) and none is made any
// more; a non-blocking one (EmitQueued) is dropped when it comes to be delivered. What the
// pages posted themselves (queued calls, timers) is left to the event loop. The waits have one
// bound, in LibraryShutdown.cpp, which says what happens at it. Only the first call works; later
// ones return at once.
void ShutDownDeviceLibrary();

// Tests only: the library's callbacks are admitted again, for the next test of a program that shut
// down.
void ReopenDeviceLibraryForTests();

// Tests only: the shutdown's waits read the time from now and have bound as their one bound; a null
// now puts back the steady clock and the program's bound.
using ShutdownClock = std::chrono::steady_clock::time_point (*)();
void SetShutdownClockForTests(ShutdownClock now, std::chrono::milliseconds bound);

#endif
