// The item operations of a language document, checked on the bytes a save writes.
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "languagefiletest.h"
#include "xmllanguages.h"

using namespace std::string_literals;

namespace {

// Gives each test a new document and the helpers to fill it and to spell out the expected file.
// Many tests compare saved bytes and not only lookups, so that the order, the attributes and the
// empty items count as well.
class ItemOperations : public LanguageFileTest {
protected:
    // Opens a file holding `<language version="1.0">`, `items`, `</language>`.
    void OpenItems(const std::string& items)
    {
        // A failed open ends only this helper; the test goes on with whatever the document then
        // holds.
        ASSERT_TRUE(m_document.Open(WriteFile("items.lng", "<language version=\"1.0\">" + items + "</language>")));
    }

    // The file Save writes for a root holding `lines`, one child per line.
    static std::string FileWith(std::initializer_list<std::string> lines)
    {
        // Each child is indented by four spaces under the root, so FileWith({"<item
        // id=\"1\">a</item>"}) stands for three lines: the opening tag, the indented item and the
        // closing tag.
        std::string file = Lines({"<language version=\"1.0\">"});
        for (const std::string& line : lines)
            file += Lines({"    " + line});
        return file + Lines({"</language>"});
    }

    XMLLanguages m_document;
};

TEST_F(ItemOperations, FreshDocumentHasNoItemsAndGetsARootWhenAsked)
{
    // Looking up, stepping, deleting and sorting must all cope with a document that has no root,
    // and must not create one as a side effect.
    EXPECT_EQ(m_document.ItemText(1), "");
    EXPECT_EQ(m_document.NextItemId(1), -1);
    EXPECT_EQ(m_document.PrevItemId(1), -1);
    m_document.DeleteItem(1);
    m_document.SortById();
    EXPECT_EQ(m_document.XMLDocument::RootElement(), nullptr);

    // Asking for the first item still answers -1, but this call does add the root, named
    // "languages" with version 1.0. The calls qualified with XMLDocument look at the tree through
    // the base class.
    EXPECT_EQ(m_document.FirstItemId(), -1);
    const TiXmlElement* root = m_document.XMLDocument::RootElement();
    ASSERT_NE(root, nullptr);
    EXPECT_STREQ(root->Value(), "languages");
    EXPECT_STREQ(root->Attribute("version"), "1.0");
    EXPECT_EQ(m_document.RootElement(), root);

    m_document.PutItem(1, "a");
    EXPECT_EQ(m_document.ItemText(1), "a");
    EXPECT_EQ(m_document.FirstItemId(), 1);
    // The first item is also the last child, so the put added exactly one item element, and it
    // went into the root that was already there.
    EXPECT_EQ(root->FirstChildElement("item"), root->LastChild());
}

TEST_F(ItemOperations, PutItemAddsARootToAFreshDocument)
{
    // No FirstItemId call comes before this, so the put alone has to make the root.
    m_document.PutItem(2, "b");
    ASSERT_NE(m_document.XMLDocument::RootElement(), nullptr);
    EXPECT_STREQ(m_document.XMLDocument::RootElement()->Value(), "languages");
    EXPECT_EQ(m_document.ItemText(2), "b");
}

TEST_F(ItemOperations, PutItemMovesTheItemToTheEndAndSortRestoresTheOrder)
{
    // The old 5 is taken out and the new one is appended, which gives 3, 7, 5. Only the sort
    // brings it back between 3 and 7.
    OpenItems("<item id=\"3\">c</item><item id=\"5\">e</item><item id=\"7\">g</item>");
    m_document.PutItem(5, "x");
    EXPECT_PRED_FORMAT2(SameBytes,
                        FileWith({"<item id=\"3\">c</item>", "<item id=\"7\">g</item>", "<item id=\"5\">x</item>"}),
                        SavedBytes(m_document));
    m_document.SortById();
    EXPECT_PRED_FORMAT2(SameBytes,
                        FileWith({"<item id=\"3\">c</item>", "<item id=\"5\">x</item>", "<item id=\"7\">g</item>"}),
                        SavedBytes(m_document));
}

TEST_F(ItemOperations, PutItemReplacesTheWholeFirstOccurrenceOnly)
{
    // The first item 1 goes with its attribute and its child element. The second one is left
    // alone, so "new" ends up behind "again" and the id still stands twice.
    OpenItems("<item id=\"1\" extra=\"x\"><b/>old</item><item id=\"2\">two</item><item id=\"1\">again</item>");
    m_document.PutItem(1, "new");
    EXPECT_PRED_FORMAT2(
        SameBytes, FileWith({"<item id=\"2\">two</item>", "<item id=\"1\">again</item>", "<item id=\"1\">new</item>"}),
        SavedBytes(m_document));
}

TEST_F(ItemOperations, PutItemStoresAnEmptyTextAsAnEmptyItem)
{
    // The saved form shows that the item holds a text child of no length: it is written with an
    // opening and a closing tag, not as a single closed tag.
    OpenItems("");
    m_document.PutItem(4, "");
    EXPECT_EQ(m_document.ItemText(4), "");
    EXPECT_PRED_FORMAT2(SameBytes, FileWith({"<item id=\"4\"></item>"}), SavedBytes(m_document));
}

TEST_F(ItemOperations, PutItemCutsTheTextAtItsFirstZero)
{
    // The s suffix keeps all five characters, zero included; a plain literal would already end at
    // the zero before it reached PutItem.
    m_document.PutItem(1, "ab\0cd"s);
    EXPECT_EQ(m_document.ItemText(1), "ab");
}

TEST_F(ItemOperations, DeleteItemRemovesTheFirstOccurrenceOnly)
{
    OpenItems("<item id=\"8\">first</item><item id=\"9\">nine</item><item id=\"8\">second</item>");
    m_document.DeleteItem(8);
    // Deleting an id that is not there changes nothing.
    m_document.DeleteItem(99);
    EXPECT_PRED_FORMAT2(SameBytes, FileWith({"<item id=\"9\">nine</item>", "<item id=\"8\">second</item>"}),
                        SavedBytes(m_document));
}

TEST_F(ItemOperations, LookupComparesTheIdTextByteForByte)
{
    // The first three ids all read as the number 7, but only the exact text "7" is found by a
    // lookup, hence "d" and not "a".
    OpenItems("<item id=\" 7\">a</item><item id=\"+7\">b</item><item id=\"07\">c</item><item id=\"7\">d</item>"
              "<item id=\"-1\">minus one</item>");
    EXPECT_EQ(m_document.ItemText(7), "d");
    EXPECT_EQ(m_document.ItemText(-1), "minus one");
    // The walk reads the id as a number instead, so " 7" on the first item gives 7, although
    // looking up 7 leads to the last of the four.
    EXPECT_EQ(m_document.FirstItemId(), 7);
}

TEST_F(ItemOperations, ItemTextIsTheFirstChildWhenItIsText)
{
    // CDATA counts as text. In items 2 and 3 a comment or an element comes first, so the text
    // behind it is not returned; in item 5 the element comes after the text and does no harm.
    OpenItems("<item id=\"1\"><![CDATA[<raw>]]></item><item id=\"2\"><!--note-->Hello</item>"
              "<item id=\"3\"><b>x</b>y</item><item id=\"4\"/><item id=\"5\">five<b/></item>");
    EXPECT_EQ(m_document.ItemText(1), "<raw>");
    EXPECT_EQ(m_document.ItemText(2), "");
    EXPECT_EQ(m_document.ItemText(3), "");
    EXPECT_EQ(m_document.ItemText(4), "");
    EXPECT_EQ(m_document.ItemText(5), "five");
}

TEST_F(ItemOperations, OnlyDirectChildrenNamedItemAreItems)
{
    // The nested item is not a child of the root, and the name is compared with its case, so
    // neither 1 nor 2 is found and the walk starts at 3.
    OpenItems("<group><item id=\"1\">deep</item></group><Item id=\"2\">case</Item><item id=\"3\">three</item>");
    EXPECT_EQ(m_document.ItemText(1), "");
    EXPECT_EQ(m_document.ItemText(2), "");
    EXPECT_EQ(m_document.FirstItemId(), 3);
}

TEST_F(ItemOperations, AnyRootNameWorks)
{
    ASSERT_TRUE(m_document.Open(WriteFile("strings.lng", "<strings><item id=\"1\">x</item></strings>")));
    EXPECT_EQ(m_document.ItemText(1), "x");
    EXPECT_EQ(m_document.FirstItemId(), 1);
}

TEST_F(ItemOperations, WalkFollowsTheFileOrder)
{
    // The ids are out of order on purpose: the steps go 3, 1, 2 as in the file, not by number.
    OpenItems("<item id=\"3\">c</item><item id=\"1\">a</item><item id=\"2\">b</item>");
    EXPECT_EQ(m_document.FirstItemId(), 3);
    EXPECT_EQ(m_document.NextItemId(3), 1);
    EXPECT_EQ(m_document.NextItemId(1), 2);
    EXPECT_EQ(m_document.NextItemId(2), -1);
    EXPECT_EQ(m_document.PrevItemId(2), 1);
    EXPECT_EQ(m_document.PrevItemId(1), 3);
    EXPECT_EQ(m_document.PrevItemId(3), -1);
    // An id that is not in the file gives -1 too, the same answer as stepping past either end.
    EXPECT_EQ(m_document.NextItemId(4), -1);
    EXPECT_EQ(m_document.PrevItemId(4), -1);
}

TEST_F(ItemOperations, NextSkipsCommentsAndTextButPrevStopsAtThem)
{
    // Going forward from 3 passes over the comment to 5. Going back from 5 meets the comment first
    // and gives -1, even though item 3 stands before it. The stray text between 5 and 6 acts the
    // same way.
    OpenItems("<item id=\"3\">c</item><!--gap--><item id=\"5\">e</item>stray<item id=\"6\">f</item>");
    EXPECT_EQ(m_document.NextItemId(3), 5);
    EXPECT_EQ(m_document.PrevItemId(5), -1);
    EXPECT_EQ(m_document.NextItemId(5), 6);
    EXPECT_EQ(m_document.PrevItemId(6), -1);
}

TEST_F(ItemOperations, WalkStepsOntoElementsOfOtherNames)
{
    // A step lands on the next element whatever its name, and reads its id: "other" gives 4, while
    // "note" has no id and gives 0. Such an id need not be that of an item, as the empty text for
    // 4 shows.
    OpenItems("<item id=\"3\">c</item><other id=\"4\">d</other><item id=\"5\">e</item><note/><item id=\"6\">f</item>");
    EXPECT_EQ(m_document.NextItemId(3), 4);
    EXPECT_EQ(m_document.PrevItemId(5), 4);
    EXPECT_EQ(m_document.ItemText(4), "");
    EXPECT_EQ(m_document.NextItemId(5), 0);
    EXPECT_EQ(m_document.PrevItemId(6), 0);
}

TEST_F(ItemOperations, SortIsNumeric)
{
    // Compared as text, "10" would come before "2"; compared as numbers the order is -4, 2, 10,
    // 33.
    OpenItems(
        "<item id=\"10\">ten</item><item id=\"2\">two</item><item id=\"-4\">minus</item><item id=\"33\">x</item>");
    m_document.SortById();
    EXPECT_PRED_FORMAT2(SameBytes,
                        FileWith({"<item id=\"-4\">minus</item>", "<item id=\"2\">two</item>",
                                  "<item id=\"10\">ten</item>", "<item id=\"33\">x</item>"}),
                        SavedBytes(m_document));
}

// Sorting keeps every item's text: each occurrence of a repeated id with
// its own, in a stable order, and an item whose id is not in the "%d" form
// where it stands, with no empty item added for the number it reads as.
// Sorting once kept only the first text of an id, and appended an empty
// "<item id=\"7\">" for an "07".
struct SortRow : NamedRow {
    // The children of the root as they stand in the file that is opened.
    std::string items;
    // The children in the order expected after the sort, one line for each, without the indent.
    std::vector<std::string> sorted;
};

class OpenSortSave : public ItemOperations, public testing::WithParamInterface<SortRow> {};

TEST_P(OpenSortSave, KeepsEveryTextAndAddsNoItem)
{
    OpenItems(GetParam().items);
    m_document.SortById();
    // Built by hand in the form FileWith gives, since that helper takes an initializer list and
    // the row holds a vector.
    std::string expected = Lines({"<language version=\"1.0\">"});
    for (const std::string& line : GetParam().sorted)
        expected += Lines({"    " + line});
    EXPECT_PRED_FORMAT2(SameBytes, expected + Lines({"</language>"}), SavedBytes(m_document));
}

// Items with a plain number as id are put behind everything else, in id order, and the rest keeps
// its own order in front. So 2, 07, 1 becomes 07, 1, 2. A rebuilt item keeps only its id and text,
// which is why the note on the second 8 is gone. 2147483648 is one more than a 32-bit int can
// hold, so it stays where it is like "abc" or " 5".
INSTANTIATE_TEST_SUITE_P(
    Files, OpenSortSave,
    testing::Values(
        SortRow{{"RepeatedIdKeepsBothTexts"},
                "<item id=\"8\">first</item><item id=\"1\">one</item><item id=\"8\">second</item>",
                {"<item id=\"1\">one</item>", "<item id=\"8\">first</item>", "<item id=\"8\">second</item>"}},
        SortRow{{"ThreeOccurrencesInTheirOrder"},
                "<item id=\"8\">a</item><item id=\"8\">b</item><item id=\"8\">c</item>",
                {"<item id=\"8\">a</item>", "<item id=\"8\">b</item>", "<item id=\"8\">c</item>"}},
        SortRow{{"RepeatedIdsAmongOthers"},
                "<item id=\"8\">x</item><item id=\"3\">y</item><item id=\"8\" note=\"n\">z</item><item "
                "id=\"1\">w</item>",
                {"<item id=\"1\">w</item>", "<item id=\"3\">y</item>", "<item id=\"8\">x</item>",
                 "<item id=\"8\">z</item>"}},
        SortRow{{"LeadingZeroStaysWithoutAnEmptyItem"},
                "<item id=\"2\">b</item><item id=\"07\">x</item><item id=\"1\">a</item>",
                {"<item id=\"07\">x</item>", "<item id=\"1\">a</item>", "<item id=\"2\">b</item>"}},
        SortRow{{"LeadingZeroBesideItsNumber"},
                "<item id=\"7\">seven</item><item id=\"07\">x</item>",
                {"<item id=\"07\">x</item>", "<item id=\"7\">seven</item>"}},
        SortRow{{"LettersStayWithoutAnEmptyItemZero"},
                "<item id=\"abc\">x</item>",
                {"<item id=\"abc\">x</item>"}},
        SortRow{{"BeyondTheRangeStaysWithoutAnEmptyItem"},
                "<item id=\"2147483648\">x</item><item id=\"1\">a</item>",
                {"<item id=\"2147483648\">x</item>", "<item id=\"1\">a</item>"}},
        SortRow{{"SpaceBeforeTheDigitsStaysWithoutAnEmptyItem"},
                "<item id=\" 5\">x</item>",
                {"<item id=\" 5\">x</item>"}},
        SortRow{{"NoIdStaysWithoutAnEmptyItemZero"},
                "<item>x</item><item id=\"1\">a</item>",
                {"<item>x</item>", "<item id=\"1\">a</item>"}},
        SortRow{{"WhatIsNotRebuiltStaysInFront"},
                "<item id=\"2\">b</item><other id=\"4\"/><!--c--><item id=\"07\">x</item><item id=\"1\">a</item>",
                {"<other id=\"4\" />", "<!--c-->", "<item id=\"07\">x</item>", "<item id=\"1\">a</item>",
                 "<item id=\"2\">b</item>"}}),
    RowName<SortRow>);

// The first of a repeated id stays the one lookups find, and the walk goes
// over each occurrence.
TEST_F(ItemOperations, SortKeepsTheFirstOfARepeatedIdFirst)
{
    // Sorted, the items are 1, 8 "first", 8 "second", 9. The step after 8 starts from the first
    // occurrence and lands on the second, so it gives 8 again, and the step back from 9 lands on
    // the second one.
    OpenItems("<item id=\"8\">first</item><item id=\"9\">nine</item><item id=\"1\">one</item>"
              "<item id=\"8\">second</item>");
    m_document.SortById();
    EXPECT_EQ(m_document.ItemText(8), "first");
    EXPECT_EQ(m_document.NextItemId(1), 8);
    EXPECT_EQ(m_document.NextItemId(8), 8);
    EXPECT_EQ(m_document.PrevItemId(9), 8);
    // With the first occurrence gone, lookups must find the second one.
    m_document.DeleteItem(8);
    EXPECT_EQ(m_document.ItemText(8), "second");
}

TEST_F(ItemOperations, SortRewritesItemsToTheirIdAndText)
{
    // The items are already in order, yet the sort still reduces each to its id and the text
    // ItemText gives. Item 6 loses its note, its comment and "Hello", because a comment as first
    // child makes its text empty; item 7 loses the element behind its text.
    OpenItems("<item id=\"5\"/><item id=\"6\" note=\"n\"><!--note-->Hello</item><item id=\"7\">text<b/></item>");
    m_document.SortById();
    EXPECT_PRED_FORMAT2(SameBytes,
                        FileWith({"<item id=\"5\"></item>", "<item id=\"6\"></item>", "<item id=\"7\">text</item>"}),
                        SavedBytes(m_document));
}

TEST_F(ItemOperations, AnItemWithoutIdIsNeverFoundAndReadsAsZero)
{
    // The item without an id reads as 0 in the walk, but a lookup of 0 passes over it and finds
    // "zero". Stepping back from that one arrives at the item without an id, so the result is 0
    // and not -1.
    OpenItems("<item>no id</item><item id=\"0\">zero</item>");
    EXPECT_EQ(m_document.FirstItemId(), 0);
    EXPECT_EQ(m_document.ItemText(0), "zero");
    EXPECT_EQ(m_document.PrevItemId(0), 0);
    m_document.SortById();
    EXPECT_PRED_FORMAT2(SameBytes, FileWith({"<item>no id</item>", "<item id=\"0\">zero</item>"}),
                        SavedBytes(m_document));
}

TEST_F(ItemOperations, WithoutARootTheOtherOperationsAddNone)
{
    // A file of only a declaration and a comment opens, but has no root. FirstItemId and PutItem
    // are not called here because those two add one.
    ASSERT_TRUE(m_document.Open(WriteFile("declaration.lng", "<?xml version=\"1.0\"?><!--c-->")));
    EXPECT_EQ(m_document.ItemText(1), "");
    EXPECT_EQ(m_document.NextItemId(1), -1);
    m_document.DeleteItem(1);
    m_document.SortById();
    EXPECT_PRED_FORMAT2(SameBytes, Lines({"<?xml version=\"1.0\" ?>", "<!--c-->"}), SavedBytes(m_document));
}

// Whether file order is id order, as the walk index relies on, through the
// operations that keep it or lose it.
struct AscendingRow : NamedRow {
    // The children of the root as read, before the operation runs.
    std::string items;
    // Runs once on the opened document; rows that test the reading alone do nothing here.
    std::function<void(XMLLanguages&)> operation;
    // What HoldsAscendingItems must answer after the operation.
    bool ascending;
};

class AscendingItems : public ItemOperations, public testing::WithParamInterface<AscendingRow> {};

TEST_P(AscendingItems, FollowFileOrder)
{
    OpenItems(GetParam().items);
    GetParam().operation(m_document);
    EXPECT_EQ(m_document.HoldsAscendingItems(), GetParam().ascending);
}

// The gaps between -1, 2 and 5 leave room for a put in the middle, such as 3, and one after the
// end, such as 6.
const std::string kAscending = "<item id=\"-1\">a</item><item id=\"2\">b</item><item id=\"5\">c</item>";

// Equal ids do not count as ascending, and a comment between items breaks the order too. A put
// appends, so replacing 5 keeps -1, 2, 5, while replacing 2 gives -1, 5, 2. False may also mean
// that the order was lost earlier: after 2 is deleted from 2, 1 the single item left is in order,
// but the answer stays false until a sort.
INSTANTIATE_TEST_SUITE_P(
    Operations, AscendingItems,
    testing::Values(
        AscendingRow{{"AsRead"}, kAscending, [](XMLLanguages&) {}, true},
        AscendingRow{{"ReadOutOfOrder"}, "<item id=\"2\">b</item><item id=\"1\">a</item>", [](XMLLanguages&) {}, false},
        AscendingRow{
            {"ReadWithARepeatedId"}, "<item id=\"1\">a</item><item id=\"1\">b</item>", [](XMLLanguages&) {}, false},
        AscendingRow{{"ReadWithAComment"},
                     "<item id=\"1\">a</item><!--c--><item id=\"2\">b</item>",
                     [](XMLLanguages&) {},
                     false},
        AscendingRow{{"EmptyRoot"}, "", [](XMLLanguages&) {}, true},
        AscendingRow{{"PutItemAfterTheLast"}, kAscending, [](XMLLanguages& d) { d.PutItem(6, "x"); }, true},
        AscendingRow{{"PutItemBeforeTheLast"}, kAscending, [](XMLLanguages& d) { d.PutItem(3, "x"); }, false},
        AscendingRow{{"PutItemReplacingTheLast"}, kAscending, [](XMLLanguages& d) { d.PutItem(5, "x"); }, true},
        AscendingRow{{"PutItemReplacingAnother"}, kAscending, [](XMLLanguages& d) { d.PutItem(2, "x"); }, false},
        AscendingRow{{"DeleteItemKeepsIt"}, kAscending, [](XMLLanguages& d) { d.DeleteItem(2); }, true},
        // Only reading and sorting look at the whole order again.
        AscendingRow{{"DeletingTheItemOutOfOrderGoesUnnoticed"},
                     "<item id=\"2\">b</item><item id=\"1\">a</item>",
                     [](XMLLanguages& d) { d.DeleteItem(2); },
                     false},
        AscendingRow{{"SortByIdOfUniqueItems"},
                     "<item id=\"2\">b</item><item id=\"1\">a</item>",
                     [](XMLLanguages& d) { d.SortById(); },
                     true},
        // Sorting keeps both texts of a repeated id.
        AscendingRow{{"SortByIdKeepsARepeatedId"},
                     "<item id=\"2\">b</item><item id=\"1\">a</item><item id=\"1\">c</item>",
                     [](XMLLanguages& d) { d.SortById(); },
                     false}),
    RowName<AscendingRow>);

// A sort after a few items were stored or deleted puts only those in place:
// it must write what sorting the same items afresh writes.
struct ResortRow : NamedRow {
    // Called once for each of the two documents, so it must do exactly the same each time.
    std::function<void(XMLLanguages&)> changes;
};

// Sorted first with the items kept in place where they can, or rebuilt whole
// because an id stood twice.
class Resort : public ItemOperations, public testing::WithParamInterface<std::tuple<ResortRow, std::string>> {};

TEST_P(Resort, WritesWhatAFreshSortWrites)
{
    const ResortRow& row = std::get<0>(GetParam());
    OpenItems(std::get<1>(GetParam()));
    // This first sort puts the document in the state that the later sort starts from.
    m_document.SortById();
    XMLLanguages fresh;
    // Holds the same items read back from the sorted bytes, but has never been sorted itself, so
    // its own sort serves as the reference.
    ASSERT_TRUE(fresh.Open(WriteFile("sorted.lng", SavedBytes(m_document))));
    // Both documents get the same changes in the same order; otherwise a difference in the bytes
    // would say nothing about the sort.
    row.changes(m_document);
    row.changes(fresh);
    m_document.SortById();
    fresh.SortById();
    EXPECT_PRED_FORMAT2(SameBytes, SavedBytes(fresh), SavedBytes(m_document));
    // And the next sort after more changes, from the state this one left.
    m_document.PutItem(25, "again");
    fresh.PutItem(25, "again");
    // In the other rows 25 is a new id at this point, but "MoreThanAreTracked" has already stored
    // it, so there the put replaces an item.
    m_document.SortById();
    fresh.SortById();
    EXPECT_PRED_FORMAT2(SameBytes, SavedBytes(fresh), SavedBytes(m_document));
}

// Every row of changes runs on both starting files, which makes 16 tests. The second file holds id
// 30 twice and has no 20, so a row that deletes or replaces those ids meets a different case
// there.
INSTANTIATE_TEST_SUITE_P(
    Operations, Resort,
    testing::Combine(
        testing::Values(ResortRow{{"Nothing"}, [](XMLLanguages&) {}},
                        ResortRow{{"NewInTheMiddle"}, [](XMLLanguages& d) { d.PutItem(15, "new"); }},
                        ResortRow{{"NewFirstAndLast"},
                                  [](XMLLanguages& d) {
                                      // Both ids lie outside the 10 to 40 of the starting files,
                                      // and the larger one is stored first, so the order of the
                                      // puts is not the order wanted.
                                      d.PutItem(50, "last");
                                      d.PutItem(5, "first");
                                  }},
                        ResortRow{{"ReplacedInPlace"}, [](XMLLanguages& d) { d.PutItem(20, "b"); }},
                        ResortRow{{"ReplacedTwice"},
                                  [](XMLLanguages& d) {
                                      // Id 10 is stored, then 40, then 10 again: only the last
                                      // text may remain, and the id must not be placed twice.
                                      d.PutItem(10, "one");
                                      d.PutItem(40, "four");
                                      d.PutItem(10, "again");
                                  }},
                        ResortRow{{"DeletedAndPutBack"},
                                  [](XMLLanguages& d) {
                                      // With the second starting file this delete removes "c" and
                                      // leaves "again", which the later put of 30 then replaces
                                      // with "back".
                                      d.DeleteItem(30);
                                      d.PutItem(35, "between");
                                      d.PutItem(30, "back");
                                  }},
                        ResortRow{{"NewBeforeADeletedOne"},
                                  [](XMLLanguages& d) {
                                      // The two new ids belong in front of where 20 and 30 stood,
                                      // so their places cannot be found from the deleted items.
                                      d.DeleteItem(20);
                                      d.DeleteItem(30);
                                      d.PutItem(12, "x");
                                      d.PutItem(14, "y");
                                  }},
                        ResortRow{{"MoreThanAreTracked"},
                                  [](XMLLanguages& d) {
                                      // Stores the 21 odd ids from 41 down to 1. None of them is
                                      // in a starting file, and each belongs in front of the one
                                      // stored before it.
                                      for (int id = 41; id > 0; id -= 2)
                                          d.PutItem(id, "many");
                                  }}),
        testing::Values(
            "<item id=\"30\">c</item><item id=\"10\" x=\"1\">a</item><item id=\"20\"/><item id=\"40\">d</item>",
            "<item id=\"30\">c</item><item id=\"10\">a</item><item id=\"30\">again</item><item id=\"40\">d</item>")),
    [](const testing::TestParamInfo<std::tuple<ResortRow, std::string>>& info) {
        // The last list given to Combine changes fastest, so even indexes have the first starting
        // file and odd ones the second: index 0 is "Nothing_AfterKeeping" and index 1 is
        // "Nothing_AfterRebuilding". Adding a third starting file would break this naming.
        return std::string(std::get<0>(info.param).name) + (info.index % 2 ? "_AfterRebuilding" : "_AfterKeeping");
    });

} // namespace
