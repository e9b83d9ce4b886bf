#include "xmllanguages.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <new>
#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

#include "itemid.h"
#include "textconversion.h"

namespace {

constexpr char kItemName[] = "item";
constexpr char kIdName[] = "id";
// Whoever follows the items mends what it computed in time proportional to
// the changes: enough are kept for a long run of edits between two looks,
// up to a share of the items beyond which computing afresh costs no more.
constexpr std::size_t kFewestItemChangesKept = 16;
constexpr std::size_t kItemsPerItemChangeKept = 8;
// Sorting puts this many stored items in place one by one; more are sorted
// with the rest.
constexpr std::size_t kStoredItemsSortedInPlace = 16;

// An item without an id has the id text "", which no lookup asks for and
// which reads as the number 0.
int ReadId(const TiXmlElement& element)
{
    return ReadItemId(ItemIdText(element));
}

// Only the id attribute and at most one plain text: an item as rebuilding
// it from its id and text gives it, but for the empty text a childless item
// still lacks.
bool HasRebuiltForm(const TiXmlElement& item)
{
    const TiXmlAttribute* attribute = item.FirstAttribute();
    if (!attribute || attribute->Next() || attribute->NameTStr() != kIdName)
        return false;
    const TiXmlNode* child = item.FirstChild();
    if (!child)
        return true;
    const TiXmlText* text = child->ToText();
    return child == item.LastChild() && text && !text->CDATA();
}

// An item built from its id and text, in no tree yet.
std::unique_ptr<TiXmlElement> NewItem(int id, const std::string& text)
{
    auto item = std::make_unique<TiXmlElement>(kItemName);
    item->SetAttribute(kIdName, IntToString(id));
    // Through c_str: the text ends at its first zero byte.
    item->LinkEndChild(new TiXmlText(text.c_str()));
    return item;
}

} // namespace

XMLLanguages::XMLLanguages() : XMLDocument("language", "1.0"), m_itemChangesKept(kFewestItemChangesKept) {}

XMLLanguages::~XMLLanguages() = default;

bool XMLLanguages::CreateNew(const std::string& fileName)
{
    return CreateFromTemplate(fileName,
                              "<?xml version=\"1.0\" encoding=\"utf-8\"?><language version=\"1.0\"></language>",
                              TIXML_DEFAULT_ENCODING);
}

TiXmlElement* XMLLanguages::RootElement()
{
    if (TiXmlElement* root = XMLDocument::RootElement())
        return root;
    // Without a root there was nothing to index, and the new root is empty.
    auto root = std::make_unique<TiXmlElement>("languages");
    root->SetAttribute("version", m_xmlVersion);
    Changed();
    return m_xmlDoc->LinkEndChild(root.release())->ToElement();
}

std::string XMLLanguages::ItemText(int id) const
{
    return std::string(ItemTextView(id));
}

std::string_view XMLLanguages::ItemTextView(int id) const
{
    const TiXmlElement* item = m_index.First(id);
    return item ? TextOf(*item) : std::string_view();
}

std::string_view XMLLanguages::TextOf(const TiXmlElement& item)
{
    const TiXmlNode* first = item.FirstChild();
    // No text holds a zero byte: the reader refuses one and PutItem ends a text at it.
    return first && first->ToText() ? std::string_view(first->ValueTStr()) : std::string_view();
}

void XMLLanguages::PutItem(int id, std::string text)
{
    // Everything that needs memory comes first: when it runs short, the
    // document is as it was.
    const std::uint64_t before = m_revision;
    std::unique_ptr<TiXmlElement> item = NewItem(id, text);
    const bool hadRoot = XMLDocument::RootElement() != nullptr;
    TiXmlElement* root = RootElement();
    TiXmlElement* old = m_index.First(id);
    if (old && !m_index.IsRepeated(id)) {
        m_index.ReplaceFirst(id, item.get());
    } else {
        try {
            m_index.Add(id, item.get());
        } catch (...) {
            if (!hadRoot)
                m_xmlDoc->RemoveChild(root);
            throw;
        }
        if (old)
            m_index.RemoveFirst(id);
    }
    if (old)
        RemoveElement(*old);
    const TiXmlNode* last = root->LastChild();
    if (last && last->ToElement() && ReadId(*last->ToElement()) >= id)
        m_itemsAscend = false;
    root->LinkEndChild(item.release());
    ++m_elementCount;
    Changed();
    ItemChanged(before, id);
}

