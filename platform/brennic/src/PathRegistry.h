#ifndef BRENNIC_PATHREGISTRY_H
#define BRENNIC_PATHREGISTRY_H

#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace brennic {

// Keeps every C string and string array the library hands out for the whole process, so that
// callers may hold them as long as they like. Equal contents share one copy.
class PathRegistry
{
public:
    static PathRegistry& instance();

    const char* intern(const std::string& text);
    const char** internList(const std::vector<std::string>& texts);

private:
    std::mutex m_mutex;
    std::set<std::string> m_strings;
    std::set<std::vector<const char*>> m_lists;
};

} // namespace brennic

#endif
