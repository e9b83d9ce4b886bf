// The master walk index gives what walking item by item gives, across the
// edges of its machine words, around an item with id -1, and after every
// kind of change of either document; for masters it does not serve it
// gives nothing, so the editor walks.
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "itemwalk.h"
#include "masterwalkindex.h"
#include "xmllanguages.h"

namespace {

// A master of `count` items and a translation of all but some of them.
struct LayoutRow {
    const char* name;
    int count;
    // Master positions whose item stays untranslated.
    std::set<int> untranslated;
    // The master position given the id -1, if any; the ids ascend through it.
    std::optional<int> wall;
};

void PrintTo(const LayoutRow& row, std::ostream* out)
{
    *out << row.name;
}

class MasterWalkIndexTest : public testing::Test {
protected:
    void Build(const LayoutRow& row)
    {
        for (int position = 0; position < row.count; ++position) {
            // Without a wall the ids start at 5, so an id is never its own position. With the wall
            // at 70, position 0 gets -71, position 70 gets -1 and position 199 gets 128.
            const int id = row.wall ? position - *row.wall - 1 : position + 5;
            m_master.PutItem(id, "master " + std::to_string(id));
            if (!row.untranslated.contains(position))
                m_translation.PutItem(id, "translated " + std::to_string(id));
        }
    }

    // An item missing from the translation and one stored with an empty text count alike. Build
    // makes only the first kind, the changes further down make both.
    bool IsUntranslated(int id) const { return m_translation.ItemText(id).empty(); }

    // Every answer of the index against walking, from every item, from an
    // id the master lacks and from -1; nothing while the master's items do
    // not ascend.
    void ExpectSameAsWalking()
    {
        // A change may leave the master unsorted until a later SortById. In that state the index
        // has to decline, and the walk is not asked.
        if (!m_master.HoldsAscendingItems()) {
            EXPECT_EQ(m_index.LastId(), std::nullopt);
            EXPECT_EQ(m_index.NextUntranslated(m_master.FirstItemId()), std::nullopt);
            return;
        }
        ItemWalk walk(m_master);
        const auto untranslated = [this](int id) { return IsUntranslated(id); };
        std::vector<int> starts = m_master.ElementIds();
        starts.push_back(-1);
        starts.push_back(1'000'000);
        for (const int from : starts) {
            EXPECT_EQ(m_index.NextUntranslated(from), walk.NextWhere(from, untranslated)) << "next from " << from;
            EXPECT_EQ(m_index.PrevUntranslated(from), walk.PrevWhere(from, untranslated)) << "previous from " << from;
        }
        EXPECT_EQ(m_index.LastId(), walk.LastId());
    }

