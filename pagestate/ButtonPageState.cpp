/*
 * Defines the button page's two flags, both starting cleared.
 */
#include "ButtonPageState.h"

std::atomic<bool> ButtonUiLoading{false};
std::atomic<bool> ButtonPageFilled{false};
