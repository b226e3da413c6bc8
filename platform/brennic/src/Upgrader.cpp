/*
 * Runs an emulated firmware upgrade against the World under the emulator's lock. start reads the
 * image header, picks a single target with targets, and records the run in the shared
 * UpgradeState. It then posts step, which sends one progress message per delay and finally posts
 * finish. finish verifies the caller's image, sets the device's version and boot mode, and sends
 * the finished message. Each posted call carries the attempt number and returns without effect
 * once a newer attempt has started or the run is no longer busy. The owed list makes sure each
 * start answers with at most one finished message.
 */
#include "Upgrader.h"

#include "Crc32.h"
#include "DeviceTables.h"
#include "Emulator.h"
#include "PathRegistry.h"

#include <algorithm>
#include <cstdio>

namespace brennic {

namespace {

constexpr unsigned char UpgradeMessageTag = 7;
constexpr unsigned char MessageProgress = 1;
constexpr unsigned char MessageFinished = 2;

// A null callback is allowed: the messages are simply not sent.
void send(UpgradeCallback callback, unsigned char kind, unsigned char value)
{
    if (!callback)
        return;
    unsigned char message[8] = {UpgradeMessageTag, kind, value, 0, 0, 0, 0, 0};
    callback(message);
}

std::string versionText(int version)
{
    char text[16];
    std::snprintf(text, sizeof text, "v%d.%02X", version >> 8, version & 0xFF);
    return text;
}

// Takes one owed finished message of callback off the list; false when none is owed.
bool settle(UpgradeState& state, UpgradeCallback callback)
{
    // std::find removes only the first matching entry, so a callback registered twice is answered
    // twice, once per settle.
    const auto owed = std::find(state.owed.begin(), state.owed.end(), callback);
    if (owed == state.owed.end())
        return false;
    state.owed.erase(owed);
    return true;
}

std::vector<std::string> eightLines(std::vector<std::string> lines)
{
    // resize pads with empty lines or cuts extra lines, so finish can write to fixed slots 4 to 7.
    lines.resize(BRENNIC_UPGRADE_LOG_LINES);
    return lines;
}

// Progress values the device reports before it finishes: 0, 10 ... 100, or up to the failure.
std::vector<int> progressPlan(control::UpgradeOutcome outcome, int failPercent)
{
    std::vector<int> plan;
    // Examples: Failure gives {0}. FailAt 35 gives 0, 10, 20, 30, 35. FailAt 30 gives 0, 10, 20,
    // 30. Success and NeverFinish give the 11 values 0 to 100.
    if (outcome == control::UpgradeOutcome::Failure)
        return {0};
    const int last = outcome == control::UpgradeOutcome::FailAt ? std::clamp(failPercent, 0, 100) : 100;
    for (int p = 0; p < last; p += 10)
        plan.push_back(p);
    plan.push_back(last);
    return plan;
}

} // namespace

std::vector<Upgrader::Target> Upgrader::targets(World& world, const UpgradeImage& image, bool bootOnly)
{
    std::vector<Target> found;
    // Boot-mode devices are collected first (boot = 1), then connected ones, unless bootOnly stops
    // after the first round.
    for (int boot = 1; boot >= (bootOnly ? 1 : 0); --boot) {
        for (const Receiver& r : world.receivers) {
            // A receiver image matches only a plugged receiver in the current mode whose CID, MID
            // and firmware name equal the image's.
            if (image.forMouse() || !r.plugged || r.bootMode != bool(boot))
                continue;
            if (r.cid == image.cid && r.mid == image.mid && r.firmwareName() == image.model)
                found.push_back(Target{r.id, true, r.bootMode, r.version, World::receiverPath(r)});
        }
        for (const Mouse& m : world.mice) {
            const MouseModel* model = mouseModel(m.model);
            if (!image.forMouse() || !model || m.bootMode != bool(boot))
                continue;
            if (m.cid != image.cid || m.mid != image.mid || model->mouseFirmware != image.model)
                continue;
            const Receiver* r = world.receiver(m.receiverId);
            // A mouse in boot mode is reachable through its cable or through a plugged receiver. A
            // mouse in normal mode must answer, through its cable or an answering receiver.
            const bool reachable = m.bootMode ? (m.cableType != 0 || (r && r->plugged)) : world.answers(m);
            if (reachable)
                found.push_back(Target{m.id, false, m.bootMode, m.version,
                                       m.cableType ? World::cablePath(m) : World::bootPath(m.id)});
        }
    }
    return found;
}

unsigned char Upgrader::start(const unsigned char* bytes, int length, UpgradeCallback callback, int timeoutMs)
{
    const UpgradeImage image = UpgradeImage::read(bytes, length);
    if (!image.valid)
        return refuse("Bad image: " + image.error, callback);
    auto lock = m_emulator.lock();
    UpgradeState& state = m_emulator.upgrade();
    if (state.busy) {
        // refuse takes the lock itself, so every refusal releases it first.
        lock.unlock();
        return refuse("Refused: another upgrade is running", callback);
    }
    const std::vector<Target> found = targets(m_emulator.world(), image, false);
    if (found.empty()) {
        lock.unlock();
        return refuse("No device fits the image " + image.model + " " + image.versionText(), callback);
    }
    // Devices in boot mode come first; the image must name one device of the first group.
    const auto sameGroup = [&found](const Target& t) { return t.bootMode == found.front().bootMode; };
    // Only targets in the same mode as the first one count. One boot-mode fit plus one connected
    // fit picks the boot-mode device. Two boot-mode fits are refused.
    if (std::count_if(found.begin(), found.end(), sameGroup) > 1) {
        lock.unlock();
        return refuse("Refused: several devices fit the image " + image.model, callback);
    }
    const Scenario& settings = m_emulator.settings();
    if (settings.startRefused) {
        lock.unlock();
        return refuse("Refused: the device did not accept the upgrade", callback);
    }
    const Target& target = found.front();
    const bool success = settings.upgrade == control::UpgradeOutcome::Success;
    const bool hold = settings.upgrade == control::UpgradeOutcome::NeverFinish;
    const std::vector<int> plan = progressPlan(settings.upgrade, settings.failPercent);
    state.busy = true;
    state.targetId = target.id;
    state.targetIsReceiver = target.receiver;
    state.newVersion = image.version;
    state.held = false;
    // The caller's buffer is kept, not copied, together with its CRC, so finish can tell whether
    // it changed during the run.
    state.image = bytes;
    state.imageLength = length;
    state.imageCrc = crc32(bytes, size_t(length));
    // The new attempt number makes queued steps of any earlier run return at their check.
    const int attempt = ++state.attempt;
    // This records the finished message that finish or answerOwed must send exactly once.
    state.owed.push_back(callback);
    state.logs = eightLines({
        std::string("Image: ") + (image.forMouse() ? "mouse " : "receiver ") + image.model + " " +
            image.versionText() + ", CID " + std::to_string(image.cid) + ", MID " + std::to_string(image.mid),
        "Device: " + target.id + " at " + target.path + (target.bootMode ? " in boot mode" : "") +
            ", firmware " + versionText(target.version),
        "Time-out: " + std::to_string(timeoutMs) + " ms",
        "Erase: done",
    });
    Emulator* emulator = &m_emulator;
    // The first progress message is posted, not sent, so start returns 1 before the callback hears
    // anything.
    m_emulator.post([emulator, attempt, plan, success, hold, callback] {
        Upgrader(*emulator).step(attempt, plan, 0, success, hold, callback);
    });
    return 1;
}

unsigned char Upgrader::refuse(const std::string& reason, UpgradeCallback callback)
{
    auto lock = m_emulator.lock();
    UpgradeState& state = m_emulator.upgrade();
    // During a running upgrade, a refused start still gets its finished message but leaves the log
    // alone.
    if (!state.busy) // the log of a running upgrade stays its own
        state.logs = eightLines({reason, "Result: failure, nothing was written"});
    state.owed.push_back(callback);
    Emulator* emulator = &m_emulator;
    // The failure message is posted so that it arrives after refuse has returned its 0.
    m_emulator.post([emulator, callback] { Upgrader(*emulator).answerOwed(callback, false); });
    return 0;
}

void Upgrader::answerOwed(UpgradeCallback callback, bool success)
{
    {
        auto lock = m_emulator.lock();
        // If the callback is no longer owed, nothing is sent.
        if (!settle(m_emulator.upgrade(), callback))
            return;
    }
    send(callback, MessageFinished, success ? 1 : 0);
}

void Upgrader::step(int attempt, std::vector<int> progress, size_t index, bool success, bool hold,
                    UpgradeCallback callback)
{
    int stepMs = 0;
    {
        auto lock = m_emulator.lock();
        // A stale attempt or an upgrade that has already ended drops this step and every step
        // after it.
        if (m_emulator.upgrade().attempt != attempt || !m_emulator.upgrade().busy)
            return;
        stepMs = m_emulator.settings().timing.upgradeStepMs;
    }
    // The message is sent without the lock held, so the callback may call back into the library.
    send(callback, MessageProgress, (unsigned char)progress[index]);
    Emulator* emulator = &m_emulator;
    if (index + 1 < progress.size()) {
        m_emulator.postDelayed(stepMs, [emulator, attempt, progress, index, success, hold, callback] {
            Upgrader(*emulator).step(attempt, progress, index + 1, success, hold, callback);
        });
        return;
    }
    const int last = progress[index];
    // With hold, the run stops after its last progress message and stays busy until release posts
    // finish.
    if (hold) {
        auto lock = m_emulator.lock();
        UpgradeState& state = m_emulator.upgrade();
        if (state.attempt == attempt && state.busy) {
            state.held = true;
            state.heldPercent = last;
            state.heldCallback = callback;
        }
        return;
    }
    m_emulator.postDelayed(stepMs, [emulator, attempt, success, last, callback] {
        Upgrader(*emulator).finish(attempt, success, last, callback);
    });
}

void Upgrader::finish(int attempt, bool success, int lastPercent, UpgradeCallback callback)
{
    bool owed = false;
    {
        auto lock = m_emulator.lock();
        UpgradeState& state = m_emulator.upgrade();
        if (state.attempt != attempt || !state.busy)
            return;
        // The image is checked again right before the result. A changed buffer turns success into
        // failure with its own log line.
        const bool intact = crc32(state.image, size_t(state.imageLength)) == state.imageCrc;
        state.image = nullptr;
        success = success && intact;
        World& world = m_emulator.world();
        Receiver* r = state.targetIsReceiver ? world.receiver(state.targetId) : nullptr;
        Mouse* m = state.targetIsReceiver ? nullptr : world.mouse(state.targetId);
        if (r) {
            // Failure leaves the device in boot mode with its old version. Success leaves boot
            // mode and installs the image's version.
            r->bootMode = !success;
            r->version = success ? state.newVersion : r->version;
        }
        if (m) {
            m->bootMode = !success;
            m->version = success ? state.newVersion : m->version;
        }
        // This assumes the log has at least 8 lines, as eightLines in start sized it.
        state.logs[4] = "Write: " + std::to_string(lastPercent) + " %";
        state.logs[5] = !intact   ? std::string("Verify: the image changed while it was written")
                        : success ? "Verify: passed"
                                  : "Verify: failed at " + std::to_string(lastPercent) + " %";
        state.logs[6] = success ? "Result: success" : "Result: failure";
        state.logs[7] =
            success ? "Device: running " + versionText(state.newVersion) : "Device: left in boot mode";
        state.busy = false; // a new upgrade may start from inside the finished message
        // owed is false when the callback was not on the list. Then no finished message follows.
        owed = settle(state, callback);
        m_emulator.stateChanged();
        m_emulator.connectionsChanged();
    }
    // This is called after the lock is released, as is the finished message.
    m_emulator.usbChanged(); // the device restarts: it leaves and comes back, or stays in boot mode
    if (owed)
        send(callback, MessageFinished, success ? 1 : 0);
}

int Upgrader::findBootDevices(const unsigned char* bytes, int length, int* count)
{
    const UpgradeImage image = UpgradeImage::read(bytes, length);
    int found = 0;
    if (image.valid) {
        auto lock = m_emulator.lock();
        // When the scenario makes the boot search fail, the result is -1 and count is left
        // untouched.
        if (m_emulator.settings().fails(control::FailingCall::BootSearch))
            return -1;
        // An invalid image finds nothing: the result and count are both 0.
        found = int(targets(m_emulator.world(), image, true).size());
    }
    if (count)
        *count = found;
    return found;
}

bool Upgrader::release()
{
    auto lock = m_emulator.lock();
    UpgradeState& state = m_emulator.upgrade();
    // Only an upgrade that is busy and held can be released. A second call returns false, since
    // held is already cleared.
    if (!state.busy || !state.held)
        return false;
    state.held = false;
    const int attempt = state.attempt;
    const int last = state.heldPercent;
    const UpgradeCallback callback = state.heldCallback;
    Emulator* emulator = &m_emulator;
    m_emulator.post(
        [emulator, attempt, last, callback] { Upgrader(*emulator).finish(attempt, false, last, callback); });
    return true;
}

const char** Upgrader::logs()
{
    std::vector<std::string> lines;
    {
        auto lock = m_emulator.lock();
        // Log lines set in the scenario take priority over the ones recorded by the last run.
        lines = m_emulator.settings().upgradeLogs.empty() ? m_emulator.upgrade().logs
                                                          : m_emulator.settings().upgradeLogs;
    }
    if (lines.empty())
        lines = {"No upgrade has run"};
    // The lines are padded or cut to the fixed count before being interned for the caller.
    return PathRegistry::instance().internList(eightLines(lines));
}

} // namespace brennic
