// parlendo_bench: the headless benchmarks by default; --window times F3 in
// the real window instead, --long-word showing one very long word there.

#include <string_view>

#include <benchmark/benchmark.h>

#include "keybenchmarks.h"
#include "longwordbenchmark.h"
#include "windowbenchmark.h"

int main(int argc, char** argv)
{
    if (argc > 1 && std::string_view(argv[1]) == "--window")
        return RunWindowBenchmark(argc, argv);
    if (argc > 1 && std::string_view(argv[1]) == "--long-word")
        return RunLongWordBenchmark(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    ConfirmKeysRefreshTheDropDown();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
