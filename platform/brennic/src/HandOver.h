#ifndef BRENNIC_HANDOVER_H
#define BRENNIC_HANDOVER_H

// Qt's event queue hands work from one thread to another with primitives ThreadSanitizer cannot
// follow (the system's Qt is not instrumented). Builds with it mark each such hand-over where it
// can see it: handOverRelease(mark) before the work is posted, handOverAcquire(mark) where it
// starts. Each hand-over has a mark of its own. No effect in other builds.
#if defined(__SANITIZE_THREAD__)
#define BRENNIC_THREAD_CHECKER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define BRENNIC_THREAD_CHECKER 1
#endif
#endif

#ifdef BRENNIC_THREAD_CHECKER
extern "C" void __tsan_acquire(void* address);
extern "C" void __tsan_release(void* address);
#endif

namespace brennic {

inline void handOverRelease(void* mark)
{
#ifdef BRENNIC_THREAD_CHECKER
    __tsan_release(mark);
#else
    (void)mark;
#endif
}

inline void handOverAcquire(void* mark)
{
#ifdef BRENNIC_THREAD_CHECKER
    __tsan_acquire(mark);
#else
    (void)mark;
#endif
}

} // namespace brennic

#endif
