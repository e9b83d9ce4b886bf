// The small dialogs, opened by their keys and worked by theirs: each opens
// once per key press, ends the way its keys say, and the editor then does
// what was asked, which shows in the files it saves.
#include "acceptancescenario.h"
#include "languagefiles.h"

namespace {

// After the dialog has gone and the editor has handled every key, nothing
// but the editor is left on the screen.
void ExpectOnlyTheEditor(ScenarioRun& run)
{
    run.Settle();
    run.ExpectWindows({kEditorWindow});
}

const Scenario kDialogRows[] = {
    {"Find_FromTranslatedText_FindsAndOpensOnce",
     [](ScenarioRun& run) {
         StartWithSampleFiles(run);
         run.Press("ctrl+f");
         const std::string dialog = run.ExpectActive(kFindDialog);
         run.Type("DREI");
         run.Press("Return");
         run.ExpectGone(dialog);
         ExpectOnlyTheEditor(run);
         ReplaceText(run, "Drei!");
         run.Press("ctrl+s");
         run.ExpectFile("de.lng", LanguageFile({{1, "Eins"}, {3, "Drei!"}}));
     }},
    {"Find_FromMasterText_SearchesTheMaster",
     [](ScenarioRun& run) {
         StartWithSampleFiles(run);
         // From the translated text back to the master text.
         run.Press("shift+Tab");
         run.Press("ctrl+f");
         const std::string dialog = run.ExpectActive(kFindDialog);
         run.Type("tw");
         run.Press("Return");
         run.ExpectGone(dialog);
         ExpectOnlyTheEditor(run);
         run.Press("Tab");
         run.Type("Zwei");
         run.Press("ctrl+s");
         run.ExpectFile("de.lng", LanguageFile({{1, "Eins"}, {2, "Zwei"}, {3, "Drei"}}));
     }},
    {"Find_Escape_Cancels",
     [](ScenarioRun& run) {
         StartWithSampleFiles(run);
         run.Press("ctrl+f");
         const std::string dialog = run.ExpectActive(kFindDialog);
         run.Type("drei");
         run.Press("Escape");
         run.ExpectGone(dialog);
         ExpectOnlyTheEditor(run);
         ReplaceText(run, "Uno");
         run.Press("ctrl+s");
         run.ExpectFile("de.lng", LanguageFile({{1, "Uno"}, {3, "Drei"}}));
     }},
    {"Find_FromPathField_DoesNotOpen",
     [](ScenarioRun& run) {
         StartWithSampleFiles(run);
         // Back to the master's path.
         run.Press("Tab");
         run.Press("ctrl+f");
         ExpectOnlyTheEditor(run);
     }},
    {"About_FromHelpMenu_OpensOnce",
     [](ScenarioRun& run) {
         run.Start();
         run.Press("alt+h");
         run.Press("a");
         const std::string box = run.ExpectActive(kAboutBox);
         run.Press("Return");
         run.ExpectGone(box);
         run.ExpectActive(kEditorWindow);
         run.ExpectWindows({kEditorWindow});
     }},
    {"About_FromSystemMenu_Opens",
     [](ScenarioRun& run) {
         run.Start();
         run.Press("alt+space");
         run.Press("a");
         const std::string box = run.ExpectActive(kAboutBox);
         run.Press("Escape");
         run.ExpectGone(box);
         run.ExpectWindows({kEditorWindow});
     }},
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Dialogs, AcceptanceScenario, testing::ValuesIn(kDialogRows), ScenarioName);
