/*
 * Forwards session calls to the emulator. Start, driver status and exit change the shared
 * SessionState at once, under the lock. Reads, profile changes, resets and image updates are
 * posted to run later on the library's thread. Each posted task takes the lock, finds the mouse
 * the session's path reaches, builds its report inside the lock and delivers it after releasing
 * the lock. When no mouse answers, the task is dropped quietly; only the full read records that it
 * is pending.
 */
#include "Session.h"

#include "Emulator.h"

namespace brennic {

namespace {

// Each maker wraps fields of the mouse's image or state in one report; payloads are
// zero-initialised, so reserved bytes go out as 0.
Report dpiLedReport(const Mouse& m)
{
    DpiLedPayload payload{};
    payload.block = m.image().dpiLed;
    return Report::of(EventData, CommandDpiLed, payload);
}

Report ledBarReport(const Mouse& m)
{
    LedBarPayload payload{};
    payload.block = m.image().ledBar;
    return Report::of(EventData, CommandLedBar, payload);
}

Report batteryReport(const Mouse& m)
{
    BatteryPayload payload{};
    payload.level = uint8_t(m.battery);
    payload.charging = m.charging ? 1 : 0;
    return Report::of(EventBattery, 0, payload);
}

Report versionReport(const Mouse& m)
{
    // Version goes out low byte first, so 0x0105 is sent as 05 01.
    return Report::make(EventVersion, 0, Bytes{uint8_t(m.version & 0xFF), uint8_t(m.version >> 8)});
}

Report configReport(const Mouse& m)
{
    // A mouse without onboard profiles answers with an empty payload.
    if (!m.hasProfiles)
        return Report::make(EventConfig, 0, Bytes{});
    return Report::make(EventConfig, 0, Bytes{uint8_t(m.profile())});
}

Report currentDpiReport(const Mouse& m)
{
    return Report::make(EventData, CommandDpiLevel, Bytes{m.image().currentDpiLevel});
}

Report reportRateReport(const Mouse& m)
{
    return Report::make(EventData, CommandFlashOrRate, Bytes{m.image().reportRate});
}

} // namespace

int Session::start(const char* path, DeviceDataCallback callback)
{
    auto lock = m_emulator.lock();
    if (m_emulator.settings().fails(control::FailingCall::SessionStart))
        return 0;
    SessionState& session = m_emulator.session();
    const std::string newPath = path ? path : "";
    // Changing the path drops a full read left pending for the old device.
    if (session.path != newPath)
        session.pendingFullRead = false;
    session.path = newPath;
    session.callback = callback;
    // Path and callback are kept even when the path names no present device; only the return value
    // says so.
    return m_emulator.world().present(newPath).valid() ? 1 : 0;
}

void Session::setDriverStatus(int active)
{
    auto lock = m_emulator.lock();
    m_emulator.session().driverActive = active != 0;
}

void Session::exit()
{
    auto lock = m_emulator.lock();
    m_emulator.session() = SessionState();
}

void Session::readAll()
{
    Emulator* emulator = &m_emulator;
    // The task builds a fresh Session on the emulator, so it does not depend on this object still
    // existing.
    m_emulator.post([emulator] { Session(*emulator).readAllNow(); });
}

void Session::readAllNow()
{
    Report report;
    {
        auto lock = m_emulator.lock();
        const Mouse* m = m_emulator.sessionMouse();
        if (!m) {
            // With no path there is nothing to wait for; with a path the read stays pending until
            // the mouse answers.
            m_emulator.session().pendingFullRead = !m_emulator.session().path.empty();
            return;
        }
        // The dump is encoded with the mouse's key, generation, CID, MID and active profile.
        const DumpCodec::Identity identity{m_emulator.deviceKey(*m), m->generation(), m->cid, m->mid,
                                           uint8_t(m->profile())};
        report = Report::make(EventData, CommandFlashOrRate, m_emulator.dumps().encode(identity, m->image()));
    }
    m_emulator.deliver(report);
}

void Session::answer(ReportMaker maker)
{
    Emulator* emulator = &m_emulator;
    m_emulator.post([emulator, maker] {
        Report report;
        {
            auto lock = emulator->lock();
            const Mouse* m = emulator->sessionMouse();
            if (!m)
                return;
            report = maker(*m);
        }
        emulator->deliver(report);
    });
}

void Session::readDpiLed()
{
    answer(dpiLedReport);
}

void Session::readBattery()
{
    answer(batteryReport);
}

void Session::readVersion()
{
    answer(versionReport);
}

void Session::readConfig()
{
    answer(configReport);
}

void Session::readCurrentDpi()
{
    answer(currentDpiReport);
}

void Session::readReportRate()
{
    answer(reportRateReport);
}

void Session::readLedBar()
{
    answer(ledBarReport);
}

void Session::setProfile(unsigned char profile)
{
    Emulator* emulator = &m_emulator;
    m_emulator.post([emulator, profile] {
        Report report;
        {
            auto lock = emulator->lock();
            Mouse* m = emulator->sessionMouse();
            // When the mouse refuses the profile, as one without onboard profiles does, no status
            // event goes out.
            if (!m || !m->setProfile(profile))
                return;
            emulator->stateChanged();
            StatusPayload payload{};
            // Only the configuration byte is set, telling the host that the active profile
            // changed.
            payload.flags.configuration = 1;
            report = Report::of(EventStatusChanged, 0, payload);
        }
        emulator->deliver(report);
    });
}

void Session::factoryReset()
{
    Emulator* emulator = &m_emulator;
    m_emulator.post([emulator] {
        {
            auto lock = emulator->lock();
            Mouse* m = emulator->sessionMouse();
            if (!m)
                return;
            m->factoryReset();
            emulator->stateChanged();
        }
        emulator->deliver(Report::make(EventResetDone, 0, Bytes{1}));
    });
}

void Session::setBatteryOptimize(int enable)
{
    Emulator* emulator = &m_emulator;
    m_emulator.post([emulator, enable] {
        auto lock = emulator->lock();
        if (Mouse* m = emulator->sessionMouse())
            m->batteryOptimize = enable != 0;
    });
}

int Session::update(const FlashDataMap* image)
{
    // A null image, a session without a path or a scripted failure returns 0 at once, before
    // anything is queued.
    if (!image)
        return 0;
    {
        auto lock = m_emulator.lock();
        if (m_emulator.session().path.empty() ||
            m_emulator.settings().fails(control::FailingCall::ImageUpdate))
            return 0;
    }
    // Copied now, because the caller's image need not outlive this call.
    const FlashDataMap copy = *image;
    Emulator* emulator = &m_emulator;
    m_emulator.post([emulator, copy] {
        auto lock = emulator->lock();
        Mouse* m = emulator->sessionMouse();
        if (!m)
            return; // the mouse did not answer: the image is lost, as on a real link
        m->setImage(copy);
        emulator->stateChanged();
    });
    // 1 only means the update was queued, not that the mouse took it.
    return 1;
}

} // namespace brennic
