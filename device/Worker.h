#ifndef WORKER_H
#define WORKER_H

#include "DeviceAllInfo.h"

#include <QString>
#include <QThread>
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

protected:
    void run() override;

public slots:
    void SlotSelectMouseInfo(DeviceAllInfo device);
    void SlotMainPageChange();
    void SlotCheckOnline();

private:
    bool sessionNeedsStart(const DeviceAllInfo& device) const;
    void startSession(const DeviceAllInfo& device);
    void announceOnlineDevice();
    void showOfflineDevice();
    void pollOfflineDevice();

    // Held for a whole pass: passes never overlap, and thread checkers see that one pass's
    // writes come before the next one's reads.
    std::mutex passMutex;
};

// Makes the next pass return at once without starting a session.
void StopWorker(Worker* worker);

#endif
