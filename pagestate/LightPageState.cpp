/*
 * Defines the lighting page's loading flag, which starts cleared.
 */
#include "LightPageState.h"

std::atomic<bool> LightUiLoading{false};
