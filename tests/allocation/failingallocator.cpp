/*
 * Replaces the global operator new and delete so that a chosen allocation of the program can fail.
 * The operator new forms pass their own return address and the requested alignment to Allocate or
 * AllocateOrThrow, and ShouldFail decides from that address and the shared counter and flags
 * whether the request gets no memory. FailAt sets this state before the code under test runs, and
 * Disarm must follow to clear it and to tell whether the failure happened.
 */
#include "failingallocator.h"

#include <dlfcn.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>

namespace failingallocator {

namespace {

// Allocations left before the one that fails; none counted while negative.
std::atomic<std::int64_t> g_left{-1};
// Set once the chosen allocation has failed. Together with g_fromThenOn it keeps ShouldFail
// returning true after the counter has run out.
std::atomic<bool> g_reached{false};
std::atomic<bool> g_fromThenOn{false};

// Qt is not exception-safe: many of its functions are noexcept and end the
// program when an allocation inside them throws. So only the program's own
// allocations fail, and those of the libraries that pass exceptions on;
// Qt's containers allocate with malloc and are not counted either way.
bool IsQtCode(void* caller)
{
    // dladdr finds the library that holds the calling address, and the match is on its file path.
    // An address it cannot resolve counts as the program's own.
    Dl_info library;
    return dladdr(caller, &library) != 0 && library.dli_fname && std::strstr(library.dli_fname, "libQt6");
}

bool ShouldFail(void* caller)
{
    // Tested before IsQtCode, so that allocations made while nothing is armed skip the library
    // lookup.
    const bool armed = g_left.load(std::memory_order_relaxed) >= 0
                       || (g_reached.load(std::memory_order_relaxed) && g_fromThenOn.load(std::memory_order_relaxed));
    if (!armed || IsQtCode(caller))
        return false;
    if (g_reached.load(std::memory_order_relaxed) && g_fromThenOn.load(std::memory_order_relaxed))
        return true;
    if (g_left.load(std::memory_order_relaxed) < 0)
        return false;
    // After FailAt(2) the first call sees 2 and succeeds, the second sees 1 and fails. With
    // Failure::Once the third sees 0, succeeds and leaves -1, which ends the counting. The
    // decrement is atomic, so just one thread can see the 1.
    if (g_left.fetch_sub(1, std::memory_order_relaxed) != 1)
        return false;
    g_reached = true;
    return true;
}

void* Allocate(std::size_t size, std::size_t alignment, void* caller)
{
    if (ShouldFail(caller))
        return nullptr;
    // malloc may answer a size of 0 with null, which the callers would take for a failure.
    if (size == 0)
        size = 1;
    // Larger alignments round the size up: 40 bytes aligned to 32 become (40 + 31) / 32 * 32 = 64.
    if (alignment <= alignof(std::max_align_t))
        return std::malloc(size);
    // aligned_alloc wants a size that is a multiple of the alignment.
    return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
}

void* AllocateOrThrow(std::size_t size, std::size_t alignment, void* caller)
{
    void* block = Allocate(size, alignment, caller);
    if (!block)
        throw std::bad_alloc();
    return block;
}

} // namespace

void FailAt(std::int64_t n, Failure failure)
{
    g_reached = false;
    g_fromThenOn = failure == Failure::FromThenOn;
    // Stored last: a value of 0 or more starts the counting, and by then both flags belong to the
    // new run.
    g_left = n;
}

bool Disarm()
{
    g_left = -1;
    g_fromThenOn = false;
    return g_reached.exchange(false);
}

} // namespace failingallocator

using failingallocator::Allocate;
using failingallocator::AllocateOrThrow;

constexpr std::size_t kPlain = alignof(std::max_align_t);

// The return address has to be taken in the operator itself. Taken inside Allocate, it would point
// into this program and IsQtCode would never recognise a Qt caller.
void* operator new(std::size_t size)
{
    return AllocateOrThrow(size, kPlain, __builtin_return_address(0));
}

void* operator new[](std::size_t size)
{
    return AllocateOrThrow(size, kPlain, __builtin_return_address(0));
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size, kPlain, __builtin_return_address(0));
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size, kPlain, __builtin_return_address(0));
}

void* operator new(std::size_t size, std::align_val_t alignment)
{
    return AllocateOrThrow(size, static_cast<std::size_t>(alignment), __builtin_return_address(0));
}

void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return AllocateOrThrow(size, static_cast<std::size_t>(alignment), __builtin_return_address(0));
}

void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return Allocate(size, static_cast<std::size_t>(alignment), __builtin_return_address(0));
}

void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return Allocate(size, static_cast<std::size_t>(alignment), __builtin_return_address(0));
}

// Every block, however it was asked for, came from malloc or aligned_alloc.
void operator delete(void* block) noexcept
{
    std::free(block);
}

void operator delete[](void* block) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}

void operator delete[](void* block, std::size_t) noexcept
{
    std::free(block);
}

void operator delete(void* block, const std::nothrow_t&) noexcept
{
    std::free(block);
}

void operator delete[](void* block, const std::nothrow_t&) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::align_val_t) noexcept
{
    std::free(block);
}

void operator delete[](void* block, std::align_val_t) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::size_t, std::align_val_t) noexcept
{
    std::free(block);
}

void operator delete[](void* block, std::size_t, std::align_val_t) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept
{
    std::free(block);
}

void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept
{
    std::free(block);
}
