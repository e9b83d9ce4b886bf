#pragma once

#include <cstddef>
#include <span>
#include <string_view>

// A block of memory of a fixed capacity, filled from the front: mapped
// straight from the kernel, which gives a page only when it is first
// written, and can give back the pages past the end once the block is
// full. So a block made generously large costs only what it holds.
class MappedBlock {
public:
    // Throws std::bad_alloc when the kernel gives no memory.
    explicit MappedBlock(std::size_t capacity);
    ~MappedBlock();
    MappedBlock(MappedBlock&& other) noexcept;
    MappedBlock& operator=(MappedBlock&& other) noexcept;

    std::size_t Size() const { return m_size; }
    std::size_t Capacity() const { return m_capacity; }
    // The next `count` bytes, which must fit, now part of the block.
    std::span<char> Grow(std::size_t count);
    std::string_view Bytes() const { return {m_bytes, m_size}; }
    // Gives back the whole pages past the size, which no longer fit in.
    void Trim();

    // The capacity of all blocks of the process, for stating their memory
    // beside the heap's, which does not count them.
    static std::size_t MappedBytes();

private:
    void Release() noexcept;

    char* m_bytes = nullptr;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};
