#ifndef BRENNIC_JOBQUEUE_H
#define BRENNIC_JOBQUEUE_H

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

namespace brennic {

// The library's own thread: runs queued jobs in order, and delayed jobs when they are due. Every
// device report is delivered from here, so callbacks never run inside an API call. Plain C++
// threads: the thread needs no Qt event loop.
class JobQueue
{
public:
    using Job = std::function<void()>;

    JobQueue();
    ~JobQueue();

    void post(Job job);
    void postDelayed(int delayMs, Job job);
    // Drops every job that has not started.
    void clear();
    bool onWorkerThread() const { return std::this_thread::get_id() == m_thread.get_id(); }
    bool idle(bool includeTimers);
    // Stops the thread. A job that does not return within timeoutMs (a callback waiting for a
    // GUI thread that has gone) is left behind rather than hanging the process.
    void stop(int timeoutMs);

private:
    using Clock = std::chrono::steady_clock;

    void run();
    void moveDueJobs();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_finished;
    std::deque<Job> m_ready;
    std::multimap<Clock::time_point, Job> m_delayed;
    bool m_busy = false;
    bool m_stopping = false;
    bool m_exited = false;
    std::thread m_thread;
};

} // namespace brennic

#endif
