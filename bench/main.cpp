// parlendo_bench: the headless benchmarks by default; --window times F3 in
// the real window instead.

#include <string_view>

#include <benchmark/benchmark.h>

#include "keybenchmarks.h"
#include "windowbenchmark.h"

int main(int argc, char** argv)
{
    if (argc > 1 && std::string_view(argv[1]) == "--window")
        return RunWindowBenchmark(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    ConfirmKeysRefreshTheDropDown();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
