#include "foldeditemtexts.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <numeric>
#include <unordered_set>

#include <tinyxml.h>

#include "foreachonthreads.h"
#include "itemtextmatcher.h"
#include "xmllanguages.h"

namespace {

// How many texts a step reads between two looks at the clock.
constexpr std::size_t kTextsPerClockLook = 256;
constexpr std::size_t kLargestOffset = std::numeric_limits<std::uint32_t>::max();
// A reading at once is spread over threads in pieces of this many texts,
// which take a few milliseconds each: fewer are read before a thread would
// have started.
constexpr std::size_t kTextsPerPiece = 16384;

// Whether `text`, once ended, still fits after `texts` within the offsets.
bool FitsAfter(const FoldedTextBlocks& texts, std::string_view text)
{
    return text.size() + 1 <= kLargestOffset - texts.Size();
}

std::size_t PiecesOf(std::size_t texts)
{
    return (texts + kTextsPerPiece - 1) / kTextsPerPiece;
}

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
        const std::size_t found = m_texts.Search(offset, endOffset, matcher);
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
            StopServing();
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
    if (!changed || m_document.SortedSince(*m_revision) || m_goneBytes > m_texts.Size() / 2)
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
    // A search waits for all the rest anyway: several threads read it
    // where there is much, while the document is as the reading found it.
    const bool inPieces = !deadline && PiecesOf(reading.ids.size() - reading.next) > 1 && ThreadsAtHand() > 1
                          && m_document.Revision() == reading.revision;
    if (inPieces && !ReadRestInPieces()) {
        // Too large to copy: searched item by item.
        StopServing();
        return true;
    }
    // Each step reads some texts, however little time it has.
    for (std::size_t readNow = 0; reading.next < reading.ids.size(); ++readNow) {
        if (deadline && readNow > 0 && readNow % kTextsPerClockLook == 0 && Clock::now() >= *deadline)
            return false;
        // An id deleted meanwhile reads as an empty text; mending takes it away.
        const int id = reading.ids[reading.next++];
        const auto entry = static_cast<std::uint32_t>(m_entries.size());
        if (!Append(id, m_document.ItemTextView(id))) {
            StopServing();
            return true;
        }
        NoteRead(id, entry);
    }
    m_revision = reading.revision;
    m_served = true;
    m_reading.reset();
    return true;
}

bool FoldedItemTexts::ReadRestInPieces()
{
    Reading& reading = *m_reading;
    const std::span<const int> rest = std::span<const int>(reading.ids).subspan(reading.next);
    const std::size_t firstEntry = m_entries.size();
    // Entries are left unset here: each piece's thread writes its own.
    m_entries.resize(firstEntry + rest.size());
    std::vector<PieceReading> pieces;
    pieces.reserve(PiecesOf(rest.size()));
    for (std::size_t begin = 0; begin < rest.size(); begin += kTextsPerPiece) {
        const std::size_t count = std::min(kTextsPerPiece, rest.size() - begin);
        pieces.push_back({rest.subspan(begin, count), m_document.FirstItem(rest[begin]),
                          std::span(m_entries).subspan(firstEntry + begin, count), FoldedTextBlocks::ForManyTexts()});
    }
    ForEachOnThreads(pieces.size(), ThreadsAtHand(), [&](std::size_t piece) { pieces[piece].Read(); });
    for (PieceReading& piece : pieces) {
        if (!piece.fits || piece.texts.Size() > kLargestOffset - m_texts.Size())
            return false;
        const auto start = static_cast<std::uint32_t>(m_texts.Size());
        for (Entry& entry : piece.entries)
            entry.offset += start;
        m_texts.Append(std::move(piece.texts));
    }
    m_gone.resize(m_entries.size(), false);
    NoteRead(rest, static_cast<std::uint32_t>(firstEntry));
    reading.next = reading.ids.size();
    return true;
}

void FoldedItemTexts::PieceReading::Read()
{
    const TiXmlElement* item = first;
    for (std::size_t k = 0; k < ids.size(); ++k, item = item->NextSiblingElement()) {
        const std::string_view text = XMLLanguages::TextOf(*item);
        if (!FitsAfter(texts, text)) {
            fits = false;
            return;
        }
        entries[k] = {static_cast<std::uint32_t>(texts.Size()), ids[k]};
        texts.Append(text);
    }
    texts.Trim();
}

void FoldedItemTexts::NoteRead(int id, std::uint32_t entry)
{
    Reading& reading = *m_reading;
    ++m_readCount;
    if (!reading.lastAscendingId || id > *reading.lastAscendingId) {
        reading.lastAscendingId = id;
        if (!m_readAscending)
            m_ascendingEntries.push_back(entry);
        return;
    }
    if (m_readAscending) {
        m_ascendingEntries.resize(entry);
        std::iota(m_ascendingEntries.begin(), m_ascendingEntries.end(), std::uint32_t{0});
        m_readAscending = false;
    }
    m_otherEntries.emplace(id, entry);
}

void FoldedItemTexts::NoteRead(std::span<const int> ids, std::uint32_t firstEntry)
{
    Reading& reading = *m_reading;
    // Ids that go on ascending from those read before, as most files hold
    // them, need no note of their own.
    if (m_readAscending && !ids.empty() && (!reading.lastAscendingId || ids.front() > *reading.lastAscendingId)
        && std::ranges::adjacent_find(ids, std::greater_equal()) == ids.end()) {
        m_readCount += ids.size();
        reading.lastAscendingId = ids.back();
        return;
    }
    for (std::size_t k = 0; k < ids.size(); ++k)
        NoteRead(ids[k], static_cast<std::uint32_t>(firstEntry + k));
}

void FoldedItemTexts::Forget()
{
    m_reading.reset();
    m_texts = {};
    m_entries = {};
    m_gone = {};
    m_goneBytes = 0;
    m_readAscending = true;
    m_readCount = 0;
    m_ascendingEntries = {};
    m_otherEntries = {};
}

void FoldedItemTexts::StopServing()
{
    Forget();
    m_revision = m_document.Revision();
    m_served = false;
}

bool FoldedItemTexts::Append(int id, std::string_view text)
{
    if (!FitsAfter(m_texts, text))
        return false;
    if (!m_reading)
        m_otherEntries[id] = static_cast<std::uint32_t>(m_entries.size());
    m_entries.push_back({static_cast<std::uint32_t>(m_texts.Size()), id});
    m_gone.push_back(false);
    m_texts.Append(text);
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
    return entry < m_entries.size() ? m_entries[entry].offset : m_texts.Size();
}

std::size_t FoldedItemTexts::WalkEnd(std::size_t start) const
{
    const std::optional<std::size_t> wall = EntryOf(-1);
    return wall && *wall > start ? *wall : m_entries.size();
}
