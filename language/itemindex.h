#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

class TiXmlElement;

// The items of a language document by id, each id with its items in
// document order, so that a lookup by id needs no scan. A document adds an
// item only after every other item with the same id, so appending keeps each
// id's items in order. Most ids stand on one item: only repeated ones get a
// list.
//
// Compact for a million items: the ids a file is read with, mostly in
// ascending order, and every id seen since, are kept in two arrays sorted by
// id (12 bytes an id); an id removed stays there without an item until the
// next merge, so storing an item again costs no more than a lookup. Only ids
// added out of order wait in a small table for the next merge. A lookup
// remembers where it found its id, so one index serves one thread at a time.
class ItemIndex {
public:
    // `item` comes after every item already held with `id`. When memory
    // runs short the index stays as it was.
    void Add(int id, TiXmlElement* item);
    // The first item with `id` in document order, or null.
    TiXmlElement* First(int id) const;
    // The item after the first with `id`, or null.
    TiXmlElement* Second(int id) const;
    // Whether more than one item has `id`.
    bool IsRepeated(int id) const { return m_later.contains(id); }
    // Forgets the first item with `id`; the next one, if any, becomes first.
    void RemoveFirst(int id) noexcept;
    // The first item with `id` becomes `item`, in its place: for an item
    // rebuilt where it stands.
    void ReplaceFirst(int id, TiXmlElement* item) noexcept;

    // How many different ids the items hold.
    std::size_t IdCount() const { return m_sortedIds.size() - m_removedCount + m_recent.size(); }

private:
    // Where `id` stands among the sorted ids, or their count.
    std::size_t SortedPlaceOf(int id) const;
    // Takes the recent ids into the sorted ones and drops the removed.
    void Merge();
    void MergeWhenDue() noexcept;

    std::vector<int> m_sortedIds;
    // The first item of each sorted id, null where it was removed.
    std::vector<TiXmlElement*> m_sortedItems;
    std::size_t m_removedCount = 0;
    // Where the last lookup found its id.
    mutable std::size_t m_lastPlace = 0;
    // Ids added out of order since the last merge, with their first item.
    std::unordered_map<int, TiXmlElement*> m_recent;
    // The second and later items of each id that stands on more than one.
    std::unordered_map<int, std::vector<TiXmlElement*>> m_later;
};
