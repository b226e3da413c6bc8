/*
 * Defines the sensor page's loading and filled flags, both starting cleared.
 */
#include "SensorPageState.h"

std::atomic<bool> UiLoading{false};
std::atomic<bool> SensorPageFilled{false};
