/*
 * Tests the find command: which item a search reaches, in which order the translation is searched,
 * and which text the dialog remembers. The focus decides whether the master or the translation is
 * searched, so tests that search set it after opening files, which moves it into the translated
 * text. A search starts behind the current item and runs to the end in stored order. That order
 * changes in the translation whenever an item is stored, and the FindItemTest cases trace it step
 * by step.
 */
#include <string>

#include "editortest.h"

namespace {

using Item = EditorUnderTest::Item;

// Items 2 and 3 differ in the case of plain letters, 4 and 5 in the case of an umlaut, so each
// kind of folding can be checked alone.
const char* const kSearchMaster = R"(<?xml version="1.0" encoding="utf-8"?>
<language version="1.0">
    <item id="1">Start</item>
    <item id="2">straße</item>
    <item id="3">STRASSE und mehr</item>
    <item id="4">ärger</item>
    <item id="5">Ärger</item>
</language>
)";

// The same text stands on both sides of item 2, so a repeated search has a second match to reach.
const char* const kColourTranslation = R"(<language version="1.0">
    <item id="1">rot</item>
    <item id="2">gelb</item>
    <item id="3">rot</item>
</language>)";

// The search starts with item "from" shown and ends with "found" shown; equal numbers mean that
// nothing was found.
struct SearchRow {
    const char* name;
    const char* text;
    int from;
    int found;
};

void PrintTo(const SearchRow& row, std::ostream* out)
{
    *out << row.name;
}

class MasterSearchTest : public EditorTest, public ::testing::WithParamInterface<SearchRow> {};

TEST_P(MasterSearchTest, FindsTheNextItemContainingTheText)
{
    const SearchRow& row = GetParam();
    OpenMaster(WriteFile("master.lng", kSearchMaster));
    GotoItem(QString::number(row.from));
    // Opening left the focus in the translated text, where the search would go through the
    // translation instead.
    m_editor.GotoDlgCtrl(IDC_MASTER_TEXT);
    FindItem(QString::fromUtf8(row.text));
    EXPECT_EQ(m_editor.CurrentItemId(), row.found);
}

// From 1, "STRA" stops at "straße" in 2; from 3, "stra" stays at 3 because 2 lies behind it. "Ä"
// from 1 passes "ärger" in 4 and stops at 5. Empty text is contained in any item, so it moves one
// item on, or nowhere from the last.
INSTANTIATE_TEST_SUITE_P(Searches, MasterSearchTest,
                         ::testing::Values(SearchRow{"CapitalsFindSmallLetters", "STRA", 1, 2},
                                           SearchRow{"SmallLettersFindCapitals", "stra", 2, 3},
                                           SearchRow{"NoWrapAroundAtTheEnd", "stra", 3, 3},
                                           SearchRow{"TheCurrentItemIsNeverAMatch", "start", 1, 1},
                                           // Only A to Z fold.
                                           SearchRow{"CapitalUmlautSkipsSmallUmlaut", "Ä", 1, 5},
                                           SearchRow{"SmallUmlautSkipsCapitalUmlaut", "ä", 4, 4},
                                           SearchRow{"EmptyTextFindsTheNextItem", "", 1, 2},
                                           SearchRow{"EmptyTextAtTheLastItemFindsNothing", "", 5, 5}),
                         [](const ::testing::TestParamInfo<SearchRow>& info) { return std::string(info.param.name); });

class FindItemTest : public EditorTest {};

TEST_F(FindItemTest, TranslationSearchMeetsRecentlyStoredItemsLast)
{
    OpenMaster(WriteFile("master.lng", kFruitMaster));
    OpenTranslation(WriteFile("translation.lng", kColourTranslation));
    m_editor.GotoDlgCtrl(IDC_TRANSLATED_TEXT);

    // From item 1 this passes "gelb" at 2 and matches 3, ignoring case.
    FindItem("ROT");
    EXPECT_EQ(m_editor.ShownItem(), (Item{"3", "Cherry", "rot"}));
    // Finding 3 stored item 1, which now stands after all others.
    FindItem("ROT");
    // The stored order is now 2, 3, 1, so the search gets from 3 to 1 without wrapping around.
    EXPECT_EQ(m_editor.ShownItem(), (Item{"1", "Apple", "rot"}));
}

