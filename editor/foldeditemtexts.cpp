#include "foldeditemtexts.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <span>
#include <unordered_set>

#include "itemtextmatcher.h"
#include "xmllanguages.h"

namespace {

constexpr char kTextEnd = '\0';
// Each new block is as large as the texts before it, within these bounds:
// little room is left unused in a small document, few blocks in a large one.
constexpr std::size_t kSmallestBlock = std::size_t{64} << 10;
constexpr std::size_t kLargestBlock = std::size_t{4} << 20;
// How many texts a step reads between two looks at the clock.
constexpr std::size_t kTextsPerClockLook = 256;
constexpr std::size_t kLargestOffset = std::numeric_limits<std::uint32_t>::max();

} // namespace

std::optional<int> FoldedItemTexts::NextMatch(int from, const ItemTextMatcher& matcher)
{
    if (!matcher.ComparesBytes())
        return std::nullopt;
    Follow(std::nullopt);
    if (!m_served)
        return std::nullopt;
    // -1 stands for no item, even where an item has it as its id.
    const std::optional<std::size_t> current = from == -1 ? std::nullopt : EntryOf(from);
    if (!current)
        return -1;
    const std::size_t endOffset = OffsetOf(WalkEnd(*current));
    for (std::size_t offset = OffsetOf(*current + 1); offset < endOffset;) {
        const std::size_t found = Search(offset, endOffset, matcher);
        if (found >= endOffset)
            return -1;
        const std::size_t entry = EntryAt(found);
        if (!m_gone[entry])
            return m_entries[entry].id;
        // A gap: go on after it.
        offset = OffsetOf(entry + 1);
    }
    return -1;
}

bool FoldedItemTexts::CatchUp(Clock::duration budget)
{
    return !Follow(Clock::now() + budget);
}

bool FoldedItemTexts::Follow(std::optional<Clock::time_point> deadline)
{
    for (;;) {
        if (m_reading) {
            const std::uint64_t since = m_reading->revision;
            if (!m_document.ItemsChangedSince(since) || m_document.SortedSince(since)) {
                // Sorted or replaced meanwhile: what was read is no longer
                // in walk order, and the document may no longer be served.
                Forget();
                m_revision.reset();
                continue;
            }
            if (!ReadTexts(deadline))
                return false;
            continue;
        }
        if (m_revision == m_document.Revision())
            return true;
        if (!m_document.HoldsOnlyUniqueItems()) {
            Forget();
            m_revision = m_document.Revision();
            m_served = false;
            return true;
        }
        if (m_served && Mend())
            return true;
        StartReading();
    }
}

bool FoldedItemTexts::Mend()
{
    const std::optional<std::vector<int>> changed = m_document.ItemsChangedSince(*m_revision);
    if (!changed || m_document.SortedSince(*m_revision) || m_goneBytes > m_end / 2)
        return false;
    // Latest first. An item changed more than once stands where its last
    // change put it: only that one is replayed, in the order they happened.
    std::vector<int> lastChanges;
    std::unordered_set<int> seen;
    for (const int id : *changed) {
        if (seen.insert(id).second)
            lastChanges.push_back(id);
    }
    for (auto id = lastChanges.rbegin(); id != lastChanges.rend(); ++id) {
        Remove(*id);
        if (m_document.HasItem(*id) && !Append(*id, m_document.ItemTextView(*id)))
            return false;
    }
    m_revision = m_document.Revision();
    return true;
}

void FoldedItemTexts::StartReading()
{
    Forget();
    m_reading = Reading{m_document.Revision(), m_document.ElementIds(), 0, std::nullopt};
    m_entries.reserve(m_reading->ids.size());
    m_gone.reserve(m_reading->ids.size());
}

bool FoldedItemTexts::ReadTexts(std::optional<Clock::time_point> deadline)
{
    Reading& reading = *m_reading;
    // Each step reads some texts, however little time it has.
    for (std::size_t readNow = 0; reading.next < reading.ids.size(); ++readNow) {
        if (deadline && readNow > 0 && readNow % kTextsPerClockLook == 0 && Clock::now() >= *deadline)
            return false;
        // An id deleted meanwhile reads as an empty text; mending takes it away.
        const int id = reading.ids[reading.next++];
        const auto entry = static_cast<std::uint32_t>(m_entries.size());
        if (!Append(id, m_document.ItemTextView(id))) {
            // Too large to copy: searched item by item.
            Forget();
            m_revision = m_document.Revision();
            m_served = false;
            return true;
        }
        ++m_readCount;
        if (!reading.lastAscendingId || id > *reading.lastAscendingId) {
            reading.lastAscendingId = id;
            if (!m_readAscending)
                m_ascendingEntries.push_back(entry);
            continue;
        }
        if (m_readAscending) {
            m_ascendingEntries.resize(entry);
            std::iota(m_ascendingEntries.begin(), m_ascendingEntries.end(), std::uint32_t{0});
            m_readAscending = false;
        }
        m_otherEntries.emplace(id, entry);
    }
    m_revision = reading.revision;
    m_served = true;
    m_reading.reset();
    return true;
}

