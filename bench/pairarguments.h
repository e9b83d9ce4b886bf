#pragma once

#include <benchmark/benchmark.h>

#include "samplepairs.h"

// The arguments a benchmark runs on: the number of items, and 0 for a fully
// translated pair or 10 for one with every tenth item untranslated.

// 1,000, 10,000 and 100,000 items; with `million` 1,000,000 as well. Set
// before the benchmarks are registered.
void UseMillionItemPairs(bool million);
// The largest size of this run.
int LargestPairItems();

// Every size of both kinds, timed by the benchmark itself (manual time), so
// that what each iteration prepares is not counted.
void OnEveryPair(benchmark::internal::Benchmark* benchmark);
// The same, three iterations, for what takes long to prepare.
void OnEveryPairThrice(benchmark::internal::Benchmark* benchmark);
// The same, as many iterations as an anchor runs, for a figure taken as
// their median beside an anchor's median.
void OnEveryPairLikeItsAnchor(benchmark::internal::Benchmark* benchmark);
// The master alone, which both kinds share, as many times as an anchor runs.
void OnEveryMaster(benchmark::internal::Benchmark* benchmark);
// 100,000 items and up, of both kinds.
void OnLargestPairs(benchmark::internal::Benchmark* benchmark);
// The same for the master alone.
void OnLargestMasters(benchmark::internal::Benchmark* benchmark);

// The pair named by the benchmark's arguments.
const SamplePair& PairOf(const benchmark::State& state);
