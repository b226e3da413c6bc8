/*
 * Runs jobs on one worker thread that the constructor starts. post appends to a ready deque and
 * postDelayed files a job in a time-ordered multimap. The worker moves due jobs to the ready end,
 * then runs the front one. All queue state is shared under m_mutex, which the worker releases
 * while a job runs.
 */
#include "JobQueue.h"

namespace brennic {

JobQueue::JobQueue() : m_thread([this] { run(); }) {}

JobQueue::~JobQueue()
{
    stop(2000);
}

void JobQueue::post(Job job)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_ready.push_back(std::move(job));
    m_wake.notify_one();
}

void JobQueue::postDelayed(int delayMs, Job job)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_delayed.emplace(Clock::now() + std::chrono::milliseconds(delayMs), std::move(job));
    m_wake.notify_one();
}

void JobQueue::clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_ready.clear();
    m_delayed.clear();
}

bool JobQueue::idle(bool includeTimers)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_busy || !m_ready.empty())
        return false;
    if (m_delayed.empty())
        return true;
    // With timers excluded, a pending delayed job counts as work only once it is due.
    return !includeTimers && m_delayed.begin()->first > Clock::now();
}

void JobQueue::stop(int timeoutMs)
{
    // A second stop returns at once, because the thread is no longer joinable.
    if (!m_thread.joinable())
        return;
    std::unique_lock<std::mutex> lock(m_mutex);
    m_stopping = true;
    m_wake.notify_one();
    const bool exited =
        m_finished.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return m_exited; });
    lock.unlock();
    if (exited)
        m_thread.join();
    else
        m_thread.detach();
}

void JobQueue::moveDueJobs()
{
    const auto now = Clock::now();
    while (!m_delayed.empty() && m_delayed.begin()->first <= now) {
        // Jobs due at the same time keep their posting order, because the multimap places equal
        // keys after the existing ones.
        m_ready.push_back(std::move(m_delayed.begin()->second));
        m_delayed.erase(m_delayed.begin());
    }
}

void JobQueue::run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // The flag is checked only between jobs, so ready jobs still queued when stop is called are
    // never run.
    while (!m_stopping) {
        moveDueJobs();
        if (m_ready.empty()) {
            if (m_delayed.empty())
                m_wake.wait(lock);
            else {
                // A copy: clear() may free the job, and with it the key, while this thread waits.
                const Clock::time_point due = m_delayed.begin()->first;
                m_wake.wait_until(lock, due);
            }
            continue;
        }
        Job job = std::move(m_ready.front());
        m_ready.pop_front();
        m_busy = true;
        lock.unlock();
        job();
        // Destroying the job here, before the lock is taken again, runs the destructors of its
        // captures outside the queue lock.
        job = nullptr;
        lock.lock();
        m_busy = false;
    }
    m_exited = true;
    m_finished.notify_all();
}

} // namespace brennic