void FoldedItemTexts::Forget()
{
    m_reading.reset();
    m_blocks = {};
    m_blockOffsets = {};
    m_end = 0;
    m_entries = {};
    m_gone = {};
    m_goneBytes = 0;
    m_readAscending = true;
    m_readCount = 0;
    m_ascendingEntries = {};
    m_otherEntries = {};
}

bool FoldedItemTexts::Append(int id, std::string_view text)
{
    const std::size_t size = text.size() + 1;
    if (size > kLargestOffset - m_end)
        return false;
    if (m_blocks.empty() || m_blocks.back().size() + size > m_blocks.back().capacity()) {
        m_blockOffsets.push_back(m_end);
        m_blocks.emplace_back().reserve(std::max(size, std::clamp(m_end, kSmallestBlock, kLargestBlock)));
    }
    std::string& block = m_blocks.back();
    const std::size_t start = block.size();
    block += text;
    block += kTextEnd;
    ItemTextMatcher::Fold(std::span(block).subspan(start));
    if (!m_reading)
        m_otherEntries[id] = static_cast<std::uint32_t>(m_entries.size());
    m_entries.push_back({static_cast<std::uint32_t>(m_end), id});
    m_gone.push_back(false);
    m_end += size;
    return true;
}

void FoldedItemTexts::Remove(int id)
{
    const std::optional<std::size_t> entry = EntryOf(id);
    if (!entry)
        return;
    m_gone[*entry] = true;
    m_goneBytes += OffsetOf(*entry + 1) - m_entries[*entry].offset;
    m_otherEntries.erase(id);
}

std::optional<std::size_t> FoldedItemTexts::EntryOf(int id) const
{
    if (const auto other = m_otherEntries.find(id); other != m_otherEntries.end())
        return other->second;
    const auto ascending = [this](std::size_t k) -> std::size_t { return m_readAscending ? k : m_ascendingEntries[k]; };
    const std::size_t count = m_readAscending ? m_readCount : m_ascendingEntries.size();
    std::size_t low = 0;
    for (std::size_t high = count; low < high;) {
        const std::size_t middle = low + (high - low) / 2;
        if (m_entries[ascending(middle)].id < id)
            low = middle + 1;
        else
            high = middle;
    }
    if (low == count)
        return std::nullopt;
    const std::size_t entry = ascending(low);
    if (m_entries[entry].id != id || m_gone[entry])
        return std::nullopt;
    return entry;
}

std::size_t FoldedItemTexts::EntryAt(std::size_t offset) const
{
    const auto after = std::upper_bound(m_entries.begin(), m_entries.end(), offset,
                                        [](std::size_t at, const Entry& entry) { return at < entry.offset; });
    return static_cast<std::size_t>(after - m_entries.begin()) - 1;
}

std::size_t FoldedItemTexts::OffsetOf(std::size_t entry) const
{
    return entry < m_entries.size() ? m_entries[entry].offset : m_end;
}

std::size_t FoldedItemTexts::WalkEnd(std::size_t start) const
{
    const std::optional<std::size_t> wall = EntryOf(-1);
    return wall && *wall > start ? *wall : m_entries.size();
}

std::size_t FoldedItemTexts::Search(std::size_t begin, std::size_t end, const ItemTextMatcher& matcher) const
{
    // No text spans two blocks, so no match does either.
    const auto first = std::upper_bound(m_blockOffsets.begin(), m_blockOffsets.end(), begin) - 1;
    for (auto block = static_cast<std::size_t>(first - m_blockOffsets.begin());
         block < m_blocks.size() && m_blockOffsets[block] < end; ++block) {
        const std::size_t blockOffset = m_blockOffsets[block];
        const std::size_t from = std::max(begin, blockOffset) - blockOffset;
        const std::size_t to = std::min(end - blockOffset, m_blocks[block].size());
        const std::string_view bytes = std::string_view(m_blocks[block]).substr(from, to - from);
        const std::size_t found = matcher.FindInFolded(bytes);
        if (found < bytes.size())
            return blockOffset + from + found;
    }
    return end;
}
