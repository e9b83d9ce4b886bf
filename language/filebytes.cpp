#include "filebytes.h"

#include <cstdlib>
#include <new>

#include <sys/mman.h>

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

char* Allocate(std::size_t size)
{
    if (size < kHugePage) {
        void* bytes = std::malloc(size == 0 ? 1 : size);
        if (!bytes)
            throw std::bad_alloc();
        return static_cast<char*>(bytes);
    }
    // Whole huge pages, aligned to them, so that the advice covers the block.
    const std::size_t rounded = (size + kHugePage - 1) / kHugePage * kHugePage;
    void* bytes = std::aligned_alloc(kHugePage, rounded);
    if (!bytes)
        throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    // Only advice: where huge pages are off, the block works the same.
    ::madvise(bytes, rounded, MADV_HUGEPAGE);
#endif
    return static_cast<char*>(bytes);
}

} // namespace

FileBytes::FileBytes(std::size_t size) : m_bytes(Allocate(size)), m_size(size) {}

void FileBytes::Release::operator()(char* bytes) const
{
    std::free(bytes);
}
