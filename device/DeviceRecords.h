#ifndef DEVICERECORDS_H
#define DEVICERECORDS_H

#include "DeviceAllInfo.h"

#include <QList>
#include <QStringList>
#include <cstdint>

// Device lists of the device page and the configuration window; GUI thread only.
extern QList<DeviceAllInfo> ListedDevices;     // shown on the device page, after pruning
extern QList<DeviceAllInfo> ListedDevicesCopy; // every device of the last discovery, never pruned
extern DeviceAllInfo SelectedDevice;           // the listed device handed to pairing
extern QList<DeviceAllInfo> DeviceList;        // found by the configuration window's discovery
extern int ModelTotal;                         // Option/DeviceTotal; a ModelIndex equal to it is unidentified

// Product ids of the 1, 2, 4 and 8 kHz receivers (Option/Wireless_PID ... Wireless8_PID).
extern QStringList WirelessPidList;
extern QStringList Wireless2PidList;
extern QStringList Wireless4PidList;
extern QStringList Wireless8PidList;

// Re-reads the four receiver product-id lists from the catalogue.
void ReadWirelessPidLists();

// The product ids a discovery searches, cable mice first: the non-empty items of Option/USB_PID,
// Wireless_PID, Wireless2_PID, Wireless4_PID and Wireless8_PID in this order (repeats kept).
QStringList DeviceSearchPids();

// "v" + major in decimal + "." + minor as two upper-case hex digits: 0x0105 gives "v1.05",
// 0x1234 gives "v18.34". Used for USB release numbers and firmware versions alike.
QString VersionText(int version);
// The same text from a major version (firmware headers carry up to 24 bits) and a minor version.
QString VersionText(uint32_t major, uint8_t minor);

#endif
