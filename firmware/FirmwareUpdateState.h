#ifndef FIRMWAREUPDATESTATE_H
#define FIRMWAREUPDATESTATE_H

#include <QString>
#include <atomic>
#include <cstdint>

class UpDateRepair;

// State of the firmware update and repair flows that the device session, the device page and
// the top window read. The upgrade callbacks run on the library's thread, hence the atomics.

// An image other than the mouse's / receiver's version exists for the open device.
extern std::atomic<bool> MouseFirmwareNewer;
extern std::atomic<bool> DongleFirmwareNewer;
// 1 while the settings page's update runs.
extern std::atomic<uint8_t> UpdateBusy;
// True while the repair flow runs.
extern std::atomic<bool> RepairRunning;
// Text of the update warning; the settings page keeps it in the current language.
extern QString UpdateWarningText;
// The one hidden repair dialog the settings page creates; null until then.
extern UpDateRepair* UpDateRepairDialog;

// Whether writing a firmware image of this kind (FirmwareKind) needs the mouse on its cable: only a
// running mouse's image does. A receiver's is written over the radio, and a device that a failed
// write left waiting in boot mode is written where it waits, so the repair of a failed device never
// needs the cable. The update's check, the device page's Space key and the repair's mouse stage
// decide by it.
bool UpgradeNeedsCable(int kind, bool bootMode = false);

#endif