std::string_view XMLLanguages::TextAfterPut(int id, std::string_view text) const
{
    if (const TiXmlElement* second = m_index.Second(id))
        return TextOf(*second);
    return text.substr(0, text.find('\0'));
}

void XMLLanguages::DeleteItem(int id) noexcept
{
    TiXmlElement* item = m_index.First(id);
    if (!item)
        return;
    const std::uint64_t before = m_revision;
    m_index.RemoveFirst(id);
    RemoveElement(*item);
    ItemChanged(before, id);
}

void XMLLanguages::RemoveElement(TiXmlElement& element) noexcept
{
    --m_elementCount;
    element.Parent()->RemoveChild(&element);
    Changed();
}

std::optional<std::vector<int>> XMLLanguages::ItemsChangedSince(std::uint64_t revision) const
{
    // Follow the changes back from now; each must end where the next began.
    std::vector<int> ids;
    std::uint64_t reached = m_revision;
    for (auto change = m_itemChanges.rbegin(); change != m_itemChanges.rend() && reached > revision; ++change) {
        if (change->after != reached)
            return std::nullopt;
        if (change->id)
            ids.push_back(*change->id);
        reached = change->before;
    }
    if (reached != revision)
        return std::nullopt;
    return ids;
}

void XMLLanguages::ItemChanged(std::uint64_t before, std::optional<int> id) noexcept
{
    // A DeleteItem inside this PutItem or sort noted a part of the same change.
    while (!m_itemChanges.empty() && m_itemChanges.back().before >= before)
        m_itemChanges.pop_back();
    while (m_itemChanges.size() >= m_itemChangesKept)
        m_itemChanges.pop_front();
    try {
        m_itemChanges.push_back({before, m_revision, id});
    } catch (const std::bad_alloc&) {
        // Without the note the chain of changes breaks, and whoever follows
        // them reads the document afresh.
        m_itemChanges.clear();
    }
}

void XMLLanguages::TakeOpenedFrom(XMLLanguages& opened) noexcept
{
    XMLDocument::TakeOpenedFrom(opened);
    std::swap(m_index, opened.m_index);
    std::swap(m_elementCount, opened.m_elementCount);
    std::swap(m_otherNodeCount, opened.m_otherNodeCount);
    std::swap(m_itemsAscend, opened.m_itemsAscend);
    std::swap(m_sortedIds, opened.m_sortedIds);
    std::swap(m_itemChangesKept, opened.m_itemChangesKept);
    const bool sortedAsTaken = opened.m_sortedRevision == opened.m_revision;
    // A revision neither document had: no chain of item changes leads
    // here, so whoever follows this document reads it afresh.
    m_revision = std::max(m_revision, opened.m_revision) + 1;
    m_itemChanges.clear();
    m_sortedRevision = sortedAsTaken ? std::optional<std::uint64_t>(m_revision) : std::nullopt;
    opened.m_sortedRevision.reset();
    opened.m_sortedIds = {};
}

int XMLLanguages::FirstItemId()
{
    const TiXmlElement* item = RootElement()->FirstChildElement(kItemName);
    return item ? ReadId(*item) : -1;
}

int XMLLanguages::NextItemId(int id) const
{
    const TiXmlElement* item = m_index.First(id);
    const TiXmlElement* next = item ? item->NextSiblingElement() : nullptr;
    return next ? ReadId(*next) : -1;
}

int XMLLanguages::PrevItemId(int id) const
{
    const TiXmlElement* item = m_index.First(id);
    const TiXmlNode* before = item ? item->PreviousSibling() : nullptr;
    const TiXmlElement* element = before ? before->ToElement() : nullptr;
    return element ? ReadId(*element) : -1;
}

