#ifndef BUTTONPAGESTATE_H
#define BUTTONPAGESTATE_H

#include <atomic>

class Worker;

// Set while the button page fills itself from an image: the field setters stay silent.
extern std::atomic<bool> ButtonUiLoading;
// Set when the button page has shown an image from the device (cleared by the library's thread).
extern std::atomic<bool> ButtonPageFilled;
// The one device session object, created by the button page.
extern Worker* WorkerThread;

#endif
