#include "UsbNotifier.h"

#include "HandOver.h"

#include <QMetaObject>
#include <QObject>
#include <QThread>
#include <algorithm>

namespace brennic {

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
        m_context = new QObject;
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
    handOverRelease(&m_deliveryMark);
    QMetaObject::invokeMethod(
        m_context,
        [this] {
            handOverAcquire(&m_deliveryMark);
            deliver();
        },
        Qt::QueuedConnection);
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
