#ifndef BLOCKINGEMIT_H
#define BLOCKINGEMIT_H

#include "LibraryShutdown.h"
#include "PostMsg.h"

#include <QMetaMethod>
#include <QtGlobal>

#include <functional>
#include <initializer_list>
#include <utility>

// Qt hands the arguments of a blocking-queued signal over with primitives ThreadSanitizer cannot
// follow. Builds with it mark the hand-over where it can see it; every other build just emits.
#if defined(__SANITIZE_THREAD__)
#define DEVICE_THREAD_CHECKER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define DEVICE_THREAD_CHECKER 1
#endif
#endif

#ifdef DEVICE_THREAD_CHECKER
extern "C" void __tsan_acquire(void* address);
extern "C" void __tsan_release(void* address);
#if defined(__clang__) // gcc knows it as a built-in
extern "C" void __tsan_read_range(void* address, unsigned long size);
#endif
// The mark of one hub signal's hand-over: each signal has its own, so that handing over one
// signal's data orders nothing else.
char* BlockingHandOverMark(int signalIndex);
template <typename Signal> char* HandOverMarkOf(Signal signal)
{
    return BlockingHandOverMark(QMetaMethod::fromSignal(signal).methodIndex());
}
// True the first time it is asked for a hub signal: its release mark is then connected.
bool FirstReleaseOf(int signalIndex);
template <typename Signal> bool FirstReleaseOf(Signal signal)
{
    return FirstReleaseOf(QMetaMethod::fromSignal(signal).methodIndex());
}
#endif

// True on the application object's thread.
bool OnGuiThread();

// The object a page's blocking-queued hub calls are posted to (GUI thread): a child of the page
// that receives nothing else, made at the page's first ConnectBlocking and gone with the page.
QObject* BlockingCallsOf(QObject* receiver);
// Drops the blocking hub calls posted to the pages and not yet delivered, and nothing else posted
// to them: an emitter waiting for one goes on as if it had been taken. The shutdown's way to
// release a thread without running a slot.
void DropBlockedEmits();

// Emits a hub signal whose receivers are connected blocking-queued; it returns when they have all
// taken the data. Never call it on the GUI thread (the receivers there would wait for the emit
// itself): it asserts there, and builds without assertions refuse the emit with a message. Never
// call it with DeviceStateMutex held. Once the shutdown has begun it emits nothing.
template <typename... Params, typename... Args>
void EmitBlocking(void (PostMsg::*signal)(Params...), Args&&... args)
{
    if (OnGuiThread()) {
        Q_ASSERT_X(false, "EmitBlocking",
                   "called on the GUI thread: the blocking signal would wait for itself");
        qCritical("EmitBlocking refused on the GUI thread: the blocking signal would wait for itself");
        return;
    }
    if (LibraryShutDownBegun())
        return;
#ifdef DEVICE_THREAD_CHECKER
    // Qt copies the arguments in code ThreadSanitizer does not see: read them here, so that a race
    // on the data handed over is still reported.
    (void)std::initializer_list<int>{
        (__tsan_read_range(const_cast<void*>(static_cast<const void*>(&args)), sizeof(args)), 0)...};
    char* mark = HandOverMarkOf(signal);
    __tsan_release(mark);
#endif
    emit(PostMsg::instance()->*signal)(std::forward<Args>(args)...);
#ifdef DEVICE_THREAD_CHECKER
    __tsan_acquire(mark);
#endif
}

// Hands call over to the GUI thread, which makes it there unless the shutdown has begun by then.
void PostQueuedEmit(std::function<void()> call);

// Emits a hub signal from a callback of the library or a session pass without waiting: the emit is
// made on the GUI thread once it is delivered there, unless the shutdown has begun by then.
template <typename... Params, typename... Args>
void EmitQueued(void (PostMsg::*signal)(Params...), Args... args)
{
    PostQueuedEmit([signal, args...] { emit(PostMsg::instance()->*signal)(args...); });
}

// For a receiver of such a signal that is checked with ThreadSanitizer: declared first in the slot,
// it marks that the slot is done with the emitter's data before the emitter goes on. The slot
// must take its arguments by reference. No effect in other builds. It acts by its lifetime alone,
// so its objects are never used after their declaration ([[maybe_unused]]).
class [[maybe_unused]] BlockingSlotScope
{
public:
#ifdef DEVICE_THREAD_CHECKER
    // The mark of the hand-over being delivered on this thread, set just before the slot runs.
    BlockingSlotScope() : mark(CurrentHandOverMark) {}
    ~BlockingSlotScope()
    {
        if (mark)
            __tsan_release(mark);
    }
#else
    BlockingSlotScope() = default;
#endif
    BlockingSlotScope(const BlockingSlotScope&) = delete;
    BlockingSlotScope& operator=(const BlockingSlotScope&) = delete;

#ifdef DEVICE_THREAD_CHECKER
    static thread_local char* CurrentHandOverMark;

private:
    char* mark;
#endif
};

// Connects a receiver's slot (a functor) to a hub signal blocking-queued, through the receiver's
// BlockingCallsOf object. Builds with ThreadSanitizer put two marks
// before it: one in the emitting thread once the arguments are in place (one per signal, shared by
// its receivers), one in the receiver's thread before Qt hands them over.
template <typename Signal, typename Slot>
QMetaObject::Connection ConnectBlocking(Signal signal, QObject* receiver, Slot slot)
{
    PostMsg* hub = PostMsg::instance();
    QObject* calls = BlockingCallsOf(receiver);
#ifdef DEVICE_THREAD_CHECKER
    char* mark = HandOverMarkOf(signal);
    // One release per signal, made by the first receiver and kept with the hub (never freed): a
    // connection deleted with its receiver could be freed on the GUI thread while the emitting
    // thread calls it, behind Qt's connection lock that ThreadSanitizer cannot see.
    if (FirstReleaseOf(signal))
        QObject::connect(
            hub, signal, hub, [mark] { __tsan_release(mark); }, Qt::DirectConnection);
    QObject::connect(
        hub, signal, calls,
        [mark] {
            __tsan_acquire(mark);
            BlockingSlotScope::CurrentHandOverMark = mark;
        },
        Qt::BlockingQueuedConnection);
#endif
    return QObject::connect(hub, signal, calls, slot, Qt::BlockingQueuedConnection);
}

#endif
