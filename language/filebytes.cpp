/*
 * Takes a block from malloc or mmap by its size, and has the deleter remember which, to release it
 * the same way.
 */
#include "filebytes.h"

#include <cstdlib>
#include <new>

#include <sys/mman.h>

namespace {

// 2097152 bytes; a block of exactly this size is already mapped.
constexpr std::size_t kHugePage = std::size_t{2} << 20;

} // namespace

std::unique_ptr<char, FileBytes::Release> FileBytes::Allocate(std::size_t size)
{
    if (size < kHugePage) {
        // malloc(0) may return null, which would pass for a failed allocation.
        void* bytes = std::malloc(size == 0 ? 1 : size);
        if (!bytes)
            throw std::bad_alloc();
        return {static_cast<char*>(bytes), {}};
    }
    void* bytes = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (bytes == MAP_FAILED)
        throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    // Only advice: where huge pages are off, the block works the same.
    ::madvise(bytes, size, MADV_HUGEPAGE);
#endif
    return {static_cast<char*>(bytes), {size}};
}

FileBytes::FileBytes(std::size_t size) : m_bytes(Allocate(size)), m_size(size) {}

void FileBytes::Release::operator()(char* bytes) const
{
    // Mappings are at least kHugePage long, so 0 can only mean the heap.
    if (mappedSize != 0)
        ::munmap(bytes, mappedSize);
    else
        std::free(bytes);
}
