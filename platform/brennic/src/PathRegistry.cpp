#include "PathRegistry.h"

namespace brennic {

PathRegistry& PathRegistry::instance()
{
    // Never destroyed: the strings must outlive every static destructor that might use them.
    static PathRegistry* registry = new PathRegistry;
    return *registry;
}

const char* PathRegistry::intern(const std::string& text)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_strings.insert(text).first->c_str();
}

const char** PathRegistry::internList(const std::vector<std::string>& texts)
{
    std::vector<const char*> list;
    for (const std::string& text : texts)
        list.push_back(intern(text));
    list.push_back(nullptr); // keeps data() valid for an empty list, and ends the array
    std::lock_guard<std::mutex> lock(m_mutex);
    return const_cast<const char**>(m_lists.insert(list).first->data());
}

} // namespace brennic