template <class PlaceOf>
void XMLLanguages::InsertRebuilt(TiXmlElement& root, std::vector<Rebuilt>& items, PlaceOf placeOf,
                                 TiXmlElement* appended)
{
    // The new items stand beside the old ones until every one is built and
    // indexed where it is new: then nothing that can fail is left, and the
    // old ones go.
    std::vector<int> indexed;
    try {
        indexed.reserve(items.size() + 1);
        for (Rebuilt& item : items)
            item.built = InsertItem(root, placeOf(item), item.id, item.text);
        for (const Rebuilt& item : items) {
            if (!item.old) {
                m_index.Add(item.id, item.built);
                indexed.push_back(item.id);
            }
        }
        if (appended) {
            const int id = ReadId(*appended);
            if (!m_index.First(id)) {
                m_index.Add(id, appended);
                indexed.push_back(id);
            }
        }
    } catch (...) {
        for (const int id : indexed)
            m_index.RemoveFirst(id);
        for (Rebuilt& item : items) {
            if (item.built)
                root.RemoveChild(std::exchange(item.built, nullptr));
        }
        throw;
    }
}

void XMLLanguages::SortById()
{
    Sort(nullptr);
}

void XMLLanguages::PutItemSorted(int id, std::string text)
{
    PendingItem pending{id, std::move(text), false};
    Sort(&pending);
}

void XMLLanguages::SortThenPutItem(int id, std::string text)
{
    PendingItem pending{id, std::move(text), true};
    Sort(&pending);
}

void XMLLanguages::Sort(PendingItem* pending)
{
    TiXmlElement* root = XMLDocument::RootElement();
    if (!root || !HoldsOnlyUniqueItems()) {
        // Repeated ids, ids not in plain form, nodes other than items or no
        // root: the rare document whose sort rebuilds everything. Each step
        // is whole, not both.
        if (pending && !pending->last)
            PutItem(pending->id, std::move(pending->text));
        if (root)
            SortByRebuilding(*root);
        if (pending && pending->last)
            PutItem(pending->id, std::move(pending->text));
        return;
    }
    // Each way of sorting reserves what it needs before it changes anything,
    // so that running out of memory leaves the document as it was.
    const std::uint64_t before = m_revision;
    std::unique_ptr<TiXmlElement> last = pending && pending->last ? NewItem(pending->id, pending->text) : nullptr;
    std::optional<Rebuilt> sorted;
    if (pending && !pending->last)
        sorted = Rebuilt{pending->id, m_index.First(pending->id), std::move(pending->text)};
    if (!SortStoredItems(*root, sorted ? &*sorted : nullptr, last.get()))
        SortUniqueItems(*root, sorted ? &*sorted : nullptr, last.get());
    // Sorting rebuilds every item it moves: a document that holds nothing
    // else afterwards holds its items in ascending order.
    m_itemsAscend = true;
    if (sorted) {
        // As PutItem and then the sort would have noted it.
        Changed();
        ItemChanged(before, sorted->id);
    }
    const std::uint64_t sortStart = m_revision;
    Changed();
    ItemChanged(sortStart, std::nullopt);
    m_sortedRevision = m_revision;
    if (last)
        AppendPut(*root, std::move(last));
}

void XMLLanguages::AppendPut(TiXmlElement& root, std::unique_ptr<TiXmlElement> item) noexcept
{
    // Indexed already where the id is new.
    const int id = ReadId(*item);
    const std::uint64_t before = m_revision;
    TiXmlElement* old = m_index.First(id);
    if (old != item.get()) {
        m_index.ReplaceFirst(id, item.get());
        RemoveElement(*old);
    }
    const TiXmlNode* lastChild = root.LastChild();
    if (lastChild && lastChild->ToElement() && ReadId(*lastChild->ToElement()) >= id)
        m_itemsAscend = false;
    root.LinkEndChild(item.release());
    ++m_elementCount;
    Changed();
    ItemChanged(before, id);
}

