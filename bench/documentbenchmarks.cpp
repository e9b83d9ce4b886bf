// Opening and saving through the editor's file commands, beside TinyXML
// loading and printing the same file.

#include <tinyxml.h>

#include "editorsession.h"
#include "measuring.h"
#include "pairarguments.h"
#include "resource.h"

namespace {

constexpr int kAnchorRuns = 5;

double TinyXmlLoadSeconds(const QString& path)
{
    TiXmlDocument document;
    return MedianSeconds(kAnchorRuns, [] {}, [&] {
        if (!document.LoadFile(path.toStdString().c_str()))
            Fail(QStringLiteral("TinyXML cannot load ") + path);
    });
}

double TinyXmlSaveSeconds(const QString& path)
{
    TiXmlDocument document;
    if (!document.LoadFile(path.toStdString().c_str()))
        Fail(QStringLiteral("TinyXML cannot load ") + path);
    const std::string written = ScratchPath(QStringLiteral("tinyxml-saved.lng")).toStdString();
    return MedianSeconds(kAnchorRuns, [] {}, [&] {
        if (!document.SaveFile(written.c_str()))
            Fail(QStringLiteral("TinyXML cannot save"));
    });
}

// Open master language, up to its first item shown.
void OpenMaster(benchmark::State& state)
{
    const SamplePair& pair = PairOf(state);
    EditorSession session;
    const double seconds = TimeLoop(state, [] {}, [&] { session.OpenMaster(pair.master); });
    if (session.CurrentItemId() != pair.FirstId())
        Fail(QStringLiteral("the master's first item is not shown"));
    ReportBeside(state, seconds, TinyXmlLoadSeconds(pair.master), "TiXmlDocument::LoadFile");
}

// Save translated language: store, sort, write. First item stores the
// translated field before each save, so there is always something to save.
void SaveTranslated(benchmark::State& state)
{
    const SamplePair& pair = PairOf(state);
    EditorSession session;
    session.OpenMaster(pair.master);
    session.OpenTranslation(ScratchCopy(pair.translation, QStringLiteral("editor-saved.lng")));
    const auto makeDirty = [&] {
        session.Run(ID_ITEMS_FIRSTITEM);
        if (!session.IsEnabled(ID_FILE_SAVETRANSLATED))
            Fail(QStringLiteral("the translation has nothing to save"));
    };
    const double seconds = TimeLoop(state, makeDirty, [&] { session.Run(ID_FILE_SAVETRANSLATED); });
    if (session.IsEnabled(ID_FILE_SAVETRANSLATED))
        Fail(QStringLiteral("saving left the translation changed"));
    ReportBeside(state, seconds, TinyXmlSaveSeconds(pair.translation), "TiXmlDocument::SaveFile");
}

} // namespace

BENCHMARK(OpenMaster)->Apply(OnEveryPair);
BENCHMARK(SaveTranslated)->Apply(OnEveryPair);
