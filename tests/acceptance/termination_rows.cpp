// Told to end from outside (kill, a closed terminal, Ctrl+C): the program
// closes as with the close box, asking about unsaved work first and ending
// once it is answered; a question already open is answered first.
#include <csignal>
#include <filesystem>

#include "acceptancescenario.h"
#include "languagefiles.h"

namespace {

const Scenario kTerminationRows[] = {
    {"SIGTERM_NothingChanged_Ends",
     [](ScenarioRun& run) {
         StartWithSampleFiles(run);
         run.Signal(SIGTERM);
         EXPECT_EQ(run.ExpectExit(), 0);
         run.ExpectFile("de.lng", SampleTranslation());
     }},
    {"SIGTERM_Typed_AnswerYes_SavesTheTypedText",
     [](ScenarioRun& run) {
         StartWithSampleFiles(run);
         ReplaceText(run, "Uno");
         run.Settle();
         run.Signal(SIGTERM);
         run.Answer("alt+y");
         EXPECT_EQ(run.ExpectExit(), 0);
         run.ExpectFile("de.lng", LanguageFile({{1, "Uno"}, {3, "Drei"}}));
     }},
    {"SIGHUP_Typed_AnswerNo_KeepsTheFile",
     [](ScenarioRun& run) {
         StartWithSampleFiles(run);
         ReplaceText(run, "Uno");
         run.Settle();
         run.Signal(SIGHUP);
         run.Answer("alt+n");
         EXPECT_EQ(run.ExpectExit(), 0);
         run.ExpectFile("de.lng", SampleTranslation());
     }},
    {"SIGINT_BothChanged_AnswerYesYes_SavesBoth",
     [](ScenarioRun& run) {
         StartWithSampleFiles(run);
         ReplaceText(run, "Uno");
         run.Press("F8");
         run.Settle();
         run.Signal(SIGINT);
         run.Answer("alt+y");
         run.Answer("alt+y");
         EXPECT_EQ(run.ExpectExit(), 0);
         run.ExpectFile("master.lng", LanguageFile({{2, "Two"}, {3, "Three"}}));
         run.ExpectFile("de.lng", LanguageFile({{2, ""}, {3, "Drei"}}));
     }},
    // The request waits behind the question and the file dialog of Open
    // translated language, then asks its own.
    {"SIGTERM_WhileAQuestionIsOpen_AsksOnceItIsAnswered",
     [](ScenarioRun& run) {
         StartWithSampleFiles(run);
         ReplaceText(run, "Uno");
         run.Press("ctrl+o");
         run.ExpectActive(kMessageBox);
         run.Signal(SIGTERM);
         run.Answer("alt+n");
         run.ExpectActive(kOpenFileDialog);
         run.Press("Escape");
         run.Answer("alt+y");
         EXPECT_EQ(run.ExpectExit(), 0);
         run.ExpectFile("de.lng", LanguageFile({{1, "Uno"}, {3, "Drei"}}));
     }},
    // A save that fails keeps the window open, as it does for the close box.
    {"SIGTERM_SaveFails_KeepsTheWindowOpen",
     [](ScenarioRun& run) {
         StartWithSampleFiles(run);
         ReplaceText(run, "Uno");
         run.Settle();
         std::filesystem::remove(run.Path("de.lng"));
         std::filesystem::create_directory(run.Path("de.lng"));
         run.Signal(SIGTERM);
         run.Answer("alt+y");
         // "The file was changed by another program. Overwrite it?"
         run.Answer("alt+y");
         run.Answer("Return");
         run.Settle();
         run.ExpectWindows({kEditorWindow});
     }},
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Termination, AcceptanceScenario, testing::ValuesIn(kTerminationRows), ScenarioName);