bool XMLLanguages::SortStoredItems(TiXmlElement& root, const Rebuilt* pending, TiXmlElement* appended)
{
    // Since the last sort every item that was stored went last, in rebuilt
    // form, and the others kept their order and form: only the stored ones
    // need a place, found by id among the ids the last sort left.
    std::optional<std::vector<int>> changed = m_sortedRevision ? ItemsChangedSince(*m_sortedRevision) : std::nullopt;
    if (!changed || changed->size() > kStoredItemsSortedInPlace)
        return false;
    std::vector<Rebuilt> stored;
    stored.reserve(changed->size() + 1);
    const auto isStored = [&stored](int id) {
        return std::any_of(stored.begin(), stored.end(), [id](const Rebuilt& s) { return s.id == id; });
    };
    if (pending) {
        stored.push_back(*pending);
        changed->push_back(pending->id);
    }
    for (const int id : *changed) {
        if (!isStored(id) && HasItem(id))
            stored.push_back({id, m_index.First(id), ItemText(id)});
    }
    std::sort(stored.begin(), stored.end(), [](const Rebuilt& a, const Rebuilt& b) { return a.id < b.id; });
    // Room for the stored ids the last sort did not leave, grown as
    // push_back grows, so that a run of saves copies the ids but rarely.
    const auto unlisted = std::count_if(stored.begin(), stored.end(), [this](const Rebuilt& item) {
        return !std::binary_search(m_sortedIds.begin(), m_sortedIds.end(), item.id);
    });
    const std::size_t needed = m_sortedIds.size() + static_cast<std::size_t>(unlisted);
    if (needed > m_sortedIds.capacity())
        m_sortedIds.reserve(std::max(needed, 2 * m_sortedIds.capacity()));
    InsertRebuilt(
        root, stored,
        [this, &isStored](const Rebuilt& item) {
            // The next id the last sort left that still stands; the ids
            // passed over were changed since, so there are few of them.
            TiXmlElement* next = nullptr;
            for (auto later = std::upper_bound(m_sortedIds.begin(), m_sortedIds.end(), item.id);
                 later != m_sortedIds.end() && !next; ++later) {
                if (!isStored(*later))
                    next = m_index.First(*later);
            }
            return next;
        },
        appended);
    ReplaceRebuilt(stored);
    // The ids the last sort left, brought up to this one, in the room made
    // for them: only stored ids are added, and the others only removed.
    for (const int id : *changed) {
        const auto place = std::lower_bound(m_sortedIds.begin(), m_sortedIds.end(), id);
        const bool listed = place != m_sortedIds.end() && *place == id;
        if (HasItem(id) && !listed)
            m_sortedIds.insert(place, id);
        else if (!HasItem(id) && listed)
            m_sortedIds.erase(place);
    }
    return true;
}

void XMLLanguages::ReplaceRebuilt(const std::vector<Rebuilt>& items) noexcept
{
    for (const Rebuilt& item : items) {
        if (!item.old) {
            ++m_elementCount;
            continue;
        }
        m_index.ReplaceFirst(item.id, item.built);
        item.old->Parent()->RemoveChild(item.old);
    }
}

std::vector<int> XMLLanguages::ElementIds() const
{
    // Just sorted, the elements are the ids the sort left, in that order.
    if (m_sortedRevision == m_revision)
        return m_sortedIds;
    // Since, each item stored went last and the others kept their order:
    // no walk of the tree, which takes long for a million items.
    if (const std::optional<std::vector<int>> changed =
            m_sortedRevision ? ItemsChangedSince(*m_sortedRevision) : std::nullopt)
        return SortedIdsFollowed(*changed);
    std::vector<int> ids;
    const TiXmlElement* root = m_xmlDoc->RootElement();
    if (!root)
        return ids;
    ids.reserve(m_elementCount);
    for (const TiXmlElement* element = root->FirstChildElement(); element; element = element->NextSiblingElement())
        ids.push_back(ReadId(*element));
    return ids;
}

std::vector<int> XMLLanguages::SortedIdsFollowed(const std::vector<int>& changed) const
{
    // Latest first: an item stands where its last change put it.
    std::unordered_set<int> seen;
    std::vector<int> stored;
    for (const int id : changed) {
        if (seen.insert(id).second && HasItem(id))
            stored.push_back(id);
    }
    std::vector<int> ids;
    ids.reserve(m_elementCount);
    std::copy_if(m_sortedIds.begin(), m_sortedIds.end(), std::back_inserter(ids),
                 [&seen](int id) { return !seen.contains(id); });
    ids.insert(ids.end(), stored.rbegin(), stored.rend());
    return ids;
}

