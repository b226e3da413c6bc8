// The control interface for tests (BrennicControl.h).
#include "BrennicControl.h"

#include "Emulator.h"
#include "FactoryImage.h"
#include "ScenarioLoader.h"
#include "StateStore.h"
#include "Upgrader.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <cstring>

using namespace brennic;

namespace {

Emulator& emulator()
{
    return Emulator::instance();
}

std::string key(const QString& id)
{
    return id.toStdString();
}

QString name(const std::string& id)
{
    return QString::fromStdString(id);
}

// Runs change on the mouse under the lock; false when there is no such mouse or change refuses.
template <typename Change> bool withMouse(const QString& id, Change change)
{
    // The lock is held across both the lookup and the change, so the pointer stays valid. Because
    // of the short-circuit, change runs only when a mouse with that id exists.
    auto lock = emulator().lock();
    Mouse* m = emulator().world().mouse(key(id));
    return m && change(*m);
}

template <typename Change> bool withReceiver(const QString& id, Change change)
{
    // Same as withMouse, but for receivers.
    auto lock = emulator().lock();
    Receiver* r = emulator().world().receiver(key(id));
    return r && change(*r);
}

Report statusReport(uint8_t StatusChangedFlags::*flag)
{
    // The pointer-to-member picks which single flag is set. The payload starts zeroed, so every
    // other flag stays 0, and the report carries sub-command 0.
    StatusPayload payload{};
    payload.flags.*flag = 1;
    return Report::of(EventStatusChanged, 0, payload);
}

// A press of the mouse's own buttons: only a mouse that is switched on (or on its cable) reacts.
bool buttonsWork(const Mouse& m)
{
    return !m.bootMode && (m.powered || m.cableType != 0);
}

QByteArray imageBytes(const FlashDataMap& image)
{
    // Copies the struct byte for byte, sizeof(FlashDataMap) bytes in all, so tests compare images
    // as raw bytes.
    return QByteArray(reinterpret_cast<const char*>(&image), int(sizeof image));
}

} // namespace

