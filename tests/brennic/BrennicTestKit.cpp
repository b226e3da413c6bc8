/*
 * Collects the device library's callbacks in one process-wide recorder guarded by a single mutex,
 * because callbacks arrive on the library's thread while tests read on the main thread. Readers
 * take deep copies under the lock. The wait functions poll those copies, spinning the event loop
 * and sleeping briefly between rounds until a match or the timeout. freshWorld resets the library,
 * loads a scenario, sets timings and clears the recorder; openSession starts a session whose
 * reports reach dataCallback; firmwareImage builds a header followed by a patterned 4096-byte
 * body.
 */
#include "BrennicTestKit.h"

#include "TestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace kit {

Recorder& Recorder::instance()
{
    // A function-local static is built once, on first use, with thread-safe initialisation; the
    // static callbacks reach the recorder through it because they get no object pointer.
    static Recorder recorder;
    return recorder;
}

void Recorder::clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_reports.clear();
    m_upgrade.clear();
}

QList<Received> Recorder::reports()
{
    // Deep copies, as for the upgrade messages below.
    std::lock_guard<std::mutex> lock(m_mutex);
    QList<Received> copy;
    // Each report is copied by value and its two arrays are rebuilt from raw bytes, so the
    // returned list shares no buffer with m_reports.
    for (Received r : m_reports) {
        r.header = QByteArray(r.header.constData(), r.header.size());
        r.payload = QByteArray(r.payload.constData(), r.payload.size());
        copy.append(r);
    }
    return copy;
}

QList<QByteArray> Recorder::upgradeMessages()
{
    // A deep copy: data shared with the library's thread would be reference-counted by both threads
    // inside Qt, where ThreadSanitizer sees no ordering.
    std::lock_guard<std::mutex> lock(m_mutex);
    QList<QByteArray> copy;
    for (const QByteArray& message : m_upgrade)
        copy.append(QByteArray(message.constData(), message.size()));
    return copy;
}

Received Recorder::waitFor(std::function<bool(const Received&)> match, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    do {
        // reports() takes the lock afresh each round, so the library's thread can append between
        // rounds; the earliest matching report in arrival order wins.
        for (const Received& r : reports()) {
            if (match(r))
                return r;
        }
        // Runs queued events for up to 5 ms so deliveries posted to this thread happen, then
        // sleeps 2 ms. The do-while checks at least once, even with a timeout of 0.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(2);
    } while (clock.elapsed() < timeoutMs);
    // An event of -1 marks the timeout; recorded events come from one header byte (0 to 255), so a
    // real report never carries -1.
    Received none;
    none.event = -1;
    return none;
}

Received Recorder::waitForEvent(int event, int subCommand, int timeoutMs)
{
    return waitFor(
        [event, subCommand](const Received& r) {
            // A negative subCommand matches any sub-command; waitForEvent(5) thus returns the
            // first report whose event is 5.
            return r.event == event && (subCommand < 0 || r.subCommand == subCommand);
        },
        timeoutMs);
}

QList<QByteArray> Recorder::waitForUpgradeEnd(int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        const QList<QByteArray> messages = upgradeMessages();
        for (const QByteArray& m : messages) {
            // A message whose second byte is 2 counts as the finished message; shorter messages
            // are skipped.
            if (m.size() >= 3 && m.at(1) == 2)
                return messages;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(2);
    }
    // On timeout the caller still gets whatever arrived, so partial upgrade progress can be
    // inspected.
    return upgradeMessages();
}

void Recorder::dataCallback(const unsigned char* header, int headerLength, const unsigned char* payload,
                            int payloadLength)
{
    Received r;
    r.header = QByteArray(reinterpret_cast<const char*>(header), headerLength);
    r.payload = QByteArray(reinterpret_cast<const char*>(payload), payloadLength);
    // Event, status and sub-command are header bytes 1, 3 and 4; fields the header does not reach
    // read as 0. A 4-byte header, for example, yields subCommand 0.
    r.event = headerLength > 1 ? header[1] : 0;
    r.status = headerLength > 3 ? header[3] : 0;
    r.subCommand = headerLength > 4 ? header[4] : 0;
    // Records the delivering thread so tests can check which thread ran the callback.
    r.thread = QThread::currentThreadId();
    Recorder& self = instance();
    std::function<void(const Received&)> hook;
    {
        std::lock_guard<std::mutex> lock(self.m_mutex);
        self.m_reports.append(r);
        // The hook is copied under the lock and called after releasing it, so it may call
        // reports() or clear() without deadlocking on the non-recursive std::mutex.
        hook = self.onReport;
    }
    if (hook)
        hook(r);
}

void Recorder::upgradeCallback(const unsigned char* message)
{
    Recorder& self = instance();
    std::lock_guard<std::mutex> lock(self.m_mutex);
    // Exactly three bytes are copied, so each message must be at least three bytes long.
    self.m_upgrade.append(QByteArray(reinterpret_cast<const char*>(message), 3));
}

void deliverPostedEvents()
{
    // Waiting for idle first ensures everything the library will post is already queued before the
    // rounds of delivery.
    brennic::control::waitIdle();
    // A delivery may post the next one (a change that came while a callback ran): a few rounds
    // reach the end of any such chain the tests make.
    for (int round = 0; round < 4; ++round)
        QCoreApplication::sendPostedEvents();
}

void freshWorld(const QByteArray& scenario)
{
    // The saved state of the emulated mice goes to a temporary folder, never the user's own.
    static const QString userFolders = testsupport::freshUserFolders();
    Q_UNUSED(userFolders);
    // The session and the USB change watch stop before the new world loads. The recorder is
    // cleared last, once the library is idle, so reports from the old world do not reach the next
    // test.
    UsbServer_Exit();
    StopUsbChanged();
    testsupport::loadWorld(scenario);
    brennic::control::setTiming({40, 300, 2});
    brennic::control::waitIdle();
    // Drops a hook left by an earlier test, which may capture locals that no longer exist.
    Recorder::instance().onReport = nullptr;
    Recorder::instance().clear();
}

QByteArray path(const QString& deviceId)
{
    return brennic::control::pathOf(deviceId).toLatin1();
}

void openSession(const QString& deviceId)
{
    const QByteArray p = path(deviceId);
    // The same path is passed as both device arguments; reports go to the recorder's static
    // callback.
    UsbServerC_Start(p.constData(), p.constData(), &Recorder::dataCallback);
}

QByteArray firmwareImage(int kind, int cid, int mid, const char* model, int major, int minor)
{
    testsupport::FirmwareImage header;
    header.kind = kind;
    header.cid = cid;
    header.mid = mid;
    header.model = QString::fromLatin1(model);
    header.major = quint32(major);
    // Truncated to eight bits, so a minor above 255 wraps.
    header.minor = quint8(minor);
    QByteArray body(4096, '\0');
    for (int i = 0; i < body.size(); ++i)
        body[i] = char((testsupport::FirmwareImage::HeaderSize + i) * 7);
    return header.bytes(body);
}

} // namespace kit
