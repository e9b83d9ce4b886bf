#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <QFile>

#include "editortest.h"
#include "itemsearch.h"
#include "itemtextmatcher.h"
#include "itemwalk.h"
#include "xmllanguages.h"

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

TEST_F(FindItemTest, AnItemWithANegativeIdShowsAsNoneAndTheSearchGoesOnlyForward)
{
    // Sorted, -2 comes first: the open shows it, which clears the fields.
    OpenMaster(WriteFile("master.lng", R"(<language version="1.0">
    <item id="5">first five</item>
    <item id="5">Five</item>
    <item id="-2">Minus two</item>
</language>)"));
    EXPECT_EQ(m_editor.ShownItem(), (Item{"", "", ""}));
    GotoItem("5");
    ASSERT_EQ(m_editor.ShownItem(), (Item{"5", "first five", ""}));
    m_editor.GotoDlgCtrl(IDC_MASTER_TEXT);
    FindItem("MINUS");
    EXPECT_EQ(m_editor.ShownItem(), (Item{"5", "first five", ""}));
}

// Find item's walk must find what stepping item by item with NextItemId and
// testing each ItemText finds.
int SteppedMatch(XMLLanguages& document, int from, const ItemTextMatcher& matcher)
{
    return ItemWalk(document).NextWhere(from, [&](int id) { return matcher.Matches(document.ItemText(id)); });
}

class ItemSearchTest : public testing::Test {
protected:
    void SetUp() override
    {
        for (int id = 1; id <= 40; ++id)
            m_document.PutItem(id, id % 7 == 0 ? "Seven " + std::to_string(id) : "item " + std::to_string(id));
    }

    // From every item, from an id the document lacks and from -1, for texts
    // found often, rarely, never, texts compared as characters, and the
    // empty text.
    void ExpectSameAsStepping()
    {
        std::vector<int> starts = m_document.ElementIds();
        starts.push_back(-1);
        starts.push_back(100000);
        for (const QString& wanted : {QString("SEVEN"), QString("item 3"), QString("\u00E4"),
                                      QString(QChar::ReplacementCharacter), QString()}) {
            const ItemTextMatcher matcher(wanted);
            for (const int from : starts) {
                EXPECT_EQ(ItemSearch(m_document, matcher).NextAfter(from), SteppedMatch(m_document, from, matcher))
                    << "\"" << wanted.toStdString() << "\" from " << from;
            }
        }
    }

    XMLLanguages m_document;
};

TEST_F(ItemSearchTest, WalksTheDocumentAsItStandsAfterEveryKindOfChange)
{
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"nothing", [] {}},
        {"text stored, moving its item last", [&] { m_document.PutItem(14, "no longer"); }},
        {"text found stored", [&] { m_document.PutItem(3, "\xC3\xA4 SEVEN \xFF"); }},
        {"item deleted", [&] { m_document.DeleteItem(21); }},
        {"item with id -1 in the middle, where every walk ends", [&] { m_document.PutItem(-1, "seven wall"); }},
        {"item with another negative id, a match like any other", [&] { m_document.PutItem(-2, "Seven below"); }},
        {"more stored after it",
         [&] {
             m_document.PutItem(7, "Seven 7");
             m_document.PutItem(10, "");
         }},
        {"sorted", [&] { m_document.SortById(); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        change();
        ExpectSameAsStepping();
    }
}

// Large documents as a user opens them, searched in pieces of some thousand
// items on several threads: the earliest match must win, at the pieces'
// bounds too, whatever the order of the ids.
enum class Layout {
    Ascending,
    Descending,
    // An item with id -1 in the middle, where every walk ends.
    WallInMiddle,
    // Stepped through: the last item repeats the first one's id.
    RepeatedId,
    // A comment stands among the items, which the steps pass over.
    CommentInMiddle,
};

struct LargeDocumentCase {
    const char* name;
    int items;
    Layout layout;
};

void PrintTo(const LargeDocumentCase& row, std::ostream* out)
{
    *out << row.name;
}

// The walk splits the items at multiples of this.
constexpr int kPieceItems = 16384;

int IdAt(const LargeDocumentCase& row, int index)
{
    if (row.layout == Layout::WallInMiddle && index == row.items / 2)
        return -1;
    if (row.layout == Layout::RepeatedId && index == row.items - 1)
        return IdAt(row, 0);
    return row.layout == Layout::Descending ? 100 + 3 * (row.items - index) : 100 + 3 * index;
}

// Found at the pieces' bounds and now and then between; every third item
// has no text at all.
bool HoldsNeedle(int index)
{
    return index % 4999 == 4998 || (index + 1) % kPieceItems <= 2;
}

std::string ItemXml(const LargeDocumentCase& row, int index)
{
    const std::string start = "<item id=\"" + std::to_string(IdAt(row, index)) + "\"";
    if (index % 3 == 1)
        return start + "/>";
    const std::string text =
        HoldsNeedle(index) ? "a NEEDLE in " + std::to_string(index) : "Item " + std::to_string(index);
    return start + ">" + text + "</item>";
}

class LargeDocumentSearchTest : public testing::TestWithParam<LargeDocumentCase> {
protected:
    void SetUp() override
    {
        const LargeDocumentCase& row = GetParam();
        QFile file(m_folder.filePath("large.lng"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        std::string xml = "<language>";
        for (int index = 0; index < row.items; ++index) {
            if (row.layout == Layout::CommentInMiddle && index == row.items / 2)
                xml += "<!-- a comment -->";
            xml += ItemXml(row, index);
        }
        xml += "</language>";
        file.write(xml.data(), static_cast<qint64>(xml.size()));
        file.close();
        ASSERT_TRUE(m_document.Open(QFile::encodeName(file.fileName()).toStdString()));
    }

    // Around the pieces' bounds, now and then between, the last item, an id
    // the document lacks and -1.
    std::vector<int> Starts() const
    {
        const LargeDocumentCase& row = GetParam();
        std::vector<int> starts = {-1, 1};
        for (int index = 0; index < row.items; ++index) {
            if (index % 2503 == 0 || (index + 2) % kPieceItems <= 3 || index == row.items - 1)
                starts.push_back(IdAt(row, index));
        }
        return starts;
    }

    void ExpectSameAsStepping()
    {
        for (const QString& wanted : {QString("needle in 1638"), QString("Needle"), QString("no such text")}) {
            const ItemTextMatcher matcher(wanted);
            for (const int from : Starts()) {
                EXPECT_EQ(ItemSearch(m_document, matcher).NextAfter(from), SteppedMatch(m_document, from, matcher))
                    << "\"" << wanted.toStdString() << "\" from " << from;
            }
        }
    }

    QTemporaryDir m_folder;
    XMLLanguages m_document;
};

TEST_P(LargeDocumentSearchTest, FindsWhatSteppingFinds)
{
    ExpectSameAsStepping();
}

// Stored items go last and deleted ones leave a hole: the walk follows the
// document's order as it now stands.
TEST_P(LargeDocumentSearchTest, FindsWhatSteppingFindsAfterStoresAndDeletes)
{
    const LargeDocumentCase& row = GetParam();
    m_document.PutItem(IdAt(row, 2), "needle stored");
    m_document.DeleteItem(IdAt(row, 4998));
    m_document.PutItem(IdAt(row, row.items - 2), "needle stored last");
    ExpectSameAsStepping();
}

INSTANTIATE_TEST_SUITE_P(
    LargeDocuments, LargeDocumentSearchTest,
    testing::Values(LargeDocumentCase{"OnePieceAndOneItem", kPieceItems + 1, Layout::Ascending},
                    LargeDocumentCase{"ThreePiecesAndSome", 3 * kPieceItems + 1000, Layout::Ascending},
                    LargeDocumentCase{"Descending", 2 * kPieceItems + 1000, Layout::Descending},
                    LargeDocumentCase{"WallInTheMiddle", 2 * kPieceItems + 1000, Layout::WallInMiddle},
                    LargeDocumentCase{"RepeatedId", 2 * kPieceItems + 10, Layout::RepeatedId},
                    LargeDocumentCase{"CommentAmongTheItems", 2 * kPieceItems + 10, Layout::CommentInMiddle}),
    [](const testing::TestParamInfo<LargeDocumentCase>& info) { return std::string(info.param.name); });

} // namespace
