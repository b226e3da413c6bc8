/*
 * Keeps two bounded queues under one mutex, call entries and images, and drops the oldest once a
 * limit is passed. Readers get copies, so they never hold the lock while they use the result.
 */
#include "CallLog.h"

namespace brennic {

void CallLog::add(std::string entry)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_entries.push_back(std::move(entry));
    // Each add pushes one entry and pops at most one, so the queue never holds more than Limit
    // entries after a call returns.
    if (m_entries.size() > Limit)
        m_entries.pop_front();
}

std::vector<std::string> CallLog::entries()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return std::vector<std::string>(m_entries.begin(), m_entries.end());
}

void CallLog::addImage(std::string image)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_images.push_back(std::move(image));
    if (m_images.size() > ImageLimit)
        m_images.pop_front();
}

std::vector<std::string> CallLog::images()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return std::vector<std::string>(m_images.begin(), m_images.end());
}

void CallLog::clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_entries.clear();
    m_images.clear();
}

std::string CallLog::quote(const char* text)
{
    // A null pointer becomes the bare word null, without quotes, so a log line can tell a null
    // argument from a text one: "abc" is logged as "\"abc\"".
    return text ? "\"" + std::string(text) + "\"" : std::string("null");
}

} // namespace brennic
