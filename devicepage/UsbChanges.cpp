/*
 * Rebuilds the list of plugged-in devices after a USB change and keeps the open device in step
 * with it. OnUsbChanged clears DeviceList and calls EnumerateDevices once per search PID. While a
 * device is open, each record is identified and passed to ApplySessionIdentification, which reads
 * its online state and dongle address and copies the open device's record into CurrentDevice.
 * OnUsbChanged then moves the selection from a receiver-connected mouse to the same mouse on its
 * cable, returns to the device page when the open device is gone, and reports firmware news for a
 * wired mouse. DeviceList and CurrentDevice are shared by all of these and must be refreshed in
 * this order.
 */
#include "UsbChanges.h"

#include "Brennic.h"
#include "ConfigStore.h"
#include "DeviceDiscovery.h"
#include "DeviceRecords.h"
#include "FirmwareHeader.h"
#include "FirmwareSearch.h"
#include "FirmwareUpdateState.h"
#include "LibraryShutdown.h"
#include "Paths.h"
#include "PostMsg.h"
#include "ReceiverClass.h"
#include "SessionState.h"
#include "ThreadHandOver.h"
#include "UpDateRepair.h"
#include "Worker.h"

#include <QDir>
#include <QWidget>

namespace {

constexpr int MaxPathsPerPid = 5;
constexpr int HidUsagePage = 1;
constexpr int AddressLength = 3;
// Kinds of firmware image: mouse and receiver.

bool isOpenDevice(const DeviceAllInfo& record, const DeviceAllInfo& current)
{
    // An empty open path matches nothing, so with no device open, no record counts as the open
    // one.
    return !current.DevicePath.isEmpty() && record.DevicePath == current.DevicePath;
}

// Addresses compare on their first three bytes; a list shorter than three never matches.
bool sameAddress(const QList<uint8_t>& a, const QList<uint8_t>& b)
{
    return a.size() >= AddressLength && b.size() >= AddressLength &&
           a.mid(0, AddressLength) == b.mid(0, AddressLength);
}

// The open device is a mouse on its receiver and listed is that mouse on its cable.
bool isCableOfCurrentMouse(const DeviceAllInfo& listed, const DeviceAllInfo& current)
{
    // Only an open wireless device with a path, or without one but online, can have a cable to
    // follow.
    if (current.Wired || (current.DevicePath.isEmpty() && !current.Online))
        return false;
    return listed.Wired && listed.Online && listed.ModelIndex == current.ModelIndex &&
           sameAddress(listed.DongleAddress, current.DongleAddress);
}

void followMouseToCable()
{
    // CurrentDevice is re-read for each record. Once a cable is selected, the open device is
    // wired, so no later record can match.
    for (const DeviceAllInfo& listed : QList<DeviceAllInfo>(DeviceList)) {
        if (isCableOfCurrentMouse(listed, CurrentDevice.copy()))
            SelectDevice(listed);
    }
}

bool openDeviceListed()
{
    // Callers check that the path is not empty before asking.
    const QString path = CurrentDevice.copy().DevicePath;
    for (const DeviceAllInfo& listed : DeviceList) {
        if (listed.DevicePath == path)
            return true;
    }
    return false;
}

void returnToDevicePage()
{
    emit PostMsg::instance()->SigChangeMainDialog(0);
}

struct ReceiverBeside
{
    QString version;
    int kHz = 0;
};

// A wired mouse with its receiver also plugged in: the receiver's version and class.
ReceiverBeside receiverBesideWiredMouse()
{
    ReceiverBeside receiver;
    // With other than exactly two listed devices, the version stays empty and kHz stays 0.
    if (DeviceList.size() != 2)
        return receiver;
    bool versionTaken = false;
    for (const DeviceAllInfo& listed : DeviceList) {
        // Records for the wired mouse, and any without a dongle address, are skipped. The first
        // receiver gives the version; the first non-zero class gives kHz.
        if (listed.DongleAddress.isEmpty() || listed.Wired)
            continue;
        if (!versionTaken) {
            receiver.version = listed.DongleVersion;
            versionTaken = true;
        }
        if (receiver.kHz == 0)
            receiver.kHz = ReceiverKHzOf(listed.DeviceType);
    }
    return receiver;
}

void checkFirmwareOfWiredMouse()
{
    const DeviceAllInfo current = CurrentDevice.copy();
    if (!current.Wired)
        return;
    const ReceiverBeside receiver = receiverBesideWiredMouse();
    // Without a bin folder, only the version is shown and both Newer flags keep their old values.
    if (!QDir(platform::appDir() + QStringLiteral("/bin")).exists()) {
        emit PostMsg::instance()->SigLabelTextB(receiver.version, QString());
        return;
    }
    // An unknown receiver class (kHz 0) counts as no receiver update, and the search is not run.
    DongleFirmwareNewer =
        receiver.kHz != 0 && IsNewFirmwareAvailable(FirmwareKindReceiver, receiver.version, receiver.kHz);
    MouseFirmwareNewer = IsNewFirmwareAvailable(FirmwareKindMouse, current.MouseVersion, receiver.kHz) != 0;
    const bool newer = DongleFirmwareNewer || MouseFirmwareNewer;
    emit PostMsg::instance()->SigLabelTextB(receiver.version, newer ? QStringLiteral("true") : QString());
}

bool repairDialogVisible()
{
    return UpDateRepairDialog && UpDateRepairDialog->isVisible();
}

} // namespace

