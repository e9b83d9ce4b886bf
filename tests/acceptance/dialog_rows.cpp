// The small dialogs, opened by their keys and worked by theirs: each opens
// once per key press, ends the way its keys say, and the editor then does
// what was asked, which shows in the files it saves.
#include <string>
#include <utility>
#include <vector>

#include "acceptancescenario.h"
#include "languagefiles.h"

namespace {

// After the dialog has gone and the editor has handled every key, nothing
// but the editor is left on the screen.
void ExpectOnlyTheEditor(ScenarioRun& run)
{
    // Without this wait, a dialog about to open a second time would be missed and the check would
    // pass too early.
    run.Settle();
    run.ExpectWindows({kEditorWindow});
}

// Items 1 to `count` with the text "Text" and the id, but for the last.
std::vector<std::pair<int, std::string>> ManyItems(int count, const std::string& lastText)
{
    std::vector<std::pair<int, std::string>> items;
    // ManyItems(3, "Last") gives "Text 1", "Text 2" and "Last"; the loop stops before `count`, so
    // the last id is not added twice.
    for (int id = 1; id < count; ++id)
        items.emplace_back(id, "Text " + std::to_string(id));
    items.emplace_back(count, lastText);
    return items;
}

// Enough items that the window copies the texts Find item searches over
// several of its idle steps, so that a search right after the open can come
// while the copy is being read.
constexpr int kLargePairItems = 60000;

// The rows keep the window id from ExpectActive and hand it to ExpectGone, so they wait for that
// very dialog and not for one with the same title. Where the editor ended up is read from the
// saved file: the text typed afterwards shows which item was current.
const Scenario kDialogRows[] = {
    {"Goto_Return_ShowsItemAndOpensOnce",
     [](ScenarioRun& run) {
         StartWithSampleFiles(run);
         run.Press("ctrl+g");
         const std::string dialog = run.ExpectActive(kGotoDialog);
         run.Type("2");
         run.Press("Return");
         run.ExpectGone(dialog);
         ExpectOnlyTheEditor(run);
         // The keyboard is back in the translated text, on item 2.
         run.Type("Zwei");
         // Item 2 has no translation in the sample, so typing is enough here; rows that end on a
         // filled item use ReplaceText instead.
         run.Press("ctrl+s");
         run.ExpectFile("de.lng", LanguageFile({{1, "Eins"}, {2, "Zwei"}, {3, "Drei"}}));
     }},
    {"Goto_TwiceInARow_OpensOncePerPress",
     [](ScenarioRun& run) {
         StartWithSampleFiles(run);
         // The two jumps go to different items, so a second dialog that did nothing would leave
         // "Zwei" on item 3.
         for (const char* id : {"3", "2"}) {
             run.Press("ctrl+g");
             const std::string dialog = run.ExpectActive(kGotoDialog);
             run.Type(id);
             run.Press("Return");
             run.ExpectGone(dialog);
             // The next Ctrl+G must reach the editor, which may become active a moment after the
             // dialog has gone.
             run.ExpectActive(kEditorWindow);
         }
         ExpectOnlyTheEditor(run);
         run.Type("Zwei");
         run.Press("ctrl+s");
         run.ExpectFile("de.lng", LanguageFile({{1, "Eins"}, {2, "Zwei"}, {3, "Drei"}}));
     }},
    {"Goto_Escape_Cancels",
     [](ScenarioRun& run) {
         StartWithSampleFiles(run);
         run.Press("ctrl+g");
         const std::string dialog = run.ExpectActive(kGotoDialog);
         run.Type("3");
         run.Press("Escape");
         run.ExpectGone(dialog);
         ExpectOnlyTheEditor(run);
         // The editor must still be on item 1; had the 3 been accepted, "Uno" would replace
         // "Drei".
         ReplaceText(run, "Uno");
         run.Press("ctrl+s");
         // Item 2 was not visited, so the saved file has no entry for it.
         run.ExpectFile("de.lng", LanguageFile({{1, "Uno"}, {3, "Drei"}}));
     }},
    {"Goto_ReturnOnCancelButton_Cancels",
     [](ScenarioRun& run) {
         StartWithSampleFiles(run);
         run.Press("ctrl+g");
         const std::string dialog = run.ExpectActive(kGotoDialog);
         run.Type("3");
         // Field, OK, Cancel.
         run.Press("Tab");
         run.Press("Tab");
         // Return presses the button that has the focus, so Cancel wins over the default OK. The
         // new item dialog behaves differently, because its key table takes Return first.
         run.Press("Return");
         run.ExpectGone(dialog);
         ExpectOnlyTheEditor(run);
         ReplaceText(run, "Uno");
         run.Press("ctrl+s");
         run.ExpectFile("de.lng", LanguageFile({{1, "Uno"}, {3, "Drei"}}));
     }},
    {"Goto_NoNumber_AsksAndStaysOpen",
     [](ScenarioRun& run) {
         StartWithSampleFiles(run);
         run.Press("ctrl+g");
         const std::string dialog = run.ExpectActive(kGotoDialog);
         // Empties the field, so that OK finds no number.
         run.Press("BackSpace");
         run.Press("Return");
         // This Return closes the message; the one before it was the dialog's OK.
         run.Answer("Return");
         run.ExpectActive(kGotoDialog);
         // Typing straight away also shows that the field got the keyboard back after the message.
         run.Type("2");
         run.Press("Return");
         run.ExpectGone(dialog);
         ExpectOnlyTheEditor(run);
         run.Type("Zwei");
         run.Press("ctrl+s");
         run.ExpectFile("de.lng", LanguageFile({{1, "Eins"}, {2, "Zwei"}, {3, "Drei"}}));
     }},
    {"Find_FromTranslatedText_FindsAndOpensOnce",
     [](ScenarioRun& run) {
         StartWithSampleFiles(run);
         run.Press("ctrl+f");
         const std::string dialog = run.ExpectActive(kFindDialog);
         // Upper case finds "Drei", so the search ignores case. The focus was in the translated
         // text, which decides that the translation is searched.
         run.Type("DREI");
         run.Press("Return");
         run.ExpectGone(dialog);
         ExpectOnlyTheEditor(run);
         ReplaceText(run, "Drei!");
         run.Press("ctrl+s");
         // The search jumped from item 1 to item 3, so no empty entry for item 2 is written.
         run.ExpectFile("de.lng", LanguageFile({{1, "Eins"}, {3, "Drei!"}}));
     }},
    {"Find_FromMasterText_SearchesTheMaster",
     [](ScenarioRun& run) {
         StartWithSampleFiles(run);
         // From the translated text back to the master text.
         run.Press("shift+Tab");
         run.Press("ctrl+f");
         const std::string dialog = run.ExpectActive(kFindDialog);
         // Of the sample texts only the master's "Two" contains this, so landing on item 2 proves
         // that the master was searched.
         run.Type("tw");
         run.Press("Return");
         run.ExpectGone(dialog);
         ExpectOnlyTheEditor(run);
         // The focus came back to the master text, one tab stop before the translated text.
         run.Press("Tab");
         run.Type("Zwei");
         run.Press("ctrl+s");
         run.ExpectFile("de.lng", LanguageFile({{1, "Eins"}, {2, "Zwei"}, {3, "Drei"}}));
     }},
    {"Find_AgainWithTheSameText_MovesFromMatchToMatch",
     [](ScenarioRun& run) {
         StartWithSampleFiles(run);
         run.Press("shift+Tab");
         // Starting at item 1, the first search finds "Two" and the second must go on to "Three"
         // instead of staying on item 2.
         for (int search = 0; search < 2; ++search) {
             run.Press("ctrl+f");
             const std::string dialog = run.ExpectActive(kFindDialog);
             // The dialog shows the last text, selected: typing replaces it.
             run.Type("t");
             run.Press("Return");
             run.ExpectGone(dialog);
             // Ctrl+F looks at where the focus is, so the editor has to be active again before the
             // next round.
             run.ExpectActive(kEditorWindow);
         }
         ExpectOnlyTheEditor(run);
         run.Press("Tab");
         ReplaceText(run, "Drei!");
         run.Press("ctrl+s");
         // Item 2 was shown on the way, so it is now saved with an empty text.
         run.ExpectFile("de.lng", LanguageFile({{1, "Eins"}, {2, ""}, {3, "Drei!"}}));
     }},
    {"Find_RightAfterOpeningALargePair_FindsTheLastItem",
     [](ScenarioRun& run) {
         run.WriteFile("master.lng", LanguageFile(ManyItems(kLargePairItems, "Last")));
         // The last texts differ between the files, so a match for the needle can come from the
         // translation alone.
         run.WriteFile("de.lng", LanguageFile(ManyItems(kLargePairItems, "Needle")));
         run.Start();
         run.OpenMaster("master.lng");
         run.OpenTranslation("de.lng");
         // Pressed without settling first, because the search has to work while the texts are
         // still being copied.
         run.Press("ctrl+f");
         const std::string dialog = run.ExpectActive(kFindDialog);
         run.Type("NEEDLE");
         run.Press("Return");
         run.ExpectGone(dialog);
         ExpectOnlyTheEditor(run);
         ReplaceText(run, "Found");
         run.Press("ctrl+s");
         // Every other item must come through unchanged, with just the last text replaced.
         run.ExpectFile("de.lng", LanguageFile(ManyItems(kLargePairItems, "Found")));
     }},
    {"Find_Escape_Cancels",
     [](ScenarioRun& run) {
         StartWithSampleFiles(run);
         run.Press("ctrl+f");
         const std::string dialog = run.ExpectActive(kFindDialog);
         // This text would match item 3, so a search that ran despite Escape would put "Uno"
         // there.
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
         // Find applies to the two item texts; from a path field the key must do nothing.
         run.Press("ctrl+f");
         // Settling first gives a wrongly opened dialog time to appear.
         ExpectOnlyTheEditor(run);
     }},
    {"NewItem_Return_AddsItemAndOpensOnce",
     [](ScenarioRun& run) {
         StartWithSampleFiles(run);
         run.Press("F7");
         const std::string dialog = run.ExpectActive(kNewItemDialog);
         run.Type("4");
         run.Press("Tab");
         run.Type("Four");
         // The text field takes Enter as a line break by its style, but the dialog's key table
         // catches Return before the field sees it.
         run.Press("Return");
         run.ExpectGone(dialog);
         ExpectOnlyTheEditor(run);
         // The new item belongs to the master, so that is the file saved.
         run.Press("ctrl+shift+s");
         run.ExpectFile("master.lng", LanguageFile({{1, "One"}, {2, "Two"}, {3, "Three"}, {4, "Four"}}));
     }},
    {"NewItem_ReturnInIdField_AddsEmptyItemOnce",
     [](ScenarioRun& run) {
         StartWithSampleFiles(run);
         run.Press("F7");
         const std::string dialog = run.ExpectActive(kNewItemDialog);
         run.Type("4");
         // Gives OK from the id field with the text still empty, which is allowed.
         run.Press("Return");
         run.ExpectGone(dialog);
         // Once it had reappeared here, and a second Return added item 0.
         ExpectOnlyTheEditor(run);
         run.Press("ctrl+shift+s");
         run.ExpectFile("master.lng", LanguageFile({{1, "One"}, {2, "Two"}, {3, "Three"}, {4, ""}}));
     }},
    {"NewItem_ShiftReturn_BreaksTheLine",
     [](ScenarioRun& run) {
         StartWithSampleFiles(run);
         run.Press("F7");
         const std::string dialog = run.ExpectActive(kNewItemDialog);
         run.Type("4");
         run.Press("Tab");
         run.Type("Fo");
         // The key table lists Return without modifiers, so this one passes through to the field.
         run.Press("shift+Return");
         run.Type("ur");
         run.Press("Return");
         run.ExpectGone(dialog);
         ExpectOnlyTheEditor(run);
         run.Press("ctrl+shift+s");
         // The break is kept as carriage return and line feed, and both are written as character
         // references so that the item stays on one line.
         run.ExpectFile("master.lng", LanguageFile({{1, "One"}, {2, "Two"}, {3, "Three"}, {4, "Fo&#x0D;&#x0A;ur"}}));
     }},
    {"NewItem_ReturnOnCancelButton_GivesOK",
     [](ScenarioRun& run) {
         StartWithSampleFiles(run);
         run.Press("F7");
         const std::string dialog = run.ExpectActive(kNewItemDialog);
         run.Type("4");
         run.Press("Tab");
         run.Type("Four");
         // Text, OK, Cancel.
         run.Press("Tab");
         run.Press("Tab");
         // The opposite of the Goto dialog: the key table turns Return into OK even while Cancel
         // has the focus, so the item is added.
         run.Press("Return");
         run.ExpectGone(dialog);
         ExpectOnlyTheEditor(run);
         run.Press("ctrl+shift+s");
         run.ExpectFile("master.lng", LanguageFile({{1, "One"}, {2, "Two"}, {3, "Three"}, {4, "Four"}}));
     }},
    {"NewItem_Escape_Cancels",
     [](ScenarioRun& run) {
         StartWithSampleFiles(run);
         run.Press("F7");
         const std::string dialog = run.ExpectActive(kNewItemDialog);
         run.Type("4");
         run.Press("Tab");
         run.Type("Four");
         // Both fields are filled in, so OK would have added an item; Escape must drop it.
         run.Press("Escape");
         run.ExpectGone(dialog);
         ExpectOnlyTheEditor(run);
         // Nothing changed, so nothing is asked and the master stays.
         run.Press("alt+F4");
         // A question here would keep the program running and fail the row, so a clean exit shows
         // that nothing counts as changed.
         EXPECT_EQ(run.ExpectExit(), 0);
         run.ExpectFile("master.lng", SampleMaster());
     }},
    {"NewItem_NoNumber_AsksAndStaysOpen",
     [](ScenarioRun& run) {
         StartWithSampleFiles(run);
         run.Press("F7");
         const std::string dialog = run.ExpectActive(kNewItemDialog);
         // Leaves the id empty, so that OK has no number to accept.
         run.Press("BackSpace");
         run.Press("Return");
         // Closes the message. The dialog must stay open behind it with the entry still to be
         // made.
         run.Answer("Return");
         run.ExpectActive(kNewItemDialog);
         // The id field has the keyboard again.
         run.Type("4");
         run.Press("Tab");
         run.Type("Four");
         run.Press("Return");
         run.ExpectGone(dialog);
         ExpectOnlyTheEditor(run);
         run.Press("ctrl+shift+s");
         run.ExpectFile("master.lng", LanguageFile({{1, "One"}, {2, "Two"}, {3, "Three"}, {4, "Four"}}));
     }},
    {"About_FromHelpMenu_OpensOnce",
     [](ScenarioRun& run) {
         // No files are opened, so About must work in an empty editor.
         run.Start();
         run.Press("alt+h");
         // Picks the entry by its access letter, the A of "&About".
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
         // The system menu's entry has its own text and number but must bring up the same box.
         run.Press("a");
         const std::string box = run.ExpectActive(kAboutBox);
         run.Press("Escape");
         run.ExpectGone(box);
         run.ExpectWindows({kEditorWindow});
     }},
};

} // namespace

// Other files use the same fixture, so the prefix must differ from theirs.
INSTANTIATE_TEST_SUITE_P(Dialogs, AcceptanceScenario, testing::ValuesIn(kDialogRows), ScenarioName);
