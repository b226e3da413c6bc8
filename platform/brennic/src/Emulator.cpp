/*
 * Holds the process-wide world, session, upgrade state and settings under m_mutex. The scenario is
 * loaded from a file named in the environment, or from the built-in default, with saved state
 * merged in. Changes call stateChanged, which schedules one delayed save. File writes run under a
 * separate m_fileMutex and are tied to an epoch, so snapshots taken before a reset are never
 * written. Reports are posted as jobs and handed to the session callback outside the lock.
 */
#include "Emulator.h"

#include "ScenarioLoader.h"
#include "Session.h"
#include "StateStore.h"
#include "Upgrader.h"

#include "BoundedFile.h"

#include <QFile>
#include <cstdio>

namespace brennic {

namespace {

// Changes made within 300 ms of the first one are folded into a single write.
constexpr int SaveDelayMs = 300;

void warn(const QString& message)
{
    std::fprintf(stderr, "Brennic: %s\n", qPrintable(message));
}

} // namespace

Emulator& Emulator::instance()
{
    // A function-local static, built on the first call; C++ makes that construction thread-safe.
    static Emulator emulator;
    return emulator;
}

Emulator::Emulator()
{
    // An unset or empty variable selects the built-in scenario.
    const QString file = QFile::decodeName(qgetenv("BRENNIC_SCENARIO"));
    std::lock_guard<std::mutex> guard(m_mutex);
    if (file.isEmpty()) {
        load(ScenarioLoader::defaultScenario(), QStringLiteral("built-in"), true);
        return;
    }
    QByteArray text;
    QString error;
    // The file read is bounded by MaxScenarioBytes. On failure the scenario text becomes "{}", so
    // a later restart also loads an empty scenario.
    if (!readBoundedFile(file, MaxScenarioBytes, &text, &error)) {
        warn(QStringLiteral("scenario %1: cannot open it (%2); starting with no devices").arg(file, error));
        m_scenarioText = QByteArray("{}");
        replaceWorld(Scenario());
        return;
    }
    load(text, file, true);
}

Emulator::~Emulator()
{
    m_jobs.stop(2000);
    if (m_dirty)
        saveNow();
}

void Emulator::load(const QByteArray& scenarioText, const QString& origin, bool withState)
{
    Scenario scenario;
    QString error;
    // A parse failure only warns; loading goes on with whatever the parser left in scenario.
    if (!ScenarioLoader::parse(scenarioText, scenario, error))
        warn(QStringLiteral("scenario %1: %2; starting with no devices").arg(origin, error));
    const QByteArray state = withState ? StateStore::read() : QByteArray();
    // Saved state is read only when withState is set, and a state that fails to apply is ignored
    // with a warning.
    if (!state.isEmpty() && !StateStore::apply(state, scenario.world, error))
        warn(QStringLiteral("state %1: %2; ignored").arg(StateStore::filePath(), error));
    m_scenarioText = scenarioText;
    replaceWorld(std::move(scenario));
}

void Emulator::replaceWorld(Scenario scenario)
{
    // The jobs go, but a start is still answered by its one finished message: the device is gone.
    std::vector<UpgradeCallback> owed = std::move(m_upgrade.owed);
    // The owed upgrade callbacks are moved out before the jobs are cleared. Each one is then
    // posted again and answered with false.
    m_jobs.clear();
    m_scenario = std::move(scenario);
    m_session = SessionState();
    m_upgrade = UpgradeState();
    m_upgrade.owed = owed;
    for (UpgradeCallback callback : owed)
        post([this, callback] { Upgrader(*this).answerOwed(callback, false); });
    m_saveScheduled = false;
    m_dirty = false;
    // Bumping the epoch makes writeState drop any snapshot taken before this replacement.
    ++m_epoch;
}

bool Emulator::reset(const QByteArray& scenarioText, QString* error)
{
    Scenario scenario;
    QString message;
    // The world is replaced even when parsing fails; only the return value and error report the
    // failure.
    const bool ok = ScenarioLoader::parse(scenarioText, scenario, message);
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_scenarioText = scenarioText;
        replaceWorld(std::move(scenario));
    }
    {
        std::lock_guard<std::mutex> guard(m_fileMutex);
        // The state file is removed under m_fileMutex, so this cannot interleave with a write that
        // is already running.
        StateStore::remove();
    }
    m_log.clear();
    m_usb.resetCalls();
    m_usb.notify();
    if (error)
        *error = message;
    return ok;
}

