#ifndef DEVICEDISCOVERY_H
#define DEVICEDISCOVERY_H

#include "DeviceAllInfo.h"

#include <QStringList>

// Finds every device of vid under each product id in order, identifies it and appends each device
// to be listed to ListedDevices and ListedDevicesCopy. The caller empties both lists first.
void EnumerateListedDevices(QString vid, QStringList pids);

// Identifies a record whose DevicePath is set: fills CidMid, DeviceType, ModelIndex, Wired and
// possibly Online. True when the record is to be listed.
bool IdentifyListedDevice(DeviceAllInfo& record);

// Re-reads the online state and receiver address of ListedDevices[index] into both lists.
void RefreshDeviceState(int index);

// Results of the configuration window's identification.
enum IdentifyResult
{
    IdentifyUnknown = 0,  // ten calls gave no CID or MID, or the catalogue has no section
    IdentifyMatched = 1,  // a catalogue section matched
    IdentifyOtherMid = 2, // our CID, but no section has this MID
    IdentifyOtherCid = 3, // another maker's CID
};

// The configuration window's twin of IdentifyListedDevice: the same calls and fields, a result
// code instead of a bool.
int IdentifyDevice(DeviceAllInfo& record, const char* path);

// A record for a device the finder returned: path, ids and the version text of its USB release.
DeviceAllInfo DescribeFoundDevice(const QString& vid, const QString& pid, const char* path);

#endif
