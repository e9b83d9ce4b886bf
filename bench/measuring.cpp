#include "measuring.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include <malloc.h>

namespace {

double SecondsOf(const Step& operation)
{
    const auto start = std::chrono::steady_clock::now();
    operation();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

double TimeLoop(benchmark::State& state, const Step& prepare, const Step& operation)
{
    double total = 0;
    for (auto _ : state) {
        prepare();
        const double seconds = SecondsOf(operation);
        state.SetIterationTime(seconds);
        total += seconds;
    }
    return state.iterations() ? total / double(state.iterations()) : 0;
}

double MedianSeconds(int runs, const Step& prepare, const Step& operation)
{
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        prepare();
        times.push_back(SecondsOf(operation));
    }
    const auto middle = times.begin() + std::ptrdiff_t(times.size() / 2);
    std::nth_element(times.begin(), middle, times.end());
    return *middle;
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
