#pragma once

#include <benchmark/benchmark.h>

#include "samplepairs.h"

// The arguments a benchmark runs on: the number of items, and 0 for a fully
// translated pair or 10 for one with every tenth item untranslated.

// 1,000, 10,000 and 100,000 items of both kinds, timed by the benchmark
// itself (manual time), so that what each iteration prepares is not counted.
void OnEveryPair(benchmark::internal::Benchmark* benchmark);
// The 100,000-item pairs of both kinds.
void OnLargestPairs(benchmark::internal::Benchmark* benchmark);

// The pair named by the benchmark's arguments.
const SamplePair& PairOf(const benchmark::State& state);
