#include "itemsearch.h"

#include <algorithm>
#include <atomic>
#include <span>
#include <vector>

#include <tinyxml.h>

#include "foreachonthreads.h"
#include "itemtextmatcher.h"
#include "itemwalk.h"
#include "xmllanguages.h"

namespace {

// A piece takes a millisecond or so to search, far more than handing it to a
// thread costs; fewer items are searched before another thread has started.
constexpr std::size_t kItemsPerPiece = 16384;

} // namespace

int ItemSearch::NextAfter(int from) const
{
    if (m_document.HasOnlyUniqueItems())
        return NextInPieces(from);
    return ItemWalk(m_document).NextWhere(from, [this](int id) { return m_matcher.Matches(m_document.ItemTextView(id)); });
}

// With unique ids in the "%d" form, each step lands on the next element and
// its text is that element's: the walk is the elements' order, up to one
// whose id reads as -1, the end.
int ItemSearch::NextInPieces(int from) const
{
    if (from == -1 || !m_document.HasItem(from))
        return -1;
    const std::vector<int> ids = m_document.ElementIds();
    const auto first = std::find(ids.begin(), ids.end(), from) + 1;
    const std::span<const int> walked(first, std::find(first, ids.end(), -1));
    // Lookups by id serve one thread: the pieces' first elements are found here.
    std::vector<const TiXmlElement*> pieceStarts;
    for (std::size_t start = 0; start < walked.size(); start += kItemsPerPiece)
        pieceStarts.push_back(m_document.FirstItem(walked[start]));
    // Pieces are taken in order and each stops only at a match or behind an
    // earlier one, so every item before the earliest match is searched.
    std::atomic<std::size_t> found{walked.size()};
    const auto searchPiece = [&](std::size_t piece) {
        const TiXmlElement* item = pieceStarts[piece];
        const std::size_t end = std::min(walked.size(), (piece + 1) * kItemsPerPiece);
        for (std::size_t at = piece * kItemsPerPiece; at < end && at < found; ++at, item = item->NextSiblingElement()) {
            if (!m_matcher.Matches(XMLLanguages::TextOf(*item)))
                continue;
            for (std::size_t earliest = found; at < earliest;)
                found.compare_exchange_weak(earliest, at);
            return;
        }
    };
    ForEachOnThreads(pieceStarts.size(), ThreadsAtHand(), searchPiece);
    return found < walked.size() ? walked[found] : -1;
}
