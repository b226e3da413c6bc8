#ifndef LIBRARYSHUTDOWN_H
#define LIBRARYSHUTDOWN_H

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
// program, goes through it. From its first step no callback is admitted and no blocking emit is
// made. It ends the USB watch, the session thread's passes and the library session, then returns
// once no callback admitted before is running. What a running callback or pass waits for on the GUI
// thread (a blocking emit) is dropped, never delivered: no page receives anything once it began.
// Only the first call works; later ones return at once.
void ShutDownDeviceLibrary();

// Tests only: the library's callbacks are admitted again, for the next test of a program that shut
// down.
void ReopenDeviceLibraryForTests();

#endif
