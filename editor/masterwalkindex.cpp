/*
 * Keeps the master's ids in a sorted array beside a bitmap in which bit n belongs to the id at
 * position n, set while the translation has no text for it. A query first passes through Follow,
 * which compares the stored revisions with the documents' and mends or rereads what differs, then
 * scans the bitmap in 64-bit words. Because position and bit number are one, inserting or erasing
 * an id must shift the bitmap by the same step.
 */
#include "masterwalkindex.h"

#include <algorithm>
#include <bit>
#include <new>

#include "xmllanguages.h"

namespace {

constexpr std::size_t kWordBits = 64;

std::size_t WordsFor(std::size_t bits)
{
    // Rounds up: 64 bits need one word, 65 need two, and none need none.
    return (bits + kWordBits - 1) / kWordBits;
}

} // namespace

std::optional<int> MasterWalkIndex::LastId()
{
    if (!Follow())
        return std::nullopt;
    // With ids -5, -1, 3 the wall is 1 and the answer is -5; a wall of 0 means the first item
    // itself reads as the end.
    return m_wall == 0 ? -1 : m_ids[m_wall - 1];
}

std::optional<int> MasterWalkIndex::NextUntranslated(int from)
{
    return NearestUntranslated(from, &MasterWalkIndex::NextBitAfter);
}

std::optional<int> MasterWalkIndex::PrevUntranslated(int from)
{
    return NearestUntranslated(from, &MasterWalkIndex::PrevBitBefore);
}

std::optional<int> MasterWalkIndex::NearestUntranslated(int from, BitSearch search)
{
    if (!Follow())
        return std::nullopt;
    // -1 stands for no item, even where an item has it as its id.
    const std::optional<std::size_t> position = from == -1 ? std::nullopt : PositionOf(from);
    return position ? IdAt((this->*search)(*position)) : -1;
}

bool MasterWalkIndex::Follow()
{
    try {
        // The master comes first because the bits are numbered by its positions. Once its ids are
        // reread, every old bit is meaningless, so the translation is reread too, whatever its
        // revision.
        if (!FollowMaster()) {
            ReadMaster();
            ReadTranslation();
        } else if (!FollowTranslation()) {
            ReadTranslation();
        }
    } catch (const std::bad_alloc&) {
        // Half mended, the index would answer wrongly: it serves nothing
        // until it can be read afresh, and the walks step item by item.
        Forget();
    }
    return !m_ids.empty();
}

void MasterWalkIndex::Forget() noexcept
{
    // Without a revision the next FollowMaster fails, which forces both documents to be read
    // again.
    m_masterRevision.reset();
    m_ids.clear();
    m_wall = 0;
    m_untranslated.clear();
}

bool MasterWalkIndex::FollowMaster()
{
    // Also true for an unchanged master that is not served: its ids stay empty, and Follow reports
    // false without reading it again.
    if (m_masterRevision == m_master.Revision())
        return true;
    // Only a master served before, and still, can be mended.
    if (!m_masterRevision || m_ids.empty() || !m_master.HoldsAscendingItems())
        return false;
    const std::optional<std::vector<int>> changed = m_master.ItemsChangedSince(*m_masterRevision);
    if (!changed)
        return false;
    m_masterRevision = m_master.Revision();
    for (const int id : *changed)
        FollowMasterItem(id);
    // Ids added or removed below -1 move the wall, so it is looked up after the last of them.
    m_wall = PositionOf(-1).value_or(m_ids.size());
    return true;
}

bool MasterWalkIndex::FollowTranslation()
{
    if (m_translationRevision == m_translation.Revision())
        return true;
    const std::optional<std::vector<int>> changed = m_translation.ItemsChangedSince(m_translationRevision);
    if (!changed)
        return false;
    m_translationRevision = m_translation.Revision();
    for (const int id : *changed) {
        // An id the master lacks has no bit; should the master gain it later, FollowMasterItem
        // reads its state then.
        if (const std::optional<std::size_t> position = PositionOf(id))
            MarkItem(*position);
    }
    return true;
}

void MasterWalkIndex::ReadMaster()
{
    m_masterRevision = m_master.Revision();
    m_ids = m_master.HoldsAscendingItems() ? m_master.ElementIds() : std::vector<int>();
    m_wall = PositionOf(-1).value_or(m_ids.size());
}

void MasterWalkIndex::ReadTranslation()
{
    m_translationRevision = m_translation.Revision();
    m_untranslated.assign(WordsFor(m_ids.size()), 0);
    for (std::size_t position = 0; position < m_ids.size(); ++position)
        MarkItem(position);
}

