#include "itemindex.h"

void ItemIndex::Add(int id, TiXmlElement* item)
{
    if (!m_first.try_emplace(id, item).second)
        m_later[id].push_back(item);
}

TiXmlElement* ItemIndex::First(int id) const
{
    const auto found = m_first.find(id);
    return found == m_first.end() ? nullptr : found->second;
}

void ItemIndex::RemoveFirst(int id)
{
    const auto first = m_first.find(id);
    if (first == m_first.end())
        return;
    const auto later = m_later.find(id);
    if (later == m_later.end()) {
        m_first.erase(first);
        return;
    }
    std::vector<TiXmlElement*>& items = later->second;
    first->second = items.front();
    items.erase(items.begin());
    if (items.empty())
        m_later.erase(later);
}
