#ifndef LIGHTPAGESTATE_H
#define LIGHTPAGESTATE_H

#include <atomic>

// Set while the lighting page fills itself from an image: its slots send nothing and raise no
// offline notice.
extern std::atomic<bool> LightUiLoading;

#endif
