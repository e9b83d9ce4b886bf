// The keys of the editor's key table, each pressed once in the window: the
// command runs once, and what it did shows in the files it saves.
#include "acceptancescenario.h"
#include "languagefiles.h"

namespace {

// Stores `text` on the item the keys led to, then saves the translation.
void TypeAndSaveTranslation(ScenarioRun& run, const std::string& text)
{
    // The old text is replaced rather than added to, so this works alike on an empty item and on
    // one that has a text.
    ReplaceText(run, text);
    run.Press("ctrl+s");
}

// Rows that move between items prove where they ended up by typing there. The sample translation
// has items 1 and 3, so the same word stored on item 1, 2 or 3 gives three different files.
const Scenario kKeyRows[] = {
    {"CtrlShiftO_OpensMasterOnce",
     [](ScenarioRun& run) {
         run.WriteFile("master.lng", SampleMaster());
         run.Start();
         run.Press("ctrl+shift+o");
         run.ChooseFile(kOpenFileDialog, "master.lng");
         // Lets the program work through the keys sent so far. If the command had run twice, a
         // second dialog would keep the editor from becoming active or appear in the exact window
         // list below.
         run.Settle();
         run.ExpectWindows({kEditorWindow});
         // The master's first item is shown: deleting it and saving proves it.
         run.Press("F8");
         // F8 took away item 1, the one shown after opening, so items 2 and 3 are what the saved
         // master must hold.
         run.Press("ctrl+shift+s");
         run.ExpectFile("master.lng", LanguageFile({{2, "Two"}, {3, "Three"}}));
     }},
    {"CtrlO_OpensTranslationOnce",
     [](ScenarioRun& run) {
         run.WriteFile("master.lng", SampleMaster());
         run.WriteFile("de.lng", SampleTranslation());
         run.Start();
         run.OpenMaster("master.lng");
         run.Press("ctrl+o");
         run.ChooseFile(kOpenFileDialog, "de.lng");
         run.Settle();
         run.ExpectWindows({kEditorWindow});
         TypeAndSaveTranslation(run, "Uno");
         run.ExpectFile("de.lng", LanguageFile({{1, "Uno"}, {3, "Drei"}}));
     }},
    {"CtrlShiftS_SavesMaster",
     [](ScenarioRun& run) {
         StartWithSampleFiles(run);
         // Moves to item 2 before deleting, so the saved master keeps items 1 and 3. That differs
         // from deleting the item shown at the start.
         run.Press("F3");
         run.Press("F8");
         run.Press("ctrl+shift+s");
         run.ExpectFile("master.lng", LanguageFile({{1, "One"}, {3, "Three"}}));
     }},
    {"CtrlS_SavesTranslation",
     [](ScenarioRun& run) {
         StartWithSampleFiles(run);
         TypeAndSaveTranslation(run, "Eins!");
         run.ExpectFile("de.lng", LanguageFile({{1, "Eins!"}, {3, "Drei"}}));
     }},
    {"CtrlS_WithNothingChanged_WritesNothing",
     [](ScenarioRun& run) {
         run.WriteFile("master.lng", SampleMaster());
         // Not the written form, so any write would show.
         run.WriteFile("de.lng", "<language><item id=\"1\">Eins</item></language>");
         run.Start();
         run.OpenMaster("master.lng");
         run.OpenTranslation("de.lng");
         run.Press("ctrl+s");
         // The expected bytes are in the file from the start, so ExpectFile alone would pass
         // before ctrl+s had been handled. Settling first gives an unwanted write its chance to
         // happen.
         run.Settle();
         run.ExpectFile("de.lng", "<language><item id=\"1\">Eins</item></language>");
     }},
    {"F8_DeletesCurrentItemFromBoth",
     [](ScenarioRun& run) {
         StartWithSampleFiles(run);
         run.Press("F8");
         run.Press("ctrl+shift+s");
         run.ExpectFile("master.lng", LanguageFile({{2, "Two"}, {3, "Three"}}));
         run.Press("ctrl+s");
         // Item 1 is gone here as well. Item 2, which the sample translation lacks, is expected as
         // an entry with an empty text.
         run.ExpectFile("de.lng", LanguageFile({{2, ""}, {3, "Drei"}}));
     }},
    {"F3_StepsToNextItemOnce",
     [](ScenarioRun& run) {
         StartWithSampleFiles(run);
         run.Press("F3");
         // A double step would land on item 3 and turn "Drei" into "Zwei", leaving no item 2 in
         // the file.
         TypeAndSaveTranslation(run, "Zwei");
         run.ExpectFile("de.lng", LanguageFile({{1, "Eins"}, {2, "Zwei"}, {3, "Drei"}}));
     }},
    {"Return_StepsToNextItemWithoutLineBreak",
     [](ScenarioRun& run) {
         StartWithSampleFiles(run);
         run.Press("Return");
         // Typed without selecting first, because ctrl+a would wipe out a line break that Return
         // had wrongly put into item 2.
         run.Type("Zwei");
         run.Press("Return");
         run.Press("ctrl+s");
         run.ExpectFile("de.lng", LanguageFile({{1, "Eins"}, {2, "Zwei"}, {3, "Drei"}}));
     }},
    {"F3_OnLastItem_DoesNothing",
     [](ScenarioRun& run) {
         StartWithSampleFiles(run);
         run.Press("ctrl+F3");
         // A step that wrapped round to the first item would put "Drei!" on item 1 and leave
         // "Drei" on item 3.
         run.Press("F3");
         TypeAndSaveTranslation(run, "Drei!");
         run.ExpectFile("de.lng", LanguageFile({{1, "Eins"}, {3, "Drei!"}}));
     }},
    {"Return_OnLastItem_AddsNoLineBreak",
     [](ScenarioRun& run) {
         StartWithSampleFiles(run);
         run.Press("ctrl+F3");
         ReplaceText(run, "Drei!");
         // Pressed after the text is in place, so a line break added by it would still be there
         // when the file is saved.
         run.Press("Return");
         run.Press("ctrl+s");
         run.ExpectFile("de.lng", LanguageFile({{1, "Eins"}, {3, "Drei!"}}));
     }},
    {"PageDown_WithNoMaster_DoesNothing",
     [](ScenarioRun& run) {
         run.Start();
         // "Next" is X's name for the Page Down key. Settle needs the editor to be active again,
         // so a box opened by one of these three keys fails the row.
         run.Press("Next");
         run.Press("F7");
         run.Press("ctrl+g");
         run.Settle();
         run.ExpectWindows({kEditorWindow});
     }},
    {"ShiftReturn_BreaksTheLine",
     [](ScenarioRun& run) {
         StartWithSampleFiles(run);
         run.Press("F3");
         run.Type("Zw");
         run.Press("shift+Return");
         run.Type("ei");
         run.Press("ctrl+s");
         // The break is stored as character references for CR and LF, so the item still takes one
         // line in the file.
         run.ExpectFile("de.lng", LanguageFile({{1, "Eins"}, {2, "Zw&#x0D;&#x0A;ei"}, {3, "Drei"}}));
     }},
    {"F2_StepsToPreviousItemOnce",
     [](ScenarioRun& run) {
         StartWithSampleFiles(run);
         run.Press("ctrl+F3");
         // Starts from item 3, where one step back gives item 2 and two would overwrite item 1.
         run.Press("F2");
         TypeAndSaveTranslation(run, "Zwei");
         run.ExpectFile("de.lng", LanguageFile({{1, "Eins"}, {2, "Zwei"}, {3, "Drei"}}));
     }},
    {"CtrlF3_ShowsLastItem",
     [](ScenarioRun& run) {
         StartWithSampleFiles(run);
         run.Press("ctrl+F3");
         TypeAndSaveTranslation(run, "Drei!");
         run.ExpectFile("de.lng", LanguageFile({{1, "Eins"}, {3, "Drei!"}}));
     }},
    {"CtrlF2_ShowsFirstItem",
     [](ScenarioRun& run) {
         StartWithSampleFiles(run);
         run.Press("ctrl+F3");
         run.Press("ctrl+F2");
         TypeAndSaveTranslation(run, "Eins!");
         run.ExpectFile("de.lng", LanguageFile({{1, "Eins!"}, {3, "Drei"}}));
     }},
    {"PageDown_StepsToNextUntranslated",
     [](ScenarioRun& run) {
         StartWithSampleFiles(run);
         // Item 2 is the one item without a translation, so it is the target from item 1 here and
         // from item 3 in the next row.
         run.Press("Next");
         TypeAndSaveTranslation(run, "Zwei");
         run.ExpectFile("de.lng", LanguageFile({{1, "Eins"}, {2, "Zwei"}, {3, "Drei"}}));
     }},
    {"PageUp_StepsToPreviousUntranslated",
     [](ScenarioRun& run) {
         StartWithSampleFiles(run);
         run.Press("ctrl+F3");
         // "Prior" is X's name for the Page Up key.
         run.Press("Prior");
         TypeAndSaveTranslation(run, "Zwei");
         run.ExpectFile("de.lng", LanguageFile({{1, "Eins"}, {2, "Zwei"}, {3, "Drei"}}));
     }},
    {"CtrlN_CreatesNewTranslation",
     [](ScenarioRun& run) {
         run.WriteFile("master.lng", SampleMaster());
         run.Start();
         run.OpenMaster("master.lng");
         run.Press("ctrl+n");
         run.ChooseFile(kSaveFileDialog, "fr.lng");
         // The new file must exist with an empty root as soon as its name is chosen, before a text
         // is typed or saved.
         run.ExpectFile("fr.lng", LanguageFile({}));
         run.Settle();
         run.ExpectWindows({kEditorWindow});
         TypeAndSaveTranslation(run, "Un");
         // Items 2 and 3 of the master have no text yet and are left out of the file.
         run.ExpectFile("fr.lng", LanguageFile({{1, "Un"}}));
     }},
    {"Escape_LeavesTheWindowOpen",
     [](ScenarioRun& run) {
         StartWithSampleFiles(run);
         run.Press("Escape");
         // Works the About box from the editor window, which would fail if Escape had closed the
         // window.
         run.Settle();
         run.ExpectWindows({kEditorWindow});
     }},
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Keys, AcceptanceScenario, testing::ValuesIn(kKeyRows), ScenarioName);
