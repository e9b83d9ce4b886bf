#include "foldeditemtexts.h"

#include <algorithm>

#include "itemtextmatcher.h"
#include "xmllanguages.h"

namespace {

constexpr char kTextEnd = '\0';
// Room is kept for stored texts up to this fraction of the block: once it
// is used up the block is read afresh at its exact size, never grown by
// doubling, which could hold twice the texts.
constexpr std::size_t kRoomForStoredTexts = 16;

} // namespace

std::optional<int> FoldedItemTexts::NextMatch(int from, const ItemTextMatcher& matcher)
{
    if (!matcher.ComparesBytes() || !Follow())
        return std::nullopt;
    // -1 stands for no item, even where an item has it as its id.
    const std::optional<std::size_t> current = from == -1 ? std::nullopt : EntryOf(from);
    if (!current)
        return -1;
    const std::size_t end = WalkEnd(*current);
    const std::size_t endOffset = end == m_entries.size() ? m_folded.size() : m_entries[end].offset;
    for (std::size_t offset = *current + 1 < m_entries.size() ? m_entries[*current + 1].offset : m_folded.size();
         offset < endOffset;) {
        const std::size_t found =
            matcher.FindInFolded(std::string_view(m_folded).substr(offset, endOffset - offset)) + offset;
        if (found >= endOffset)
            return -1;
        const std::size_t entry = EntryAt(found);
        if (m_entries[entry].live)
            return m_entries[entry].id;
        // A gap: go on after it.
        offset = entry + 1 < m_entries.size() ? m_entries[entry + 1].offset : m_folded.size();
    }
    return -1;
}

bool FoldedItemTexts::Follow()
{
    if (m_revision == m_document.Revision())
        return m_served;
    if (!m_document.HoldsOnlyUniqueItems()) {
        m_revision = m_document.Revision();
        m_served = false;
        m_folded = std::string();
        m_entries = {};
        m_entryOf = {};
        return false;
    }
    const std::optional<std::vector<int>> changed = m_served ? m_document.ItemsChangedSince(*m_revision) : std::nullopt;
    if (!changed || m_document.SortedSince(*m_revision) || m_gapBytes > m_folded.size() / 2 || !HasRoomFor(*changed)) {
        Read();
    } else {
        // Latest first; replayed in the order they happened.
        std::for_each(changed->rbegin(), changed->rend(), [this](int id) { FollowItem(id); });
    }
    m_revision = m_document.Revision();
    m_served = true;
    return true;
}

void FoldedItemTexts::Read()
{
    const std::vector<int> ids = m_document.ElementIds();
    std::size_t size = 0;
    for (const int id : ids)
        size += m_document.ItemTextView(id).size() + 1;
    m_folded = std::string();
    m_folded.reserve(size + size / kRoomForStoredTexts);
    m_entries.clear();
    m_entries.reserve(ids.size());
    m_entryOf.clear();
    m_entryOf.reserve(ids.size());
    m_gapBytes = 0;
    for (const int id : ids)
        Append(id);
    std::sort(m_entryOf.begin(), m_entryOf.end());
}

void FoldedItemTexts::FollowItem(int id)
{
    const auto found = std::lower_bound(m_entryOf.begin(), m_entryOf.end(), std::pair(id, std::size_t{0}));
    if (found != m_entryOf.end() && found->first == id) {
        Entry& old = m_entries[found->second];
        old.live = false;
        const std::size_t next =
            found->second + 1 < m_entries.size() ? m_entries[found->second + 1].offset : m_folded.size();
        m_gapBytes += next - old.offset;
        m_entryOf.erase(found);
    }
    if (!m_document.HasItem(id))
        return;
    Append(id);
    // Append put it last; it belongs at its id.
    const auto place = std::lower_bound(m_entryOf.begin(), m_entryOf.end() - 1, m_entryOf.back());
    std::rotate(place, m_entryOf.end() - 1, m_entryOf.end());
}

bool FoldedItemTexts::HasRoomFor(const std::vector<int>& ids) const
{
    std::size_t size = m_folded.size();
    for (const int id : ids)
        size += m_document.ItemTextView(id).size() + 1;
    return size <= m_folded.capacity();
}

void FoldedItemTexts::Append(int id)
{
    m_entries.push_back({m_folded.size(), id, true});
    m_entryOf.emplace_back(id, m_entries.size() - 1);
    const std::size_t start = m_folded.size();
    m_folded += m_document.ItemTextView(id);
    m_folded += kTextEnd;
    ItemTextMatcher::Fold(std::span(m_folded).subspan(start));
}

std::optional<std::size_t> FoldedItemTexts::EntryOf(int id) const
{
    const auto found = std::lower_bound(m_entryOf.begin(), m_entryOf.end(), std::pair(id, std::size_t{0}));
    if (found == m_entryOf.end() || found->first != id)
        return std::nullopt;
    return found->second;
}

std::size_t FoldedItemTexts::EntryAt(std::size_t offset) const
{
    const auto after = std::upper_bound(m_entries.begin(), m_entries.end(), offset,
                                        [](std::size_t at, const Entry& entry) { return at < entry.offset; });
    return static_cast<std::size_t>(after - m_entries.begin()) - 1;
}

std::size_t FoldedItemTexts::WalkEnd(std::size_t start) const
{
    const std::optional<std::size_t> wall = EntryOf(-1);
    return wall && *wall > start ? *wall : m_entries.size();
}
