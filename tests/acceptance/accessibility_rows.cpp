// What a screen reader user is told: over AT-SPI, as Orca would read it.
#include "acceptancescenario.h"
#include "languagefiles.h"

namespace {

constexpr const char* kTranslatedField = "Translated item: Item text";
constexpr const char* kShiftEnterHint = "Use Shift+Enter for new line.";

const Scenario kAccessibilityRows[] = {
    // The focus stays in the translated text while the items change under
    // it: each item it lands on is told there, with the id and master text.
    {"ScreenReader_HearsEveryItemTheTranslatedTextLandsOn",
     [](ScenarioRun& run) {
         run.WriteFile("master.lng", LanguageFile({{10, "Ten"}, {20, "Twenty"}, {30, "Thirty"}, {40, "Forty"}}));
         run.WriteFile("de.lng", LanguageFile({{10, "Zehn"}, {20, "Zwanzig"}}));
         run.StartWithScreenReader();
         run.OpenMaster("master.lng");
         run.OpenTranslation("de.lng");
         run.ExpectFocused("text", kTranslatedField, std::string("Item 10: Ten. ") + kShiftEnterHint);
         run.Reader().Listen();
         run.Press("F3");
         run.ExpectHeard("Item 20: Twenty");
         run.Press("Next");
         run.ExpectHeard("Item 30: Thirty");
         run.Press("ctrl+g");
         run.ExpectActive(kGotoDialog);
         run.Type("40");
         run.Press("Return");
         run.ExpectHeard("Item 40: Forty");
         run.ExpectFocused("text", kTranslatedField, std::string("Item 40: Forty. ") + kShiftEnterHint);
     }},
    {"ScreenReader_ButtonsSayWhatTheyDo",
     [](ScenarioRun& run) {
         run.StartWithScreenReader();
         run.ExpectObject("push button", "Choose master language file…", "");
         run.ExpectObject("push button", "Choose translated language file…", "");
         run.ExpectObject("push button", "New", "Creates a new, empty translated language file");
         run.ExpectObject("text", kTranslatedField, kShiftEnterHint);
         run.Press("alt+h");
         run.Press("a");
         run.ExpectActive(kAboutBox);
         run.ExpectObject("image", "Application icon", "");
     }},
    // The name field of each file dialog starts with the pattern of the
    // language files, which typing a name replaces.
    {"FileDialogs_StartWithTheLanguageFilePattern",
     [](ScenarioRun& run) {
         run.WriteFile("master.lng", SampleMaster());
         run.StartWithScreenReader();
         run.Press("ctrl+shift+o");
         run.ExpectActive(kOpenFileDialog);
         run.ExpectFocusedText("*.lng");
         run.ChooseFile(kOpenFileDialog, "master.lng");
         run.ExpectActive(kEditorWindow);
         run.Press("ctrl+n");
         run.ExpectActive(kSaveFileDialog);
         run.ExpectFocusedText("*.lng");
         run.ChooseFile(kSaveFileDialog, "new.lng");
         run.ExpectFile("new.lng", LanguageFile({}));
     }},
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Accessibility, AcceptanceScenario, testing::ValuesIn(kAccessibilityRows), ScenarioName);
