#ifndef BRENNIC_USBNOTIFIER_H
#define BRENNIC_USBNOTIFIER_H

#include "Brennic.h"

#include <atomic>
#include <mutex>
#include <vector>

class QObject;

namespace brennic {

class DeliveryContext;

// Delivers USB changes to the registered callback on the thread that registered it, through that
// thread's event loop. Changes that arrive before the delivery merge into one call, and a callback
// is never called again while it still runs (a modal dialog inside it spins a nested event loop):
// the change waits until it has returned.
class UsbNotifier
{
public:
    // Registers the callback (replacing the previous one) and calls it at once, unless that very
    // callback is running further up the stack; then it is called once it has returned.
    void start(UsbChangedCallback callback);
    void stop();
    // From any thread.
    void notify();
    int calls() const { return m_calls.load(); }
    void resetCalls() { m_calls = 0; }

private:
    friend class DeliveryContext;

    void deliver();
    void call(UsbChangedCallback callback);
    bool running(UsbChangedCallback callback) const;
    void postLocked();

    mutable std::mutex m_mutex;
    UsbChangedCallback m_callback = nullptr;
    QObject* m_context = nullptr; // lives in the registering thread
    bool m_pending = false;
    bool m_posted = false;
    char m_deliveryMark = 0; // the hand-over of a posted delivery
    std::vector<UsbChangedCallback> m_running;
    std::atomic<int> m_calls{0};
};

} // namespace brennic

#endif
