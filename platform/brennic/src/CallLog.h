#ifndef BRENNIC_CALLLOG_H
#define BRENNIC_CALLLOG_H

#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace brennic {

// The record of every C API call with its arguments, for tests. Bounded: the program polls the
// library for as long as it runs.
class CallLog
{
public:
    void add(std::string entry);
    std::vector<std::string> entries();
    // The images handed to ProtocolDataUpdate, kept with the log and cleared with it.
    void addImage(std::string image);
    std::vector<std::string> images();
    void clear();

    static std::string quote(const char* text);

private:
    static constexpr size_t Limit = 50000;
    static constexpr size_t ImageLimit = 2000;

    std::mutex m_mutex;
    std::deque<std::string> m_entries;
    std::deque<std::string> m_images;
};

} // namespace brennic

#endif
