// Heap held by the editor with both files open, beside two TinyXML trees
// holding the same files.

#include <memory>

#include <tinyxml.h>

#include "editorsession.h"
#include "measuring.h"
#include "pairarguments.h"

namespace {

double TinyXmlHeapBytes(const SamplePair& pair)
{
    const double before = HeapBytesInUse();
    TiXmlDocument master;
    TiXmlDocument translation;
    if (!master.LoadFile(pair.master.toStdString().c_str()) ||
        !translation.LoadFile(pair.translation.toStdString().c_str()))
        Fail(QStringLiteral("TinyXML cannot load the pair"));
    return HeapBytesInUse() - before;
}

double EditorHeapBytes(const SamplePair& pair)
{
    const double before = HeapBytesInUse();
    const auto session = std::make_unique<EditorSession>(pair);
    return HeapBytesInUse() - before;
}

void HeapInUse(benchmark::State& state)
{
    const SamplePair& pair = PairOf(state);
    double editorBytes = 0;
    for (auto _ : state)
        editorBytes = EditorHeapBytes(pair);
    const double tinyXmlBytes = TinyXmlHeapBytes(pair);
    state.counters["editor_bytes"] = editorBytes;
    state.counters["tinyxml_bytes"] = tinyXmlBytes;
    state.counters["ratio"] = editorBytes / tinyXmlBytes;
    state.SetLabel("vs two TiXmlDocuments loaded with LoadFile");
}

} // namespace

BENCHMARK(HeapInUse)->Apply(OnLargestPairs)->Iterations(1)->Unit(benchmark::kMillisecond);
