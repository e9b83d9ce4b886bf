#include "masterwalkindex.h"

#include <algorithm>
#include <bit>

#include "xmllanguages.h"

namespace {

constexpr std::size_t kWordBits = 64;

} // namespace

std::optional<int> MasterWalkIndex::LastId()
{
    if (!Follow())
        return std::nullopt;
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
    if (m_masterRevision != m_master.Revision()) {
        m_masterRevision = m_master.Revision();
        ReadMaster();
        ReadTranslation();
    } else if (m_translationRevision != m_translation.Revision()) {
        const std::optional<std::vector<int>> changed = m_translation.ItemsChangedSince(m_translationRevision);
        if (!changed) {
            ReadTranslation();
        } else {
            for (const int id : *changed) {
                if (const std::optional<std::size_t> position = PositionOf(id))
                    MarkItem(*position);
            }
        }
        m_translationRevision = m_translation.Revision();
    }
    return !m_ids.empty();
}

void MasterWalkIndex::ReadMaster()
{
    m_ids = m_master.HoldsOnlyUniqueItems() ? m_master.ElementIds() : std::vector<int>();
    m_positions.clear();
    m_positions.reserve(m_ids.size());
    for (std::size_t position = 0; position < m_ids.size(); ++position)
        m_positions.emplace_back(m_ids[position], position);
    if (!std::is_sorted(m_positions.begin(), m_positions.end()))
        std::sort(m_positions.begin(), m_positions.end());
    m_wall = PositionOf(-1).value_or(m_ids.size());
}

void MasterWalkIndex::ReadTranslation()
{
    m_translationRevision = m_translation.Revision();
    m_untranslated.assign((m_ids.size() + kWordBits - 1) / kWordBits, 0);
    for (std::size_t position = 0; position < m_ids.size(); ++position)
        MarkItem(position);
}

void MasterWalkIndex::MarkItem(std::size_t position)
{
    const std::uint64_t bit = std::uint64_t{1} << (position % kWordBits);
    std::uint64_t& word = m_untranslated[position / kWordBits];
    if (m_translation.ItemText(m_ids[position]).empty())
        word |= bit;
    else
        word &= ~bit;
}

std::optional<std::size_t> MasterWalkIndex::PositionOf(int id) const
{
    const auto found = std::lower_bound(m_positions.begin(), m_positions.end(), std::pair(id, std::size_t{0}));
    if (found == m_positions.end() || found->first != id)
        return std::nullopt;
    return found->second;
}

int MasterWalkIndex::IdAt(std::size_t position) const
{
    return position == kNoBit ? -1 : m_ids[position];
}

std::size_t MasterWalkIndex::NextBitAfter(std::size_t position) const
{
    const std::size_t end = position < m_wall ? m_wall : m_ids.size();
    const std::size_t from = position + 1;
    if (from >= end)
        return kNoBit;
    std::size_t word = from / kWordBits;
    std::uint64_t bits = m_untranslated[word] & (~std::uint64_t{0} << (from % kWordBits));
    while (bits == 0) {
        if (++word == m_untranslated.size())
            return kNoBit;
        bits = m_untranslated[word];
    }
    const std::size_t found = word * kWordBits + static_cast<std::size_t>(std::countr_zero(bits));
    return found < end ? found : kNoBit;
}

std::size_t MasterWalkIndex::PrevBitBefore(std::size_t position) const
{
    const std::size_t begin = position > m_wall ? m_wall + 1 : 0;
    if (position <= begin)
        return kNoBit;
    const std::size_t from = position - 1;
    std::size_t word = from / kWordBits;
    std::uint64_t bits = m_untranslated[word] & (~std::uint64_t{0} >> (kWordBits - 1 - from % kWordBits));
    while (bits == 0) {
        if (word-- == 0)
            return kNoBit;
        bits = m_untranslated[word];
    }
    const std::size_t found = word * kWordBits + kWordBits - 1 - static_cast<std::size_t>(std::countl_zero(bits));
    return found >= begin ? found : kNoBit;
}
