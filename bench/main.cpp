// parlendo_bench: the headless benchmarks by default, on files of up to
// 100,000 items, or up to 1,000,000 with --million; the figures beside their
// limits close the run. --window times F3 in the real window instead,
// --long-word showing one very long word there; --fresh is one measurement
// of a run, taken in a process of its own.

#include <algorithm>
#include <string_view>

#include <benchmark/benchmark.h>

#include "documentbenchmarks.h"
#include "freshprocess.h"
#include "goaltable.h"
#include "keybenchmarks.h"
#include "lngtoolbenchmarks.h"
#include "longwordbenchmark.h"
#include "memorybenchmark.h"
#include "pairarguments.h"
#include "windowbenchmark.h"

namespace {

// Takes `flag` out of the arguments; true when it was there.
bool TakeFlag(int& argc, char** argv, std::string_view flag)
{
    char** end = std::remove_if(argv + 1, argv + argc, [flag](const char* argument) { return argument == flag; });
    const bool found = end != argv + argc;
    argc = int(end - argv);
    return found;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::string_view(argv[1]) == "--fresh")
        return RunFreshMeasurement(argc, argv);
    if (argc > 1 && std::string_view(argv[1]) == "--window")
        return RunWindowBenchmark(argc, argv);
    if (argc > 1 && std::string_view(argv[1]) == "--long-word")
        return RunLongWordBenchmark(argc, argv);
    UseMillionItemPairs(TakeFlag(argc, argv, "--million"));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    ConfirmKeysRefreshTheDropDown();
    RegisterDocumentBenchmarks();
    RegisterKeyBenchmarks();
    RegisterMemoryBenchmarks();
    RegisterLngtoolBenchmarks();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Goals().Print();
    return 0;
}
