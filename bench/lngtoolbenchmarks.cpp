// lngtool's stats, check, export and import on the largest pairs, beside
// opening the same pair in the editor's documents.

#include "lngtoolbenchmarks.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include "benchuserinterface.h"
#include "checker.h"
#include "exchangefile.h"
#include "measuring.h"
#include "pairarguments.h"
#include "readahead.h"
#include "translationexchange.h"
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

// The heap both documents hold once open: what the exchange's memory is
// measured against.
double OpenPairHeapBytes(const SamplePair& pair)
{
    const double before = HeapBytesInUse();
    XMLLanguages master;
    XMLLanguages translation;
    if (!master.Open(QFile::encodeName(pair.master).toStdString())
        || !translation.Open(QFile::encodeName(pair.translation).toStdString()))
        Fail(QStringLiteral("the editor's documents cannot open the pair"));
    return HeapBytesInUse() - before;
}

// gettext's own reading of the same PO file, for scale: msgfmt --statistics.
double MsgfmtStatisticsSeconds(const QString& po)
{
    QProcess msgfmt;
    QElapsedTimer timer;
    timer.start();
    msgfmt.start(QStringLiteral("msgfmt"), {QStringLiteral("--statistics"), QStringLiteral("-o"),
                                           QStringLiteral("/dev/null"), po});
    if (!msgfmt.waitForFinished(-1) || msgfmt.exitCode() != 0)
        return 0;
    return double(timer.nsecsElapsed()) * 1e-9;
}

// Writes `exchange` to `po` as the export does.
void WritePo(const ExchangeDocument& exchange, const QString& po)
{
    QString error;
    if (!WriteExchangeFile(po, ExchangeFormat::Po, exchange, error))
        Fail(QStringLiteral("the export failed: ") + error);
}

// lngtool export MASTER TRANSLATION -o OUT.po, but for starting the
// process; the heap it holds at its largest (the files read and the units,
// the file going out a block at a time) beside the heap of the two open
// documents.
void LngtoolExportPo(benchmark::State& state)
{
    const SamplePair& pair = PairOf(state);
    const QString po = ScratchPath(QStringLiteral("lngtool-export.po"));
    double heldBytes = 0;
    const double seconds = TimeLoop(
        state, [] {},
        [&] {
            const double before = HeapBytesInUse();
            const auto [master, translation] = ReadPair(pair, nullptr);
            const ExchangeDocument exchange = ExportTranslation(*master.file, *translation.file);
            WritePo(exchange, po);
            heldBytes = HeapBytesInUse() - before;
        });
    ReportBeside(state, seconds, OpenPairSeconds(pair), "XMLLanguages::Open of both files");
    state.counters["heap_ratio"] = heldBytes / OpenPairHeapBytes(pair);
    state.counters["msgfmt_statistics_ms"] = MsgfmtStatisticsSeconds(po) * 1e3;
}

// lngtool import MASTER IN.po -o TRANSLATION onto the translation it was
// exported from, but for starting the process: the pair read side by side,
// the units stored into the translation's own document, which is saved.
void LngtoolImportPo(benchmark::State& state)
{
    const SamplePair& pair = PairOf(state);
    const QString po = ScratchPath(QStringLiteral("lngtool-import.po"));
    {
        const auto [master, translation] = ReadPair(pair, nullptr);
        WritePo(ExportTranslation(*master.file, *translation.file), po);
    }
    SamplePair copy = pair;
    double heldBytes = 0;
    const double seconds = TimeLoop(
        state, [&] { copy.translation = ScratchCopy(pair.translation, QStringLiteral("lngtool-imported.lng")); },
        [&] {
            const double heapBefore = HeapBytesInUse();
            const auto [master, translation] = ReadPair(copy, nullptr);
            ExchangeDocument exchange;
            QStringList diagnostics;
            if (!ReadExchangeFile(po, std::nullopt, exchange, diagnostics)
                || !ImportTranslation(exchange, po, *master.file, translation.file.get(),
                                      translation.file->Document(), false, diagnostics)
                || !translation.file->Document().Save())
                Fail(QStringLiteral("the import failed: ") + diagnostics.join(QLatin1Char('\n')));
            heldBytes = HeapBytesInUse() - heapBefore;
        });
    ReportBeside(state, seconds, OpenPairSeconds(pair), "XMLLanguages::Open of both files");
    state.counters["heap_ratio"] = heldBytes / OpenPairHeapBytes(pair);
    state.counters["msgfmt_statistics_ms"] = MsgfmtStatisticsSeconds(po) * 1e3;
}

} // namespace

void RegisterLngtoolBenchmarks()
{
    benchmark::RegisterBenchmark("LngtoolStats", LngtoolStats)->Apply(OnLargestPairs);
    benchmark::RegisterBenchmark("LngtoolCheck", LngtoolCheck)->Apply(OnLargestPairs);
    benchmark::RegisterBenchmark("LngtoolExportPo", LngtoolExportPo)->Apply(OnLargestPairs);
    benchmark::RegisterBenchmark("LngtoolImportPo", LngtoolImportPo)->Apply(OnLargestPairs);
}
