#pragma once

#include <functional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

using Step = std::function<void()>;

// Runs the benchmark's loop on manual time: `prepare` untimed, then
// `operation` timed. Returns the mean seconds of one operation.
double TimeLoop(benchmark::State& state, const Step& prepare, const Step& operation);

// Runs the benchmark's loop on manual time, each iteration's seconds those
// `measure` gives (timed in a process of its own, say). Returns their
// median, as the anchors give theirs.
double MedianMeasuredLoop(benchmark::State& state, const std::function<double()>& measure);

// The median seconds of `runs` runs of `operation`, each after an untimed
// `prepare`.
double MedianSeconds(int runs, const Step& prepare, const Step& operation);
// The median of `times`, which holds at least one.
double Median(std::vector<double> times);
// The median of `runs` seconds that `measure` gives.
double MedianOf(int runs, const std::function<double()>& measure);

// Puts the time of what the figure is measured against, and the ratio of the
// two, beside the figure.
void ReportBeside(benchmark::State& state, double seconds, double anchorSeconds, const std::string& anchor);

// Heap bytes the program holds now: small blocks and the large ones glibc
// maps on their own.
double HeapBytesInUse();
