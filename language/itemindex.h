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
class ItemIndex {
public:
    // `item` comes after every item already held with `id`.
    void Add(int id, TiXmlElement* item);
    // The first item with `id` in document order, or null.
    TiXmlElement* First(int id) const;
    // Forgets the first item with `id`; the next one, if any, becomes first.
    void RemoveFirst(int id);

    // How many different ids the items hold.
    std::size_t IdCount() const { return m_first.size(); }

private:
    std::unordered_map<int, TiXmlElement*> m_first;
    // The second and later items of each id that stands on more than one.
    std::unordered_map<int, std::vector<TiXmlElement*>> m_later;
};
