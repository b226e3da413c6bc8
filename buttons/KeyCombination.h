#ifndef KEYCOMBINATION_H
#define KEYCOMBINATION_H

// The key names of the page's labels and the key records of its key combinations are the page's
// static members Buttoninterface::KeyNameOf, KeyCodeOf, SplitKeyCombination and
// ParseKeyCombination, defined in KeyCombination.cpp.

// The delay of every event of a key record the page writes.
constexpr int KeyEventDelayMs = 10;

#endif
