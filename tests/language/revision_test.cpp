// The revision of a language document: every operation that changes the
// tree gives a new one, lookups and saves keep it. What is computed from a
// document is reused for as long as its revision stays.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "languagefiletest.h"
#include "xmllanguages.h"

namespace {

const std::string kItems = "<language version=\"1.0\"><item id=\"1\">a</item><item id=\"2\">b</item></language>";
const std::string kOutOfOrder = "<language version=\"1.0\"><item id=\"2\">b</item><item id=\"1\">a</item></language>";
// Sorted already; sorting gives item 2 an empty text.
const std::string kEmptyItem = "<language version=\"1.0\"><item id=\"1\">a</item><item id=\"2\"/></language>";
const std::string kNoRoot = "<?xml version=\"1.0\"?><!--no items-->";

struct RevisionRow : NamedRow {
    std::string file;
    std::function<void(XMLLanguages&)> operation;
    bool changes;
};

class Revision : public LanguageFileTest, public testing::WithParamInterface<RevisionRow> {};

TEST_P(Revision, ChangesWithTheTree)
{
    const RevisionRow& row = GetParam();
    XMLLanguages document;
    ASSERT_TRUE(document.Open(WriteFile("items.lng", row.file)));
    const auto before = document.Revision();
    row.operation(document);
    EXPECT_EQ(document.Revision() != before, row.changes);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, Revision,
    testing::Values(
        RevisionRow{{"ItemTextKeepsIt"}, kItems, [](XMLLanguages& d) { d.ItemText(1); }, false},
        RevisionRow{{"StepsKeepIt"}, kItems, [](XMLLanguages& d) {
                        d.NextItemId(1);
                        d.PrevItemId(2);
                    }, false},
        RevisionRow{{"FirstItemIdKeepsIt"}, kItems, [](XMLLanguages& d) { d.FirstItemId(); }, false},
        RevisionRow{{"SaveKeepsIt"}, kItems, [](XMLLanguages& d) { d.Save(); }, false},
        RevisionRow{{"DeletingNothingKeepsIt"}, kItems, [](XMLLanguages& d) { d.DeleteItem(3); }, false},
        RevisionRow{{"FirstItemIdAddingARoot"}, kNoRoot, [](XMLLanguages& d) { d.FirstItemId(); }, true},
        RevisionRow{{"PutItemOfANewId"}, kItems, [](XMLLanguages& d) { d.PutItem(3, "c"); }, true},
        RevisionRow{{"PutItemReplacing"}, kItems, [](XMLLanguages& d) { d.PutItem(1, "a"); }, true},
        RevisionRow{{"DeleteItem"}, kItems, [](XMLLanguages& d) { d.DeleteItem(2); }, true},
        RevisionRow{{"SortByIdReordering"}, kOutOfOrder, [](XMLLanguages& d) { d.SortById(); }, true},
        RevisionRow{{"SortByIdGivingAnItemItsText"}, kEmptyItem, [](XMLLanguages& d) { d.SortById(); }, true},
        RevisionRow{{"OpenAgain"}, kItems, [](XMLLanguages& d) { d.Open(d.SaveTarget()); }, true},
        RevisionRow{{"CreateNew"}, kItems, [](XMLLanguages& d) { d.CreateNew(d.SaveTarget()); }, true}),
    RowName<RevisionRow>);

} // namespace