void Emulator::restart()
{
    // The current state is saved first, so the reload below picks it up.
    saveNow();
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        load(m_scenarioText, QStringLiteral("(restart)"), true);
    }
    m_usb.notify();
}

void Emulator::saveNow()
{
    QByteArray json;
    uint32_t epoch = 0;
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        json = StateStore::snapshot(m_scenario.world);
        epoch = m_epoch.load();
        // The dirty flag is cleared under the lock; any change after this point sets it again.
        m_dirty = false;
    }
    writeState(json, epoch);
}

void Emulator::writeState(const QByteArray& json, uint32_t epoch)
{
    std::lock_guard<std::mutex> guard(m_fileMutex);
    // The epoch is checked under m_fileMutex. For example, a snapshot taken at epoch 3 is skipped
    // if a reset has since moved the epoch to 4.
    if (epoch != m_epoch.load())
        return;
    QString error;
    if (!StateStore::write(json, error))
        warn(error);
}

void Emulator::stateChanged()
{
    // Reads and writes the flags without taking a lock itself; the ControlApi callers invoke it
    // while holding the emulator lock.
    m_dirty = true;
    // At most one save job is pending at a time.
    if (m_saveScheduled)
        return;
    m_saveScheduled = true;
    postDelayed(SaveDelayMs, [this] { saveJob(); });
}

void Emulator::saveJob()
{
    QByteArray json;
    uint32_t epoch = 0;
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        // The flag is cleared first, so a change made after this job has started schedules a new
        // one.
        m_saveScheduled = false;
        if (!m_dirty)
            return;
        json = StateStore::snapshot(m_scenario.world);
        epoch = m_epoch.load();
        m_dirty = false;
    }
    writeState(json, epoch);
}

void Emulator::connectionsChanged()
{
    // Acts only when a full read is waiting and the session has a mouse again. The flag is cleared
    // before posting, so only one read is started.
    if (!m_session.pendingFullRead || !sessionMouse())
        return;
    m_session.pendingFullRead = false;
    post([this] { Session(*this).readAllNow(); });
}

void Emulator::sendReport(Report report)
{
    post([this, report] { deliver(report); });
}

void Emulator::sendMouseReport(const std::string& mouseId, Report report)
{
    post([this, mouseId, report] {
        {
            // The check runs when the job runs, not when it was posted, so a report meant for a
            // mouse that has since left the session is dropped.
            std::lock_guard<std::mutex> guard(m_mutex);
            const Mouse* m = sessionMouse();
            if (!m || m->id != mouseId)
                return;
        }
        deliver(report);
    });
}

void Emulator::sendReceiverReport(const std::string& receiverId, Report report)
{
    post([this, receiverId, report] {
        {
            std::lock_guard<std::mutex> guard(m_mutex);
            const Receiver* r = sessionReceiver();
            if (!r || r->id != receiverId)
                return;
        }
        deliver(report);
    });
}

void Emulator::deliver(const Report& report)
{
    DeviceDataCallback callback = nullptr;
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        // The callback is copied under the lock but called outside it, so a callback that calls
        // back into the emulator does not block on the non-recursive m_mutex.
        callback = m_session.callback;
    }
    if (!callback)
        return;
    // An empty payload is passed as a pointer to a one-byte buffer, with length 0, so the callback
    // never receives a null payload pointer.
    static const unsigned char empty[1] = {0};
    callback(report.header.data(), int(report.header.size()),
             report.payload.empty() ? empty : report.payload.data(), int(report.payload.size()));
}

} // namespace brennic
