#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

class XMLLanguages;

// Answers the editor's long walks over the master (to its last item, to the
// previous or next untranslated one) without stepping item by item: it keeps
// the master's ids in file order with one bit per item that has no
// translated text, and finds the nearest set bit a machine word at a time.
//
// It serves a master that holds only unique items, in ascending order and
// nothing else under its root, as the editor keeps its master; for any
// other master, and for one without items, every answer is nullopt and the
// caller walks. The index follows the documents by their revisions: items
// stored or deleted in either document, and sorting, mend it item by item;
// any other change reads the documents afresh.
class MasterWalkIndex {
public:
    MasterWalkIndex(const XMLLanguages& master, const XMLLanguages& translation)
        : m_master(master),
          m_translation(translation)
    {
    }

    // Brings the index up to date with both documents; false when the
    // master is not one it serves, or memory ran short (then the index
    // serves nothing until a later Follow reads it afresh). Every answer below does this first; doing
    // it ahead keeps the first answer after a change from paying for it.
    bool Follow();

    // The last item a walk from the first one reaches, or -1.
    std::optional<int> LastId();
    // The first untranslated item after `from` in file order, or -1; `from`
    // itself is never tested, and an id the master lacks, or -1 (no item),
    // finds nothing.
    std::optional<int> NextUntranslated(int from);
    // The same towards the first item.
    std::optional<int> PrevUntranslated(int from);

private:
    static constexpr std::size_t kNoBit = static_cast<std::size_t>(-1);
    using BitSearch = std::size_t (MasterWalkIndex::*)(std::size_t position) const;

    std::optional<int> NearestUntranslated(int from, BitSearch search);
    // Each mends the index for what changed in its document since the
    // revision the index last saw, and gives false when it cannot.
    bool FollowMaster();
    bool FollowTranslation();
    void Forget() noexcept;
    void ReadMaster();
    void ReadTranslation();
    // Adds or removes the id where the master now has or lacks it.
    void FollowMasterItem(int id);
    void MarkItem(std::size_t position);
    std::optional<std::size_t> PositionOf(int id) const;
    int IdAt(std::size_t position) const;
    std::size_t NextBitAfter(std::size_t position) const;
    std::size_t PrevBitBefore(std::size_t position) const;
    // The bits from `position` on move up by one, and the bit at `position`
    // becomes clear; the reverse for removing.
    void InsertBit(std::size_t position);
    void RemoveBit(std::size_t position);

    const XMLLanguages& m_master;
    const XMLLanguages& m_translation;
    std::optional<std::uint64_t> m_masterRevision;
    std::uint64_t m_translationRevision = 0;
    // Ascending, since the master is served only then.
    std::vector<int> m_ids;
    // Where the item with id -1 stands, or the end: the steps read that id
    // as the end of the items, so no walk crosses it.
    std::size_t m_wall = 0;
    std::vector<std::uint64_t> m_untranslated;
};
