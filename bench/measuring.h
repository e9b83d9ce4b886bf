#pragma once

#include <functional>
#include <string>

#include <benchmark/benchmark.h>

using Step = std::function<void()>;

// Runs the benchmark's loop on manual time: `prepare` untimed, then
// `operation` timed. Returns the mean seconds of one operation.
double TimeLoop(benchmark::State& state, const Step& prepare, const Step& operation);

// The same, returning the median seconds of one operation, as the anchors
// give theirs.
double MedianTimeLoop(benchmark::State& state, const Step& prepare, const Step& operation);

// The median seconds of `runs` runs of `operation`, each after an untimed
// `prepare`.
double MedianSeconds(int runs, const Step& prepare, const Step& operation);

// Puts the time of what the figure is measured against, and the ratio of the
// two, beside the figure.
void ReportBeside(benchmark::State& state, double seconds, double anchorSeconds, const std::string& anchor);

// Heap bytes the program holds now: small blocks and the large ones glibc
// maps on their own.
double HeapBytesInUse();
