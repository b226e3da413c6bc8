#ifndef DEVICEREPORTS_H
#define DEVICEREPORTS_H

#include "FlashDataMap.h"
#include "LockedState.h"

#include <QList>
#include <QString>
#include <atomic>

// Records the device's reports fill (library thread only, besides the receiver light record, which
// the settings page also writes).
extern BatteryStatus BatteryStatusValue;
extern StatusChangedFlags StatusChangedValue;
extern DongleRGB* DongleRGBValue;

extern std::atomic<bool> ClearRecordsAfterReset; // the next full read follows a factory reset
extern std::atomic<bool> SkipDongleQueryOnce;    // the next full read skips the receiver queries
extern QList<int> KeptKeySlots;                  // key records that survive the clearing (one full read)

// "Device_CID<cc>_MID<mm>.bin" of the open device, rebuilt on every full read; the snapshot is saved
// under it.
extern LockedState<QString> SnapshotFileName;

// The device data callback of the session: dispatches every report of the device. Called by the
// library on its own thread, never on the GUI thread (it emits blocking-queued signals).
void OnDeviceData(const unsigned char* header, int headerLength, const unsigned char* payload,
                  int payloadLength);

// Asks the device for what its status-change report flagged.
void ReadChangedItems();

// What the reports keep from one report to the next, at its start value: the records above zeroed,
// no key slot kept, no factory-reset clearing or receiver skip pending (ResetSessionState).
void ResetReportRecords();

#endif
