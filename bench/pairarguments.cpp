#include "pairarguments.h"

#include <cstdint>
#include <vector>

namespace {

benchmark::internal::Benchmark* OnPairs(benchmark::internal::Benchmark* benchmark,
                                        const std::vector<std::int64_t>& sizes)
{
    // Built here, not as a namespace constant: benchmarks are registered
    // while the program's statics are still being initialised.
    const std::vector<std::int64_t> kinds{0, 10};
    return benchmark->ArgNames({"items", "untranslated_every"})->ArgsProduct({sizes, kinds});
}

} // namespace

void OnEveryPair(benchmark::internal::Benchmark* benchmark)
{
    OnPairs(benchmark, {1000, 10000, 100000})->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(0.2);
}

void OnLargestPairs(benchmark::internal::Benchmark* benchmark)
{
    OnPairs(benchmark, {100000});
}

const SamplePair& PairOf(const benchmark::State& state)
{
    return SamplePairOf(int(state.range(0)), int(state.range(1)));
}