void MasterWalkIndex::FollowMasterItem(int id)
{
    const auto found = std::lower_bound(m_ids.begin(), m_ids.end(), id);
    const std::size_t position = static_cast<std::size_t>(found - m_ids.begin());
    const bool indexed = found != m_ids.end() && *found == id;
    // An id both present and indexed changed only in its text, which the index does not hold.
    if (m_master.HasItem(id) && !indexed) {
        m_ids.insert(found, id);
        // InsertBit sizes the bitmap by m_ids, so the id must already be in.
        InsertBit(position);
        MarkItem(position);
    } else if (!m_master.HasItem(id) && indexed) {
        m_ids.erase(found);
        RemoveBit(position);
    }
}

void MasterWalkIndex::MarkItem(std::size_t position)
{
    const std::uint64_t bit = std::uint64_t{1} << (position % kWordBits);
    std::uint64_t& word = m_untranslated[position / kWordBits];
    if (m_translation.HasItemText(m_ids[position]))
        word &= ~bit;
    else
        word |= bit;
}

void MasterWalkIndex::InsertBit(std::size_t position)
{
    m_untranslated.resize(WordsFor(m_ids.size()), 0);
    const std::size_t first = position / kWordBits;
    // From the top down, so that each word takes the highest bit of its lower neighbour before
    // that one is shifted.
    for (std::size_t word = m_untranslated.size() - 1; word > first; --word)
        m_untranslated[word] = m_untranslated[word] << 1 | m_untranslated[word - 1] >> (kWordBits - 1);
    const std::uint64_t below = (std::uint64_t{1} << (position % kWordBits)) - 1;
    std::uint64_t& word = m_untranslated[first];
    // At position 3, 11111 becomes 110111: the low three bits stay, the others move up.
    word = (word & below) | ((word & ~below) << 1);
}

void MasterWalkIndex::RemoveBit(std::size_t position)
{
    const std::size_t first = position / kWordBits;
    const std::uint64_t below = (std::uint64_t{1} << (position % kWordBits)) - 1;
    std::uint64_t& word = m_untranslated[first];
    word = (word & below) | ((word >> 1) & ~below);
    for (std::size_t next = first + 1; next < m_untranslated.size(); ++next) {
        // The shift before left the top bit of the lower word clear, so OR is enough to carry the
        // bit down.
        m_untranslated[next - 1] |= m_untranslated[next] << (kWordBits - 1);
        m_untranslated[next] >>= 1;
    }
    m_untranslated.resize(WordsFor(m_ids.size()));
}

std::optional<std::size_t> MasterWalkIndex::PositionOf(int id) const
{
    const auto found = std::lower_bound(m_ids.begin(), m_ids.end(), id);
    if (found == m_ids.end() || *found != id)
        return std::nullopt;
    return static_cast<std::size_t>(found - m_ids.begin());
}

int MasterWalkIndex::IdAt(std::size_t position) const
{
    return position == kNoBit ? -1 : m_ids[position];
}

std::size_t MasterWalkIndex::NextBitAfter(std::size_t position) const
{
    // A walk starting below the wall stops there; one starting above it runs to the last item.
    const std::size_t end = position < m_wall ? m_wall : m_ids.size();
    const std::size_t from = position + 1;
    if (from >= end)
        return kNoBit;
    std::size_t word = from / kWordBits;
    // Masks off the bits below the start; only the first word needs it.
    std::uint64_t bits = m_untranslated[word] & (~std::uint64_t{0} << (from % kWordBits));
    while (bits == 0) {
        if (++word == m_untranslated.size())
            return kNoBit;
        bits = m_untranslated[word];
    }
    const std::size_t found = word * kWordBits + static_cast<std::size_t>(std::countr_zero(bits));
    // The last word scanned may hold set bits at or past the wall, which do not count.
    return found < end ? found : kNoBit;
}

std::size_t MasterWalkIndex::PrevBitBefore(std::size_t position) const
{
    const std::size_t begin = position > m_wall ? m_wall + 1 : 0;
    // Also keeps position - 1 from wrapping round at position 0.
    if (position <= begin)
        return kNoBit;
    const std::size_t from = position - 1;
    std::size_t word = from / kWordBits;
    // From 70, the shift is 57 and leaves bits 0 to 6 of word 1, which are positions 64 to 70.
    std::uint64_t bits = m_untranslated[word] & (~std::uint64_t{0} >> (kWordBits - 1 - from % kWordBits));
    while (bits == 0) {
        if (word-- == 0)
            return kNoBit;
        bits = m_untranslated[word];
    }
    const std::size_t found = word * kWordBits + kWordBits - 1 - static_cast<std::size_t>(std::countl_zero(bits));
    return found >= begin ? found : kNoBit;
}
