#include "itemindex.h"

#include <algorithm>
#include <new>
#include <utility>

namespace {

// A merge is due once the ids waiting or removed pass this share of the
// sorted ones, so that its cost, linear in them, is spread over as many
// changes; never for fewer than the smallest count.
constexpr std::size_t kSortedIdsPerWaitingId = 16;
constexpr std::size_t kFewestWaitingIds = 64;

} // namespace

void ItemIndex::Add(int id, TiXmlElement* item)
{
    // Above every id so far, as a sorted file is read: held nowhere yet.
    if (m_sortedIds.empty() || id > m_sortedIds.back()) {
        // Room for the item before the id goes in, so that nothing fails
        // after; doubled as push_back grows, so that a file's ids go in in
        // linear time.
        if (m_sortedItems.size() == m_sortedItems.capacity())
            m_sortedItems.reserve(std::max<std::size_t>(2 * m_sortedItems.capacity(), 16));
        m_sortedIds.push_back(id);
        m_sortedItems.push_back(item);
        return;
    }
    if (First(id)) {
        const auto [later, added] = m_later.try_emplace(id);
        try {
            later->second.push_back(item);
        } catch (...) {
            if (added)
                m_later.erase(later);
            throw;
        }
        return;
    }
    const std::size_t place = SortedPlaceOf(id);
    if (place < m_sortedIds.size()) {
        m_sortedItems[place] = item;
        --m_removedCount;
        return;
    }
    m_recent.emplace(id, item);
    MergeWhenDue();
}

TiXmlElement* ItemIndex::First(int id) const
{
    const std::size_t place = SortedPlaceOf(id);
    if (place < m_sortedIds.size() && m_sortedItems[place])
        return m_sortedItems[place];
    if (m_recent.empty())
        return nullptr;
    const auto recent = m_recent.find(id);
    return recent == m_recent.end() ? nullptr : recent->second;
}

TiXmlElement* ItemIndex::Second(int id) const
{
    const auto later = m_later.find(id);
    return later == m_later.end() ? nullptr : later->second.front();
}

void ItemIndex::ReplaceFirst(int id, TiXmlElement* item) noexcept
{
    const std::size_t place = SortedPlaceOf(id);
    if (place < m_sortedIds.size() && m_sortedItems[place])
        m_sortedItems[place] = item;
    else if (const auto recent = m_recent.find(id); recent != m_recent.end())
        recent->second = item;
}

void ItemIndex::RemoveFirst(int id) noexcept
{
    const std::size_t place = SortedPlaceOf(id);
    TiXmlElement** first = nullptr;
    if (place < m_sortedIds.size() && m_sortedItems[place]) {
        first = &m_sortedItems[place];
    } else if (const auto recent = m_recent.find(id); recent != m_recent.end()) {
        first = &recent->second;
    } else {
        return;
    }
    if (const auto later = m_later.find(id); later != m_later.end()) {
        std::vector<TiXmlElement*>& items = later->second;
        *first = items.front();
        items.erase(items.begin());
        if (items.empty())
            m_later.erase(later);
        return;
    }
    if (place < m_sortedIds.size()) {
        *first = nullptr;
        ++m_removedCount;
        MergeWhenDue();
    } else {
        m_recent.erase(id);
    }
}

std::size_t ItemIndex::SortedPlaceOf(int id) const
{
    const std::size_t count = m_sortedIds.size();
    // A pass over the items asks for them in ascending order of id.
    for (const std::size_t guess : {m_lastPlace, m_lastPlace + 1}) {
        if (guess < count && m_sortedIds[guess] == id)
            return m_lastPlace = guess;
    }
    if (count == 0)
        return 0;
    // Halving without a branch on the comparison, which a processor cannot
    // foresee.
    const int* first = m_sortedIds.data();
    for (std::size_t length = count; length > 1;) {
        const std::size_t half = length / 2;
        first = first[half] <= id ? first + half : first;
        length -= half;
    }
    if (*first != id)
        return count;
    return m_lastPlace = static_cast<std::size_t>(first - m_sortedIds.data());
}

void ItemIndex::MergeWhenDue() noexcept
{
    const std::size_t waiting = m_recent.size() + m_removedCount;
    if (waiting <= std::max(kFewestWaitingIds, m_sortedIds.size() / kSortedIdsPerWaitingId))
        return;
    // The index answers the same before a merge as after: one that finds no
    // memory waits for a later change.
    try {
        Merge();
    } catch (const std::bad_alloc&) {
    }
}

void ItemIndex::Merge()
{
    std::vector<std::pair<int, TiXmlElement*>> recent(m_recent.begin(), m_recent.end());
    std::sort(recent.begin(), recent.end());
    std::vector<int> ids;
    std::vector<TiXmlElement*> items;
    ids.reserve(IdCount());
    items.reserve(IdCount());
    auto next = recent.begin();
    for (std::size_t place = 0; place < m_sortedIds.size(); ++place) {
        for (; next != recent.end() && next->first < m_sortedIds[place]; ++next) {
            ids.push_back(next->first);
            items.push_back(next->second);
        }
        if (m_sortedItems[place]) {
            ids.push_back(m_sortedIds[place]);
            items.push_back(m_sortedItems[place]);
        }
    }
    for (; next != recent.end(); ++next) {
        ids.push_back(next->first);
        items.push_back(next->second);
    }
    m_sortedIds = std::move(ids);
    m_sortedItems = std::move(items);
    m_removedCount = 0;
    m_recent.clear();
}
