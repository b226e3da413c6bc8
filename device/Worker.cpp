#include "Worker.h"

#include "BlockingEmit.h"
#include "Brennic.h"
#include "ButtonPageState.h"
#include "ConfigStore.h"
#include "DeviceReports.h"
#include "DeviceSnapshot.h"
#include "FlashData.h"
#include "LibraryShutdown.h"
#include "PostMsg.h"
#include "SessionState.h"
#include "Shell.h"
#include "ThreadHandOver.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

namespace {

constexpr int OnlinePollIntervalMs = 1300;
constexpr QEvent::Type PassEndedEvent = QEvent::User;

std::function<void()>& announcedHook()
{
    static std::function<void()> hook;
    return hook;
}

} // namespace

Worker::Worker(QObject* page) : QThread(nullptr)
{
    Q_UNUSED(page);
    WorkerStartRequested = true;
    ReReadThrottle.restart();
    CurrentDevicePath = PlaceholderPath;
    DeviceOnline = false;

    OnlinePollTimer = new QTimer(this);
    connect(OnlinePollTimer, &QTimer::timeout, this, &Worker::SlotCheckOnline);
    OnlinePollTimer->setInterval(OnlinePollIntervalMs);
    OnlinePollTimer->start();

    connect(PostMsg::instance(), &PostMsg::SigSelectMouseInfo, this, &Worker::SlotSelectMouseInfo);
    connect(PostMsg::instance(), &PostMsg::SigMainPageChange, this, &Worker::SlotMainPageChange);

    ShowBatteryValueSetting =
        ConfigStore::instance()->value(QStringLiteral("Option"), QStringLiteral("ShowBatteryValue")).toInt();
}

Worker::~Worker()
{
    wait();
    std::lock_guard<std::mutex> lastPass(passMutex);
    if (OnlinePollTimer && OnlinePollTimer->parent() == this)
        OnlinePollTimer = nullptr;
}

void Worker::run()
{
    std::lock_guard<std::mutex> pass(passMutex);
    inPass = true;
    runPass();
    inPass = false;
    // A pass asked for while this one ran starts on the GUI thread once this one has ended. Posted
    // under the pass lock, which the destructor takes after the thread ended; a bare event, whose
    // hand-over is marked.
    auto* ended = new QEvent(PassEndedEvent);
    HandOverRelease(this);
    QCoreApplication::postEvent(this, ended);
}

bool Worker::event(QEvent* event)
{
    // Before the event is looked at: it may be the one the pass made.
    HandOverAcquire(this);
    if (event->type() != PassEndedEvent)
        return QThread::event(event);
    passFinished();
    return true;
}

void Worker::runPass()
{
    // Cleared as the pass begins: a request made while it works stays raised for the next pass.
    if (stopped || !WorkerStartRequested.exchange(false))
        return;
    startRefused = false;
    if (!DeviceOnline)
        DeviceOnline = CurrentDeviceAnswers();
    const DeviceAllInfo device = CurrentDevice.copy();
    if (sessionNeedsStart(device) && DeviceSessionActive == 1)
        startSession(device);
    SessionOnline = DeviceOnline.load();
}

void Worker::RequestPass()
{
    // A pass would open a library session again.
    if (LibraryShutDownBegun())
        return;
    stopped = false;
    WorkerStartRequested = true;
    // QThread::start() does nothing while a pass runs: that pass's end starts the next one.
    if (isRunning()) {
        passAgain = true;
        return;
    }
    passAgain = false;
    inPass = true;
    start();
}

void Worker::passFinished()
{
    // A pass started since (by start() itself) posts its own end.
    if (isRunning() && inPass)
        return;
    // The thread only returns from run() now: waiting for it makes a later request start a pass
    // at once instead of finding it still running.
    wait();
    if (closeNoticeWhenStarted && !startRefused) {
        closeNoticeWhenStarted = false;
        emit PostMsg::instance()->SigCloseOffOnline();
    }
    if (!passAgain || stopped)
        return;
    passAgain = false;
    inPass = true;
    start();
}

void Worker::StopPasses()
{
    stopped = true;
}

bool Worker::sessionNeedsStart(const DeviceAllInfo& device) const
{
    return device.DevicePath != StartedPath || device.DeviceType != StartedType ||
           LastStartOnline != DeviceOnline || ReReadRequested;
}

