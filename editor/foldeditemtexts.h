#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class ItemTextMatcher;
class XMLLanguages;

// Find item's copy of a document's item texts: every text folded (A to Z
// made small) into one block in walk order, each ended by a zero byte, so
// that a search runs through contiguous bytes instead of stepping item by
// item. It costs about the texts' bytes again plus 32 bytes per item, and
// is read from the document at the first search after it changed in more
// than a few items; items stored or deleted are mended in place (a stored
// item's old text stays behind as a gap until the gaps outweigh the texts,
// or the room kept for stored texts is used up).
//
// It serves a document that holds only unique items and nothing else under
// its root, whose walk is its element order.
class FoldedItemTexts {
public:
    explicit FoldedItemTexts(const XMLLanguages& document) : m_document(document) {}

    // The first item after `from` in walk order whose text holds what
    // `matcher` wants, or -1 at the end of the walk; `from` itself is never
    // tested, and -1 or an id the document lacks finds nothing. Nothing for
    // a document not served or a matcher that compares characters.
    std::optional<int> NextMatch(int from, const ItemTextMatcher& matcher);

private:
    struct Entry {
        std::size_t offset;
        int id;
        // False once the item moved to the end or was deleted.
        bool live;
    };

    // Brings the copy up to date; false when the document is not served.
    bool Follow();
    void Read();
    // Mends the copy for one item stored or deleted since.
    void FollowItem(int id);
    // Whether the texts of `ids` fit in the block as it stands.
    bool HasRoomFor(const std::vector<int>& ids) const;
    void Append(int id);
    std::optional<std::size_t> EntryOf(int id) const;
    // The entry the byte at `offset` belongs to.
    std::size_t EntryAt(std::size_t offset) const;
    // The end of the walk from entry `start`: the live entry with id -1
    // after it (the steps read that id as the end), or the end.
    std::size_t WalkEnd(std::size_t start) const;

    const XMLLanguages& m_document;
    std::optional<std::uint64_t> m_revision;
    bool m_served = false;
    std::string m_folded;
    std::vector<Entry> m_entries;
    // The live entry of each id, by id.
    std::vector<std::pair<int, std::size_t>> m_entryOf;
    std::size_t m_gapBytes = 0;
};
