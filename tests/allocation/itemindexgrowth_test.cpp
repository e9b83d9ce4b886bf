// An index takes a sorted file's ids in linear time: its arrays grow by
// doubling, not by one place per id.
#include <new>
#include <vector>

#include <gtest/gtest.h>

#include "failingallocator.h"
#include "itemindex.h"

namespace {

TEST(ItemIndexGrowth, AscendingIdsTakeFewAllocations)
{
    constexpr int kIds = 20000;
    ItemIndex index;
    // Doubling needs about 2 x log2(20,000) = 30 allocations for both arrays.
    failingallocator::FailAt(200, failingallocator::Failure::Once);
    bool ranShort = false;
    try {
        for (int id = 0; id < kIds; ++id)
            index.Add(id, nullptr);
    } catch (const std::bad_alloc&) {
        ranShort = true;
    }
    EXPECT_FALSE(failingallocator::Disarm());
    EXPECT_FALSE(ranShort);
    EXPECT_EQ(index.IdCount(), std::size_t(kIds));
}

} // namespace