    XMLLanguages m_master;
    XMLLanguages m_translation;
    // Declared after the two documents, so it is built after them and destroyed before them. Both
    // are still empty when it is built, so it must pick up everything Build puts in later.
    MasterWalkIndex m_index{m_master, m_translation};
};

class Layouts : public MasterWalkIndexTest, public testing::WithParamInterface<LayoutRow> {};

TEST_P(Layouts, AnswerAsWalking)
{
    Build(GetParam());
    ExpectSameAsWalking();
}

// Positions 63, 64, 127 and 128 lie on both sides of 64-bit word edges, and 130 items leave two in
// the third word. With only 129 untranslated, a search from the front has to pass two full words
// without a match. With the wall at 70, the untranslated positions 10, 69 and 150 are the ids -61,
// -2 and 79, so there are matches on either side of -1.
INSTANTIATE_TEST_SUITE_P(
    MasterWalkIndex, Layouts,
    testing::Values(LayoutRow{"AllTranslated", 200, {}, std::nullopt},
                    LayoutRow{"RunsAcrossWordEdges", 130, {0, 1, 2, 62, 63, 64, 65, 127, 128, 129}, std::nullopt},
                    LayoutRow{"AtWordEdges", 200, {0, 63, 64, 127, 128, 199}, std::nullopt},
                    LayoutRow{"OnlyInTheLastWord", 130, {129}, std::nullopt},
                    LayoutRow{"OneItem", 1, {0}, std::nullopt}, LayoutRow{"WallInTheMiddle", 200, {10, 69, 150}, 70},
                    LayoutRow{"WallFirst", 100, {5}, 0}, LayoutRow{"WallLast", 100, {5, 98}, 99}),
    [](const testing::TestParamInfo<LayoutRow>& info) { return std::string(info.param.name); });

TEST_F(MasterWalkIndexTest, FollowsEveryChangeOfEitherDocument)
{
    // Ids 5 to 204, of which 6, 69 and 135 start untranslated.
    Build({"", 200, {1, 64, 130}, std::nullopt});
    // The changes build on each other, so their order matters: each starts from the documents the
    // ones before it left.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"translation stored", [&] { m_translation.PutItem(5 + 64, "now translated"); }},
        {"translation emptied", [&] { m_translation.PutItem(5 + 127, ""); }},
        {"translation deleted", [&] { m_translation.DeleteItem(5 + 199); }},
        {"translation of an id the master lacks", [&] { m_translation.PutItem(3, "x"); }},
        {"two translations at once",
         [&] {
             // Position 0 loses its text and position 1 gains one before the index is asked again,
             // so following only the latest change would not be enough.
             m_translation.PutItem(5 + 0, "");
             m_translation.PutItem(5 + 1, "y");
         }},
        {"many translations at once",
         [&] {
             // Touches 20 items on both sides of position 128. Positions divisible by 3, such as
             // 102 and 126, are emptied; the others, such as 130, get a text.
             for (int position = 100; position < 140; position += 2)
                 m_translation.PutItem(5 + position, position % 3 ? "z" : "");
         }},
        {"translation sorted", [&] { m_translation.SortById(); }},
        {"master item added before the others", [&] { m_master.PutItem(2, "new"); }},
        {"master sorted", [&] { m_master.SortById(); }},
        {"master item added after the others", [&] { m_master.PutItem(1000, "last"); }},
        {"master item added across a word edge, as New item does",
         [&] {
             m_master.PutItem(5 + 63 + 1000, "");
             m_master.DeleteItem(5 + 64);
             m_master.PutItem(5 + 64, "again");
             m_master.SortById();
             m_translation.SortById();
         }},
        {"master item deleted", [&] { m_master.DeleteItem(5 + 63); }},
        {"master item with id -1 added and sorted",
         [&] {
             // The other ids are all 2 or more by now, so sorting puts -1 in front and moves them
             // one position on.
             m_master.PutItem(-1, "wall");
             m_master.SortById();
         }},
        {"master items deleted at both ends",
         [&] {
             m_master.DeleteItem(-1);
             m_master.DeleteItem(2);
             m_master.DeleteItem(1000);
         }},
        {"translation stored after the master changed", [&] { m_translation.PutItem(5 + 64, "neu"); }},
        {"many master items added and sorted",
         [&] {
             // Of these 44 ids, 7 to 196 are in the master already; 205 to 394 are new, have no
             // translation and sort in between 204 and 1068.
             for (int id = 7; id < 400; id += 9)
                 m_master.PutItem(id, "more");
             m_master.SortById();
         }},
    };
    // Asked once before the first change, so that the index has already given answers which the
    // changes then make out of date.
    ExpectSameAsWalking();
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        change();
        ExpectSameAsWalking();
    }
}

// Masters read from a file: what a file can hold and no operation makes.
class UnservedMaster : public testing::TestWithParam<const char*> {};

TEST_P(UnservedMaster, GivesNothing)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("master.lng");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(GetParam());
    file.close();
    XMLLanguages master;
    XMLLanguages translation;
    // The file itself must open, so that the missing answers below come from its contents and not
    // from a failed load.
    ASSERT_TRUE(master.Open(QFile::encodeName(path).toStdString()));
    MasterWalkIndex index(master, translation);
    EXPECT_EQ(index.LastId(), std::nullopt);
    EXPECT_EQ(index.NextUntranslated(1), std::nullopt);
    EXPECT_EQ(index.PrevUntranslated(2), std::nullopt);
}

// In order: descending ids, an id given twice, a comment between items, an id written with a
// leading zero, an element that is no item, and no elements at all.
INSTANTIATE_TEST_SUITE_P(
    MasterWalkIndex, UnservedMaster,
    testing::Values("<language><item id=\"2\">a</item><item id=\"1\">b</item></language>",
                    "<language><item id=\"1\">a</item><item id=\"1\">b</item><item id=\"2\">c</item></language>",
                    "<language><item id=\"1\">a</item><!--note--><item id=\"2\">c</item></language>",
                    "<language><item id=\"1\">a</item><item id=\"02\">b</item></language>",
                    "<language><item id=\"1\">a</item><other id=\"2\"/></language>", "<language></language>"));

} // namespace
