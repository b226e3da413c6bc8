#include "UsbNotifier.h"

#include "HandOver.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QThread>
#include <algorithm>

namespace brennic {

namespace {

const QEvent::Type DeliveryEvent = QEvent::Type(QEvent::registerEventType());

} // namespace

// Lives in the registering thread; a delivery event posted to it from any thread runs there. The
// event carries no data: what it delivers is the notifier's state, under its mutex.
class DeliveryContext : public QObject
{
public:
    DeliveryContext(UsbNotifier* notifier, char* mark) : m_notifier(notifier), m_mark(mark) {}

protected:
    bool event(QEvent* e) override
    {
        // Before the event is looked at: it may be the one another thread made.
        handOverAcquire(m_mark);
        if (e->type() != DeliveryEvent)
            return QObject::event(e);
        m_notifier->deliver();
        return true;
    }

private:
    UsbNotifier* m_notifier;
    char* m_mark;
};

void UsbNotifier::start(UsbChangedCallback callback)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_callback = callback;
    if (m_context && m_context->thread() != QThread::currentThread()) {
        m_context->deleteLater(); // a delivery queued for it is dropped with it
        m_context = nullptr;
        m_posted = false;
    }
    if (!m_context)
        m_context = new DeliveryContext(this, &m_deliveryMark);
    if (!callback) {
        m_pending = false;
        return;
    }
    if (running(callback)) {
        m_pending = true;
        return;
    }
    m_pending = false;
    lock.unlock();
    call(callback);
}

void UsbNotifier::stop()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_callback = nullptr;
    m_pending = false;
}

void UsbNotifier::notify()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pending = true;
    if (m_callback && !m_posted && m_context)
        postLocked();
}

void UsbNotifier::postLocked()
{
    m_posted = true;
    // Posted from any thread, run on the registering one.
    auto* event = new QEvent(DeliveryEvent);
    handOverRelease(&m_deliveryMark);
    QCoreApplication::postEvent(m_context, event);
}

void UsbNotifier::deliver()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_posted = false;
    if (!m_pending || !m_callback || running(m_callback))
        return;
    m_pending = false;
    UsbChangedCallback callback = m_callback;
    lock.unlock();
    call(callback);
}

void UsbNotifier::call(UsbChangedCallback callback)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_running.push_back(callback);
    }
    ++m_calls;
    callback();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_running.erase(std::find(m_running.begin(), m_running.end(), callback));
    if (m_pending && m_callback && !m_posted && m_context)
        postLocked();
}

bool UsbNotifier::running(UsbChangedCallback callback) const
{
    return std::find(m_running.begin(), m_running.end(), callback) != m_running.end();
}

} // namespace brennic
