/*
 * Checks, for a table of editor states, which File and Items commands are enabled, and that a
 * disabled one has no effect when it is run anyway. Each row brings the editor into a state
 * through setUp, may then move the focus, and lists what is enabled beyond kAlways. The single
 * test body walks kCommands in that state. Enabled commands are only looked up and not run, so
 * that the state stays the same for the whole walk.
 */
#include <functional>
#include <optional>
#include <set>
#include <vector>

#include "editortest.h"

namespace {

// Every command of the File and Items drop-downs.
const std::vector<unsigned> kCommands = {
    ID_FILE_NEWTRANSLATED,
    ID_FILE_OPENMASTER,
    ID_FILE_OPENTRANSLATED,
    ID_FILE_SAVEMASTER,
    ID_FILE_SAVETRANSLATED,
    ID_FILE_EXIT,
    ID_ITEMS_NEWITEM,
    ID_ITEMS_DELETEITEM,
    ID_ITEMS_FIRSTITEM,
    ID_ITEMS_LASTITEM,
    ID_ITEMS_PREVIOUSITEM,
    ID_ITEMS_NEXTITEM,
    ID_ITEMS_PREVIOUSUNTRANSLATED,
    ID_ITEMS_NEXTUNTRANSLATED,
    ID_ITEMS_FINDITEM,
    ID_ITEMS_GOTOITEM,
};

// The commands without a rule.
const std::set<unsigned> kAlways = {ID_FILE_NEWTRANSLATED, ID_FILE_OPENMASTER, ID_FILE_OPENTRANSLATED, ID_FILE_EXIT};

// Loads as a master but holds no item, which gives the state of an open file without a current
// item.
const char* const kEmptyMaster = R"(<language version="1.0"></language>)";

// Against kFruitMaster only item 1 lacks a translation, so from item 1 no untranslated item
// follows.
const char* const kAllButFirstTranslated = R"(<language version="1.0">
    <item id="2">Banane</item>
    <item id="3">Kirsche</item>
</language>)";

// Declared early because the row's setUp takes the fixture, while the fixture needs the row as its
// parameter type.
class EnableRuleTest;