void XMLLanguages::TreeReplaced()
{
    const bool sorted = TakeIndex(IndexNodes(XMLDocument::RootElement(), nullptr, {}));
    m_itemChangesKept = std::max(kFewestItemChangesKept, m_elementCount / kItemsPerItemChangeKept);
    Changed();
    if (sorted)
        m_sortedRevision = m_revision;
}

XMLLanguages::TreeIndex XMLLanguages::IndexNodes(TiXmlElement* root,
                                                 const std::unordered_set<const TiXmlNode*>* leaving,
                                                 const std::vector<TiXmlElement*>& arriving)
{
    // Built aside and then taken: running out of memory half-way leaves the
    // index as it was.
    TreeIndex result;
    // While every item so far stands as sorting would leave it, their ids.
    bool sortedForm = true;
    std::optional<int> previousId;
    const auto indexNode = [&](TiXmlNode& node) {
        TiXmlElement* element = node.ToElement();
        if (!element) {
            ++result.otherNodeCount;
            return;
        }
        ++result.elementCount;
        const std::optional<int> id = MatchedItemId(*element);
        if (id)
            result.index.Add(*id, element);
        if (!id || (previousId && *previousId >= *id))
            result.itemsAscend = false;
        previousId = id;
        sortedForm = sortedForm && result.itemsAscend && HasRebuiltForm(*element) && element->FirstChild();
        if (sortedForm)
            result.sortedIds.push_back(*id);
    };
    if (root) {
        for (TiXmlNode* node = root->FirstChild(); node; node = node->NextSibling()) {
            if (!leaving || !leaving->contains(node))
                indexNode(*node);
        }
    }
    for (TiXmlElement* element : arriving)
        indexNode(*element);
    result.sorted = sortedForm && result.otherNodeCount == 0 && result.elementCount == result.index.IdCount();
    if (!result.sorted)
        result.sortedIds = {};
    return result;
}

bool XMLLanguages::TakeIndex(TreeIndex&& index) noexcept
{
    m_index = std::move(index.index);
    m_elementCount = index.elementCount;
    m_otherNodeCount = index.otherNodeCount;
    m_itemsAscend = index.itemsAscend;
    m_sortedRevision.reset();
    m_sortedIds = std::move(index.sortedIds);
    return index.sorted;
}

TiXmlElement* XMLLanguages::InsertItem(TiXmlElement& root, TiXmlNode* next, int id, const std::string& text)
{
    if (!next)
        return root.LinkEndChild(NewItem(id, text).release())->ToElement();
    // TinyXML takes over only a node appended last; one put elsewhere is
    // copied, so that one is filled in after, and goes again if that fails.
    std::unique_ptr<TiXmlText> content = std::make_unique<TiXmlText>(text.c_str());
    TiXmlElement* item = root.InsertBeforeChild(next, TiXmlElement(kItemName))->ToElement();
    try {
        item->SetAttribute(kIdName, IntToString(id));
    } catch (...) {
        root.RemoveChild(item);
        throw;
    }
    item->LinkEndChild(content.release());
    return item;
}

