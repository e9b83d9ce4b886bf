#include "foldedtextblocks.h"

#include <algorithm>

#include "itemtextmatcher.h"

namespace {

constexpr char kTextEnd = '\0';
// Each new block is as large as the texts before it, within these bounds:
// little room is left unused in a small copy, few blocks in a large one.
constexpr std::size_t kSmallestBlock = std::size_t{64} << 10;
constexpr std::size_t kLargestBlock = std::size_t{4} << 20;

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
        m_blocks.push_back({m_end, MappedBlock(std::max(size, sized))});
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
    // No text spans two blocks, so no match does either.
    for (auto block = std::ranges::upper_bound(m_blocks, begin, {}, &Block::offset) - 1;
         block != m_blocks.end() && block->offset < end; ++block) {
        const std::size_t from = std::max(begin, block->offset) - block->offset;
        const std::size_t to = std::min(end - block->offset, block->bytes.Size());
        const std::string_view bytes = block->bytes.Bytes().substr(from, to - from);
        const std::size_t found = matcher.FindInFolded(bytes);
        if (found < bytes.size())
            return block->offset + from + found;
    }
    return end;
}
