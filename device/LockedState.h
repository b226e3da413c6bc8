#ifndef LOCKEDSTATE_H
#define LOCKEDSTATE_H

#include <mutex>
#include <utility>

// The one lock of the device state (the image, its owner, the open device, the snapshot names).
// The library's thread, the session thread and the GUI thread all touch that state; one recursive
// lock keeps them apart with no lock-ordering rules to follow.
// Never hold it while emitting a blocking-queued signal: the receiver may need it.
// A standard mutex rather than Qt's, so that thread checkers see the locking.
std::recursive_mutex& DeviceStateMutex();

// A value of the device state that is only reached under DeviceStateMutex.
template <typename T> class LockedState
{
public:
    LockedState() = default;
    explicit LockedState(T initial) : value(std::move(initial)) {}
    LockedState(const LockedState&) = delete;
    LockedState& operator=(const LockedState&) = delete;

    T copy() const
    {
        std::lock_guard<std::recursive_mutex> locker(DeviceStateMutex());
        return value;
    }

    void set(T next)
    {
        std::lock_guard<std::recursive_mutex> locker(DeviceStateMutex());
        value = std::move(next);
    }

    // Runs change(T&) with the lock held and returns what it returns.
    template <typename F> decltype(auto) update(F&& change)
    {
        std::lock_guard<std::recursive_mutex> locker(DeviceStateMutex());
        return std::forward<F>(change)(value);
    }

    // Runs reader(const T&) with the lock held and returns what it returns.
    template <typename F> decltype(auto) read(F&& reader) const
    {
        std::lock_guard<std::recursive_mutex> locker(DeviceStateMutex());
        return std::forward<F>(reader)(value);
    }

private:
    T value{};
};

#endif
