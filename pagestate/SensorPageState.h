#ifndef SENSORPAGESTATE_H
#define SENSORPAGESTATE_H

#include <atomic>

// Set while the sensor page fills itself from an image: its handlers and the setters stay silent.
extern std::atomic<bool> UiLoading;
// Set when the sensor page has shown an image from the device (cleared by the library's thread).
extern std::atomic<bool> SensorPageFilled;

#endif