TEST_F(FindItemTest, NewItemPutsTheTranslationBackInOrder)
{
    OpenMaster(WriteFile("master.lng", kFruitMaster));
    OpenTranslation(WriteFile("translation.lng", kColourTranslation));
    // Storing 1 moves it behind 3.
    Run(ID_ITEMS_NEXTITEM);
    // The order was 2, 3, 1. The new item sorts it to 1, 2, 3, and storing 2 then makes it 1, 3,
    // 2. Without the sort it would be 3, 1, 2, and the search below would reach 2.
    NewItem("9", "Nine");
    GotoItem("1");

    m_editor.GotoDlgCtrl(IDC_TRANSLATED_TEXT);
    // Empty text matches whatever comes next, which makes the stored order visible.
    FindItem("");
    EXPECT_EQ(m_editor.CurrentItemId(), 3) << "2 was stored after the sort and stands behind 3";
}

TEST_F(FindItemTest, RemembersTheConfirmedTextEvenWithNoCurrentItem)
{
    OpenMaster(WriteFile("empty.lng", R"(<language version="1.0"></language>)"));
    m_editor.GotoDlgCtrl(IDC_MASTER_TEXT);
    // The empty master gives the search nothing to find, but OK alone is enough for the text to be
    // kept.
    FindItem("Needle");

    m_user.ExpectModal(IDD_FIND, [](platform::CDialog& dialog) {
        EXPECT_EQ(dialog.ControlField(IDC_DIALOG_EDIT).GetWindowText().toStdString(), "Needle");
        EXPECT_EQ(dialog.FocusedControlId(), IDC_DIALOG_EDIT);
        dialog.ControlField(IDC_DIALOG_EDIT).SetWindowText("Cancelled");
        Press(dialog, platform::IDCANCEL);
    });
    Run(ID_ITEMS_FINDITEM);

    // The text typed before the cancel must be gone, since only a confirmed dialog replaces the
    // remembered one.
    m_user.ExpectModal(IDD_FIND, [](platform::CDialog& dialog) {
        EXPECT_EQ(dialog.ControlField(IDC_DIALOG_EDIT).GetWindowText().toStdString(), "Needle");
        Press(dialog, platform::IDCANCEL);
    });
    Run(ID_ITEMS_FINDITEM);
}

TEST_F(FindItemTest, WithNoWindowFocusedRunsButOpensNoDialog)
{
    // Only before the first open is the keyboard nowhere; an open puts it
    // into the translated text.
    ASSERT_FALSE(m_editor.FocusedControlId().has_value());
    // Fatal, because a disabled command would open no dialog either and the test would then prove
    // nothing.
    ASSERT_TRUE(IsEnabled(ID_ITEMS_FINDITEM));
    // The scripted user fails on a dialog it did not expect.
    Run(ID_ITEMS_FINDITEM);
    EXPECT_EQ(m_editor.ShownItem(), (Item{"", "", ""}));
}

TEST_F(FindItemTest, AMatchWithANegativeIdIsShownAndClearsTheFields)
{
    // Sorting leaves the third 5 in front of the rebuilt -2 and 5.
    OpenMaster(WriteFile("master.lng", R"(<language version="1.0">
    <item id="5">first five</item>
    <item id="5">second five</item>
    <item id="5">Five</item>
    <item id="-2">Minus two</item>
</language>)"));
    // The match must stand behind the current item to be found, so the test depends on this
    // starting order.
    ASSERT_EQ(m_editor.ShownItem(), (Item{"5", "Five", ""}));
    m_editor.GotoDlgCtrl(IDC_MASTER_TEXT);

    // Only -1 ends the search.
    FindItem("MINUS");
    // Had -2 counted as no match, "Five" would still be shown; the empty fields tell the two
    // outcomes apart.
    EXPECT_EQ(m_editor.ShownItem(), (Item{"", "", ""}));
}

} // namespace
