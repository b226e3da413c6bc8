#ifndef WORKER_H
#define WORKER_H

#include "DeviceAllInfo.h"

#include <QString>
#include <QThread>
#include <atomic>
#include <functional>
#include <mutex>

// The device session. Each start of the thread makes one pass: it decides whether the open device
// needs a new library session, tells the pages or the wait dialog what to show, opens the session
// with the device data callback and asks for the whole configuration. The object, its 1300 ms
// online poll and its slots live in the GUI thread; only run() runs on the session thread.
class Worker : public QThread
{
    Q_OBJECT
public:
    // page is the creating page; it is not made the parent.
    explicit Worker(QObject* page);
    ~Worker() override;

    QString StartedPath;                         // CurrentDevice's path at the last session start
    int StartedType = 0;                         // CurrentDevice's type at the last session start
    const char* PlaceholderPath = "<no device>"; // CurrentDevicePath until a device is selected

    // GUI thread: raises WorkerStartRequested and starts a pass, or, while one runs, one more pass
    // after it (RequestSessionPass). Nothing once the shutdown has begun.
    void RequestPass();
    // Every later pass returns without working and none is run again, until RequestPass (StopWorker).
    void StopPasses();

    // Tests only: called on the session thread right after a pass has announced the online device
    // to the wait dialog, before the pass goes on. Pass an empty function to clear it.
    static void setAnnouncedHook(std::function<void()> hook);

protected:
    void run() override;
    bool event(QEvent* event) override;

public slots:
    void SlotSelectMouseInfo(DeviceAllInfo device);
    void SlotMainPageChange();
    void SlotCheckOnline();

private:
    void runPass();
    void passFinished();
    bool sessionNeedsStart(const DeviceAllInfo& device) const;
    void startSession(const DeviceAllInfo& device);
    void announceOnlineDevice();
    void showOfflineDevice();
    void pollOfflineDevice();

    // Held for a whole pass: passes never overlap, and thread checkers see that one pass's
    // writes come before the next one's reads.
    std::mutex passMutex;
    bool passAgain = false; // GUI thread: a pass was asked for while one ran
    std::atomic<bool> stopped{false};
    std::atomic<bool> inPass{false};       // run() is inside a pass, not only returning
    std::atomic<bool> startRefused{false}; // the last pass's UsbServerC_Start answered 0
    // GUI thread: the device answered while its session was refused; the offline notice closes once
    // a pass opens the session.
    bool closeNoticeWhenStarted = false;
};

// Asks for a session pass: raises WorkerStartRequested and starts a pass of the session object
// (WorkerThread), if there is one. A request made while a pass runs runs one more pass after it;
// only a pass clears the flag. GUI thread.
void RequestSessionPass();

// Makes every later pass return at once without starting a session, and runs no pass that was
// asked for during the running one, until a pass is requested again.
void StopWorker(Worker* worker);

#endif
