#include "heapinuse.h"

#include <malloc.h>

#include "sanitizerbuild.h"

// GCC's sanitizer runtime has this function, but Debian ships its header
// only with clang. Weak, so that a build without the runtime links.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

std::size_t HeapInUse()
{
    // The sanitizer's allocator replaces malloc; mallinfo would say nothing.
    if constexpr (kAddressSanitizerBuild)
        return __sanitizer_get_current_allocated_bytes();
    return mallinfo2().uordblks;
}
