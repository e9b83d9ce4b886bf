#pragma once

#include <map>
#include <span>

namespace platform {

// The resources of one kind, by number. Starts with the program's built-in
// ones; a test may put in its own or take one out to see how the program
// copes with a missing resource. Stored resources are not copied: they must
// outlive the table's use of them.
template <class Resource>
class ResourceTable {
public:
    explicit ResourceTable(std::span<const Resource> builtIn) : m_builtIn(builtIn) { Reset(); }

    // The resource with this number, or null when there is none.
    const Resource* Find(unsigned id) const
    {
        const auto found = m_byId.find(id);
        return found == m_byId.end() ? nullptr : found->second;
    }

    // Adds the resource or replaces the one with its number.
    void Put(const Resource& resource) { m_byId[resource.id] = &resource; }
    void Remove(unsigned id) { m_byId.erase(id); }

    // Back to the built-in resources alone.
    void Reset()
    {
        m_byId.clear();
        for (const Resource& resource : m_builtIn)
            m_byId[resource.id] = &resource;
    }

private:
    std::span<const Resource> m_builtIn;
    std::map<unsigned, const Resource*> m_byId;
};

} // namespace platform
