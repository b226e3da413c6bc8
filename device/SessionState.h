#ifndef SESSIONSTATE_H
#define SESSIONSTATE_H

#include "DeviceAllInfo.h"
#include "LockedState.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <atomic>

class QTimer;
class Worker;

// State of the device session. The GUI thread, the session thread and the library's thread share it:
// flags are atomic, composite values are reached under DeviceStateMutex.

// The device that is open.
extern LockedState<DeviceAllInfo> CurrentDevice;

// The path handed to every library call about the open device.
extern std::atomic<const char*> CurrentDevicePath;
// Points CurrentDevicePath at path (8-bit text). Every path set here stays allocated for the whole
// process, so a pointer read earlier by another thread never dangles.
void SetCurrentDevicePath(const QByteArray& path);

// The path the library session was last started with; a full read belongs to that device.
extern LockedState<QByteArray> SessionDevicePath;

extern std::atomic<bool> WorkerStartRequested; // a pass may work; only a pass clears it (RequestSessionPass)
extern std::atomic<bool> DeviceOnline;         // last known answer of the open device
extern std::atomic<bool> LastStartOnline;      // DeviceOnline as it was at the last session start
extern std::atomic<bool> SessionOnline;        // the last pass (or a full read) found the device online
extern std::atomic<bool> OfflineMode;          // offline notice or snapshot shown
extern std::atomic<bool> ApplyingParams;       // an import or a restore of defaults is running
extern std::atomic<bool> ReReadRequested;      // a status report asked for a full re-read
extern std::atomic<bool> OnlinePollEnabled;    // cleared while a firmware update runs

// The interval every USB-change registration passes to the library.
constexpr int UsbChangedInterval = 600;

// True when the open device answers now.
bool CurrentDeviceAnswers();

// The one session object, created by the button page; it lives until the process ends.
extern Worker* WorkerThread;

// The 1300 ms online poll (GUI thread).
extern QTimer* OnlinePollTimer;
// When the last re-read request was accepted, on a monotonic millisecond clock that tests can
// replace to step time instead of waiting for it.
class ReReadClock
{
public:
    using Source = qint64 (*)();

    // The last re-read is now.
    void restart();
    // The last re-read is long past.
    void forget();
    // True, and the last re-read becomes now, when more than minGapMs have passed since it.
    bool acceptAfter(qint64 minGapMs);
    // Replaces the clock; nullptr restores the steady clock.
    static void setSource(Source source);

private:
    LockedState<qint64> last{-1};
};
extern ReReadClock ReReadThrottle;
// Snapshot file name of the selected device.
extern LockedState<QString> LoadSnapshotName;
// Config.ini Option/ShowBatteryValue, read once by the session.
extern std::atomic<int> ShowBatteryValueSetting;

// What ResetSessionState puts back.
enum class SessionReset
{
    // The configuration window is left for the device page: no session is active, and the next one
    // starts the library afresh. The open device, its image, the device lists and the flags of the
    // last pass stay: the device page and the online poll still read them.
    Leave,
    // Every value of the session at its start value: no open device, no image, no device lists,
    // every session flag, the pages' loading and filled flags and the reports' records at rest. The
    // session object, the online poll, the re-read clock and the catalogue settings stay.
    Everything,
};
// The one place that knows the session's state: every value a session leaves behind is put back
// here (GUI thread, no pass running).
void ResetSessionState(SessionReset scope);

#endif
