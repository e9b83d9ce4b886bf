// Find item's folded copy of the texts gives what stepping item by item and
// comparing each text gives, after every kind of change of the document.
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "foldeditemtexts.h"
#include "itemtextmatcher.h"
#include "itemwalk.h"
#include "xmllanguages.h"

namespace {

class FoldedItemTextsTest : public testing::Test {
protected:
    void SetUp() override
    {
        for (int id = 1; id <= 40; ++id)
            m_document.PutItem(id, id % 7 == 0 ? "Seven " + std::to_string(id) : "item " + std::to_string(id));
    }

    // From every item (or every `startsApart`-th, where walking from all
    // would take long), from an id the document lacks and from -1, for
    // texts found often, rarely, never, and the empty text.
    void ExpectSameAsWalking(std::size_t startsApart = 1)
    {
        std::vector<int> starts;
        const std::vector<int> ids = m_document.ElementIds();
        for (std::size_t at = 0; at < ids.size(); at += startsApart)
            starts.push_back(ids[at]);
        starts.push_back(-1);
        starts.push_back(100000);
        for (const QString& wanted : {QString("SEVEN"), QString("item 3"), QString("\u00E4"), QString()}) {
            const ItemTextMatcher matcher(wanted);
            for (const int from : starts) {
                const int walked = ItemWalk(m_document).NextWhere(from, [&](int id) {
                    return matcher.Matches(m_document.ItemText(id));
                });
                EXPECT_EQ(m_folded.NextMatch(from, matcher), walked)
                    << "\"" << wanted.toStdString() << "\" from " << from;
            }
        }
    }

    XMLLanguages m_document;
    FoldedItemTexts m_folded{m_document};
};

TEST_F(FoldedItemTextsTest, FollowsEveryChange)
{
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"nothing", [] {}},
        {"text stored, moving its item last", [&] { m_document.PutItem(14, "no longer"); }},
        {"text found stored", [&] { m_document.PutItem(3, "\xC3\xA4 SEVEN"); }},
        {"item deleted", [&] { m_document.DeleteItem(21); }},
        {"the last item stored again", [&] { m_document.PutItem(3, "seven again"); }},
        {"item with id -1 in the middle", [&] { m_document.PutItem(-1, "seven wall"); }},
        {"more stored after it",
         [&] {
             m_document.PutItem(7, "Seven 7");
             m_document.PutItem(10, "");
         }},
        {"sorted", [&] { m_document.SortById(); }},
        {"many stored at once",
         [&] {
             for (int id = 1; id <= 40; id += 2)
                 m_document.PutItem(id, "seven, stored " + std::to_string(id));
         }},
        {"gaps outweighing the texts",
         [&] {
             for (int round = 0; round < 3; ++round) {
                 for (int id = 2; id <= 12; id += 2) {
                     m_document.PutItem(id, "long text to leave a long gap behind " + std::to_string(round));
                     ExpectSameAsWalking();
                 }
             }
         }},
        {"every item deleted",
         [&] {
             for (const int id : m_document.ElementIds())
                 m_document.DeleteItem(id);
         }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        change();
        ExpectSameAsWalking();
    }
}

// A step with no time left still reads a few hundred texts: two thousand
// items take several steps, and the document changes between them.
TEST_F(FoldedItemTextsTest, FollowsChangesBetweenTheStepsOfAReading)
{
    for (int id = 41; id <= 2000; ++id)
        m_document.PutItem(id, id % 7 == 0 ? "Seven " + std::to_string(id) : "item " + std::to_string(id));
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"texts stored before and after the step reached them",
         [&] {
             m_document.PutItem(7, "no longer");
             m_document.PutItem(994, "SEVEN at last");
         }},
        {"item deleted ahead", [&] { m_document.DeleteItem(700); }},
        {"the same item stored twice",
         [&] {
             m_document.PutItem(500, "seven once");
             m_document.PutItem(500, "seven twice");
         }},
        {"item with id -1 added", [&] { m_document.PutItem(-1, "seven wall"); }},
        {"sorted", [&] { m_document.SortById(); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(m_folded.CatchUp(FoldedItemTexts::Clock::duration::zero()));
        change();
    }
    while (m_folded.CatchUp(FoldedItemTexts::Clock::duration::zero())) {
    }
    ExpectSameAsWalking(37);
}

