/*
 * Drops passed text block by block, keeping a running line-feed count so that LineAt scans only
 * from the last boundary.
 */
#include "passedtextrelease.h"

#include <sys/mman.h>

#include <algorithm>

// Rounded up, so a text starting at 3 MB gives back nothing below 4 MB.
PassedTextRelease::PassedTextRelease(const char* text)
    : m_kept(BlockStart(reinterpret_cast<std::uintptr_t>(text) + kBlock - 1)),
      m_counted(text)
{
}

void PassedTextRelease::PassedUpTo(const char* p)
{
    const std::uintptr_t passed = BlockStart(reinterpret_cast<std::uintptr_t>(p));
    // Also holds before the first whole block, where the unsigned length below would wrap.
    if (passed <= m_kept)
        return;
    const char* const released = reinterpret_cast<const char*>(passed);
    m_lineBreaks += int(std::count(m_counted, released, '\n'));
    m_counted = released;
    // A failure only keeps the pages.
    ::madvise(reinterpret_cast<void*>(m_kept), passed - m_kept, MADV_DONTNEED);
    m_kept = passed;
}

int PassedTextRelease::LineAt(const char* p) const
{
    return 1 + m_lineBreaks + int(std::count(m_counted, p, '\n'));
}
