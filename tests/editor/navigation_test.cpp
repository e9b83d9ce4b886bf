/*
 * Opens small master and translation files in the editor under test, runs its navigation commands
 * and compares the item shown (id, master text, translation) after each. The odd files hold
 * repeated, empty and oddly written ids, so that walks meet an id twice and have to end. The
 * parameterized test types a text, leaves the item by one command and comes back to see it stored.
 * Tests build on the state the command before left, so the order of calls within a test matters.
 */
#include <functional>
#include <string>
#include <vector>

#include "editortest.h"

namespace {

using Item = EditorUnderTest::Item;

// Opening sorts it to: the comment, "07" and the note, which sorting leaves
// where they stand, then the rebuilt items 1, 2, 4 (empty), the three 8s in
// their order and 9. Lookups of 8 find "Eight", and walking forward from it
// meets 8 again at once.
const char* const kOddMaster = R"(<?xml version="1.0" encoding="utf-8"?>
<language version="1.0">
    <item id="8">Eight</item>
    <item id="1">One</item>
    <item id="8">Eight again</item>
    <item id="2">Two</item>
    <!-- between items -->
    <item id="8">Eight once more</item>
    <item id="07">Seven</item>
    <note id="3">not an item</note>
    <item id="4"></item>
    <item id="9">Nine</item>
</language>
)";

// Every master item translated, and 9 three times.
const char* const kOddTranslation = R"(<?xml version="1.0" encoding="utf-8"?>
<language version="1.0">
    <item id="9">Neun</item>
    <item id="1">Eins</item>
    <item id="9">Neun wieder</item>
    <item id="2">Zwei</item>
    <item id="4">Vier</item>
    <item id="7">Sieben</item>
    <item id="8">Acht</item>
    <item id="9">Neun noch einmal</item>
</language>
)";

// Makes the fixture's commands public, since the lambdas in the LeaveRow table stand outside the
// class and call them on a NavigationTest reference.
class NavigationTest : public EditorTest {
public:
    using EditorTest::FindItem;
    using EditorTest::GotoItem;
    using EditorTest::NewItem;
    using EditorTest::Run;
};

// All steps run on one editor, each starting from the item the step before left shown, so a row
// cannot be moved or dropped alone. No translation is opened, which leaves the third field empty
// throughout.
TEST_F(NavigationTest, StepsOnlyToItemsWithMasterText)
{
    OpenMaster(WriteFile("odd.lng", kOddMaster));

    struct Step {
        const char* what;
        std::function<void()> act;
        Item shown;
    };
    const std::vector<Step> steps = {
        {"open shows nothing: the first element, 07, is looked up as 7 and has no text", [] {}, {"", "", ""}},
        {"goto 1", [this] { GotoItem("1"); }, {"1", "One", ""}},
        {"previous reaches the note's id, which is no item", [this] { Run(ID_ITEMS_PREVIOUSITEM); }, {"1", "One", ""}},
        {"next", [this] { Run(ID_ITEMS_NEXTITEM); }, {"2", "Two", ""}},
        {"next reaches 4, whose master text is empty", [this] { Run(ID_ITEMS_NEXTITEM); }, {"2", "Two", ""}},
        {"goto 9", [this] { GotoItem("9"); }, {"9", "Nine", ""}},
        {"previous reaches the last 8, which is looked up as the first",
         [this] { Run(ID_ITEMS_PREVIOUSITEM); },
         {"8", "Eight", ""}},
        {"next meets 8 again", [this] { Run(ID_ITEMS_NEXTITEM); }, {"8", "Eight", ""}},
        {"last ends where the walk meets 8 again", [this] { Run(ID_ITEMS_LASTITEM); }, {"8", "Eight", ""}},
    };
    for (const Step& step : steps) {
        // A failed EXPECT_EQ does not end the loop, so the trace tells which step failed.
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(m_editor.ShownItem(), step.shown);
    }
}

TEST_F(NavigationTest, WalksEndWhenAnIdComesRound)
{
    OpenMaster(WriteFile("odd.lng", kOddMaster));
    OpenTranslation(WriteFile("odd-translation.lng", kOddTranslation));
    GotoItem("2");
    // The focus selects the document that the finds search: the master here, the translation
    // further down.
    m_editor.GotoDlgCtrl(IDC_MASTER_TEXT);

    // 4 and 8 are translated, then 8 comes round.
    EXPECT_FALSE(IsEnabled(ID_ITEMS_NEXTUNTRANSLATED));
    // The walk from 2 meets 8 a second time before it gets to 9, and the command leaves 2 shown.
    Run(ID_ITEMS_LASTITEM);
    EXPECT_EQ(m_editor.ShownItem(), (Item{"2", "Two", "Zwei"}));
    FindItem("not in any text");
    EXPECT_EQ(m_editor.ShownItem(), (Item{"2", "Two", "Zwei"}));
    // The master holds "Eight", so the match ignores case. The second find starts at 8 itself and
    // ends there again.
    FindItem("EIGHT");
    EXPECT_EQ(m_editor.ShownItem(), (Item{"8", "Eight", "Acht"}));
    FindItem("EIGHT");
    EXPECT_EQ(m_editor.ShownItem(), (Item{"8", "Eight", "Acht"}));

    // The translation walks its own elements, where the second 9 leads back round.
    GotoItem("9");
    m_editor.GotoDlgCtrl(IDC_TRANSLATED_TEXT);
    FindItem("not in any text");
    EXPECT_EQ(m_editor.ShownItem(), (Item{"9", "Nine", "Neun"}));
}

