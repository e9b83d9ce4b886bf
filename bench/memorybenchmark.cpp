/*
 * Compares the heap an editor session adds with what two TinyXML trees of the same files add, and
 * records the result against a limit of 1.0. Each side is a difference of two HeapBytesInUse
 * readings, the second taken while the measured objects still live. The TinyXML side runs after
 * the loop, when the session is already gone.
 */
#include "memorybenchmark.h"

#include <memory>

#include <tinyxml.h>

#include "editorsession.h"
#include "goaltable.h"
#include "measuring.h"
#include "pairarguments.h"
#include "resource.h"

namespace {

const QString kNoMatch = QStringLiteral("#no such text#");

double TinyXmlHeapBytes(const SamplePair& pair)
{
    const double before = HeapBytesInUse();
    TiXmlDocument master;
    TiXmlDocument translation;
    if (!master.LoadFile(pair.master.toStdString().c_str())
        || !translation.LoadFile(pair.translation.toStdString().c_str()))
        Fail(QStringLiteral("TinyXML cannot load the pair"));
    // The difference is computed before the two documents are destroyed, so it still counts both
    // trees.
    return HeapBytesInUse() - before;
}

// The heap after both files are opened, the idle time after, and a search
// through each document: Find item keeps nothing of its own.
void HeapInUse(benchmark::State& state)
{
    const SamplePair& pair = PairOf(state);
    double editorBytes = 0;
    for (auto _ : state) {
        const double before = HeapBytesInUse();
        const auto session = std::make_unique<EditorSession>(pair);
        session->Idle();
        session->FindInMaster(kNoMatch);
        session->Run(ID_ITEMS_FINDITEM);
        session->FindInTranslation(kNoMatch);
        session->Run(ID_ITEMS_FINDITEM);
        // Read before the session is destroyed at the end of the iteration.
        editorBytes = HeapBytesInUse() - before;
    }
    const double tinyXmlBytes = TinyXmlHeapBytes(pair);
    state.counters["editor_bytes"] = editorBytes;
    state.counters["tinyxml_bytes"] = tinyXmlBytes;
    state.counters["ratio"] = editorBytes / tinyXmlBytes;
    state.SetLabel("vs two TiXmlDocuments loaded with LoadFile");
    // The pairs come with 0 or 10 here, so anything but 0 means every tenth.
    const std::string kind = pair.untranslatedEvery == 0 ? "fully translated" : "every 10th untranslated";
    Goals().Record("Steady heap, both open and searched / two TinyXML trees, " + kind, "<= 1.0x", pair.items,
                   Megabytes(editorBytes) + " / " + Megabytes(tinyXmlBytes) + " = " + Ratio(editorBytes / tinyXmlBytes),
                   editorBytes <= tinyXmlBytes);
}

} // namespace

void RegisterMemoryBenchmarks()
{
    // The loop sets no iteration time, so on manual time the library could not judge when to stop;
    // the fixed count ends it after one pass.
    benchmark::RegisterBenchmark("HeapInUse", HeapInUse)
        ->Apply(OnLargestPairs)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
}
