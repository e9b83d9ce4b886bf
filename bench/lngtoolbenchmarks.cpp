// lngtool's stats and check on the largest pairs, beside opening the same
// pair in the editor's documents.

#include "lngtoolbenchmarks.h"

#include <QFile>

#include "benchuserinterface.h"
#include "checker.h"
#include "measuring.h"
#include "pairarguments.h"
#include "readahead.h"
#include "translationstatistics.h"
#include "xmllanguages.h"

namespace {

constexpr int kAnchorRuns = 3;

double OpenPairSeconds(const SamplePair& pair)
{
    return MedianSeconds(
        kAnchorRuns, [] {},
        [&] {
            XMLLanguages master;
            XMLLanguages translation;
            if (!master.Open(QFile::encodeName(pair.master).toStdString())
                || !translation.Open(QFile::encodeName(pair.translation).toStdString()))
                Fail(QStringLiteral("the editor's documents cannot open the pair"));
        });
}

// The pair read as the commands read it: side by side, each file checked
// on its own thread when there is a checker.
std::pair<ReadAhead::Read, ReadAhead::Read> ReadPair(const SamplePair& pair, const Checker* checker)
{
    ReadAhead files({pair.master, pair.translation}, checker);
    ReadAhead::Read master = files.Next();
    ReadAhead::Read translation = files.Next();
    if (!master.file || !translation.file)
        Fail(QStringLiteral("lngtool cannot read the pair: ") + master.reason + translation.reason);
    return {std::move(master), std::move(translation)};
}

// lngtool stats MASTER TRANSLATION, but for starting the process. The
// anchor opens the files one after the other, as the editor does; lngtool
// reads them side by side, so the figure is the time a user waits.
void LngtoolStats(benchmark::State& state)
{
    const SamplePair& pair = PairOf(state);
    const double seconds = TimeLoop(
        state, [] {},
        [&] {
            const auto [master, translation] = ReadPair(pair, nullptr);
            if (TranslationStatistics::Count(*master.file, *translation.file).masterItems != pair.items)
                Fail(QStringLiteral("stats miscounted the master"));
        });
    ReportBeside(state, seconds, OpenPairSeconds(pair), "XMLLanguages::Open of both files");
}

// lngtool check MASTER TRANSLATION, every check on, but for starting the process.
void LngtoolCheck(benchmark::State& state)
{
    const SamplePair& pair = PairOf(state);
    const Checker checker({});
    const double seconds = TimeLoop(
        state, [] {},
        [&] {
            auto [master, translation] = ReadPair(pair, &checker);
            checker.CheckTranslation(*master.file, *translation.file, translation.findings);
            benchmark::DoNotOptimize(translation.findings);
        });
    ReportBeside(state, seconds, OpenPairSeconds(pair), "XMLLanguages::Open of both files");
}

} // namespace

void RegisterLngtoolBenchmarks()
{
    benchmark::RegisterBenchmark("LngtoolStats", LngtoolStats)->Apply(OnLargestPairs);
    benchmark::RegisterBenchmark("LngtoolCheck", LngtoolCheck)->Apply(OnLargestPairs);
}
