/*
 * Owns a malloc buffer, not a new[] one, so that Trim can shrink it with realloc. Grow hands out
 * the next stretch and advances the size, while a move leaves its source null and empty, so
 * destroying that frees nothing.
 */
#include "byteblock.h"

#include <cassert>
#include <cstdlib>
#include <new>
#include <utility>

ByteBlock::ByteBlock(std::size_t capacity) : m_bytes(static_cast<char*>(std::malloc(capacity))), m_capacity(capacity)
{
    if (!m_bytes)
        throw std::bad_alloc();
}

ByteBlock::~ByteBlock()
{
    std::free(m_bytes);
}

ByteBlock::ByteBlock(ByteBlock&& other) noexcept
    : m_bytes(std::exchange(other.m_bytes, nullptr)),
      m_size(std::exchange(other.m_size, 0)),
      m_capacity(std::exchange(other.m_capacity, 0))
{
}

ByteBlock& ByteBlock::operator=(ByteBlock&& other) noexcept
{
    if (this != &other) {
        std::free(m_bytes);
        m_bytes = std::exchange(other.m_bytes, nullptr);
        m_size = std::exchange(other.m_size, 0);
        m_capacity = std::exchange(other.m_capacity, 0);
    }
    return *this;
}

std::span<char> ByteBlock::Grow(std::size_t count)
{
    // Subtracting cannot wrap, as the size stays within the capacity; m_size + count could.
    assert(count <= m_capacity - m_size);
    const std::span<char> grown(m_bytes + m_size, count);
    m_size += count;
    return grown;
}

void ByteBlock::Trim()
{
    // An empty block is left alone because realloc to zero bytes may free it.
    if (m_size == 0 || m_size == m_capacity)
        return;
    // Shrinking splits the block's end off where it stands (for a block the
    // system mapped, its pages go back), so this copies nothing.
    if (char* trimmed = static_cast<char*>(std::realloc(m_bytes, m_size))) {
        // When realloc fails, the old block stays valid and keeps its capacity.
        m_bytes = trimmed;
        m_capacity = m_size;
    }
}
