#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "byteblock.h"

class ItemTextMatcher;

// Texts folded for Find item (A to Z made small), each ended by a zero byte,
// one after another from offset 0 on in a few large blocks, none spanning
// two, so that a search runs through contiguous bytes.
class FoldedTextBlocks {
public:
    FoldedTextBlocks() = default;
    // For many texts read apart, to be taken after others: its blocks are
    // of the largest size from the first on.
    static FoldedTextBlocks ForManyTexts();

    // Where the next text will begin.
    std::size_t Size() const { return m_end; }
    void Append(std::string_view text);
    // Takes over the texts of `later` after these: their offsets grow by
    // Size(). What room was left in the last block stays unused.
    void Append(FoldedTextBlocks&& later);
    // Gives back the room left in the last block.
    void Trim();
    // Where the wanted text first stands in [begin, end), or `end`.
    std::size_t Search(std::size_t begin, std::size_t end, const ItemTextMatcher& matcher) const;

private:
    struct Block {
        // Where its first text begins.
        std::size_t offset;
        ByteBlock bytes;
    };

    // Bytes a new block is sized as if they came before these texts.
    std::size_t m_sizedAfter = 0;
    std::vector<Block> m_blocks;
    std::size_t m_end = 0;
};
