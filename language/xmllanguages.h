#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "itemindex.h"
#include "xmldocument.h"

// A language file: items mapping numeric ids to UTF-8 texts under the root.
// Lookups by id compare the `id` text with the "%d" form of the id byte for
// byte; an index answers them without a scan. The tree must be changed only
// through Open, CreateNew and the operations below, which keep the index
// exact.
class XMLLanguages : public murmex::XMLDocument {
public:
    XMLLanguages();
    ~XMLLanguages() override;

    bool CreateNew(const std::string& fileName) override;
    // The first top-level element; adds a `languages` root when there is none.
    TiXmlElement* RootElement() override;

    std::string ItemText(int id) const;
    // ItemText without a copy, valid until the document changes.
    std::string_view ItemTextView(int id) const;
    bool HasItemText(int id) const { return !ItemTextView(id).empty(); }
    // The text of `item` as ItemTextView gives it.
    static std::string_view TextOf(const TiXmlElement& item);
    // The first item with `id`, or null: for several threads reading texts
    // at once, walking from there, where lookups by id serve only one.
    const TiXmlElement* FirstItem(int id) const { return m_index.First(id); }
    // Whether an item matches `id`.
    bool HasItem(int id) const { return m_index.First(id) != nullptr; }
    void PutItem(int id, std::string text);
    void DeleteItem(int id);
    int FirstItemId();
    int NextItemId(int id) const;
    int PrevItemId(int id) const;
    void SortById();
    // The ids of the root's elements in file order, read as the steps read
    // them; nothing when there is no root.
    std::vector<int> ElementIds() const;

    // Counts the changes of the tree, so that what was computed from the
    // document can be reused for as long as it stays the same.
    std::uint64_t Revision() const { return m_revision; }
    // True when every element under the root is an item whose id text is in
    // the "%d" form and stands on no other item. Then a walk by NextItemId
    // or PrevItemId cannot come back to an id it has passed (PrevItemId
    // still stops at a comment or text between items).
    bool HasOnlyUniqueItems() const { return m_elementCount == m_index.IdCount(); }
    // True when, besides, the root holds no other kind of node. Then the
    // items form a plain list: each step lands on the neighbouring item.
    bool HoldsOnlyUniqueItems() const { return HasOnlyUniqueItems() && m_otherNodeCount == 0; }
    // True when, besides, the items are known to stand in ascending order of
    // id: as read or sorted, and kept by deleting items and by putting them
    // after the last. Then file order is id order.
    bool HoldsAscendingItems() const { return HoldsOnlyUniqueItems() && m_itemsAscend; }
    // The ids whose items PutItem and DeleteItem changed since `revision`,
    // latest first, when that is all the document went through since,
    // besides sorting while it held only unique items (which moves items but
    // changes no text): then no other id's item or text differs from what it
    // was at `revision`. Nothing when something else changed, or more items
    // than the document keeps track of (an eighth of the items it was read
    // with, at least 16).
    std::optional<std::vector<int>> ItemsChangedSince(std::uint64_t revision) const;

protected:
    void TreeReplaced() override;

private:
    // Reads the index and the counts afresh from the tree. True when the
    // tree stands as sorting would leave it (unique items in ascending
    // order, each in rebuilt form with its text), their ids then kept as a
    // sort keeps them, so that the sort after an open has nothing to do.
    bool IndexTree();
    // An item built from its id and text, put before `next`, or last when
    // `next` is null.
    void AddItem(TiXmlElement& root, TiXmlNode* next, int id, const std::string& text);
    // Rebuilds each id at the end in ascending order, as sorting is defined.
    void SortByRebuilding(TiXmlElement& root);
    // The same result for a root that holds nothing but unique items: the
    // items already in order and in rebuilt form stay where they stand.
    void SortUniqueItems(TiXmlElement& root);
    // The same result again when the document was sorted before and only a
    // few items were stored or deleted since: only those are put in place.
    // False, doing nothing, when that is not so.
    bool SortStoredItems(TiXmlElement& root);
    // The element ids when only the items `changed` (latest first) were
    // stored or deleted since the last sort.
    std::vector<int> SortedIdsFollowed(const std::vector<int>& changed) const;
    void Changed() { ++m_revision; }
    // Notes that the revisions from `before` to now changed the item `id`,
    // or, without an id, only the order of the items.
    void ItemChanged(std::uint64_t before, std::optional<int> id);

    ItemIndex m_index;
    // Children of the root: elements, and every other kind of node. Only a
    // new tree brings nodes other than elements; no operation adds or
    // removes any.
    std::size_t m_elementCount = 0;
    std::size_t m_otherNodeCount = 0;
    // Whether each element's id is above the one before it.
    bool m_itemsAscend = true;
    // The revision the last sort left, while the document held only unique
    // items then, and their ids in ascending order as it left them.
    std::optional<std::uint64_t> m_sortedRevision;
    std::vector<int> m_sortedIds;
    std::uint64_t m_revision = 0;
    struct ItemChange {
        std::uint64_t before;
        std::uint64_t after;
        std::optional<int> id;
    };
    // The latest item changes, oldest first, at most m_itemChangesKept.
    std::deque<ItemChange> m_itemChanges;
    std::size_t m_itemChangesKept;
};