namespace brennic::control {

void resetWorld()
{
    // Any parse error in the default scenario is discarded, because no error pointer is passed.
    emulator().reset(ScenarioLoader::defaultScenario(), nullptr);
}

bool resetWorld(const QByteArray& scenarioJson, QString* error)
{
    return emulator().reset(scenarioJson, error);
}

void restart()
{
    emulator().restart();
}

void saveState()
{
    emulator().saveNow();
}

QString stateFilePath()
{
    return StateStore::filePath();
}

QStringList receiverIds()
{
    // Copies the ids under the lock, so the returned list is a snapshot.
    auto lock = emulator().lock();
    QStringList ids;
    for (const Receiver& r : emulator().world().receivers)
        ids << name(r.id);
    return ids;
}

QStringList mouseIds()
{
    auto lock = emulator().lock();
    QStringList ids;
    for (const Mouse& m : emulator().world().mice)
        ids << name(m.id);
    return ids;
}

MouseInfo mouse(const QString& id)
{
    MouseInfo info;
    // When no mouse has the id, the lambda never runs and info comes back as default-constructed.
    withMouse(id, [&info](Mouse& m) {
        info.exists = true;
        info.model = m.model;
        info.cid = m.cid;
        info.mid = m.mid;
        info.version = m.version;
        info.powered = m.powered;
        info.inRange = m.inRange;
        info.cableType = m.cableType;
        info.battery = m.battery;
        info.charging = m.charging;
        info.hasProfiles = m.hasProfiles;
        info.profile = m.profile();
        info.pairingMode = m.pairingMode;
        info.bootMode = m.bootMode;
        info.batteryOptimize = m.batteryOptimize;
        info.receiver = name(m.receiverId);
        // A mouse that is not on a cable gets an empty cable path.
        info.cablePath = m.cableType ? name(World::cablePath(m)) : QString();
        info.answers = emulator().world().answers(m);
        return true;
    });
    return info;
}

ReceiverInfo receiver(const QString& id)
{
    ReceiverInfo info;
    withReceiver(id, [&info](Receiver& r) {
        info.exists = true;
        info.model = r.model;
        info.classKhz = r.classKhz;
        info.deviceType = r.deviceType();
        info.version = r.version;
        // Copies every byte of the receiver address into the array.
        info.address = QByteArray(reinterpret_cast<const char*>(r.address.data()), int(r.address.size()));
        info.plugged = r.plugged;
        info.bootMode = r.bootMode;
        info.hasLight = r.hasLight();
        info.lightMode = r.lightMode;
        info.longRange = r.longRange;
        // A mouse id is reported only when pairedMouse finds the mouse; a stored id alone leaves
        // the field empty.
        info.mouse = emulator().world().pairedMouse(r) ? name(r.mouseId) : QString();
        info.path = name(World::receiverPath(r));
        return true;
    });
    return info;
}

QString pathOf(const QString& id)
{
    auto lock = emulator().lock();
    World& world = emulator().world();
    // Receivers are searched first, so an id shared by a receiver and a mouse resolves to the
    // receiver.
    if (const Receiver* r = world.receiver(key(id)))
        return name(World::receiverPath(*r));
    const Mouse* m = world.mouse(key(id));
    // A known mouse with no cable and an unknown id both give an empty path.
    return m && m->cableType ? name(World::cablePath(*m)) : QString();
}

QByteArray deviceImage(const QString& mouseId, int profile)
{
    QByteArray bytes;
    withMouse(mouseId, [&bytes, profile](Mouse& m) {
        // A profile of ProfileCount or more is refused and gives an empty array. A negative
        // profile asks for the current image.
        if (profile >= Mouse::ProfileCount)
            return false;
        bytes = imageBytes(profile < 0 ? m.image() : m.image(profile));
        return true;
    });
    return bytes;
}

QByteArray factoryImage(int model)
{
    // No lock is taken here: the result depends only on the model number.
    return imageBytes(brennic::factoryImage(model));
}

bool plug(const QString& receiverId, bool plugged)
{
    const bool ok = withReceiver(receiverId, [plugged](Receiver& r) {
        r.plugged = plugged;
        // connectionsChanged runs under the emulator lock. usbChanged runs after withReceiver has
        // returned and released that lock, and only when the receiver exists.
        emulator().connectionsChanged();
        return true;
    });
    if (ok)
        emulator().usbChanged();
    return ok;
}

bool plugCable(const QString& mouseId, int cableType)
{
    // Only 0 (no cable), 2 and 3 are accepted, matching CableDeviceType and FastCableDeviceType.
    // Any other value is refused before any lock is taken.
    if (cableType != 0 && cableType != 2 && cableType != 3)
        return false;
    const bool ok = withMouse(mouseId, [cableType](Mouse& m) {
        m.cableType = cableType;
        emulator().connectionsChanged();
        return true;
    });
    if (ok)
        emulator().usbChanged();
    return ok;
}

bool setPower(const QString& mouseId, bool on)
{
    return withMouse(mouseId, [on](Mouse& m) {
        // connectionsChanged may now start a full read that was waiting for the session's mouse to
        // return.
        m.powered = on;
        emulator().connectionsChanged();
        return true;
    });
}

bool setInRange(const QString& mouseId, bool inRange)
{
    return withMouse(mouseId, [inRange](Mouse& m) {
        m.inRange = inRange;
        emulator().connectionsChanged();
        return true;
    });
}

bool setBootMode(const QString& id, bool bootMode)
{
    // The receiver is tried first. The mouse is tried only when no receiver has this id.
    bool ok = withReceiver(id, [bootMode](Receiver& r) {
        r.bootMode = bootMode;
        return true;
    });
    ok = ok || withMouse(id, [bootMode](Mouse& m) {
             m.bootMode = bootMode;
             return true;
         });
    if (!ok)
        return false;
    {
        // A new lock is taken for the notifications, because each withX call released its own
        // lock. usbChanged follows after this lock is released.
        auto lock = emulator().lock();
        emulator().stateChanged();
        emulator().connectionsChanged();
    }
    emulator().usbChanged();
    return true;
}

bool setIdentifyDelay(const QString& id, int calls)
{
    // Negative counts are clamped to 0. The delay goes to a receiver with this id, or else to a
    // mouse with it.
    const int delay = std::max(0, calls);
    return withReceiver(id,
                        [delay](Receiver& r) {
                            r.identifyDelay = delay;
                            return true;
                        }) ||
           withMouse(id, [delay](Mouse& m) {
               m.identifyDelay = delay;
               return true;
           });
}

bool pressDpiButton(const QString& mouseId)
{
    return withMouse(mouseId, [](Mouse& m) {
        // A mouse that is in boot mode, or that is neither powered nor on a cable, ignores the
        // press and reports false, as a missing mouse would.
        if (!buttonsWork(m))
            return false;
        m.nextDpiLevel();
        emulator().stateChanged();
        // The report is posted, not sent at once. It is delivered only if this mouse is still the
        // session's mouse when the job runs.
        emulator().sendMouseReport(m.id, statusReport(&StatusChangedFlags::dpiLevel));
        return true;
    });
}

bool pressRateButton(const QString& mouseId)
{
    return withMouse(mouseId, [](Mouse& m) {
        if (!buttonsWork(m))
            return false;
        // Steps to the next rate and wraps to the slowest after the fastest rate this mouse can
        // reach in the current world.
        m.nextReportRate(emulator().world().maxRateCode(m));
        emulator().stateChanged();
        emulator().sendMouseReport(m.id, statusReport(&StatusChangedFlags::reportRate));
        return true;
    });
}

bool switchProfile(const QString& mouseId, int profile)
{
    return withMouse(mouseId, [profile](Mouse& m) {
        // A refusal from setProfile leaves state untouched, and no report is sent.
        if (!buttonsWork(m) || !m.setProfile(profile))
            return false;
        emulator().stateChanged();
        emulator().sendMouseReport(m.id, statusReport(&StatusChangedFlags::configuration));
        return true;
    });
}

bool setBattery(const QString& mouseId, int level, bool charging)
{
    // The range is 0 to 100 inclusive; 101 is refused before any lock is taken.
    if (level < 0 || level > 100)
        return false;
    return withMouse(mouseId, [level, charging](Mouse& m) {
        m.battery = level;
        m.charging = charging;
        emulator().sendMouseReport(m.id, statusReport(&StatusChangedFlags::battery));
        return true;
    });
}

bool setPairingMode(const QString& mouseId, bool on)
{
    return withMouse(mouseId, [on](Mouse& m) {
        m.pairingMode = on;
        emulator().connectionsChanged();
        return true;
    });
}

bool setReceiverLight(const QString& receiverId, int mode)
{
    return withReceiver(receiverId, [mode](Receiver& r) {
        // Only receivers with a light accept a mode, and only modes 0 to 3.
        if (!r.hasLight() || mode < 0 || mode > 3)
            return false;
        r.lightMode = mode;
        emulator().stateChanged();
        ReceiverPayload payload{};
        payload.data[0] = uint8_t(mode);
        // Payload byte 0 holds the mode and the receiver's light data follows from byte 1. For
        // example, mode 2 gives a payload starting with 2, then the lightData bytes.
        std::memcpy(payload.data + 1, r.lightData.data(), r.lightData.size());
        emulator().sendReceiverReport(r.id, Report::of(EventReceiverLight, 0, payload));
        return true;
    });
}

bool longRangeOff(const QString& receiverId)
{
    return withReceiver(receiverId, [](Receiver& r) {
        // A negative longRange value makes the call refuse; otherwise it is set to 0 and a report
        // is sent.
        if (r.longRange < 0)
            return false;
        r.longRange = 0;
        emulator().stateChanged();
        emulator().sendReceiverReport(r.id, Report::of(EventLongRange, 0, ReceiverPayload{}));
        return true;
    });
}

void setPairingOutcome(PairingOutcome outcome)
{
    auto lock = emulator().lock();
    emulator().settings().pairing = outcome;
}

void setUpgradeOutcome(UpgradeOutcome outcome, int failPercent)
{
    auto lock = emulator().lock();
    emulator().settings().upgrade = outcome;
    // Out-of-range percentages are clamped: 150 becomes 100 and -5 becomes 0.
    emulator().settings().failPercent = std::clamp(failPercent, 0, 100);
}

void plugScreen(int productId)
{
    {
        auto lock = emulator().lock();
        emulator().settings().screen.productId = productId;
        // A newly plugged screen starts unopened. usbChanged runs after the lock is released.
        emulator().settings().screen.opened = false;
    }
    emulator().usbChanged();
}

void setScreenReplies(const QList<ScreenReply>& replies)
{
    auto lock = emulator().lock();
    std::vector<ScreenReply>& script = emulator().settings().screen.replies;
    script.assign(replies.begin(), replies.end());
    // An empty script is replaced by a single Echo, so the script is never empty.
    if (script.empty())
        script.push_back(ScreenReply::Echo);
}

QList<QByteArray> screenPackets()
{
    QList<QByteArray> packets;
    auto lock = emulator().lock();
    for (const std::string& packet : emulator().settings().screen.packets)
        packets << QByteArray(packet.data(), int(packet.size()));
    return packets;
}

bool releaseUpgrade()
{
    // A temporary Upgrader over the emulator does the work on each call.
    return Upgrader(emulator()).release();
}

void setCallFails(FailingCall family, bool fails)
{
    auto lock = emulator().lock();
    std::set<FailingCall>& failing = emulator().settings().failing;
    // Insertion goes into a std::set, so marking a family twice has no further effect, and
    // clearing one that is not marked is harmless.
    if (fails)
        failing.insert(family);
    else
        failing.erase(family);
}

void setStartRefused(bool refused)
{
    auto lock = emulator().lock();
    emulator().settings().startRefused = refused;
}

void setUpgradeLogs(const QList<QByteArray>& lines)
{
    std::vector<std::string> raw;
    // Keeps at most BRENNIC_UPGRADE_LOG_LINES lines, each cut at its first NUL: "ab\0cd" is stored
    // as "ab".
    for (const QByteArray& line : lines.mid(0, BRENNIC_UPGRADE_LOG_LINES))
        raw.push_back(line.left(line.indexOf('\0') < 0 ? line.size() : line.indexOf('\0')).toStdString());
    auto lock = emulator().lock();
    emulator().settings().upgradeLogs = raw;
}

void setTiming(const Timing& value)
{
    auto lock = emulator().lock();
    emulator().settings().timing = value;
}

Timing timing()
{
    auto lock = emulator().lock();
    return emulator().settings().timing;
}

bool injectReport(const QByteArray& header, const QByteArray& payload)
{
    // Header and payload bytes are taken exactly as given; nothing checks that they agree.
    Report report{Bytes(header.begin(), header.end()), Bytes(payload.begin(), payload.end())};
    emulator().sendReport(std::move(report));
    // The result says whether a callback is registered now. The report itself is delivered later
    // by the posted job, so true does not mean it was already received.
    auto lock = emulator().lock();
    return emulator().session().callback != nullptr;
}

bool injectEvent(int event, int subCommand, const QByteArray& payload, int status)
{
    // The header is built with payload.size(), so its length field matches the payload that is
    // sent.
    return injectReport(reportHeader(event, subCommand, status, payload.size()), payload);
}

QByteArray reportHeader(int event, int subCommand, int status, int payloadLength)
{
    // A zero-filled payload of the requested length is made only so that make can fill in the
    // header; that payload is then thrown away.
    const Report report =
        Report::make(uint8_t(event), uint8_t(subCommand), Bytes(size_t(payloadLength)), uint8_t(status));
    return QByteArray(reinterpret_cast<const char*>(report.header.data()), int(report.header.size()));
}

QStringList callLog()
{
    QStringList entries;
    // No emulator lock is taken here, because CallLog guards itself with its own mutex.
    for (const std::string& entry : emulator().log().entries())
        entries << QString::fromStdString(entry);
    return entries;
}

QList<QByteArray> sentImages()
{
    QList<QByteArray> images;
    for (const std::string& image : emulator().log().images())
        images << QByteArray(image.data(), int(image.size()));
    return images;
}

void clearCallLog()
{
    emulator().log().clear();
}

int usbChangeCalls()
{
    return emulator().usb().calls();
}

bool waitIdle(int timeoutMs, bool includeTimers)
{
    QElapsedTimer clock;
    clock.start();
    // Polls until the job queue is idle. Events are processed only when a Qt event dispatcher
    // exists, and the 1 ms sleep keeps the loop from spinning. The timeout is checked on each
    // pass, and false is returned once it has elapsed.
    while (!emulator().jobs().idle(includeTimers)) {
        if (clock.elapsed() > timeoutMs)
            return false;
        if (QAbstractEventDispatcher::instance())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    // One more event pass, so that events queued by the last job are handled before true is
    // returned.
    if (QAbstractEventDispatcher::instance())
        QCoreApplication::processEvents();
    return true;
}

} // namespace brennic::control
