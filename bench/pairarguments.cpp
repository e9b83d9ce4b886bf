/*
 * Turns the run's sizes and the two kinds of pair into benchmark arguments, and those arguments
 * back into files. The registration helpers differ in sizes, kinds and iteration counts, but all
 * go through OnPairs, whose argument order PairOf relies on.
 */
#include "pairarguments.h"

#include <cstdint>
#include <vector>

#include "anchors.h"

namespace {

// Read while benchmarks are registered, so a later change does not reach those already there.
bool g_million = false;

std::vector<std::int64_t> Sizes()
{
    std::vector<std::int64_t> sizes{1000, 10000, 100000};
    if (g_million)
        sizes.push_back(1000000);
    return sizes;
}

// 100,000 items and up.
std::vector<std::int64_t> LargestSizes()
{
    std::vector<std::int64_t> sizes = Sizes();
    // Drops 1,000 and 10,000 by position, so Sizes must keep its ascending order with two smaller
    // sizes in front.
    sizes.erase(sizes.begin(), sizes.begin() + 2);
    return sizes;
}

benchmark::internal::Benchmark* OnPairs(benchmark::internal::Benchmark* benchmark,
                                        const std::vector<std::int64_t>& sizes,
                                        const std::vector<std::int64_t>& kinds = {0, 10})
{
    // Each size is run with each kind: three sizes and two kinds make six runs. PairOf reads items
    // as range(0) and untranslated_every as range(1).
    return benchmark->ArgNames({"items", "untranslated_every"})->ArgsProduct({sizes, kinds});
}

} // namespace

void UseMillionItemPairs(bool million)
{
    g_million = million;
}

int LargestPairItems()
{
    return int(Sizes().back());
}

void OnEveryPair(benchmark::internal::Benchmark* benchmark)
{
    OnPairs(benchmark, Sizes())->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(0.2);
}

void OnEveryPairThrice(benchmark::internal::Benchmark* benchmark)
{
    OnPairs(benchmark, Sizes())->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
}

void OnEveryPairLikeItsAnchor(benchmark::internal::Benchmark* benchmark)
{
    OnPairs(benchmark, Sizes())->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kAnchorRuns);
}

void OnEveryMaster(benchmark::internal::Benchmark* benchmark)
{
    OnPairs(benchmark, Sizes(), {0})->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kAnchorRuns);
}

void OnLargestPairs(benchmark::internal::Benchmark* benchmark)
{
    OnPairs(benchmark, LargestSizes());
}

void OnLargestMasters(benchmark::internal::Benchmark* benchmark)
{
    OnPairs(benchmark, LargestSizes(), {0});
}

const SamplePair& PairOf(const benchmark::State& state)
{
    return SamplePairOf(int(state.range(0)), int(state.range(1)));
}
