#ifndef DEVICEREPORTS_H
#define DEVICEREPORTS_H

#include "FlashDataMap.h"
#include "LockedState.h"

#include <QString>
#include <atomic>

// The receiver's light record: the library's thread fills it from the receiver, the settings page
// writes it when the receiver took a new mode. Pages are handed a copy (SigRGBValue).
extern LockedState<DongleRGB> DongleRGBValue;

extern std::atomic<bool> ClearRecordsAfterReset; // the next full read follows a factory reset
extern std::atomic<bool> SkipDongleQueryOnce;    // the next full read skips the receiver queries

// "Device_CID<cc>_MID<mm>.bin" of the open device, rebuilt on every full read; the snapshot is saved
// under it.
extern LockedState<QString> SnapshotFileName;

// The device data callback of the session: dispatches every report of the device. Called by the
// library on its own thread, never on the GUI thread (it emits blocking-queued signals). Once the
// shutdown has begun it returns at once (LibraryCallback).
void OnDeviceData(const unsigned char* header, int headerLength, const unsigned char* payload,
                  int payloadLength);

// Asks the device for what its status-change report flagged.
void ReadChangedItems();

// What the reports keep from one report to the next, at its start value: the records above zeroed,
// no key slot kept, no factory-reset clearing or receiver skip pending (ResetSessionState).
void ResetReportRecords();

#endif