void XMLLanguages::SortByRebuilding(TiXmlElement& root)
{
    // Every item found by its id, and every later one with the same id, is
    // rebuilt at the end from its own text, in a stable ascending order of
    // ids: the first of an id stays the one lookups find. An id not in the
    // "%d" form names no number to sort by, so its item stays, with
    // whatever else is not rebuilt, in front.
    struct Sorted {
        int id;
        const TiXmlElement* item;
    };
    std::vector<Sorted> items;
    items.reserve(m_elementCount);
    for (const TiXmlElement* item = root.FirstChildElement(kItemName); item;
         item = item->NextSiblingElement(kItemName)) {
        if (const std::optional<int> id = MatchedItemId(*item))
            items.push_back({*id, item});
    }
    std::stable_sort(items.begin(), items.end(), [](const Sorted& a, const Sorted& b) { return a.id < b.id; });
    std::unordered_set<const TiXmlNode*> leaving;
    std::vector<std::unique_ptr<TiXmlElement>> arriving;
    arriving.reserve(items.size());
    for (const Sorted& item : items) {
        leaving.insert(item.item);
        arriving.push_back(NewItem(item.id, std::string(TextOf(*item.item))));
    }
    std::vector<TiXmlElement*> arrivingItems;
    arrivingItems.reserve(arriving.size());
    for (const std::unique_ptr<TiXmlElement>& item : arriving)
        arrivingItems.push_back(item.get());
    TreeIndex index = IndexNodes(&root, &leaving, arrivingItems);

    // Nothing below can fail.
    for (const TiXmlNode* item : leaving)
        root.RemoveChild(const_cast<TiXmlNode*>(item));
    for (std::unique_ptr<TiXmlElement>& item : arriving)
        root.LinkEndChild(item.release());
    const bool sorted = TakeIndex(std::move(index));
    Changed();
    // What changed is more than the ids can say: whoever follows the
    // document reads it afresh.
    m_itemChanges.clear();
    if (sorted)
        m_sortedRevision = m_revision;
}

void XMLLanguages::SortUniqueItems(TiXmlElement& root, const Rebuilt* pending, TiXmlElement* appended)
{
    // With nothing to leave in front, rebuilding gives just the items in
    // ascending order, each in rebuilt form. So the items that already
    // ascend in that form stay, and the others are rebuilt between them.
    std::vector<Rebuilt> rebuilt;
    std::vector<TiXmlElement*> kept;
    std::vector<int> keptIds;
    // A kept item without children gets the empty text that rebuilding gives it.
    std::vector<std::pair<TiXmlElement*, std::unique_ptr<TiXmlText>>> emptyTexts;
    kept.reserve(m_elementCount);
    keptIds.reserve(m_elementCount);
    for (TiXmlNode* node = root.FirstChild(); node; node = node->NextSibling()) {
        TiXmlElement& item = *node->ToElement();
        const int id = ReadId(item);
        if (pending && id == pending->id)
            continue;
        if (HasRebuiltForm(item) && (keptIds.empty() || keptIds.back() < id)) {
            keptIds.push_back(id);
            kept.push_back(&item);
            if (item.NoChildren())
                emptyTexts.emplace_back(&item, std::make_unique<TiXmlText>(""));
        } else {
            rebuilt.push_back({id, &item, ItemText(id)});
        }
    }
    if (pending)
        rebuilt.push_back(*pending);
    std::sort(rebuilt.begin(), rebuilt.end(), [](const Rebuilt& a, const Rebuilt& b) { return a.id < b.id; });

    // The ids in the order the sort leaves them, without walking the items again.
    std::vector<int> sortedIds;
    sortedIds.reserve(keptIds.size() + rebuilt.size());
    auto rebuiltId = rebuilt.begin();
    for (const int keptId : keptIds) {
        for (; rebuiltId != rebuilt.end() && rebuiltId->id < keptId; ++rebuiltId)
            sortedIds.push_back(rebuiltId->id);
        sortedIds.push_back(keptId);
    }
    for (; rebuiltId != rebuilt.end(); ++rebuiltId)
        sortedIds.push_back(rebuiltId->id);

    // Each rebuilt item goes before the first kept one with a higher id.
    auto nextKept = kept.begin();
    auto nextKeptId = keptIds.begin();
    InsertRebuilt(
        root, rebuilt,
        [&](const Rebuilt& item) -> TiXmlNode* {
            for (; nextKeptId != keptIds.end() && *nextKeptId < item.id; ++nextKeptId)
                ++nextKept;
            return nextKept == kept.end() ? nullptr : *nextKept;
        },
        appended);
    ReplaceRebuilt(rebuilt);
    for (auto& [item, text] : emptyTexts)
        item->LinkEndChild(text.release());
    m_sortedIds = std::move(sortedIds);
}
