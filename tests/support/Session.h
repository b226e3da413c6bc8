#ifndef SESSION_H
#define SESSION_H

#include "DeviceAllInfo.h"

#include <QByteArray>
#include <QString>

class Worker;

namespace testsupport {

// A fresh emulated world from scenario (empty: the built-in default), an empty call log, and the
// device session at rest (ResetSessionState(SessionReset::Everything)): no image, no open device, no
// device lists, every session flag, the pages' flags and the reports' records at their start values.
// The session object (WorkerThread) is left as it is.
void resetSession(const QByteArray& scenario = QByteArray());

// The record discovery lists for a device id of the emulated world ("r1", "m1" by cable, ...), as
// it stands before the device page refreshes it; an empty record when it is not found.
DeviceAllInfo discoveredDevice(const QString& id);
// The same record refreshed as the device page shows it (online state, receiver address).
DeviceAllInfo listedDevice(const QString& id);

// Makes device the open device as opening it does, without the session pass: CurrentDevice, its
// snapshot names, CurrentDevicePath and DeviceSessionActive.
void openDevice(const DeviceAllInfo& device);

// Opens device as the device page and the configuration window do: selects it on the hub (the
// session object takes it), points CurrentDevicePath at it, marks the session active and starts
// worker's pass.
void openDevice(Worker& worker, const DeviceAllInfo& device);

} // namespace testsupport

#endif
