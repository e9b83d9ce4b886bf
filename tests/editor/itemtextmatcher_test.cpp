// Find item's comparison: an item's UTF-8 text against the wanted text,
// A to Z folded, as if the item were decoded for the window first.
#include <string>
#include <string_view>

#include <QString>
#include <gtest/gtest.h>

#include "itemtextmatcher.h"

namespace {

struct MatchRow {
    const char* name;
    QString wanted;
    // Raw bytes as the document stores them, not a QString, so that a row can hold UTF-8 that is
    // ill-formed.
    std::string itemText;
    bool matches;
};

void PrintTo(const MatchRow& row, std::ostream* out)
{
    *out << row.name;
}

class ItemTextMatching : public testing::TestWithParam<MatchRow> {};

TEST_P(ItemTextMatching, FindsWhatTheDecodedTextHolds)
{
    const MatchRow& row = GetParam();
    EXPECT_EQ(ItemTextMatcher(row.wanted).Matches(row.itemText), row.matches);
}

// U+FFFD, which decoding UTF-8 puts in place of ill-formed bytes. A search for it must therefore
// find broken bytes as well as the character itself, stored as EF BF BD.
const QString kReplacement(QChar::ReplacementCharacter);

// The literal of AfterIllFormedBytes is split because a hex escape takes every hex digit that
// follows: "\x82ab" would be one escape, too large for a char. In BetweenIllFormedBytes, FF never
// occurs in UTF-8 and the closing C3 lacks its second byte, yet the euro sign E2 82 AC between
// them is found. The last row would fail if a leading byte order mark were stripped before
// comparing.
INSTANTIATE_TEST_SUITE_P(
    Texts, ItemTextMatching,
    testing::Values(MatchRow{"Plain", "wor", "Hello world", true}, MatchRow{"Absent", "xyz", "Hello world", false},
                    MatchRow{"CapitalsFindSmallLetters", "HELLO", "hello", true},
                    MatchRow{"SmallLettersFindCapitals", "hello", "HeLLo", true},
                    MatchRow{"UmlautsDoNotFold", QStringLiteral(u"\u00C4rger"), "\xC3\xA4rger", false},
                    MatchRow{"UmlautItself", QStringLiteral(u"\u00E4r"), "\xC3\xA4rger", true},
                    MatchRow{"EmptyFindsAnything", "", "", true}, MatchRow{"LongerThanTheItem", "Hello", "Hell", false},
                    // A character's last bytes are not the character.
                    MatchRow{"NoMatchInsideACharacter", QStringLiteral(u"\u00A4"), "\xC3\xA4", false},
                    MatchRow{"AfterIllFormedBytes", "ab",
                             "\xE2\x82"
                             "ab",
                             true},
                    MatchRow{"BetweenIllFormedBytes", QStringLiteral(u"\u20AC"), "\xFF\xE2\x82\xAC\xC3", true},
                    MatchRow{"ReplacementFindsIllFormedBytes", kReplacement, "caf\xE9", true},
                    MatchRow{"ReplacementAfterALetter", "f" + kReplacement, "caf\xE9", true},
                    MatchRow{"ReplacementNotInAWellFormedText", kReplacement, "caf\xC3\xA9", false},
                    MatchRow{"StoredReplacementCharacter", kReplacement, "a\xEF\xBF\xBD", true},
                    MatchRow{"LoneSurrogateFindsNothingWellFormed", QString(QChar(0xD800)), "abc", false},
                    MatchRow{"ByteOrderMarkCharacter", QStringLiteral(u"\uFEFFx"), "\xEF\xBB\xBFx", true}),
    [](const testing::TestParamInfo<MatchRow>& info) { return std::string(info.param.name); });

// The searched text must be folded already, since FindInFolded is given it as it stands; only the
// wanted text may have capitals.
struct FoldedSearchRow {
    const char* name;
    QString wanted;
    std::string folded;
};

void PrintTo(const FoldedSearchRow& row, std::ostream* out)
{
    *out << row.name;
}

class FoldedSearch : public testing::TestWithParam<FoldedSearchRow> {};

TEST_P(FoldedSearch, FindsWhereAPlainSearchDoes)
{
    const FoldedSearchRow& row = GetParam();
    const ItemTextMatcher matcher(row.wanted);
    // Some wanted texts, such as the replacement character, cannot be compared byte by byte. The
    // assertion ends the test before such a matcher is used for a byte search.
    ASSERT_TRUE(matcher.ComparesBytes());
    // QString::toLower also lowers letters beyond A to Z, which the matcher leaves alone, so a row
    // with a capital umlaut would compare against the wrong plain search.
    const std::size_t plain = std::string_view(row.folded).find(row.wanted.toLower().toStdString());
    // No match is reported as the size of the text, not as npos: "#x" in the 12 bytes of "no such
    // text" gives 12.
    EXPECT_EQ(matcher.FindInFolded(row.folded), plain == std::string_view::npos ? row.folded.size() : plain);
}

// Where the byte looked for first stands often without the rest after it.
std::string ManyNearMisses()
{
    // In these 5002 bytes "ex" is found at 5000, after 5000 places where only its x fits; "xy" is
    // never found and gives 5002.
    std::string text(5000, 'x');
    return text + "ex";
}

// A match found through a byte inside the wanted text must be reported from its start: in "ab#c
// ab#cd" the second # stands at 7, two bytes into "ab#cd", so the answer is 5. AcrossTheTextEnd
// passes the length 7 because the string would otherwise end at the zero byte; "a b" must not
// match across that zero and is found at 4.
INSTANTIATE_TEST_SUITE_P(
    Texts, FoldedSearch,
    testing::Values(FoldedSearchRow{"RarestFirst", "#ab", "ab #a #ab"},
                    FoldedSearchRow{"RarestInside", "ab#cd", "ab#c ab#cd"},
                    FoldedSearchRow{"RarestLast", "abc#", "abc abc#"},
                    FoldedSearchRow{"AtTheStart", "#ab", "#ab and on"}, FoldedSearchRow{"AtTheEnd", "on#", "and on#"},
                    FoldedSearchRow{"Absent", "#x", "no such text"},
                    FoldedSearchRow{"RarestWithoutTheRest", "#x", "# #y #"},
                    FoldedSearchRow{"LongerThanTheText", "a long text", "a long"},
                    FoldedSearchRow{"CapitalsFolded", "SUCH", "no such text"},
                    FoldedSearchRow{"ManyNearMisses", "EX", ManyNearMisses()},
                    FoldedSearchRow{"ManyNearMissesThenNothing", "xy", ManyNearMisses()},
                    FoldedSearchRow{"NotAscii", QStringLiteral(u"\u00E4r"), "a\xC3\xA4 \xC3\xA4rger"},
                    FoldedSearchRow{"AcrossTheTextEnd", "a b", std::string("a\0b a b", 7)}),
    [](const testing::TestParamInfo<FoldedSearchRow>& info) { return std::string(info.param.name); });

// Every byte value at every place of an eight-byte word, and in the bytes
// left over after the last whole word.
TEST(ItemTextFolding, MakesExactlyAToZSmall)
{
    // 257 bytes a round, so that each round sets every byte one place on.
    std::string text;
    for (int round = 0; round < 8; ++round) {
        text += 'Q';
        for (int byte = 0; byte < 256; ++byte)
            text += static_cast<char>(byte);
    }
    // The eight rounds make 8 * 257 = 2056 bytes, which is 257 whole words, so these three
    // capitals are the bytes left over.
    text += "XYZ";
    std::string folded = text;
    ItemTextMatcher::Fold(folded);
    // Checked with an assertion because the loop below indexes the folded text by the size of the
    // original.
    ASSERT_EQ(folded.size(), text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        const char expected = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        EXPECT_EQ(folded[at], expected) << "byte " << int(static_cast<unsigned char>(c)) << " at " << at;
    }
}

} // namespace
