#include "CallLog.h"

namespace brennic {

void CallLog::add(std::string entry)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_entries.push_back(std::move(entry));
    if (m_entries.size() > Limit)
        m_entries.pop_front();
}

std::vector<std::string> CallLog::entries()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return std::vector<std::string>(m_entries.begin(), m_entries.end());
}

void CallLog::clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_entries.clear();
}

std::string CallLog::quote(const char* text)
{
    return text ? "\"" + std::string(text) + "\"" : std::string("null");
}

} // namespace brennic
