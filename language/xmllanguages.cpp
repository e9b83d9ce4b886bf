#include "xmllanguages.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <optional>
#include <unordered_set>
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
    const std::uint64_t before = m_revision;
    TiXmlElement* root = RootElement();
    DeleteItem(id);
    const TiXmlNode* last = root->LastChild();
    if (last && last->ToElement() && ReadId(*last->ToElement()) >= id)
        m_itemsAscend = false;
    AddItem(*root, nullptr, id, text);
    ItemChanged(before, id);
}

void XMLLanguages::DeleteItem(int id)
{
    TiXmlElement* item = m_index.First(id);
    if (!item)
        return;
    const std::uint64_t before = m_revision;
    m_index.RemoveFirst(id);
    --m_elementCount;
    item->Parent()->RemoveChild(item);
    Changed();
    ItemChanged(before, id);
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

void XMLLanguages::ItemChanged(std::uint64_t before, std::optional<int> id)
{
    // A DeleteItem inside this PutItem or sort noted a part of the same change.
    while (!m_itemChanges.empty() && m_itemChanges.back().before >= before)
        m_itemChanges.pop_back();
    while (m_itemChanges.size() >= m_itemChangesKept)
        m_itemChanges.pop_front();
    m_itemChanges.push_back({before, m_revision, id});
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

void XMLLanguages::SortById()
{
    TiXmlElement* root = XMLDocument::RootElement();
    if (!root)
        return;
    const std::uint64_t before = m_revision;
    const bool onlyUniqueItems = HoldsOnlyUniqueItems();
    if (!onlyUniqueItems)
        SortByRebuilding(*root);
    else if (!SortStoredItems(*root))
        SortUniqueItems(*root);
    Changed();
    // Sorting rebuilds every item it moves: a document that holds nothing
    // else afterwards holds its items in ascending order.
    m_itemsAscend = true;
    if (onlyUniqueItems)
        ItemChanged(before, std::nullopt);
    if (HoldsOnlyUniqueItems()) {
        // Read before the revision is marked sorted, which ElementIds answers from.
        if (!onlyUniqueItems)
            m_sortedIds = ElementIds();
        m_sortedRevision = m_revision;
    } else {
        m_sortedRevision.reset();
        m_sortedIds = {};
    }
}

bool XMLLanguages::SortStoredItems(TiXmlElement& root)
{
    // Since the last sort every item that was stored went last, in rebuilt
    // form, and the others kept their order and form: only the stored ones
    // need a place, found by id among the ids the last sort left.
    const std::optional<std::vector<int>> changed =
        m_sortedRevision ? ItemsChangedSince(*m_sortedRevision) : std::nullopt;
    if (!changed || changed->size() > kStoredItemsSortedInPlace)
        return false;
    struct Stored {
        int id;
        std::string text;
    };
    std::vector<Stored> stored;
    for (const int id : *changed) {
        const bool taken = std::any_of(stored.begin(), stored.end(), [id](const Stored& s) { return s.id == id; });
        if (!taken && HasItem(id)) {
            stored.push_back({id, ItemText(id)});
            DeleteItem(id);
        }
    }
    std::sort(stored.begin(), stored.end(), [](const Stored& a, const Stored& b) { return a.id < b.id; });
    for (const Stored& item : stored) {
        // The next id the last sort left that still stands; the ids passed
        // over were changed since, so there are few of them.
        TiXmlElement* next = nullptr;
        for (auto later = std::upper_bound(m_sortedIds.begin(), m_sortedIds.end(), item.id);
             later != m_sortedIds.end() && !next; ++later)
            next = m_index.First(*later);
        AddItem(root, next, item.id, item.text);
    }
    // The ids the last sort left, brought up to this one.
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
    const bool sorted = IndexTree();
    Changed();
    if (sorted)
        m_sortedRevision = m_revision;
}

bool XMLLanguages::IndexTree()
{
    // Built aside and then taken: running out of memory half-way leaves the
    // index as it was.
    ItemIndex index;
    std::size_t elementCount = 0;
    std::size_t otherNodeCount = 0;
    bool itemsAscend = true;
    // While every item so far stands as sorting would leave it, their ids.
    bool sortedForm = true;
    std::vector<int> sortedIds;
    if (TiXmlElement* root = XMLDocument::RootElement()) {
        std::optional<int> previousId;
        for (TiXmlNode* node = root->FirstChild(); node; node = node->NextSibling()) {
            TiXmlElement* element = node->ToElement();
            if (!element) {
                ++otherNodeCount;
                continue;
            }
            ++elementCount;
            const std::optional<int> id = MatchedItemId(*element);
            if (id)
                index.Add(*id, element);
            if (!id || (previousId && *previousId >= *id))
                itemsAscend = false;
            previousId = id;
            sortedForm = sortedForm && itemsAscend && HasRebuiltForm(*element) && element->FirstChild();
            if (sortedForm)
                sortedIds.push_back(*id);
        }
    }
    const bool sorted = sortedForm && otherNodeCount == 0 && elementCount == index.IdCount();
    m_index = std::move(index);
    m_elementCount = elementCount;
    m_otherNodeCount = otherNodeCount;
    m_itemsAscend = itemsAscend;
    m_itemChangesKept = std::max(kFewestItemChangesKept, elementCount / kItemsPerItemChangeKept);
    m_sortedRevision.reset();
    m_sortedIds = sorted ? std::move(sortedIds) : std::vector<int>();
    return sorted;
}

void XMLLanguages::AddItem(TiXmlElement& root, TiXmlNode* next, int id, const std::string& text)
{
    // TinyXML takes over only a node appended last; one put elsewhere is
    // copied, so that one is filled in after.
    TiXmlNode* added =
        next ? root.InsertBeforeChild(next, TiXmlElement(kItemName)) : root.LinkEndChild(new TiXmlElement(kItemName));
    TiXmlElement* item = added->ToElement();
    item->SetAttribute(kIdName, IntToString(id));
    // Through c_str: the text ends at its first zero byte.
    item->LinkEndChild(new TiXmlText(text.c_str()));
    m_index.Add(id, item);
    ++m_elementCount;
    Changed();
}

void XMLLanguages::SortByRebuilding(TiXmlElement& root)
{
    std::vector<int> ids;
    ids.reserve(m_elementCount);
    for (const TiXmlElement* item = root.FirstChildElement(kItemName); item; item = item->NextSiblingElement(kItemName))
        ids.push_back(ReadId(*item));
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    // Whatever is not rebuilt stays in front.
    for (const int id : ids) {
        const std::string text = ItemText(id);
        DeleteItem(id);
        PutItem(id, text);
    }
}

void XMLLanguages::SortUniqueItems(TiXmlElement& root)
{
    // With nothing to leave in front, rebuilding gives just the items in
    // ascending order, each in rebuilt form. So the items that already
    // ascend in that form stay, and the others are rebuilt between them.
    struct Rebuilt {
        int id;
        std::string text;
    };
    std::vector<Rebuilt> rebuilt;
    std::vector<int> keptIds;
    keptIds.reserve(m_elementCount);
    for (TiXmlNode* node = root.FirstChild(); node;) {
        TiXmlElement& item = *node->ToElement();
        node = node->NextSibling();
        const int id = ReadId(item);
        if (HasRebuiltForm(item) && (keptIds.empty() || keptIds.back() < id)) {
            keptIds.push_back(id);
            if (item.NoChildren())
                item.LinkEndChild(new TiXmlText(""));
        } else {
            rebuilt.push_back({id, ItemText(id)});
            DeleteItem(id);
        }
    }
    std::sort(rebuilt.begin(), rebuilt.end(), [](const Rebuilt& a, const Rebuilt& b) { return a.id < b.id; });

    auto next = rebuilt.begin();
    for (TiXmlNode* kept = root.FirstChild(); kept && next != rebuilt.end(); kept = kept->NextSibling()) {
        for (const int keptId = ReadId(*kept->ToElement()); next != rebuilt.end() && next->id < keptId; ++next)
            AddItem(root, kept, next->id, next->text);
    }
    for (; next != rebuilt.end(); ++next)
        AddItem(root, nullptr, next->id, next->text);

    // The ids in the order the sort leaves them, without walking the items again.
    m_sortedIds.clear();
    m_sortedIds.reserve(keptIds.size() + rebuilt.size());
    auto rebuiltId = rebuilt.begin();
    for (const int keptId : keptIds) {
        for (; rebuiltId != rebuilt.end() && rebuiltId->id < keptId; ++rebuiltId)
            m_sortedIds.push_back(rebuiltId->id);
        m_sortedIds.push_back(keptId);
    }
    for (; rebuiltId != rebuilt.end(); ++rebuiltId)
        m_sortedIds.push_back(rebuiltId->id);
}
