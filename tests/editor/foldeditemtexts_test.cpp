// Find item's folded copy of the texts gives what stepping item by item and
// comparing each text gives, after every kind of change of the document.
#include <functional>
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
