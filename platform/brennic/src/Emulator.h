#ifndef BRENNIC_EMULATOR_H
#define BRENNIC_EMULATOR_H

#include "BrennicControl.h"
#include "CallLog.h"
#include "DumpCodec.h"
#include "JobQueue.h"
#include "Report.h"
#include "Scenario.h"
#include "UsbNotifier.h"
#include "World.h"

#include <QByteArray>
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

namespace brennic {

// The device session as the program opened it with UsbServerC_Start.
struct SessionState
{
    std::string path;
    DeviceDataCallback callback = nullptr;
    bool pendingFullRead = false; // asked while the mouse did not answer
    bool driverActive = false;
};

// The firmware upgrade in progress, and the log of the last one.
struct UpgradeState
{
    bool busy = false;
    int attempt = 0;
    std::string targetId;
    bool targetIsReceiver = false;
    int newVersion = 0;
    bool held = false; // an upgrade that never finishes reached its end: releaseUpgrade() ends it
    int heldPercent = 0;
    UpgradeCallback heldCallback = nullptr;
    // The caller's image, read again by the verify at the end, and its checksum at the start.
    const unsigned char* image = nullptr;
    int imageLength = 0;
    uint32_t imageCrc = 0;
    std::vector<std::string> logs;
    // The callbacks of the starts, refused ones too, whose finished message has not been sent;
    // a new world keeps them and sends each its failure.
    std::vector<UpgradeCallback> owed;
};

// The emulated library as a whole: the world under one lock, the library's thread, the USB-change
// notifier, the dump codec, the saved state and the call log. The C API and the control interface
// reach it through instance(); the services (Finder, Session, Pairing, Upgrader) work on it.
//
// Lock order: the world lock may be held while posting jobs or notifying USB changes; nothing
// holds it while a callback runs.
class Emulator
{
public:
    static Emulator& instance();

    std::unique_lock<std::mutex> lock() { return std::unique_lock<std::mutex>(m_mutex); }

    // With the lock held.
    World& world() { return m_scenario.world; }
    SessionState& session() { return m_session; }
    UpgradeState& upgrade() { return m_upgrade; }
    Scenario& settings() { return m_scenario; }
    Mouse* sessionMouse() { return m_scenario.world.answeringMouse(m_session.path); }
    Receiver* sessionReceiver() { return m_scenario.world.present(m_session.path).receiver; }
    uint32_t deviceKey(const Mouse& mouse) const
    {
        return m_epoch.load() << 8 | uint32_t(mouse.serial & 0xFF);
    }
    // After a change of who answers: a full read that waits for its mouse is answered now.
    void connectionsChanged();
    // After a change that the saved state keeps.
    void stateChanged();
    void usbChanged() { m_usb.notify(); }

    // With or without the lock (the queue's own lock is taken last).
    void post(JobQueue::Job job) { m_jobs.post(std::move(job)); }
    void postDelayed(int delayMs, JobQueue::Job job) { m_jobs.postDelayed(delayMs, std::move(job)); }
    // Delivers a report to the session's callback from the library's thread.
    void sendReport(Report report);
    // Same, only while the session reaches this mouse (or this receiver) when it is delivered.
    void sendMouseReport(const std::string& mouseId, Report report);
    void sendReceiverReport(const std::string& receiverId, Report report);
    // Without the lock, on the library's thread: calls the session's callback now.
    void deliver(const Report& report);

    UsbNotifier& usb() { return m_usb; }
    CallLog& log() { return m_log; }
    DumpCodec& dumps() { return m_dumps; }
    JobQueue& jobs() { return m_jobs; }

    // Control: a new world from the built-in scenario or a scenario text; saved state discarded.
    bool reset(const QByteArray& scenarioText, QString* error);
    // Control: a new run over the same scenario and the saved state.
    void restart();
    void saveNow();

private:
    Emulator();
    ~Emulator();

    void load(const QByteArray& scenarioText, const QString& origin, bool withState);
    void replaceWorld(Scenario scenario);
    void saveJob();
    void writeState(const QByteArray& json, uint32_t epoch);

    std::mutex m_mutex;
    Scenario m_scenario;
    QByteArray m_scenarioText;
    SessionState m_session;
    UpgradeState m_upgrade;
    std::atomic<uint32_t> m_epoch{1};
    std::mutex m_fileMutex; // a save of an old world never lands after the reset removed the file
    bool m_saveScheduled = false;
    bool m_dirty = false;
    CallLog m_log;
    DumpCodec m_dumps;
    UsbNotifier m_usb;
    JobQueue m_jobs; // last: its thread stops first
};

} // namespace brennic

#endif
