// The revision of a language document: every operation that changes the
// tree gives a new one, lookups and saves keep it. What is computed from a
// document is reused for as long as its revision stays, and mended when a
// single item changed.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "languagefiletest.h"
#include "xmllanguages.h"

namespace {

// Unique ids in ascending order, so a change of revision in a row comes from its operation and not
// from a need to tidy the items.
const std::string kItems = "<language version=\"1.0\"><item id=\"1\">a</item><item id=\"2\">b</item></language>";
const std::string kOutOfOrder = "<language version=\"1.0\"><item id=\"2\">b</item><item id=\"1\">a</item></language>";
// Sorted already; sorting gives item 2 an empty text.
const std::string kEmptyItem = "<language version=\"1.0\"><item id=\"1\">a</item><item id=\"2\"/></language>";
// Two items share an id, so a list of ids could not say which of them a sort affected.
const std::string kRepeated = "<language version=\"1.0\"><item id=\"1\">a</item><item id=\"1\">b</item></language>";
// Parses, but has no element; FirstItemId and PutItem each add a root to it.
const std::string kNoRoot = "<?xml version=\"1.0\"?><!--no items-->";

// Items 1 to `count`, each with a text.
std::string ManyItems(int count)
{
    std::string file = "<language version=\"1.0\">";
    // Ids come out unique and ascending. A count below 1 gives a root without items.
    for (int id = 1; id <= count; ++id)
        file += "<item id=\"" + std::to_string(id) + "\">t</item>";
    return file + "</language>";
}

// Items stored one by one, `first` last.
std::vector<int> IdsDown(int last, int first)
{
    std::vector<int> ids;
    // Matches the order of ItemsChangedSince, newest change first: IdsDown(50, 1) is what storing
    // 1 to 50 in turn leaves. Both ends are included, and `last` below `first` gives an empty
    // list.
    for (int id = last; id >= first; --id)
        ids.push_back(id);
    return ids;
}

struct RevisionRow : NamedRow {
    std::string file;
    // Runs once on the freshly opened document, between the two looks at its revision.
    std::function<void(XMLLanguages&)> operation;
    // Whether the revision must differ afterwards. It can be true with an empty changedItems, as
    // when a sort only moves items.
    bool changes;
    // What the document says changed alone since the revision before.
    std::optional<std::vector<int>> changedItems;
};

using Ids = std::vector<int>;

class Revision : public LanguageFileTest, public testing::WithParamInterface<RevisionRow> {};

TEST_P(Revision, ChangesWithTheTree)
{
    const RevisionRow& row = GetParam();
    XMLLanguages document;
    ASSERT_TRUE(document.Open(WriteFile("items.lng", row.file)));
    // Taken after Open, because opening gives a new revision itself.
    const auto before = document.Revision();
    row.operation(document);
    EXPECT_EQ(document.Revision() != before, row.changes);
    // An empty list and nullopt mean different things: with the list, only the named items need
    // mending, even if there are none; with nullopt, the changes cannot be told item by item and
    // everything has to be computed anew.
    EXPECT_EQ(document.ItemsChangedSince(before), row.changedItems);
}

// The revision follows operations, not results: storing "a" over "a" or opening the same file
// again still gives a new one, while deleting an id that does not exist keeps it.
INSTANTIATE_TEST_SUITE_P(
    Operations, Revision,
    testing::Values(
        RevisionRow{{"ItemTextKeepsIt"}, kItems, [](XMLLanguages& d) { d.ItemText(1); }, false, Ids{}},
        RevisionRow{{"StepsKeepIt"},
                    kItems,
                    [](XMLLanguages& d) {
                        d.NextItemId(1);
                        d.PrevItemId(2);
                    },
                    false,
                    Ids{}},
        RevisionRow{{"FirstItemIdKeepsIt"}, kItems, [](XMLLanguages& d) { d.FirstItemId(); }, false, Ids{}},
        RevisionRow{{"SaveKeepsIt"}, kItems, [](XMLLanguages& d) { d.Save(); }, false, Ids{}},
        RevisionRow{{"DeletingNothingKeepsIt"}, kItems, [](XMLLanguages& d) { d.DeleteItem(3); }, false, Ids{}},
        RevisionRow{{"FirstItemIdAddingARoot"}, kNoRoot, [](XMLLanguages& d) { d.FirstItemId(); }, true, std::nullopt},
        RevisionRow{{"PutItemOfANewId"}, kItems, [](XMLLanguages& d) { d.PutItem(3, "c"); }, true, Ids{3}},
        RevisionRow{{"PutItemReplacing"}, kItems, [](XMLLanguages& d) { d.PutItem(1, "a"); }, true, Ids{1}},
        RevisionRow{{"PutItemAddingARoot"}, kNoRoot, [](XMLLanguages& d) { d.PutItem(4, "d"); }, true, Ids{4}},
        RevisionRow{{"DeleteItem"}, kItems, [](XMLLanguages& d) { d.DeleteItem(2); }, true, Ids{2}},
        RevisionRow{{"ItemsChangedInTurn"},
                    kItems,
                    [](XMLLanguages& d) {
                        // Three changes to three ids are all remembered, and reported from the
                        // last to the first.
                        d.PutItem(1, "x");
                        d.DeleteItem(2);
                        d.PutItem(5, "y");
                    },
                    true,
                    Ids{5, 2, 1}},
        RevisionRow{{"MoreItemsChangedThanKept"},
                    kItems,
                    [](XMLLanguages& d) {
                        // Seventeen different ids are more than a small document remembers, so the
                        // answer becomes nullopt and not a shortened list, which would hide
                        // changes.
                        for (int id = 0; id < 17; ++id)
                            d.PutItem(id, "x");
                    },
                    true,
                    std::nullopt},
        // A large document keeps an eighth of its items' changes.
        RevisionRow{{"ManyItemsChangedInALargeDocument"},
                    ManyItems(400),
                    [](XMLLanguages& d) {
                        // An eighth of 400 items is 50, so these changes just fit.
                        for (int id = 1; id <= 50; ++id)
                            d.PutItem(id, "x");
                    },
                    true,
                    IdsDown(50, 1)},
        RevisionRow{{"MoreItemsChangedThanAnEighthOfALargeDocument"},
                    ManyItems(400),
                    [](XMLLanguages& d) {
                        // One id beyond the 50 that fit is enough to lose the whole list.
                        for (int id = 1; id <= 51; ++id)
                            d.PutItem(id, "x");
                    },
                    true,
                    std::nullopt},
        RevisionRow{{"ItemChangedAfterARootWasAdded"},
                    kNoRoot,
                    [](XMLLanguages& d) {
                        // Adding a root this way is not a change of a single item, and the later
                        // PutItem cannot make up for it. When PutItem adds the root itself, the
                        // change is still reported as item 4 alone.
                        d.FirstItemId();
                        d.PutItem(4, "d");
                    },
                    true,
                    std::nullopt},
        // Sorting unique items moves them but changes no text.
        RevisionRow{{"SortAfterPutItem"},
                    kItems,
                    [](XMLLanguages& d) {
                        d.PutItem(1, "x");
                        d.SortById();
                    },
                    true,
                    Ids{1}},
        RevisionRow{{"SortByIdReordering"}, kOutOfOrder, [](XMLLanguages& d) { d.SortById(); }, true, Ids{}},
        RevisionRow{{"SortByIdGivingAnItemItsText"}, kEmptyItem, [](XMLLanguages& d) { d.SortById(); }, true, Ids{}},
        RevisionRow{{"SortByIdOfRepeatedIds"}, kRepeated, [](XMLLanguages& d) { d.SortById(); }, true, std::nullopt},
        RevisionRow{{"OpenAgain"}, kItems, [](XMLLanguages& d) { d.Open(d.SaveTarget()); }, true, std::nullopt},
        RevisionRow{{"CreateNew"}, kItems, [](XMLLanguages& d) { d.CreateNew(d.SaveTarget()); }, true, std::nullopt}),
    RowName<RevisionRow>);

// After a sort, the element ids follow the stores and deletions from the
// ids the sort left, without a walk: the same as stepping through the items.
TEST_F(LanguageFileTest, ElementIdsFollowStoresAfterASort)
{
    XMLLanguages document;
    ASSERT_TRUE(document.Open(WriteFile("items.lng", ManyItems(100))));
    // The sort leaves the list of ids that the following calls have to keep up to date.
    document.SortById();
    // Replacing an existing item must leave its place and the number of ids alone; storing 500 and
    // -7 adds an id at the end, and deleting takes one out.
    document.PutItem(50, "stored");
    document.PutItem(500, "new");
    document.DeleteItem(10);
    document.PutItem(50, "stored again");
    document.PutItem(3, "stored");
    document.DeleteItem(500);
    document.PutItem(-7, "new");
    std::vector<int> walked;
    // -1 marks the end of the walk, so an item with that id would cut it short; -7 does not.
    for (int id = document.FirstItemId(); id != -1; id = document.NextItemId(id))
        walked.push_back(id);
    EXPECT_EQ(document.ElementIds(), walked);
    // 100 items, plus 500 and -7, minus 10 and 500, leaves 100.
    EXPECT_EQ(walked.size(), 100u);
    // The new item stands last although its id is the smallest: storing after a sort appends and
    // does not sort again.
    EXPECT_EQ(walked.back(), -7);
}

} // namespace