struct EnableRow {
    const char* name;
    // Holds a lambda or a pointer to a member function; the latter is called on the fixture passed
    // in.
    std::function<void(EnableRuleTest&)> setUp;
    // Where the keyboard focus is; nothing: no window has it.
    std::optional<int> focus;
    // Enabled besides kAlways.
    std::set<unsigned> enabled;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in place of its raw
// bytes.
void PrintTo(const EnableRow& row, std::ostream* out)
{
    *out << row.name;
}

// The set-up helpers are public because the rows take their addresses outside the class; the
// helpers inherited from EditorTest are protected.
class EnableRuleTest : public EditorTest, public ::testing::WithParamInterface<EnableRow> {
public:
    void OpenFruitMaster() { OpenMaster(WriteFile("master.lng", kFruitMaster)); }
    void OpenEmptyMaster() { OpenMaster(WriteFile("empty.lng", kEmptyMaster)); }
    void OpenTranslationOnly() { OpenTranslation(WriteFile("translation.lng", kFruitTranslation)); }
    void ShowLastFruit()
    {
        OpenFruitMaster();
        Run(ID_ITEMS_LASTITEM);
    }
    void OpenFruitWithFollowingTranslated()
    {
        OpenFruitMaster();
        OpenTranslation(WriteFile("translation.lng", kAllButFirstTranslated));
    }
    // One delete changes both files, since both hold item 1, so both save commands become enabled.
    // Items 2 and 3 remain, and 3 has no translation, so a next untranslated item still exists.
    void ChangeBoth()
    {
        OpenFruit();
        Run(ID_ITEMS_DELETEITEM);
    }
};

TEST_P(EnableRuleTest, DropDownShowsTheRuleAndAKeyOfADisabledCommandDoesNothing)
{
    const EnableRow& row = GetParam();
    // Must come before the focus is set, because opening a file moves the focus into the
    // translated text.
    row.setUp(*this);
    if (row.focus)
        m_editor.GotoDlgCtrl(*row.focus);

    for (unsigned command : kCommands) {
        // Adds the command's number to a failure, which the row's name alone would not reveal.
        SCOPED_TRACE(command);
        // With nothing open, ID_FILE_OPENMASTER is in kAlways and expected enabled;
        // ID_FILE_SAVEMASTER is in neither set and expected disabled.
        const bool expected = kAlways.count(command) != 0 || row.enabled.count(command) != 0;
        EXPECT_EQ(IsEnabled(command), expected);
        if (expected)
            continue;
        // Any prompt or dialog it opened would fail the scripted user.
        const auto flags = m_editor.FlagState();
        // Taken anew for each command, so a change is blamed on the command that caused it.
        const auto item = m_editor.ShownItem();
        Run(command);
        EXPECT_EQ(m_editor.FlagState(), flags);
        EXPECT_EQ(m_editor.ShownItem(), item);
    }
}

// Item 1 of an unchanged kFruitMaster: nothing lies before it, so both "previous" commands are
// missing, and nothing needs saving, so both save commands are too.
const std::set<unsigned> kOnFirstItem = {ID_ITEMS_NEWITEM,  ID_ITEMS_DELETEITEM, ID_ITEMS_FIRSTITEM,
                                         ID_ITEMS_LASTITEM, ID_ITEMS_NEXTITEM,   ID_ITEMS_NEXTUNTRANSLATED,
                                         ID_ITEMS_FINDITEM, ID_ITEMS_GOTOITEM};

// Works on its own copy, so the shared set stays whole for the other rows.
std::set<unsigned> Without(std::set<unsigned> commands, unsigned command)
{
    commands.erase(command);
    return commands;
}

// The focus rows differ from FirstItem only in where the keyboard is. The master and translated
// texts keep the find command enabled; the id, a path, a button or control 0 takes away that
// command and no other. Row names become part of the test names, so they must be unique and made
// of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    States, EnableRuleTest,
    ::testing::Values(
        EnableRow{"NothingOpen", [](EnableRuleTest&) {}, IDC_MASTER_TEXT, {}},
        EnableRow{"FirstItem", &EnableRuleTest::OpenFruitMaster, IDC_MASTER_TEXT, kOnFirstItem},
        EnableRow{"LastItem",
                  &EnableRuleTest::ShowLastFruit,
                  IDC_MASTER_TEXT,
                  {ID_ITEMS_NEWITEM, ID_ITEMS_DELETEITEM, ID_ITEMS_FIRSTITEM, ID_ITEMS_LASTITEM, ID_ITEMS_PREVIOUSITEM,
                   ID_ITEMS_PREVIOUSUNTRANSLATED, ID_ITEMS_FINDITEM, ID_ITEMS_GOTOITEM}},
        EnableRow{"NoCurrentItem",
                  &EnableRuleTest::OpenEmptyMaster,
                  IDC_MASTER_TEXT,
                  {ID_ITEMS_NEWITEM, ID_ITEMS_FIRSTITEM, ID_ITEMS_LASTITEM, ID_ITEMS_FINDITEM, ID_ITEMS_GOTOITEM}},
        EnableRow{"FollowingItemsTranslated", &EnableRuleTest::OpenFruitWithFollowingTranslated, IDC_MASTER_TEXT,
                  Without(kOnFirstItem, ID_ITEMS_NEXTUNTRANSLATED)},
        EnableRow{"BothChanged",
                  &EnableRuleTest::ChangeBoth,
                  IDC_MASTER_TEXT,
                  {ID_FILE_SAVEMASTER, ID_FILE_SAVETRANSLATED, ID_ITEMS_NEWITEM, ID_ITEMS_DELETEITEM,
                   ID_ITEMS_FIRSTITEM, ID_ITEMS_LASTITEM, ID_ITEMS_NEXTITEM, ID_ITEMS_NEXTUNTRANSLATED,
                   ID_ITEMS_FINDITEM, ID_ITEMS_GOTOITEM}},
        EnableRow{"FocusInTranslatedText", &EnableRuleTest::OpenFruitMaster, IDC_TRANSLATED_TEXT, kOnFirstItem},
        EnableRow{"FocusInItemId", &EnableRuleTest::OpenFruitMaster, IDC_ITEM_ID,
                  Without(kOnFirstItem, ID_ITEMS_FINDITEM)},
        EnableRow{"FocusInMasterPath", &EnableRuleTest::OpenFruitMaster, IDC_MASTER_PATH,
                  Without(kOnFirstItem, ID_ITEMS_FINDITEM)},
        EnableRow{"FocusInTranslatedPath", &EnableRuleTest::OpenFruitMaster, IDC_TRANSLATED_PATH,
                  Without(kOnFirstItem, ID_ITEMS_FINDITEM)},
        EnableRow{"FocusOnButton", &EnableRuleTest::OpenFruitMaster, IDC_OPEN_MASTER,
                  Without(kOnFirstItem, ID_ITEMS_FINDITEM)},
        EnableRow{"FocusOutsideTheEditor", &EnableRuleTest::OpenFruitMaster, 0,
                  Without(kOnFirstItem, ID_ITEMS_FINDITEM)},
        // No state set: the handled command counts as enabled, and when it runs it stops before its dialog.
        EnableRow{"NoWindowFocused", &EnableRuleTest::OpenFruitMaster, std::nullopt, kOnFirstItem},
        EnableRow{"NoWindowFocusedNothingOpen", [](EnableRuleTest&) {}, std::nullopt, {ID_ITEMS_FINDITEM}},
        EnableRow{
            "OnlyTranslationOpen", &EnableRuleTest::OpenTranslationOnly, IDC_TRANSLATED_TEXT, {ID_ITEMS_FINDITEM}}),
    [](const ::testing::TestParamInfo<EnableRow>& info) { return std::string(info.param.name); });

} // namespace
