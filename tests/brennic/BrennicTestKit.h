#ifndef BRENNICTESTKIT_H
#define BRENNICTESTKIT_H

// What the device-library tests add to the shared fixture (TestSupport.h): a recorder for device
// reports and upgrade messages, firmware files and a few helpers around the control interface.
#include "Brennic.h"
#include "BrennicControl.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QThread>
#include <functional>
#include <mutex>

namespace kit {

struct Received
{
    int event = 0;
    int status = 0;
    int subCommand = 0;
    QByteArray header;
    QByteArray payload;
    Qt::HANDLE thread = nullptr;
};

// Collects what the library's callbacks deliver, from whatever thread they run on.
class Recorder
{
public:
    static Recorder& instance();

    void clear();
    QList<Received> reports();
    QList<QByteArray> upgradeMessages();
    // Waits (spinning the event loop) until a report matches; returns it, or an event of -1.
    Received waitFor(std::function<bool(const Received&)> match, int timeoutMs = 3000);
    Received waitForEvent(int event, int subCommand = -1, int timeoutMs = 3000);
    // Waits until the upgrade's finished message arrived; returns all messages so far.
    QList<QByteArray> waitForUpgradeEnd(int timeoutMs = 5000);

    static void dataCallback(const unsigned char* header, int headerLength, const unsigned char* payload,
                             int payloadLength);
    static void upgradeCallback(const unsigned char* message);

    // Called after every recorded report, on the library's thread, without the recorder's lock.
    std::function<void(const Received&)> onReport;

private:
    std::mutex m_mutex;
    QList<Received> m_reports;
    QList<QByteArray> m_upgrade;
};

// Default world (or the scenario), fast timings, per-user folders in a temporary folder.
void freshWorld(const QByteArray& scenario = QByteArray());
// Waits until the library is idle, then delivers what it and the deliveries posted to this thread
// (USB changes): after it, a change that was to come has come.
void deliverPostedEvents();
void openSession(const QString& deviceId = QStringLiteral("r1"));
QByteArray path(const QString& deviceId);

// A firmware file: the 728-byte header (kind, CID, MID, model, version) and a 4 KiB body.
QByteArray firmwareImage(int kind, int cid, int mid, const char* model, int major, int minor);

} // namespace kit

#endif
