/*
 * Carries hub emits from worker threads to the GUI thread and keeps track of the objects that
 * blocking-queued hub calls are delivered to. PostQueuedEmit wraps a call in a user event and
 * posts it to a single receiver living on the application object's thread, which runs the call
 * unless the library shutdown has begun by then. BlockingCallsOf keeps a GUI-thread list with one
 * child object per page, and DropBlockedEmits scans that list to discard meta-calls not yet
 * delivered. In ThreadSanitizer builds, a byte table and a flag table indexed by signal back the
 * hand-over marks of the header.
 */
#include "BlockingEmit.h"

#include "ThreadHandOver.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QThread>
#include <QVector>
#include <utility>

namespace {

struct QueuedEmitEvent : QEvent
{
    explicit QueuedEmitEvent(std::function<void()> call) : QEvent(QEvent::User), emitIt(std::move(call)) {}
    std::function<void()> emitIt;
};

// Takes the emits of PostQueuedEmit on the GUI thread.
class QueuedEmits : public QObject
{
public:
    bool event(QEvent* event) override
    {
        // The acquire comes before the type check, on the same receiver PostQueuedEmit releases on
        // before posting, so every event reaching this object passes through it.
        HandOverAcquire(this);
        if (event->type() != QEvent::User)
            return QObject::event(event);
        // Once the shutdown has begun the event is still consumed, returning true, but its call is
        // not made.
        if (!LibraryShutDownBegun())
            static_cast<QueuedEmitEvent*>(event)->emitIt();
        return true;
    }
};

QueuedEmits* queuedEmits()
{
    // Made once, on first use from any thread, and moved to the application object's thread so its
    // events are handled there; it needs the application object to exist and is never deleted.
    static QueuedEmits* const receiver = [] {
        auto* made = new QueuedEmits;
        made->moveToThread(QCoreApplication::instance()->thread());
        return made;
    }();
    return receiver;
}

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
    // Pages deleted since the last call leave null pointers, and these are pruned first so that
    // the search below dereferences only live objects.
    objects.removeAll(QPointer<QObject>());
    for (const QPointer<QObject>& calls : objects) {
        if (calls->parent() == receiver)
            return calls;
    }
    // The first call for a receiver makes its child. It dies with the page, which nulls its
    // QPointer in the list.
    auto* calls = new QObject(receiver);
    calls->setObjectName(QStringLiteral("BlockingHubCalls"));
    objects.append(calls);
    return calls;
}

void PostQueuedEmit(std::function<void()> call)
{
    QueuedEmits* receiver = queuedEmits();
    // Made whole before the hand-over is marked: Qt's queue hands it over unseen.
    auto* event = new QueuedEmitEvent(std::move(call));
    HandOverRelease(receiver);
    QCoreApplication::postEvent(receiver, event);
}

void DropBlockedEmits()
{
    // A dropped blocking call releases its emitter as it is deleted.
    for (const QPointer<QObject>& calls : blockingCalls()) {
        // An entry whose page is gone is null and is skipped. Only MetaCall events, the form
        // blocking-queued calls take, are removed.
        if (calls)
            QCoreApplication::removePostedEvents(calls, QEvent::MetaCall);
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
    // An index of -1 or 600 both map to the last byte, 511.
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
    // The check and the set happen under one lock, so for each index only one caller ever gets
    // true.
    const std::lock_guard<std::mutex> lock(mutex);
    if (connected[index])
        return false;
    connected[index] = true;
    return true;
}
#endif
