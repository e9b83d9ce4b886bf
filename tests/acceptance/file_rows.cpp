// Files that are not language files or not well-formed, and one that is huge
// in one item: the open fails at once with its message, or the item shows,
// and the window stays usable for the sample files afterwards.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "acceptancescenario.h"
#include "languagefiles.h"
#include "sanitizerbuild.h"

namespace {

// Choosing `name` as the master gives the open's failure message at once;
// the sample files then open and save as ever. The program runs under
// `wrapper`, when given.
void ExpectRefusedThenUsable(ScenarioRun& run, const std::string& name, const std::vector<std::string>& wrapper = {})
{
    run.WriteFile("master.lng", SampleMaster());
    run.WriteFile("de.lng", SampleTranslation());
    run.Start(wrapper);
    run.Press("ctrl+shift+o");
    run.ChooseFile(kOpenFileDialog, name);
    run.Answer("Return");
    run.OpenMaster("master.lng");
    run.OpenTranslation("de.lng");
    ReplaceText(run, "Uno");
    run.Press("ctrl+s");
    run.ExpectFile("de.lng", LanguageFile({{1, "Uno"}, {3, "Drei"}}));
}

// Two million items in shuffled order, a 150 MB file, whose tree needs far
// more than the address space left it below.
std::string ItemsBeyondTheMemoryLeft()
{
    constexpr int kItems = 2'000'000;
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<language version=\"1.0\">\r\n";
    for (int step = 0; step < kItems; ++step) {
        const int id = static_cast<int>((static_cast<long long>(step) * 1'000'003) % kItems);
        text += "    <item id=\"" + std::to_string(id) + "\">The text of an item, long enough</item>\r\n";
    }
    return text + "</language>\r\n";
}

// Room for the program and its windows, far below what that file needs.
constexpr char kAddressSpaceLimit[] = "--as=1300000000";

// Long enough that laying it out word by word took minutes.
const std::string kLongWord(500'000, 'w');

const Scenario kFileRows[] = {
    {"OpenMaster_Fifo_FailsAtOnce",
     [](ScenarioRun& run) {
         if (::mkfifo(run.Path("pipe.lng").c_str(), 0644) != 0)
             throw ScenarioFailed("cannot make a FIFO in the scenario's folder");
         ExpectRefusedThenUsable(run, "pipe.lng");
     }},
    {"OpenMaster_LinkToDevZero_FailsAtOnce",
     [](ScenarioRun& run) {
         if (::symlink("/dev/zero", run.Path("zero.lng").c_str()) != 0)
             throw ScenarioFailed("cannot make a link to /dev/zero in the scenario's folder");
         ExpectRefusedThenUsable(run, "zero.lng");
     }},
    {"OpenMaster_MalformedReference_FailsAtOnce",
     [](ScenarioRun& run) {
         run.WriteFile("broken.lng", "<language version=\"1.0\"><item id=\"1\">a&#x;b</item></language>");
         ExpectRefusedThenUsable(run, "broken.lng");
     }},
    // The open runs out of memory: it fails with its message, and the
    // program goes on with the files it can hold.
    {"OpenMaster_TooBigForTheMemoryLeft_FailsAndGoesOn",
     [](ScenarioRun& run) {
         if (kAddressSanitizerBuild)
             throw ScenarioSkipped("AddressSanitizer maps its shadow memory beyond any address-space limit");
         run.WriteFile("huge.lng", ItemsBeyondTheMemoryLeft());
         ExpectRefusedThenUsable(run, "huge.lng", {"prlimit", kAddressSpaceLimit, "--"});
     }},
    {"LongSingleWordItem_ShowsAndTakesTyping",
     [](ScenarioRun& run) {
         run.WriteFile("master.lng", LanguageFile({{1, kLongWord}}));
         run.WriteFile("de.lng", LanguageFile({{1, kLongWord}}));
         run.Start();
         run.OpenMaster("master.lng");
         run.OpenTranslation("de.lng");
         run.Press("ctrl+End");
         run.Type("x");
         run.Press("ctrl+s");
         run.ExpectFile("de.lng", LanguageFile({{1, kLongWord + "x"}}));
     }},
    // The save's second fsync, the folder's after the rename, fails: the
    // file holds the new text and the box says it could not be confirmed.
    // The work stays unsaved, and saving again asks nothing about another
    // program, since none changed the file.
    {"CtrlS_FolderSyncFails_SaysSoThenSavesAgainUnasked",
     [](ScenarioRun& run) {
         run.WriteFile("master.lng", SampleMaster());
         run.WriteFile("de.lng", SampleTranslation());
         // LeakSanitizer, in a sanitizer build, cannot work under ptrace.
         const char* sanitizerOptions = std::getenv("ASAN_OPTIONS");
         run.Start({"env", "ASAN_OPTIONS=" + std::string(sanitizerOptions ? sanitizerOptions : "") + ":detect_leaks=0",
                    "strace", "-f", "-q", "-o", run.Path("strace.log"), "-e", "trace=fsync", "-e",
                    "inject=fsync:error=EIO:when=2"});
         run.OpenMaster("master.lng");
         run.OpenTranslation("de.lng");
         ReplaceText(run, "Uno");
         run.Press("ctrl+s");
         run.Answer("Return");
         run.ExpectFile("de.lng", LanguageFile({{1, "Uno"}, {3, "Drei"}}));
         ReplaceText(run, "Una");
         run.Press("ctrl+s");
         run.ExpectFile("de.lng", LanguageFile({{1, "Una"}, {3, "Drei"}}));
         run.ExpectWindows({kEditorWindow});
         run.Press("alt+F4");
         if (run.ExpectExit() != 0)
             throw ScenarioFailed("closing after the second save should need no question");
     }},
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Files, AcceptanceScenario, testing::ValuesIn(kFileRows), ScenarioName);
