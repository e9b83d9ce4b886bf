/*
 * Times steps on the monotonic clock and reduces the samples to one figure. TimeLoop and
 * MedianMeasuredLoop take one sample per iteration of a benchmark's loop and hand each to
 * SetIterationTime, so they need a benchmark registered with manual time. MedianSeconds and
 * MedianOf need no benchmark state, which suits them to anchors.
 */
#include "measuring.h"

#include <algorithm>
#include <chrono>
#include <numeric>
#include <utility>
#include <vector>

#include <malloc.h>

namespace {

double SecondsOf(const Step& operation)
{
    const auto start = std::chrono::steady_clock::now();
    operation();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The seconds of each operation of the benchmark's loop.
std::vector<double> LoopTimes(benchmark::State& state, const Step& prepare, const Step& operation)
{
    std::vector<double> times;
    for (auto _ : state) {
        prepare();
        times.push_back(SecondsOf(operation));
        state.SetIterationTime(times.back());
    }
    return times;
}

} // namespace

double Median(std::vector<double> times)
{
    // An even count gives the upper of the two middle values, not their mean: of four times, index
    // 2 is the third smallest. Reordering is harmless because `times` is a copy.
    const auto middle = times.begin() + std::ptrdiff_t(times.size() / 2);
    std::nth_element(times.begin(), middle, times.end());
    return *middle;
}

double TimeLoop(benchmark::State& state, const Step& prepare, const Step& operation)
{
    const std::vector<double> times = LoopTimes(state, prepare, operation);
    // A loop that made no iterations gives 0 instead of dividing by zero.
    return times.empty() ? 0 : std::accumulate(times.begin(), times.end(), 0.0) / double(times.size());
}

double MedianMeasuredLoop(benchmark::State& state, const std::function<double()>& measure)
{
    std::vector<double> times;
    for (auto _ : state) {
        times.push_back(measure());
        state.SetIterationTime(times.back());
    }
    return times.empty() ? 0 : Median(times);
}

double MedianSeconds(int runs, const Step& prepare, const Step& operation)
{
    return MedianOf(runs, [&] {
        prepare();
        return SecondsOf(operation);
    });
}

// `runs` must be at least 1, since Median reads an element of the list.
double MedianOf(int runs, const std::function<double()>& measure)
{
    std::vector<double> times;
    for (int run = 0; run < runs; ++run)
        times.push_back(measure());
    return Median(std::move(times));
}

void ReportBeside(benchmark::State& state, double seconds, double anchorSeconds, const std::string& anchor)
{
    state.counters["anchor_ms"] = anchorSeconds * 1e3;
    state.counters["ratio"] = seconds / anchorSeconds;
    state.SetLabel("vs " + anchor);
}

double HeapBytesInUse()
{
    const struct mallinfo2 heap = mallinfo2();
    return double(heap.uordblks + heap.hblkhd);
}
