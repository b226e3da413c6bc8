#include "BlockingEmit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QThread>
#include <QVector>

namespace {

// GUI thread only.
QVector<QPointer<QObject>>& blockingReceivers()
{
    static QVector<QPointer<QObject>> receivers;
    return receivers;
}

} // namespace

bool OnGuiThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

void RegisterBlockingReceiver(QObject* receiver)
{
    QVector<QPointer<QObject>>& receivers = blockingReceivers();
    receivers.removeAll(QPointer<QObject>());
    if (!receivers.contains(receiver))
        receivers.append(receiver);
}

void DropBlockedEmits()
{
    // A dropped blocking call releases its emitter as it is deleted.
    for (const QPointer<QObject>& receiver : blockingReceivers()) {
        if (receiver)
            QCoreApplication::removePostedEvents(receiver, QEvent::MetaCall);
    }
}

#ifdef DEVICE_THREAD_CHECKER
#include <array>
#include <mutex>

thread_local char* BlockingSlotScope::CurrentHandOverMark = nullptr;

char* BlockingHandOverMark(int signalIndex)
{
    // One byte per method of the hub; an index out of range (no such signal) shares the last.
    static std::array<char, 512> marks{};
    const size_t index =
        signalIndex >= 0 && size_t(signalIndex) < marks.size() ? size_t(signalIndex) : marks.size() - 1;
    return &marks[index];
}

bool FirstReleaseOf(int signalIndex)
{
    static std::mutex mutex;
    static std::array<bool, 512> connected{};
    const size_t index = signalIndex >= 0 && size_t(signalIndex) < connected.size() ? size_t(signalIndex)
                                                                                    : connected.size() - 1;
    const std::lock_guard<std::mutex> lock(mutex);
    if (connected[index])
        return false;
    connected[index] = true;
    return true;
}
#endif
