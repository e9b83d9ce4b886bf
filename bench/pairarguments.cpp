#include "pairarguments.h"

#include <cstdint>
#include <vector>

namespace {

bool g_million = false;

std::vector<std::int64_t> Sizes()
{
    std::vector<std::int64_t> sizes{1000, 10000, 100000};
    if (g_million)
        sizes.push_back(1000000);
    return sizes;
}

benchmark::internal::Benchmark* OnPairs(benchmark::internal::Benchmark* benchmark,
                                        const std::vector<std::int64_t>& sizes,
                                        const std::vector<std::int64_t>& kinds = {0, 10})
{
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

void OnEveryMaster(benchmark::internal::Benchmark* benchmark)
{
    OnPairs(benchmark, Sizes(), {0})->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(0.2);
}

void OnLargestPairs(benchmark::internal::Benchmark* benchmark)
{
    std::vector<std::int64_t> sizes = Sizes();
    sizes.erase(sizes.begin(), sizes.begin() + 2);
    OnPairs(benchmark, sizes)->Iterations(1)->Unit(benchmark::kMillisecond);
}

void OnLargestMasters(benchmark::internal::Benchmark* benchmark)
{
    std::vector<std::int64_t> sizes = Sizes();
    sizes.erase(sizes.begin(), sizes.begin() + 2);
    OnPairs(benchmark, sizes, {0})->Iterations(1)->Unit(benchmark::kMillisecond);
}

const SamplePair& PairOf(const benchmark::State& state)
{
    return SamplePairOf(int(state.range(0)), int(state.range(1)));
}
