#ifndef THREADHANDOVER_H
#define THREADHANDOVER_H

// An event posted from another thread goes through Qt's queue, whose locking ThreadSanitizer cannot
// follow (the system's Qt is not instrumented). Builds with it mark such a hand-over where they can
// see it: HandOverRelease(mark) before the event is posted, HandOverAcquire(mark) where it is
// handled. Each hand-over has a mark of its own. No effect in other builds.
#if defined(__SANITIZE_THREAD__)
#define PLATFORM_THREAD_CHECKER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define PLATFORM_THREAD_CHECKER 1
#endif
#endif

#include <QByteArray>

#ifdef PLATFORM_THREAD_CHECKER
extern "C" void __tsan_acquire(void* address);
extern "C" void __tsan_release(void* address);
#endif

inline void HandOverRelease(void* mark)
{
#ifdef PLATFORM_THREAD_CHECKER
    __tsan_release(mark);
#else
    (void)mark;
#endif
}

inline void HandOverAcquire(void* mark)
{
#ifdef PLATFORM_THREAD_CHECKER
    __tsan_acquire(mark);
#else
    (void)mark;
#endif
}

// A copy of a NUL-terminated buffer that the device library's thread may write, made by our own
// code before the bytes reach Qt: ThreadSanitizer ignores the memory calls Qt Core makes (see
// tests/*/tsan.supp), so only a read of ours shows a race on the buffer.
inline QByteArray OwnCopy(const char* text)
{
    QByteArray copy;
    if (!text)
        return copy;
    int length = 0;
    while (text[length])
        ++length;
    copy.resize(length);
    char* out = copy.data();
    for (int i = 0; i < length; ++i)
        out[i] = text[i];
    return copy;
}

#endif