// A document read from a file keeps the changes of an eighth of its items:
// a translator's run of stores is mended, not read afresh.
TEST(FoldedItemTexts, FollowsALongRunOfStores)
{
    QTemporaryDir folder;
    QFile file(folder.filePath("many.lng"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<language>");
    for (int id = 1; id <= 1000; ++id)
        file.write(("<item id=\"" + std::to_string(id) + "\">item " + std::to_string(id) + "</item>").c_str());
    file.write("</language>");
    file.close();
    XMLLanguages document;
    ASSERT_TRUE(document.Open(QFile::encodeName(file.fileName()).toStdString()));
    FoldedItemTexts folded(document);
    const ItemTextMatcher matcher(QStringLiteral("STORED 9"));
    EXPECT_EQ(folded.NextMatch(1, matcher), -1);
    for (int id = 100; id >= 1; --id)
        document.PutItem(id * 7, "stored " + std::to_string(id));
    // Stored from 100 down to 1, they stand last in that order.
    EXPECT_EQ(folded.NextMatch(1, matcher), 99 * 7);
    EXPECT_EQ(folded.NextMatch(99 * 7, matcher), 98 * 7);
    EXPECT_EQ(folded.NextMatch(91 * 7, matcher), 90 * 7);
    EXPECT_EQ(folded.NextMatch(90 * 7, matcher), 9 * 7);
    EXPECT_EQ(folded.NextMatch(9 * 7, matcher), -1);
}

TEST_F(FoldedItemTextsTest, GivesNothingForTextsComparedAsCharacters)
{
    EXPECT_EQ(m_folded.NextMatch(1, ItemTextMatcher(QString(QChar::ReplacementCharacter))), std::nullopt);
}

// Opens a file in which id 2 stands twice.
void OpenRepeatedIds(XMLLanguages& document, const QTemporaryDir& folder)
{
    QFile file(folder.filePath("repeated.lng"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<language><item id=\"1\">a</item><item id=\"2\">b</item><item id=\"2\">c</item></language>");
    file.close();
    ASSERT_TRUE(document.Open(QFile::encodeName(file.fileName()).toStdString()));
}

// Large documents as a user opens them, which a search reads at once on
// several threads in pieces of some thousand items: the copy must give what
// the copy read in idle steps gives, one item at a time.
enum class Layout {
    Ascending,
    Descending,
    // An item with id -1 in the middle, where every walk ends.
    WallInMiddle,
    // Not served: the last item repeats the first one's id.
    RepeatedId,
    // Not served: a comment stands among the items.
    CommentInMiddle,
};

struct ReadingCase {
    const char* name;
    int items;
    Layout layout;
    bool served;
};

void PrintTo(const ReadingCase& row, std::ostream* out)
{
    *out << row.name;
}

// A reading in pieces splits the items at multiples of this.
constexpr int kPieceItems = 16384;

int IdAt(const ReadingCase& row, int index)
{
    if (row.layout == Layout::WallInMiddle && index == row.items / 2)
        return -1;
    if (row.layout == Layout::RepeatedId && index == row.items - 1)
        return IdAt(row, 0);
    return row.layout == Layout::Descending ? 100 + 3 * (row.items - index) : 100 + 3 * index;
}

// Found at piece boundaries and now and then between; every third item
// has no text at all.
bool HoldsNeedle(int index)
{
    return index % 4999 == 4998 || (index + 1) % kPieceItems <= 2;
}

std::string ItemXml(const ReadingCase& row, int index)
{
    const std::string start = "<item id=\"" + std::to_string(IdAt(row, index)) + "\"";
    if (index % 3 == 1)
        return start + "/>";
    const std::string text =
        HoldsNeedle(index) ? "a NEEDLE in " + std::to_string(index) : "Item " + std::to_string(index);
    return start + ">" + text + "</item>";
}

class FoldedItemTextsReadingTest : public testing::TestWithParam<ReadingCase> {
protected:
    void SetUp() override
    {
        const ReadingCase& row = GetParam();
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

    // Around the piece boundaries, now and then between, the last item, an
    // id the document lacks and -1.
    std::vector<int> Starts() const
    {
        const ReadingCase& row = GetParam();
        std::vector<int> starts = {-1, 1};
        for (int index = 0; index < row.items; ++index) {
            if (index % 2503 == 0 || (index + 2) % kPieceItems <= 3 || index == row.items - 1)
                starts.push_back(IdAt(row, index));
        }
        return starts;
    }

    QTemporaryDir m_folder;
    XMLLanguages m_document;
};

TEST_P(FoldedItemTextsReadingTest, ReadsAtOnceWhatTheIdleStepsRead)
{
    FoldedItemTexts atOnce(m_document);
    FoldedItemTexts partlyInSteps(m_document);
    FoldedItemTexts inSteps(m_document);
    for (int step = 0; step < 3; ++step)
        partlyInSteps.CatchUp(FoldedItemTexts::Clock::duration::zero());
    while (inSteps.CatchUp(FoldedItemTexts::Clock::duration::zero())) {
    }
    for (const QString& wanted : {QString("needle in 1638"), QString("ITEM"), QString("no such text"), QString()}) {
        const ItemTextMatcher matcher(wanted);
        for (const int from : Starts()) {
            const std::optional<int> stepwise = inSteps.NextMatch(from, matcher);
            EXPECT_EQ(stepwise.has_value(), GetParam().served);
            EXPECT_EQ(atOnce.NextMatch(from, matcher), stepwise) << "\"" << wanted.toStdString() << "\" from " << from;
            EXPECT_EQ(partlyInSteps.NextMatch(from, matcher), stepwise)
                << "\"" << wanted.toStdString() << "\" from " << from;
        }
    }
}

TEST_P(FoldedItemTextsReadingTest, FindsWhatWalkingFinds)
{
    FoldedItemTexts folded(m_document);
    const ItemTextMatcher matcher(QStringLiteral("Needle"));
    for (const int from : Starts()) {
        const std::optional<int> found = folded.NextMatch(from, matcher);
        if (!GetParam().served) {
            EXPECT_EQ(found, std::nullopt);
            continue;
        }
        const int walked =
            ItemWalk(m_document).NextWhere(from, [&](int id) { return matcher.Matches(m_document.ItemText(id)); });
        EXPECT_EQ(found, walked) << "from " << from;
    }
}

// Changed after a reading began, the document is read on item by item and
// mended after, as by the idle steps.
TEST_P(FoldedItemTextsReadingTest, FollowsChangesBeforeTheReadingIsDone)
{
    FoldedItemTexts folded(m_document);
    for (int step = 0; step < 3; ++step)
        folded.CatchUp(FoldedItemTexts::Clock::duration::zero());
    const ReadingCase& row = GetParam();
    m_document.PutItem(IdAt(row, 2), "needle stored");
    m_document.DeleteItem(IdAt(row, 4998));
    m_document.PutItem(IdAt(row, row.items - 2), "needle stored last");
    const ItemTextMatcher matcher(QStringLiteral("needle"));
    for (const int from : Starts()) {
        const std::optional<int> found = folded.NextMatch(from, matcher);
        if (!found)
            continue;
        const int walked =
            ItemWalk(m_document).NextWhere(from, [&](int id) { return matcher.Matches(m_document.ItemText(id)); });
        EXPECT_EQ(*found, walked) << "from " << from;
    }
    EXPECT_EQ(folded.NextMatch(IdAt(row, 0), matcher).has_value(), row.served);
}

INSTANTIATE_TEST_SUITE_P(
    LargeDocuments, FoldedItemTextsReadingTest,
    testing::Values(ReadingCase{"OnePieceAndOneItem", kPieceItems + 1, Layout::Ascending, true},
                    ReadingCase{"TwoPieces", 2 * kPieceItems, Layout::Ascending, true},
                    ReadingCase{"ThreePiecesAndSome", 3 * kPieceItems + 1000, Layout::Ascending, true},
                    ReadingCase{"Descending", 2 * kPieceItems + 1000, Layout::Descending, true},
                    ReadingCase{"WallInTheMiddle", 2 * kPieceItems + 1000, Layout::WallInMiddle, true},
                    ReadingCase{"RepeatedId", 2 * kPieceItems + 10, Layout::RepeatedId, false},
                    ReadingCase{"CommentAmongTheItems", 2 * kPieceItems + 10, Layout::CommentInMiddle, false}),
    [](const testing::TestParamInfo<ReadingCase>& info) { return std::string(info.param.name); });

TEST(FoldedItemTexts, GivesNothingForRepeatedIds)
{
    QTemporaryDir folder;
    XMLLanguages repeated;
    OpenRepeatedIds(repeated, folder);
    FoldedItemTexts folded(repeated);
    EXPECT_EQ(folded.NextMatch(1, ItemTextMatcher(QStringLiteral("b"))), std::nullopt);
}

TEST_F(FoldedItemTextsTest, GivesNothingForRepeatedIdsOpenedDuringAReading)
{
    for (int id = 41; id <= 2000; ++id)
        m_document.PutItem(id, "item");
    EXPECT_TRUE(m_folded.CatchUp(FoldedItemTexts::Clock::duration::zero()));
    QTemporaryDir folder;
    OpenRepeatedIds(m_document, folder);
    EXPECT_EQ(m_folded.NextMatch(1, ItemTextMatcher(QStringLiteral("b"))), std::nullopt);
}

} // namespace
