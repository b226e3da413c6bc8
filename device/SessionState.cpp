/*
 * Defines the session state that the GUI thread, the session thread and the library's thread
 * share, and puts it back at the end of a session. Composite values sit in LockedState under the
 * one device lock, and flags are atomics. ResetSessionState puts back only the session markers for
 * Leave; for Everything it also clears the open device, the lists, the flags and the reports'
 * records.
 */
#include "SessionState.h"

#include "Brennic.h"
#include "ButtonPageState.h"
#include "DeviceRecords.h"
#include "DeviceReports.h"
#include "FlashData.h"
#include "LightPageState.h"
#include "SensorPageState.h"
#include "Shell.h"

#include <QSet>
#include <chrono>

LockedState<DeviceAllInfo> CurrentDevice;
std::atomic<const char*> CurrentDevicePath{""};
LockedState<QByteArray> SessionDevicePath;

std::atomic<bool> WorkerStartRequested{false};
std::atomic<bool> DeviceOnline{false};
std::atomic<bool> LastStartOnline{false};
std::atomic<bool> SessionOnline{false};
std::atomic<bool> OfflineMode{false};
std::atomic<bool> ApplyingParams{false};
std::atomic<bool> ReReadRequested{false};
std::atomic<bool> OnlinePollEnabled{true};

Worker* WorkerThread = nullptr;
QTimer* OnlinePollTimer = nullptr;
ReReadClock ReReadThrottle;

namespace {

qint64 steadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Atomic, so setSource on one thread and a read on another see a whole pointer; each call loads it
// once.
std::atomic<ReReadClock::Source> ClockSource{&steadyMs};

} // namespace

void ReReadClock::restart()
{
    const qint64 now = ClockSource.load()();
    last.set(now);
}

void ReReadClock::forget()
{
    last.set(-1);
}

bool ReReadClock::acceptAfter(qint64 minGapMs)
{
    const qint64 now = ClockSource.load()();
    // The clock is read before the lock, then tested and stamped under it, so two callers at once
    // accept only one. Example: last 1000, gap 500: now 1500 is refused because 500 is not more
    // than 500, while 1501 is accepted and becomes last. A last of -1 accepts at once.
    return last.update([&](qint64& at) {
        if (at >= 0 && now - at <= minGapMs)
            return false;
        at = now;
        return true;
    });
}

void ReReadClock::setSource(Source source)
{
    ClockSource = source ? source : &steadyMs;
}
LockedState<QString> LoadSnapshotName;
std::atomic<int> ShowBatteryValueSetting{0};

void SetCurrentDevicePath(const QByteArray& path)
{
    // Never freed, not even at exit, when a session pass may still hold a path: QSet keeps one
    // shared copy per distinct path, and a shared QByteArray's data does not move while a copy lives.
    static QSet<QByteArray>* keptPaths = new QSet<QByteArray>;
    std::lock_guard<std::recursive_mutex> locker(DeviceStateMutex());
    // insert hands back the element already held for an equal path, so a repeated path keeps one
    // copy and yields the same pointer.
    auto kept = keptPaths->insert(path);
    CurrentDevicePath = kept->constData();
}

bool CurrentDeviceAnswers()
{
    return UsbFinderC_GetDeviceOnLine(CurrentDevicePath) != 0;
}

namespace {

void resetOpenDevice()
{
    FlashData.set(FlashDataMap{});
    FlashDataDevice.set(QByteArray());
    SessionDevicePath.set(QByteArray());
    CurrentDevice.set(DeviceAllInfo{});
    SetCurrentDevicePath(QByteArray());
    LoadSnapshotName.set(QString());
    SnapshotFileName.set(QString());
}

void resetDeviceLists()
{
    DeviceList.clear();
    ListedDevices.clear();
    ListedDevicesCopy.clear();
    SelectedDevice = DeviceAllInfo{};
}

void resetFlags()
{
    // SessionRestartRequested is cleared with the rest; OnlinePollEnabled rests at true, so it is
    // set apart.
    for (auto* flag : {&DeviceOnline, &SessionOnline, &OfflineMode, &ApplyingParams, &ReReadRequested,
                       &WorkerStartRequested, &SessionRestartRequested})
        *flag = false;
    OnlinePollEnabled = true;
    for (auto* flag : {&ButtonUiLoading, &UiLoading, &LightUiLoading, &ButtonPageFilled, &SensorPageFilled})
        *flag = false;
}

} // namespace

void ResetSessionState(SessionReset scope)
{
    DeviceSessionActive = 0;
    LastStartOnline = false;
    if (scope == SessionReset::Leave)
        return;
    resetOpenDevice();
    resetDeviceLists();
    resetFlags();
    ResetReportRecords();
}
