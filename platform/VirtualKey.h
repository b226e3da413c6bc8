#ifndef PLATFORM_VIRTUALKEY_H
#define PLATFORM_VIRTUALKEY_H

class QKeyEvent;

namespace platform {

// The code the program's key tables use for a key that has no code of its own.
constexpr int UnknownVirtualKey = 0xFF;

// The Windows virtual-key code of the physical key of a key event, as the program's key tables
// expect it. With a native scan code (X11 and Wayland: evdev code + 8) the key is found by its
// position on a US keyboard, so Shift+1 is 0x31 and left and right modifiers differ; without one
// (offscreen, synthesised events) by its Qt key, modifiers then counting as the left ones.
// Keypad keys follow Num Lock: digits and the decimal key 0x60 to 0x69 and 0x6E when it is on,
// the navigation codes (keypad 5: 0x0C) when it is off. Never 0 and never the generic modifier
// codes 0x10 to 0x12: a key without a code gives UnknownVirtualKey.
int virtualKeyOf(const QKeyEvent& event);

} // namespace platform

#endif
