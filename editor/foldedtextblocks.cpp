#include "foldedtextblocks.h"

#include <algorithm>
#include <atomic>

#include "foreachonthreads.h"
#include "itemtextmatcher.h"

namespace {

constexpr char kTextEnd = '\0';
// Each new block is as large as the texts before it, within these bounds:
// little room is left unused in a small copy, few blocks in a large one.
constexpr std::size_t kSmallestBlock = std::size_t{64} << 10;
constexpr std::size_t kLargestBlock = std::size_t{4} << 20;
// A search spreads over threads where each gets this many blocks at least:
// a millisecond or more of searching.
constexpr std::size_t kBlocksPerSearchThread = 4;

} // namespace

FoldedTextBlocks FoldedTextBlocks::ForManyTexts()
{
    FoldedTextBlocks texts;
    texts.m_sizedAfter = kLargestBlock;
    return texts;
}

void FoldedTextBlocks::Append(std::string_view text)
{
    const std::size_t size = text.size() + 1;
    if (m_blocks.empty() || size > m_blocks.back().bytes.Capacity() - m_blocks.back().bytes.Size()) {
        const std::size_t sized = std::clamp(m_sizedAfter + m_end, kSmallestBlock, kLargestBlock);
        m_blocks.push_back({m_end, ByteBlock(std::max(size, sized))});
    }
    const std::span<char> stored = m_blocks.back().bytes.Grow(size);
    std::copy(text.begin(), text.end(), stored.begin());
    stored.back() = kTextEnd;
    ItemTextMatcher::Fold(stored);
    m_end += size;
}

void FoldedTextBlocks::Append(FoldedTextBlocks&& later)
{
    m_blocks.reserve(m_blocks.size() + later.m_blocks.size());
    for (Block& block : later.m_blocks)
        m_blocks.push_back({m_end + block.offset, std::move(block.bytes)});
    m_end += later.m_end;
    later = {};
}

void FoldedTextBlocks::Trim()
{
    if (!m_blocks.empty())
        m_blocks.back().bytes.Trim();
}

std::size_t FoldedTextBlocks::Search(std::size_t begin, std::size_t end, const ItemTextMatcher& matcher) const
{
    if (begin >= end)
        return end;
    const auto first = std::ranges::upper_bound(m_blocks, begin, {}, &Block::offset) - 1;
    const auto last = std::ranges::lower_bound(first, m_blocks.end(), end, {}, &Block::offset);
    // No text spans two blocks, so no match does either: the blocks are
    // searched apart, several at once where there are many, and the
    // earliest match wins. A block is taken only while no match stands
    // before it, and they are taken in order, so every block before the
    // earliest match has been searched.
    std::atomic<std::size_t> found{end};
    const auto searchBlock = [&](std::size_t index) {
        const Block& block = first[static_cast<std::ptrdiff_t>(index)];
        if (block.offset >= found)
            return;
        const std::size_t from = std::max(begin, block.offset) - block.offset;
        const std::size_t to = std::min(end - block.offset, block.bytes.Size());
        const std::string_view bytes = block.bytes.Bytes().substr(from, to - from);
        const std::size_t at = matcher.FindInFolded(bytes);
        if (at >= bytes.size())
            return;
        for (std::size_t earliest = found; block.offset + from + at < earliest;)
            found.compare_exchange_weak(earliest, block.offset + from + at);
    };
    const auto blockCount = static_cast<std::size_t>(last - first);
    ForEachOnThreads(blockCount, std::min(ThreadsAtHand(), blockCount / kBlocksPerSearchThread), searchBlock);
    return found;
}
