/*
 * Drops the pages behind an advancing reader with madvise, moving a 2 MB-aligned mark forward.
 */
#include "passedtextrelease.h"

#include <sys/mman.h>

PassedTextRelease::PassedTextRelease(const char* text)
    : m_kept(BlockStart(reinterpret_cast<std::uintptr_t>(text) + kBlock - 1))
{
}

void PassedTextRelease::PassedUpTo(const char* p)
{
    const std::uintptr_t passed = BlockStart(reinterpret_cast<std::uintptr_t>(p));
    // Rounded up at the start, `m_kept` can lie beyond `p`, where the subtraction below would
    // wrap.
    if (passed <= m_kept)
        return;
    // A failure only keeps the pages.
    ::madvise(reinterpret_cast<void*>(m_kept), passed - m_kept, MADV_DONTNEED);
    m_kept = passed;
}