// At first 3 is the sole untranslated item, so from 3 neither direction has a target. Once the
// cleared text of 1 is stored by moving on, the walk back from 3 passes the translated 2 and stops
// at 1.
TEST_F(NavigationTest, UntranslatedWalksTestTheStoredTextOfOtherItems)
{
    OpenFruit();

    // Item 2 has a translation; 3 has none.
    Run(ID_ITEMS_NEXTUNTRANSLATED);
    EXPECT_EQ(m_editor.ShownItem(), (Item{"3", "Cherry", ""}));
    // The current item is never the result, empty as it is.
    EXPECT_FALSE(IsEnabled(ID_ITEMS_NEXTUNTRANSLATED));
    EXPECT_FALSE(IsEnabled(ID_ITEMS_PREVIOUSUNTRANSLATED));

    // Clearing a translation makes it untranslated once it is stored.
    Run(ID_ITEMS_FIRSTITEM);
    Type("");
    Run(ID_ITEMS_NEXTUNTRANSLATED);
    EXPECT_EQ(m_editor.ShownItem(), (Item{"3", "Cherry", ""}));
    Run(ID_ITEMS_PREVIOUSUNTRANSLATED);
    EXPECT_EQ(m_editor.ShownItem(), (Item{"1", "Apple", ""}));
}

// The command takes the fixture as an argument because the table is built before a test object
// exists.
struct LeaveRow {
    const char* name;
    std::function<void(NavigationTest&)> leave;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LeaveRow; failures then print the row's name.
void PrintTo(const LeaveRow& row, std::ostream* out)
{
    *out << row.name;
}

class LeaveItemTest : public NavigationTest, public ::testing::WithParamInterface<LeaveRow> {};

TEST_P(LeaveItemTest, StoresTheTextTypedForTheItemLeft)
{
    OpenMaster(WriteFile("master.lng", kFruitMaster));
    // Only item 2 translated, so both untranslated walks leave it.
    OpenTranslation(WriteFile("translation.lng", R"(<language version="1.0"><item id="2">Banane</item></language>)"));
    GotoItem("2");
    // The Find row looks for "cherry", which stands in the master text of item 3 and in no
    // translation, so the search must run over the master.
    m_editor.GotoDlgCtrl(IDC_MASTER_TEXT);
    Type("typed");

    GetParam().leave(*this);
    // Had the command stayed on item 2, the typed text could still be on screen without having
    // been stored, and the check below would prove nothing.
    ASSERT_NE(m_editor.CurrentItemId(), 2) << "the command left item 2";
    GotoItem("2");
    EXPECT_EQ(m_editor.ShownItem(), (Item{"2", "Banana", "typed"}));
}

// The row names become part of the test names, so they must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Commands, LeaveItemTest,
    ::testing::Values(LeaveRow{"First", [](NavigationTest& t) { t.Run(ID_ITEMS_FIRSTITEM); }},
                      LeaveRow{"Last", [](NavigationTest& t) { t.Run(ID_ITEMS_LASTITEM); }},
                      LeaveRow{"Previous", [](NavigationTest& t) { t.Run(ID_ITEMS_PREVIOUSITEM); }},
                      LeaveRow{"Next", [](NavigationTest& t) { t.Run(ID_ITEMS_NEXTITEM); }},
                      LeaveRow{"PreviousUntranslated", [](NavigationTest& t) { t.Run(ID_ITEMS_PREVIOUSUNTRANSLATED); }},
                      LeaveRow{"NextUntranslated", [](NavigationTest& t) { t.Run(ID_ITEMS_NEXTUNTRANSLATED); }},
                      LeaveRow{"Goto", [](NavigationTest& t) { t.GotoItem("3"); }},
                      LeaveRow{"Find", [](NavigationTest& t) { t.FindItem("cherry"); }},
                      LeaveRow{"NewItem", [](NavigationTest& t) { t.NewItem("4", "Date"); }}),
    [](const ::testing::TestParamInfo<LeaveRow>& info) { return std::string(info.param.name); });

TEST_F(NavigationTest, TypedLineBreaksComeBackAsTyped)
{
    OpenFruit();
    Type("first line\r\nsecond line");
    Run(ID_ITEMS_NEXTITEM);
    Run(ID_ITEMS_PREVIOUSITEM);
    EXPECT_EQ(m_editor.ShownItem(), (Item{"1", "Apple", "first line\r\nsecond line"}));
}

} // namespace
