#pragma once

#include <cstddef>

// Bytes of heap the program holds right now, as the allocator in use counts
// them: AddressSanitizer's when it is built in, glibc's otherwise.
std::size_t HeapInUse();
