#include "BlockingEmit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QThread>
#include <QVector>

namespace {

// GUI thread only.
QVector<QPointer<QObject>>& blockingCalls()
{
    static QVector<QPointer<QObject>> objects;
    return objects;
}

} // namespace

bool OnGuiThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

QObject* BlockingCallsOf(QObject* receiver)
{
    QVector<QPointer<QObject>>& objects = blockingCalls();
    objects.removeAll(QPointer<QObject>());
    for (const QPointer<QObject>& calls : objects) {
        if (calls->parent() == receiver)
            return calls;
    }
    auto* calls = new QObject(receiver);
    calls->setObjectName(QStringLiteral("BlockingHubCalls"));
    objects.append(calls);
    return calls;
}

void DropBlockedEmits()
{
    // A dropped blocking call releases its emitter as it is deleted.
    for (const QPointer<QObject>& calls : blockingCalls()) {
        if (calls)
            QCoreApplication::removePostedEvents(calls, QEvent::MetaCall);
    }
}

#ifdef DEVICE_THREAD_CHECKER
#include <array>
#include <mutex>

thread_local char* BlockingSlotScope::CurrentHandOverMark = nullptr;

char* QueuedHandOverMark()
{
    static char mark;
    return &mark;
}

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
