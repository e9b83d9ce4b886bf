/*
 * Backs a block with an anonymous private mapping and hands out its bytes from the front through
 * Grow. Moving passes the mapping on and leaves the source empty, so a single owner unmaps it.
 * Each mapping, trimming and release also adjusts one process-wide atomic count, which blocks on
 * different threads can share.
 */
#include "mappedblock.h"

#include <atomic>
#include <cassert>
#include <new>
#include <utility>

#include <sys/mman.h>
#include <unistd.h>

namespace {

std::atomic<std::size_t> g_mappedBytes{0};

std::size_t PageSize()
{
    static const auto size = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    return size;
}

} // namespace

MappedBlock::MappedBlock(std::size_t capacity) : m_capacity(capacity)
{
    void* bytes = mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (bytes == MAP_FAILED)
        throw std::bad_alloc();
    m_bytes = static_cast<char*>(bytes);
    g_mappedBytes += capacity;
}

MappedBlock::~MappedBlock()
{
    Release();
}

MappedBlock::MappedBlock(MappedBlock&& other) noexcept
    : m_bytes(std::exchange(other.m_bytes, nullptr)),
      m_size(std::exchange(other.m_size, 0)),
      m_capacity(std::exchange(other.m_capacity, 0))
{
}

MappedBlock& MappedBlock::operator=(MappedBlock&& other) noexcept
{
    if (this != &other) {
        Release();
        m_bytes = std::exchange(other.m_bytes, nullptr);
        m_size = std::exchange(other.m_size, 0);
        m_capacity = std::exchange(other.m_capacity, 0);
    }
    return *this;
}

std::span<char> MappedBlock::Grow(std::size_t count)
{
    assert(count <= m_capacity - m_size);
    const std::span<char> grown(m_bytes + m_size, count);
    m_size += count;
    return grown;
}

// With pages of 4096 bytes, a size of 5000 keeps 8192, and a capacity of 65536 gives back 57344.
void MappedBlock::Trim()
{
    // The page the size ends in stays, and the first page always does.
    const std::size_t pages = m_size == 0 ? 1 : (m_size + PageSize() - 1) / PageSize();
    const std::size_t kept = pages * PageSize();
    // A moved-from block has capacity 0 and leaves here. If unmapping fails, capacity and count
    // stay as they were, so Release still covers the whole mapping.
    if (kept >= m_capacity || munmap(m_bytes + kept, m_capacity - kept) != 0)
        return;
    g_mappedBytes -= m_capacity - kept;
    m_capacity = kept;
}

std::size_t MappedBlock::MappedBytes()
{
    return g_mappedBytes;
}

void MappedBlock::Release() noexcept
{
    if (!m_bytes)
        return;
    munmap(m_bytes, m_capacity);
    g_mappedBytes -= m_capacity;
    m_bytes = nullptr;
}