void Worker::startSession(const DeviceAllInfo& device)
{
    const char* path = CurrentDevicePath;
    SessionDevicePath.set(OwnCopy(path));
    // Opened also while the device is offline: the full read then comes when it answers.
    if (!UsbServerC_Start(path, path, OnDeviceData)) {
        // The library opened no session: the device is shown offline, and the online poll starts
        // a new pass once the device answers. Asked of the poll, not of this pass: a library that
        // keeps refusing gets one try per tick.
        showOfflineDevice();
        StartedPath.clear();
        LastStartOnline = false;
        SessionRestartRequested = true;
        startRefused = true;
        return;
    }
    if (CurrentDeviceAnswers())
        announceOnlineDevice();
    else
        showOfflineDevice();

    StartedPath = device.DevicePath;
    StartedType = device.DeviceType;

    UsbServer_SetPCDriverStatus(1);
    UsbServer_ReadAllFlashData();
    LastStartOnline = DeviceOnline.load();
}

void Worker::announceOnlineDevice()
{
    CurrentDevice.update([](DeviceAllInfo& current) { current.Online = true; });
    // Before the wait dialog hears of it: its wait may end before this pass does (a loaded machine),
    // and the wait's end shows an online or an offline device by this flag.
    SessionOnline = true;
    if (ReReadRequested) {
        EmitQueued(&PostMsg::SigUpDataParam, 1);
        ReReadRequested = false;
    } else if (!ApplyingParams) {
        EmitQueued(&PostMsg::SigUpDataParam, 0);
    }
    if (const std::function<void()>& hook = announcedHook())
        hook();
}

void Worker::setAnnouncedHook(std::function<void()> hook)
{
    announcedHook() = std::move(hook);
}

void Worker::showOfflineDevice()
{
    OfflineMode = true;
    CurrentDevice.update([](DeviceAllInfo& current) { current.Online = false; });
    FlashDataMap snapshot;
    if (!LoadDeviceSnapshot(LoadSnapshotName.copy(), snapshot)) {
        EmitBlocking(&PostMsg::SigFormReset);
        return;
    }
    EmitBlocking(&PostMsg::SigUpDataLightUIButton, snapshot);
    EmitBlocking(&PostMsg::SigUpDataLightLight, snapshot);
    EmitBlocking(&PostMsg::SigUpDataLightSensor, snapshot);
    EmitBlocking(&PostMsg::SigForm);
}

void Worker::SlotSelectMouseInfo(DeviceAllInfo device)
{
    CurrentDevice.set(device);
    // The configuration window's USB-change callback names the path again when it runs; until
    // then the first pass must not talk to the previous device.
    SetCurrentDevicePath(device.DevicePath.toLatin1());
    LoadSnapshotName.set(SnapshotFileNameFor(device.CidMid));
    // Until the new device's own image arrives, nothing may send the previous one to it.
    FlashDataDevice.set(QByteArray());
}

void Worker::SlotMainPageChange()
{
    LastStartOnline = false;
    closeNoticeWhenStarted = false;
}

void Worker::SlotCheckOnline()
{
    if (OfflineMode)
        pollOfflineDevice();
    // A device still offline leaves DeviceOnline clear, which ends the tick here.
    if (!DeviceOnline || !SessionRestartRequested)
        return;
    SessionRestartRequested = false;
    RequestPass();
}

void Worker::pollOfflineDevice()
{
    if (DeviceSessionActive == 0) {
        OfflineMode = CurrentDevice.copy().DeviceType == 0;
        return;
    }
    if (!OnlinePollEnabled)
        return;
    DeviceOnline = CurrentDeviceAnswers();
    LastStartOnline = false;
    if (!DeviceOnline)
        return;
    OfflineMode = false;
    // A device that answers while the library refuses its session is still out of reach: the
    // offline notice stays until a pass has opened the session.
    if (startRefused) {
        closeNoticeWhenStarted = true;
        return;
    }
    emit PostMsg::instance()->SigCloseOffOnline();
}

void RequestSessionPass()
{
    if (Worker* worker = WorkerThread)
        worker->RequestPass();
    else
        WorkerStartRequested = true;
}

void StopWorker(Worker* worker)
{
    if (worker)
        worker->StopPasses();
}
