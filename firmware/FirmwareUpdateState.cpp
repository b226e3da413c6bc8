/*
 * Defines the shared update and repair state, all cleared at start, and the cable rule: only a
 * mouse image written outside boot mode needs the cable.
 */
#include "FirmwareUpdateState.h"

#include "FirmwareHeader.h"

std::atomic<bool> MouseFirmwareNewer{false};
std::atomic<bool> DongleFirmwareNewer{false};
std::atomic<uint8_t> UpdateBusy{0};
std::atomic<bool> RepairRunning{false};
QString UpdateWarningText;
UpDateRepair* UpDateRepairDialog = nullptr;

bool UpgradeNeedsCable(int kind, bool bootMode)
{
    return kind == FirmwareKindMouse && !bootMode;
}