void OnUsbChanged()
{
    // Once library shutdown has begun, a USB change does nothing.
    if (LibraryShutDownBegun())
        return;
    emit PostMsg::instance()->SigSetver(4);
    const QString vid = ConfigStore::instance()->value(QStringLiteral("Option"), QStringLiteral("VID"));
    DeviceList.clear();
    EnumerateDevices(vid, DeviceSearchPids());

    // With no device listed, the selection is cleared. While OnlinePollEnabled is off, as in a
    // firmware update, it stays.
    if (DeviceList.isEmpty()) {
        // During a firmware update the device leaves the bus on purpose.
        if (OnlinePollEnabled) {
            CurrentDevice.set(DeviceAllInfo{});
            returnToDevicePage();
        }
    } else {
        // The selection may move to the cable first, so the check below looks for the device that
        // is now open.
        followMouseToCable();
        // The selection is kept; only the page changes.
        if (!CurrentDevice.copy().DevicePath.isEmpty() && !openDeviceListed() && OnlinePollEnabled)
            returnToDevicePage();
        checkFirmwareOfWiredMouse();
    }

    // A running update (UpdateBusy non-zero) gets no new check.
    if (repairDialogVisible() && UpdateBusy == 0)
        emit PostMsg::instance()->SigCheckUpdate();
}

void EnumerateDevices(QString vid, QStringList pids)
{
    const QByteArray vidText = vid.toLatin1();
    for (const QString& pid : pids) {
        // On entry, count carries the five-path limit; the finder sets it to the number of paths
        // it returned.
        int count = MaxPathsPerPid;
        const char** paths = UsbFinderC_FindHidDevicesByDeviceId(
            vidText.constData(), pid.toLatin1().constData(), HidUsagePage, MaxPathsPerPid, &count);
        // A null array or null entry is skipped.
        for (int i = 0; paths && i < count; ++i) {
            if (!paths[i])
                continue;
            DeviceAllInfo record = DescribeFoundDevice(vid, pid, paths[i]);
            const DeviceAllInfo current = CurrentDevice.copy();
            // With no device open, every record is listed without identification.
            if (current.DevicePath.isEmpty()) {
                DeviceList.append(record);
                continue;
            }
            // A record that does not identify as matched is still listed, as found.
            if (IdentifyDevice(record, paths[i]) != IdentifyMatched) {
                DeviceList.append(record);
                continue;
            }
            ApplySessionIdentification(record, paths[i]);
            // An identified device of another model is left out of the list.
            if (record.ModelIndex != current.ModelIndex)
                continue;
            DeviceList.append(record);
            if (isOpenDevice(record, current))
                SetCurrentDevicePath(OwnCopy(paths[i]));
        }
    }
}

void ApplySessionIdentification(DeviceAllInfo& record, const char* path)
{
    if (CurrentDevice.copy().DevicePath.isEmpty()) {
        record.Online = UsbFinderC_GetDeviceOnLine(path) != 0;
        return;
    }
    unsigned char status[BRENNIC_STATUS_BUFFER_SIZE] = {};
    // A failed read leaves the device offline with the address it had.
    if (UsbFinderC_GetDeviceOnLineWithUsbAddress(path, status)) {
        record.Online = status[6] == 1;
        // Three bytes are stored, the length sameAddress compares.
        record.DongleAddress = {status[7], status[8], status[9]};
    } else {
        record.Online = false;
    }
    // Only the open device's record replaces CurrentDevice. Known versions survive: a current
    // MouseVersion is kept even though the new record's is empty.
    CurrentDevice.update([&](DeviceAllInfo& current) {
        if (!isOpenDevice(record, current))
            return;
        const QString mouseVersion = current.MouseVersion;
        const QString dongleVersion = current.DongleVersion;
        current = record;
        if (!mouseVersion.isEmpty())
            current.MouseVersion = mouseVersion;
        if (!dongleVersion.isEmpty())
            current.DongleVersion = dongleVersion;
    });
}

void SelectDevice(DeviceAllInfo device)
{
    const QByteArray path = device.DevicePath.toLatin1();
    // The device becomes current only if it reports online; a session pass is requested either
    // way.
    if (UsbFinderC_GetDeviceOnLine(path.constData())) {
        CurrentDevice.set(device);
        SetCurrentDevicePath(path);
    }
    RequestSessionPass();
}
