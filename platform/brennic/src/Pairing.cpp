/*
 * Drives a receiver's pairing as jobs on the library's thread. enter stamps the receiver with a
 * new attempt number and, according to the scenario's outcome, schedules watch polling or a
 * delayed finish. watch and finish check that stamp and do nothing once a newer attempt or an
 * ended state has replaced it. finish pairs the chosen mouse and reports the change, and
 * readStatus answers with the receiver's current state. Reports are delivered after the world lock
 * is released.
 */
#include "Pairing.h"

#include "Emulator.h"

namespace brennic {

namespace {

constexpr int WatchIntervalMs = 100;

struct PairStatusName
{
    Receiver::Pairing state;
    uint8_t status;
};

constexpr PairStatusName PairStatuses[] = {
    {Receiver::Pairing::Idle, PairIdle},
    {Receiver::Pairing::Busy, PairBusy},
    {Receiver::Pairing::Failed, PairFailed},
    {Receiver::Pairing::Done, PairDone},
};

uint8_t statusOf(Receiver::Pairing state)
{
    for (const PairStatusName& s : PairStatuses) {
        if (s.state == state)
            return s.status;
    }
    // A state missing from the table reads as idle.
    return PairIdle;
}

// The mouse a forced success pairs: one in pairing mode, else the receiver's own, else any of the CID.
Mouse* forcedPartner(World& world, const Receiver& receiver, uint8_t cid)
{
    if (Mouse* m = world.pairingCandidate(cid))
        return m;
    Mouse* own = world.pairedMouse(receiver);
    if (own && own->cid == cid)
        return own;
    for (Mouse& m : world.mice) {
        // Mice in boot mode are skipped only in this last fallback.
        if (m.cid == cid && !m.bootMode)
            return &m;
    }
    return nullptr;
}

} // namespace

void Pairing::enter(uint8_t cid)
{
    Emulator* emulator = &m_emulator;
    m_emulator.post([emulator, cid] {
        bool acknowledge = false;
        bool unplugged = false;
        {
            auto lock = emulator->lock();
            Receiver* r = emulator->sessionReceiver();
            // Without a session receiver the call is dropped and no report is sent.
            if (!r)
                return;
            r->pairing = Receiver::Pairing::Busy;
            r->pairCid = cid;
            // Raising the attempt makes any watch or finish still queued for an earlier attempt
            // return without effect.
            const int attempt = ++r->pairAttempt;
            const std::string id = r->id;
            const control::Timing& timing = emulator->settings().timing;
            switch (emulator->settings().pairing) {
            case control::PairingOutcome::Natural:
                // timing is captured as a copy, so the time-out used is the one set when pairing
                // began.
                emulator->post([emulator, id, attempt, timing] {
                    Pairing(*emulator).watch(id, attempt, timing.pairTimeoutMs);
                });
                break;
            case control::PairingOutcome::Success:
            case control::PairingOutcome::Failure: {
                const bool success = emulator->settings().pairing == control::PairingOutcome::Success;
                emulator->postDelayed(timing.pairDelayMs, [emulator, id, attempt, success] {
                    Pairing(*emulator).finish(id, attempt, success);
                });
                break;
            }
            case control::PairingOutcome::NoAnswer:
                // The receiver stays busy with no acknowledgement, and no scheduled job ends that
                // state.
                return;
            case control::PairingOutcome::Unplug:
                r->pairing = Receiver::Pairing::Idle;
                r->plugged = false;
                emulator->connectionsChanged();
                unplugged = true;
                break;
            }
            acknowledge = !unplugged;
        }
        // Both run after the block has released the lock, and an unplugged receiver gets no
        // acknowledgement.
        if (unplugged)
            emulator->usbChanged();
        if (acknowledge)
            emulator->deliver(Report::make(EventPairStatus, 0, Bytes{PairBusy}));
    });
}

void Pairing::watch(const std::string& receiverId, int attempt, int remainingMs)
{
    auto lock = m_emulator.lock();
    Receiver* r = m_emulator.world().receiver(receiverId);
    if (!r || r->pairAttempt != attempt || r->pairing != Receiver::Pairing::Busy)
        return;
    Emulator* emulator = &m_emulator;
    if (m_emulator.world().pairingCandidate(r->pairCid)) {
        emulator->postDelayed(m_emulator.settings().timing.pairDelayMs, [emulator, receiverId, attempt] {
            Pairing(*emulator).finish(receiverId, attempt, true);
        });
        return;
    }
    // finish takes the lock itself, so the lock is released first.
    if (remainingMs <= 0) {
        lock.unlock();
        finish(receiverId, attempt, false);
        return;
    }
    // Polls every 100 ms until the time-out. A 250 ms time-out gives checks at 250, 150, 50 and 0,
    // and the last check fails the attempt if no candidate has appeared.
    const int step = std::min(WatchIntervalMs, remainingMs);
    emulator->postDelayed(step, [emulator, receiverId, attempt, remainingMs, step] {
        Pairing(*emulator).watch(receiverId, attempt, remainingMs - step);
    });
}

void Pairing::finish(const std::string& receiverId, int attempt, bool success)
{
    auto lock = m_emulator.lock();
    World& world = m_emulator.world();
    Receiver* r = world.receiver(receiverId);
    if (!r || r->pairAttempt != attempt || r->pairing != Receiver::Pairing::Busy)
        return;
    const bool natural = m_emulator.settings().pairing == control::PairingOutcome::Natural;
    Mouse* partner = nullptr;
    if (success)
        partner = natural ? world.pairingCandidate(r->pairCid) : forcedPartner(world, *r, r->pairCid);
    if (natural && !partner)
        success = false; // the mouse left pairing mode before the receiver caught it
    r->pairing = success ? Receiver::Pairing::Done : Receiver::Pairing::Failed;
    // Under a forced Success with no mouse of the CID, the receiver still shows Done even though
    // nothing is paired. A failure also returns here with no further change.
    if (!partner)
        return;
    world.pair(*r, *partner);
    partner->pairingMode = false;
    m_emulator.stateChanged();
    m_emulator.connectionsChanged();
}

void Pairing::readStatus()
{
    Emulator* emulator = &m_emulator;
    m_emulator.post([emulator] {
        uint8_t status = PairIdle;
        {
            auto lock = emulator->lock();
            const Receiver* r = emulator->sessionReceiver();
            // Under the NoAnswer outcome no status report is sent, just as enter sends none.
            if (!r || emulator->settings().pairing == control::PairingOutcome::NoAnswer)
                return;
            status = statusOf(r->pairing);
        }
        emulator->deliver(Report::make(EventPairStatus, 0, Bytes{status}));
    });
}

} // namespace brennic
