/*
 * Drives the device session against the emulated world as the program's pages do: it resets the
 * session, lists devices through the real discovery code and makes one of them the open device.
 * Listing refills the shared ListedDevices lists, so each lookup replaces whatever an earlier
 * lookup or page left there.
 */
#include "Session.h"

#include "BrennicControl.h"
#include "ConfigStore.h"
#include "DeviceDiscovery.h"
#include "DeviceRecords.h"
#include "DeviceReports.h"
#include "DeviceSnapshot.h"
#include "PostMsg.h"
#include "Scenario.h"
#include "SessionState.h"
#include "Shell.h"
#include "Worker.h"

namespace testsupport {

void resetSession(const QByteArray& scenario)
{
    loadWorld(scenario);
    ResetSessionState(SessionReset::Everything);
    brennic::control::clearCallLog();
}

namespace {

// Clears both lists and enumerates with the vendor id from the configuration store and the search
// product ids. It returns the first entry whose path is the emulated device's path. With
// refreshed, every entry up to and including that one is refreshed on the way.
DeviceAllInfo findListed(const QString& id, bool refreshed)
{
    ListedDevices.clear();
    ListedDevicesCopy.clear();
    EnumerateListedDevices(ConfigStore::instance()->value("Option", "VID"), DeviceSearchPids());
    const QString path = brennic::control::pathOf(id);
    for (int i = 0; i < ListedDevices.size(); ++i) {
        if (refreshed)
            RefreshDeviceState(i);
        if (ListedDevices.at(i).DevicePath == path)
            return ListedDevices.at(i);
    }
    return DeviceAllInfo{};
}

} // namespace

DeviceAllInfo discoveredDevice(const QString& id)
{
    return findListed(id, false);
}

DeviceAllInfo listedDevice(const QString& id)
{
    return findListed(id, true);
}

void openDevice(const DeviceAllInfo& device)
{
    CurrentDevice.set(device);
    LoadSnapshotName.set(SnapshotFileNameFor(device.CidMid));
    SnapshotFileName.set(SnapshotFileNameFor(device.CidMid));
    SetCurrentDevicePath(device.DevicePath.toLatin1());
    DeviceSessionActive = 1;
}

void openDevice(Worker& worker, const DeviceAllInfo& device)
{
    // The device goes out on the PostMsg hub as a page's selection does, rather than into
    // CurrentDevice directly.
    emit PostMsg::instance()->SigSelectMouseInfo(device);
    SetCurrentDevicePath(device.DevicePath.toLatin1());
    DeviceSessionActive = 1;
    worker.RequestPass();
}

} // namespace testsupport
