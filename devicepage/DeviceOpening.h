#ifndef DEVICEOPENING_H
#define DEVICEOPENING_H

#include "DeviceAllInfo.h"

#include <QString>

// A click on a device button of the device page, named by the button's object name ("btn" + index):
// opens the listed device, or first runs the firmware and pairing checks it needs.
void OpenSelectedDevice(const QString& buttonName);

// The firmware and pairing checks of a device that cannot simply be opened. True when they ended
// with a dialog (pairing, pair-again question or update warning); false when the caller goes on.
bool FirmwarePairingCheck(const DeviceAllInfo& device);

#endif
