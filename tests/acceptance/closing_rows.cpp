// The four ways to close the editor, and its two questions answered both
// ways: the program ends, and the files hold what the answers asked for.
#include <cstddef>
#include <string>

#include "acceptancescenario.h"
#include "languagefiles.h"

namespace {

// The key goes to the window that has the focus, so the editor must be the active one first.
void CloseByAltF4(ScenarioRun& run)
{
    run.ExpectActive(kEditorWindow);
    run.Press("alt+F4");
}

// Opens a pair whose first item is one word of `length` characters and
// closes at once: opening and showing it changed nothing, so nothing is asked.
void OpenLongFirstItemAndClose(ScenarioRun& run, std::size_t length)
{
    // The same content serves as master and translation, so both texts of item 1 are the long
    // word. With a length of 5000000 each file holds an item of five million characters.
    const std::string pair = LanguageFile({{1, std::string(length, 'w')}, {2, "Two"}});
    run.WriteFile("master.lng", pair);
    run.WriteFile("de.lng", pair);
    run.Start();
    run.OpenMaster("master.lng");
    run.OpenTranslation("de.lng");
    CloseByAltF4(run);
    // No answer is given before this, so a question would keep the program from ending.
    EXPECT_EQ(run.ExpectExit(), 0);
    run.ExpectFile("de.lng", pair);
}

// F8 deletes the current item, which is item 1 after opening the sample files. That is why the
// expected files after it hold only items 2 and 3.
const Scenario kClosingRows[] = {
    {"AltF4_NothingChanged_Ends",
     [](ScenarioRun& run) {
         run.Start();
         CloseByAltF4(run);
         EXPECT_EQ(run.ExpectExit(), 0);
     }},
    {"CloseButton_NothingChanged_Ends",
     [](ScenarioRun& run) {
         run.Start();
         const std::string editor = run.ExpectActive(kEditorWindow);
         const auto button = run.User().CloseButtonOf(editor);
         // ASSERT_TRUE returns from this lambda alone, and only works because the lambda returns
         // void. It has to come before the click, which dereferences the optional position.
         ASSERT_TRUE(button) << "The editor's title bar was not found";
         run.User().Click(button->first, button->second);
         EXPECT_EQ(run.ExpectExit(), 0);
     }},
    {"CloseButton_MasterChanged_Asks",
     [](ScenarioRun& run) {
         run.WriteFile("master.lng", SampleMaster());
         run.Start();
         run.OpenMaster("master.lng");
         run.Press("F8");
         const std::string editor = run.ExpectActive(kEditorWindow);
         const auto button = run.User().CloseButtonOf(editor);
         ASSERT_TRUE(button) << "The editor's title bar was not found";
         run.User().Click(button->first, button->second);
         run.Answer("alt+y");
         EXPECT_EQ(run.ExpectExit(), 0);
         // The deletion reaches the disk only through the Yes to the question.
         run.ExpectFile("master.lng", LanguageFile({{2, "Two"}, {3, "Three"}}));
     }},
    {"SystemMenuClose_NothingChanged_Ends",
     [](ScenarioRun& run) {
         run.Start();
         run.Press("alt+space");
         run.Press("c");
         EXPECT_EQ(run.ExpectExit(), 0);
     }},
    {"FileExit_NothingChanged_Ends",
     [](ScenarioRun& run) {
         run.Start();
         run.Press("alt+f");
         run.Press("x");
         EXPECT_EQ(run.ExpectExit(), 0);
     }},
    {"MasterChanged_AnswerYes_SavesMaster",
     [](ScenarioRun& run) {
         StartWithSampleFiles(run);
         run.Press("F8");
         // This saves the translation alone. The master is still changed, so closing asks about it
         // first.
         run.Press("ctrl+s");
         // Item 2 has no translation and is written with an empty text rather than left out.
         run.ExpectFile("de.lng", LanguageFile({{2, ""}, {3, "Drei"}}));
         CloseByAltF4(run);
         run.Answer("alt+y");
         // Checked between the two answers: the master is already on disk while the second
         // question stands open.
         run.ExpectFile("master.lng", LanguageFile({{2, "Two"}, {3, "Three"}}));
         // Saving the master stored the translated text: asked again.
         run.Answer("alt+n");
         EXPECT_EQ(run.ExpectExit(), 0);
     }},
    {"MasterChanged_AnswerNo_KeepsMaster",
     [](ScenarioRun& run) {
         run.WriteFile("master.lng", SampleMaster());
         run.Start();
         run.OpenMaster("master.lng");
         run.Press("F8");
         CloseByAltF4(run);
         run.Answer("alt+n");
         EXPECT_EQ(run.ExpectExit(), 0);
         // F8 changed only the master in memory, so after No the file still equals the sample.
         run.ExpectFile("master.lng", SampleMaster());
     }},
    {"TranslationChanged_AnswerYes_SavesTranslation",
     [](ScenarioRun& run) {
         StartWithSampleFiles(run);
         ReplaceText(run, "Uno");
         // Moves off item 1 with its new text before the close, so the edit is no longer just text
         // in the field.
         run.Press("F3");
         CloseByAltF4(run);
         run.Answer("alt+y");
         EXPECT_EQ(run.ExpectExit(), 0);
         run.ExpectFile("de.lng", LanguageFile({{1, "Uno"}, {2, ""}, {3, "Drei"}}));
         // One answer was enough: only the translation had changed, and the master file stays as
         // it was.
         run.ExpectFile("master.lng", SampleMaster());
     }},
    {"TranslationChanged_AnswerNo_KeepsTranslation",
     [](ScenarioRun& run) {
         StartWithSampleFiles(run);
         ReplaceText(run, "Uno");
         run.Press("F3");
         CloseByAltF4(run);
         run.Answer("alt+n");
         EXPECT_EQ(run.ExpectExit(), 0);
         // After No, "Uno" is lost and the file keeps the text it was opened with.
         run.ExpectFile("de.lng", SampleTranslation());
     }},
    {"BothChanged_AnswerYesYes_SavesBoth",
     [](ScenarioRun& run) {
         StartWithSampleFiles(run);
         ReplaceText(run, "Uno");
         // Deletes item 1 together with the "Uno" just typed for it, so that word appears in
         // neither saved file.
         run.Press("F8");
         run.Press("alt+f");
         run.Press("x");
         // Two answers, as both files have changed: one question for each.
         run.Answer("alt+y");
         run.Answer("alt+y");
         EXPECT_EQ(run.ExpectExit(), 0);
         run.ExpectFile("master.lng", LanguageFile({{2, "Two"}, {3, "Three"}}));
         run.ExpectFile("de.lng", LanguageFile({{2, ""}, {3, "Drei"}}));
     }},
    {"LongFirstItem10001_OpenedAndClosed_AsksNothing",
     [](ScenarioRun& run) { OpenLongFirstItemAndClose(run, 10001); }},
    {"LongFirstItem5000000_OpenedAndClosed_AsksNothing",
     [](ScenarioRun& run) { OpenLongFirstItemAndClose(run, 5000000); }},
    {"Question_Escape_KeepsAsking",
     [](ScenarioRun& run) {
         run.WriteFile("master.lng", SampleMaster());
         run.Start();
         run.OpenMaster("master.lng");
         run.Press("F8");
         CloseByAltF4(run);
         // Waits for the question itself to be active, so that Escape goes to it and not to the
         // editor.
         run.ExpectActive(kMessageBox);
         run.Press("Escape");
         // Escape must count neither as No nor as a way back to the editor: the question still
         // takes this Yes, and the master is then saved without item 1.
         run.Answer("alt+y");
         EXPECT_EQ(run.ExpectExit(), 0);
         run.ExpectFile("master.lng", LanguageFile({{2, "Two"}, {3, "Three"}}));
     }},
};

} // namespace

// A row's name ends its test's full name, as in
// Closing/AcceptanceScenario.Plays/FileExit_NothingChanged_Ends, so names must be unique within
// the table and contain no spaces.
INSTANTIATE_TEST_SUITE_P(Closing, AcceptanceScenario, testing::ValuesIn(kClosingRows), ScenarioName);
