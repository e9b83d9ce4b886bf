#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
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
    // PutItem, DeleteItem and SortById change the document whole or not at
    // all: when memory runs short they throw std::bad_alloc and leave it as
    // it was. DeleteItem needs none.
    void PutItem(int id, std::string text);
    void DeleteItem(int id) noexcept;
    // What ItemTextView(id) gives once PutItem(id, text) is done: `text` up
    // to a zero byte, or where the id stands on several items, the text of
    // the one after the first.
    std::string_view TextAfterPut(int id, std::string_view text) const;
    int FirstItemId();
    int NextItemId(int id) const;
    int PrevItemId(int id) const;
    void SortById();
    // PutItem and then SortById, as one change: when memory runs short the
    // document stays as it was. Only a document that the sort rebuilds
    // whole (repeated ids, ids not in plain form, nodes other than items
    // under the root) may be left with the item put but not sorted.
    void PutItemSorted(int id, std::string text);
    // SortById and then PutItem, as one change in the same way.
    void SortThenPutItem(int id, std::string text);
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
    // Takes the file `opened` holds, as if this document had opened it
    // (`opened` is left with this document's former tree); cannot fail. So
    // a command can open, sort and read a file aside and take it only once
    // nothing is left that could fail.
    void TakeOpenedFrom(XMLLanguages& opened) noexcept;

protected:
    void TreeReplaced() override;

private:
    // What indexing a tree gives, built aside so that it is taken whole.
    struct TreeIndex {
        ItemIndex index;
        std::size_t elementCount = 0;
        std::size_t otherNodeCount = 0;
        bool itemsAscend = true;
        // The tree stands as sorting would leave it (unique items in
        // ascending order, each in rebuilt form with its text); then their
        // ids, as a sort keeps them.
        bool sorted = false;
        std::vector<int> sortedIds;
    };
    // An item a sort builds anew: its id, the element it replaces (none for
    // an item put that is new), its text, and once built, the new element.
    struct Rebuilt {
        int id;
        TiXmlElement* old;
        std::string text;
        TiXmlElement* built = nullptr;
    };

    // An item PutItem would store, taken into a sort: put before it sorts,
    // or after, last.
    struct PendingItem {
        int id;
        std::string text;
        bool last;
    };

    // Sorts, with the item `pending` put before or after, when given.
    void Sort(PendingItem* pending);
    // The put after a sort: `item`, indexed already where its id is new,
    // goes last in place of the first item with its id.
    void AppendPut(TiXmlElement& root, std::unique_ptr<TiXmlElement> item) noexcept;
    // Indexes the children of `root` but those `leaving`, followed by
    // `arriving`: the tree as it is, or as a change will leave it.
    static TreeIndex IndexNodes(TiXmlElement* root, const std::unordered_set<const TiXmlNode*>* leaving,
                                const std::vector<TiXmlElement*>& arriving);
    // Takes the index and the counts; true when the tree was found sorted.
    bool TakeIndex(TreeIndex&& index) noexcept;
    // An item built from its id and text, put before `next`, or last when
    // `next` is null; only the tree changes. The tree stays as it was when
    // memory runs short.
    static TiXmlElement* InsertItem(TiXmlElement& root, TiXmlNode* next, int id, const std::string& text);
    // Inserts a new element for each of `items` before the node `placeOf`
    // gives for it, and indexes those that are new, and `appended` (not in
    // the tree yet) where its id is new; all of it or, when memory runs
    // short, none.
    template <class PlaceOf>
    void InsertRebuilt(TiXmlElement& root, std::vector<Rebuilt>& items, PlaceOf placeOf, TiXmlElement* appended);
    // The built elements take the places of the old ones in the index, and
    // the old ones go; one without an old one is an item added.
    void ReplaceRebuilt(const std::vector<Rebuilt>& items) noexcept;
    // Removes an element the index no longer holds.
    void RemoveElement(TiXmlElement& element) noexcept;
    // Rebuilds every item found by its id text at the end, in a stable
    // ascending order of ids, repeated ids included; the rest stay in front.
    void SortByRebuilding(TiXmlElement& root);
    // The same result for a root that holds nothing but unique items: the
    // items already in order and in rebuilt form stay where they stand.
    // Both take the item `pending` into the sort, and index `appended`.
    void SortUniqueItems(TiXmlElement& root, const Rebuilt* pending, TiXmlElement* appended);
    // The same result again when the document was sorted before and only a
    // few items were stored or deleted since: only those are put in place.
    // False, doing nothing, when that is not so.
    bool SortStoredItems(TiXmlElement& root, const Rebuilt* pending, TiXmlElement* appended);
    // The element ids when only the items `changed` (latest first) were
    // stored or deleted since the last sort.
    std::vector<int> SortedIdsFollowed(const std::vector<int>& changed) const;
    void Changed() { ++m_revision; }
    // Notes that the revisions from `before` to now changed the item `id`,
    // or, without an id, only the order of the items.
    void ItemChanged(std::uint64_t before, std::optional<int> id) noexcept;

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
