#ifndef UPGRADERUN_H
#define UPGRADERUN_H

#include "Brennic.h"

#include <QByteArray>
#include <QObject>
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>

class SteppableTimer;

// The devices waiting in boot mode for image, as the library's boot search counts them; -1 when the
// search failed.
int BootDevicesFor(const QByteArray& image);

// What a failed run writes as the failure record; also tells which kind a success clears.
struct UpgradeFailure
{
    int kind = 0; // 210 mouse, 211 receiver
    int receiverClass = 0;
    int cid = 0;
    int mid = 0;
};

// One firmware upgrade through the device library, shared by the repair dialog and the settings
// page's update engine. It carries the library's messages to the GUI thread (queued under a lock,
// one posted event marks the hand-over), fails the run when the library stays silent too long, and
// keeps the failure record: a failed run writes it; a successful run removes it only when it wrote the
// device the record names, which waited in boot mode for the image, and none waits for it after.
// Every start is a run of its own with a new number: the library gets a callback bound to that run,
// so a message is taken only by the run it belongs to, and the run's image stays alive until the
// library has sent that run's finished message, even when the run has ended before (silence) or a
// later start replaced the image. Lives on the GUI thread and is never freed while the library may
// still call back.
class UpgradeRun : public QObject
{
    Q_OBJECT

public:
    // failure is asked at the run's end for the record it writes or clears.
    explicit UpgradeRun(std::function<UpgradeFailure()> failure, QObject* parent = nullptr);
    ~UpgradeRun() override;

    // Starts a new run: the library's upgrade from image; a silence of silenceMs fails the run. An
    // empty image, a refusal or no free callback for the run ends it failed at once (finished(false)
    // before this returns false).
    bool start(const QByteArray& image, int silenceMs);
    // Stops the silence watch of a running upgrade (its owner is gone); its messages still count.
    void stopWatch();
    // A start happened and its end has not come.
    bool awaited() const { return Awaited; }
    // Some run awaits its end: a firmware write is running (GUI thread).
    static bool anyAwaited();
    // The image of the last start.
    const QByteArray& image() const { return Image; }

    // Called by the library's callback of run number run, on any thread: queues the message for
    // the GUI thread, which drops it unless that run is the one awaited.
    void post(std::uint64_t run, const unsigned char* message);

signals:
    void progress(int percent);
    // The run's end. On success the record was already cleared; on failure it is written after.
    void finished(bool success);

protected:
    bool event(QEvent* event) override;

private:
    struct Message
    {
        std::uint64_t run;
        std::array<unsigned char, 3> bytes;
    };

    void setAwaited(bool awaited);
    void handle(const Message& message);
    void finish(bool success);

    std::function<UpgradeFailure()> Failure;
    SteppableTimer* Silence;
    QByteArray Image;
    std::uint64_t Run = 0; // the number of the last start
    bool Awaited = false;
    // The record named this run's device when it started, and a device waited in boot mode for it.
    bool WritesFailedDevice = false;

    std::mutex QueueMutex;
    std::deque<Message> Queued;
};

#endif
