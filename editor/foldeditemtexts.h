#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foldedtextblocks.h"

class ItemTextMatcher;
class TiXmlElement;
class XMLLanguages;

// Find item's copy of a document's item texts: every text folded (A to Z
// made small) and ended by a zero byte, in walk order, in a few large
// blocks, so that a search runs through contiguous bytes instead of
// stepping item by item. It costs the texts' bytes again and about 8 bytes
// per item. It is read in short steps while the window is idle, or at once
// by a search that comes first, by several threads when there is much left
// and the document has not changed since the reading began (the search
// waits for it anyway); items stored or deleted since are mended in
// time proportional to the changes (a stored item's old text stays behind as
// a gap until the gaps outweigh the texts).
//
// It serves a document that holds only unique items and nothing else under
// its root, whose walk is its element order, and whose texts fit in 4 GiB.
class FoldedItemTexts {
public:
    using Clock = std::chrono::steady_clock;

    explicit FoldedItemTexts(const XMLLanguages& document) : m_document(document) {}

    // The first item after `from` in walk order whose text holds what
    // `matcher` wants, or -1 at the end of the walk; `from` itself is never
    // tested, and -1 or an id the document lacks finds nothing. Nothing for
    // a document not served or a matcher that compares characters.
    std::optional<int> NextMatch(int from, const ItemTextMatcher& matcher);

    // Brings the copy up to the document for about `budget` at most, for
    // idle time; true while more remains to be done.
    bool CatchUp(Clock::duration budget);

private:
    struct Entry {
        // Left unset: a reading in pieces fills its entries in place.
        Entry() {}
        Entry(std::uint32_t at, int itemId) : offset(at), id(itemId) {}

        std::uint32_t offset;
        int id;
    };
    // A reading of the whole document, spread over steps: the texts of
    // `ids` as each stands when it is read; what changed since `revision`
    // is mended once all are read.
    struct Reading {
        std::uint64_t revision;
        std::vector<int> ids;
        std::size_t next = 0;
        // The id of the last entry read in ascending order.
        std::optional<int> lastAscendingId;
    };
    // A piece of a reading by several threads: the texts of `ids`, walking
    // the elements from `first` on, into `entries`, their offsets counted
    // from the start of `texts`.
    struct PieceReading {
        std::span<const int> ids;
        const TiXmlElement* first;
        std::span<Entry> entries;
        FoldedTextBlocks texts;
        // False when its texts would overflow the offsets.
        bool fits = true;

        void Read();
    };

    // Brings the copy up to date, or as far as `deadline` allows; true
    // when it is up to date or the document is not served.
    bool Follow(std::optional<Clock::time_point> deadline);
    // Mends the copy for the items changed since it was current; false when
    // that cannot be done and it must be read afresh.
    bool Mend();
    void StartReading();
    // False when `deadline` came first.
    bool ReadTexts(std::optional<Clock::time_point> deadline);
    // Reads the rest of the reading at once in pieces on several threads;
    // false when the texts would overflow the offsets. Only while the
    // document is as the reading found it, so that its elements stand in
    // the order of the reading's ids.
    bool ReadRestInPieces();
    // Takes note that `entry` was read for `id`.
    void NoteRead(int id, std::uint32_t entry);
    // The same for each of `ids` in turn, from `firstEntry` on.
    void NoteRead(std::span<const int> ids, std::uint32_t firstEntry);
    void Forget();
    // Serves the document no more until it changes: it cannot be copied.
    void StopServing();
    // Adds `text` as the last entry; false when the offsets would overflow.
    bool Append(int id, std::string_view text);
    // Turns the live entry of `id`, if any, into a gap.
    void Remove(int id);
    // The live entry of `id`.
    std::optional<std::size_t> EntryOf(int id) const;
    // The entry the byte at `offset` belongs to.
    std::size_t EntryAt(std::size_t offset) const;
    // Where entry `entry` begins; the end for the one after the last.
    std::size_t OffsetOf(std::size_t entry) const;
    // The end of the walk from entry `start`: the live entry with id -1
    // after it (the steps read that id as the end), or the end.
    std::size_t WalkEnd(std::size_t start) const;

    const XMLLanguages& m_document;
    // The revision the copy stands for; for one being read, m_reading's.
    std::optional<std::uint64_t> m_revision;
    bool m_served = false;
    std::optional<Reading> m_reading;
    // The texts, from offset 0 on without a hole.
    FoldedTextBlocks m_texts;
    std::vector<Entry> m_entries;
    // Entries whose item moved to the end or was deleted.
    std::vector<bool> m_gone;
    std::size_t m_goneBytes = 0;
    // The entries a reading added in ascending order of id: all of them
    // while m_readAscending, otherwise those listed here.
    bool m_readAscending = true;
    std::size_t m_readCount = 0;
    std::vector<std::uint32_t> m_ascendingEntries;
    // The other live entries by id: those read out of order, and those
    // mending appended.
    std::unordered_map<int, std::uint32_t> m_otherEntries;
};
