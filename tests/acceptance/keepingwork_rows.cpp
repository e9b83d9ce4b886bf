// The paths that could drop typed work or another program's change, taken
// by keys: each asks first, or refuses, and the files hold what the answers
// asked for.
#include "acceptancescenario.h"
#include "languagefiles.h"

namespace {

std::string ColleaguesTranslation()
{
    return LanguageFile({{1, "Eins!"}, {3, "Drei!"}});
}

const Scenario kKeepingWorkRows[] = {
    {"CtrlO_Typed_AnswerYes_SavesTheTypedText",
     [](ScenarioRun& run) {
         StartWithSampleFiles(run);
         ReplaceText(run, "Uno");
         run.Press("ctrl+o");
         run.Answer("alt+y");
         run.ExpectActive(kOpenFileDialog);
         // Giving up the file choice must not undo the save that the answer asked for, so the file
         // is compared after the dialog is dismissed.
         run.Press("Escape");
         run.ExpectFile("de.lng", LanguageFile({{1, "Uno"}, {3, "Drei"}}));
         // Saved, so closing asks nothing.
         run.ExpectActive(kEditorWindow);
         run.Press("alt+F4");
         EXPECT_EQ(run.ExpectExit(), 0);
     }},
    {"CtrlShiftO_Typed_AsksAndSavesFirst_ThenTakesNoTyping",
     [](ScenarioRun& run) {
         StartWithSampleFiles(run);
         ReplaceText(run, "Uno");
         run.Press("ctrl+shift+o");
         run.Answer("alt+y");
         run.ExpectFile("de.lng", LanguageFile({{1, "Uno"}, {3, "Drei"}}));
         run.ChooseFile(kOpenFileDialog, "master.lng");
         // No translation is open any more: what is typed would go nowhere.
         run.ExpectActive(kEditorWindow);
         ReplaceText(run, "Verloren");
         run.Press("alt+F4");
         EXPECT_EQ(run.ExpectExit(), 0);
         run.ExpectFile("de.lng", LanguageFile({{1, "Uno"}, {3, "Drei"}}));
     }},
    {"CtrlO_OfTheOpenMaster_IsRefused",
     [](ScenarioRun& run) {
         StartWithSampleFiles(run);
         run.Press("ctrl+o");
         run.ChooseFile(kOpenFileDialog, "master.lng");
         // Closes the box that refuses the file. The typing that follows then has to land in item
         // 1 of de.lng, which shows that the translation stayed open.
         run.Answer("Return");
         ReplaceText(run, "Uno");
         run.Press("ctrl+s");
         run.ExpectFile("de.lng", LanguageFile({{1, "Uno"}, {3, "Drei"}}));
         run.ExpectFile("master.lng", SampleMaster());
     }},
    // Such a file once opened as an empty translation, and the next Ctrl+S
    // wrote one item over the translator's whole file.
    {"CtrlO_OfAFileInMergeConflict_IsRefusedWithTheReason",
     [](ScenarioRun& run) {
         StartWithSampleFiles(run);
         const std::string conflict =
             "<<<<<<< HEAD\n" + SampleTranslation() + "=======\n" + ColleaguesTranslation() + ">>>>>>> theirs\n";
         run.WriteFile("conflict.lng", conflict);
         run.Press("ctrl+o");
         run.ChooseFile(kOpenFileDialog, "conflict.lng");
         run.ExpectMessage("Failed to Load file!\n" + run.Path("conflict.lng") + "\nline 1: merge conflict marker");
         run.Answer("Return");
         ReplaceText(run, "Uno");
         run.Press("ctrl+s");
         run.ExpectFile("de.lng", LanguageFile({{1, "Uno"}, {3, "Drei"}}));
         run.ExpectFile("conflict.lng", conflict);
     }},
    // Typed spaces at the ends and in a run once came back condensed from
    // the file, and the next save wrote them so.
    {"CtrlS_KeepsTypedSpacesThroughAReopenAndASecondSave",
     [](ScenarioRun& run) {
         StartWithSampleFiles(run);
         ReplaceText(run, " Uno  eins ");
         run.Press("ctrl+s");
         run.ExpectFile("de.lng", LanguageFile({{1, "&#x20;Uno &#x20;eins&#x20;"}, {3, "Drei"}}));
         run.OpenTranslation("de.lng");
         run.Press("F3");
         ReplaceText(run, "Zwei");
         run.Press("ctrl+s");
         run.ExpectFile("de.lng", LanguageFile({{1, "&#x20;Uno &#x20;eins&#x20;"}, {2, "Zwei"}, {3, "Drei"}}));
     }},
    {"CtrlS_AfterAnotherProgramChangedTheFile_AsksBeforeOverwriting",
     [](ScenarioRun& run) {
         StartWithSampleFiles(run);
         ReplaceText(run, "Uno");
         // WriteFile acts at once, while the program handles keys in its own time. Settling first
         // makes sure "Uno" has arrived before the file changes underneath it.
         run.Settle();
         run.WriteFile("de.lng", ColleaguesTranslation());
         run.Press("ctrl+s");
         run.Answer("alt+n");
         run.ExpectFile("de.lng", ColleaguesTranslation());
         // Answering no left the typed text unsaved, so the same key has to ask again. Without a
         // second question, Answer would time out.
         run.Press("ctrl+s");
         run.Answer("alt+y");
         run.ExpectFile("de.lng", LanguageFile({{1, "Uno"}, {3, "Drei"}}));
     }},
};

} // namespace

INSTANTIATE_TEST_SUITE_P(KeepingWork, AcceptanceScenario, testing::ValuesIn(kKeepingWorkRows), ScenarioName);
