#pragma once

#include <cstdint>

// The global operator new of the allocation tests: counts the allocations
// while armed and fails the N-th one (std::bad_alloc, or null from the
// nothrow forms), then either lets the others succeed or fails every one
// after it too, as memory that stays short does.
namespace failingallocator {

enum class Failure { Once, FromThenOn };

// From now on the `n`-th allocation (1 for the next one) fails.
void FailAt(std::int64_t n, Failure failure);
// Allocations succeed again; tells whether the chosen one was reached.
bool Disarm();

} // namespace failingallocator
