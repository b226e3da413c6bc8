#ifndef BUTTONPAGESTATE_H
#define BUTTONPAGESTATE_H

#include <atomic>

// Set while the button page fills itself from an image: the field setters stay silent.
extern std::atomic<bool> ButtonUiLoading;
// Set when the button page has shown an image from the device (cleared by the library's thread).
extern std::atomic<bool> ButtonPageFilled;

#endif
