#pragma once

#include <cstddef>
#include <span>
#include <string_view>

// A block of bytes of a fixed capacity, filled from the front, whose unused
// end can be given back once it is full, without copying what it holds: for
// a block made generously large before it is known how much will go in.
class ByteBlock {
public:
    // Throws std::bad_alloc when there is no memory.
    explicit ByteBlock(std::size_t capacity);
    ~ByteBlock();
    ByteBlock(ByteBlock&& other) noexcept;
    ByteBlock& operator=(ByteBlock&& other) noexcept;

    std::size_t Size() const { return m_size; }
    std::size_t Capacity() const { return m_capacity; }
    // The next `count` bytes, which must fit, now part of the block.
    std::span<char> Grow(std::size_t count);
    std::string_view Bytes() const { return {m_bytes, m_size}; }
    // Gives back the room past the size: the block is full.
    void Trim();

private:
    char* m_bytes = nullptr;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};
