#ifndef KEYCOMBINATION_H
#define KEYCOMBINATION_H

#include "FlashDataMap.h"

#include <QString>

// The key names of the page's labels and the key records of its key combinations are the page's
// static members Buttoninterface::KeyNameOf, KeyCodeOf, SplitKeyCombination and
// ParseKeyCombination, defined in KeyCombination.cpp.

// The delay of every event of a key record the page writes.
constexpr int KeyEventDelayMs = 10;

// The record of a multimedia key: press and release of the consumer usage.
KeyRecord consumerKeyRecord(int usage);
// The label of a combination's record: its pressed keys' names joined by "+".
QString combinationLabelOf(const KeyRecord& keys);

#endif
