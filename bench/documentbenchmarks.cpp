#include "documentbenchmarks.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "anchors.h"
#include "benchuserinterface.h"
#include "freshprocess.h"
#include "goaltable.h"
#include "measuring.h"
#include "pairarguments.h"
#include "resource.h"
#include "samplepairs.h"

namespace {

constexpr double kOpenLimit = 3.0;
constexpr double kOpenPeakLimit = 1.1;
constexpr double kSaveLimit = 1.5;
// Saving ten times the items may take this much more than ten times as long.
constexpr double kSaveGrowthSlack = 1.25;

std::string KindOf(const SamplePair& pair)
{
    return pair.untranslatedEvery == 0 ? "fully translated" : "every 10th untranslated";
}

// Open master language, up to its first item shown, in a new process each
// time, as the anchors load theirs: what a translator's open pays, fresh
// pages for the tree included. `cold` reads the file from the disk.
// Figures: the seconds, the id shown, the peak memory and what stays.
std::vector<double> OpenInFreshProcess(const SamplePair& pair, bool cold)
{
    if (cold)
        DropCachedPages(pair.master);
    std::vector<double> figures = MeasureInFreshProcess("open-master", {PathArgument(pair.master)});
    if (figures.at(1) != pair.FirstId())
        Fail(QStringLiteral("the master's first item is not shown"));
    return figures;
}

void OpenMaster(benchmark::State& state, bool cold)
{
    const SamplePair& pair = PairOf(state);
    const double seconds = MedianMeasuredLoop(state, [&] { return OpenInFreshProcess(pair, cold).at(0); });
    const double pugixml = PugixmlLoadSeconds(pair.master, cold);
    const double read = ReadSeconds(pair.master, cold);
    ReportBeside(state, seconds, pugixml, "pugixml load_file");
    state.counters["read_ms"] = read * 1e3;
    const std::string warmth = cold ? "cold" : "warm";
    Goals().Record("Open master, " + warmth, "<= 3x pugixml load_file", pair.items,
                   Duration(seconds) + " = " + Ratio(seconds / pugixml), seconds <= kOpenLimit * pugixml);
    Goals().Record("  pugixml load_file, " + warmth, "(anchor)", pair.items, Duration(pugixml), true);
    Goals().Record("  read() of its bytes, " + warmth, "(anchor)", pair.items, Duration(read), true);
}

// The most memory an open of the master holds beside what stays once it is done.
void OpenMemory(benchmark::State& state)
{
    const SamplePair& pair = PairOf(state);
    double peak = 0;
    double kept = 0;
    for (auto _ : state) {
        const std::vector<double> figures = OpenInFreshProcess(pair, false);
        peak = figures.at(2);
        kept = figures.at(3);
    }
    state.counters["peak_bytes"] = peak;
    state.counters["kept_bytes"] = kept;
    state.counters["ratio"] = peak / kept;
    Goals().Record("Peak memory of an open / what stays", "<= 1.1x", pair.items,
                   Megabytes(peak) + " / " + Megabytes(kept) + " = " + Ratio(peak / kept),
                   peak <= kOpenPeakLimit * kept);
}

// Save translated language: store, sort, write, sync, each save in a new
// process that opens the pair and has First item store the translated
// field, so that there is something to save, the file settled first as a
// user's is. Each save is followed by its anchor's write and by the same
// write in a save's blocks, so that all meet the machine alike; the figures
// are the medians. A single save of a large file may meet the disk's
// journal at its slowest.
void SaveTranslated(benchmark::State& state)
{
    const SamplePair& pair = PairOf(state);
    const QString saved = ScratchCopy(pair.translation, QStringLiteral("editor-saved.lng"));
    double saveBytes = 0;
    std::vector<double> writes;
    std::vector<double> kickedWrites;
    std::vector<double> lettingGo;
    const double seconds = MedianMeasuredLoop(state, [&] {
        LetSettle(saved);
        const std::vector<double> figures =
            MeasureInFreshProcess("save-translated", {PathArgument(pair.master), PathArgument(saved)});
        saveBytes = figures.at(1);
        writes.push_back(WriteAndSyncSeconds(saved, false));
        kickedWrites.push_back(WriteAndSyncSeconds(saved, true));
        return figures.at(0);
    });
    // Apart: the disk frees the blocks of a removed file some time after
    // its close, and the next save would meet that.
    for (int run = 0; run < kAnchorRuns; ++run)
        lettingGo.push_back(LetGoSeconds(saved));
    state.counters["save_peak_bytes"] = saveBytes;

    const std::string bytes = FileBytesOf(saved);
    const double writeAndSync = Median(writes);
    ReportBeside(state, seconds, writeAndSync, "write()+fdatasync of the same bytes");

    const std::string kind = KindOf(pair);
    Goals().Record("Save translated, " + kind, "<= 1.5x write()+fdatasync", pair.items,
                   Duration(seconds) + " = " + Ratio(seconds / writeAndSync), seconds <= kSaveLimit * writeAndSync);
    Goals().Record("  write()+fdatasync, " + kind, "(anchor)", pair.items, Duration(writeAndSync), true);
    Goals().Record("  the same in 1 MB blocks, each one's write-back started, " + kind, "(what a save's starts gain)",
                   pair.items, Duration(Median(kickedWrites)), true);
    Goals().Record("  last close of the file a save replaces, " + kind, "(a thread of its own takes it)", pair.items,
                   Duration(Median(lettingGo)), true);
    Goals().Record("  memory a save takes beside the documents, " + kind, "(cost stated)", pair.items,
                   Megabytes(saveBytes) + " for a " + Megabytes(double(bytes.size())) + " file", true);

    // Linear: the time grows as the bytes do, from one size to the next.
    static std::map<std::pair<int, int>, std::pair<double, double>> measured;
    measured[{pair.untranslatedEvery, pair.items}] = {seconds, double(bytes.size())};
    const auto smaller = measured.find({pair.untranslatedEvery, pair.items / 10});
    if (smaller != measured.end()) {
        const double timeGrowth = seconds / smaller->second.first;
        const double byteGrowth = double(bytes.size()) / smaller->second.second;
        Goals().Record("  its growth from 1/10 the items, " + kind, "time grows as the bytes", pair.items,
                       Ratio(timeGrowth) + " for " + Ratio(byteGrowth) + " the bytes",
                       timeGrowth <= kSaveGrowthSlack * byteGrowth);
    }
}

} // namespace

void RegisterDocumentBenchmarks()
{
    benchmark::RegisterBenchmark("OpenMaster/warm", OpenMaster, false)->Apply(OnEveryMaster);
    benchmark::RegisterBenchmark("OpenMaster/cold", OpenMaster, true)->Apply(OnEveryMaster);
    benchmark::RegisterBenchmark("OpenMemory", OpenMemory)
        ->Apply(OnLargestMasters)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("SaveTranslated", SaveTranslated)->Apply(OnEveryPairLikeItsAnchor);
}
