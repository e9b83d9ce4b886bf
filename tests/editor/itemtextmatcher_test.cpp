// Find item's comparison: an item's UTF-8 text against the wanted text,
// A to Z folded, as if the item were decoded for the window first.
#include <string>
#include <string_view>

#include <QString>
#include <gtest/gtest.h>

#include "itemtextmatcher.h"

namespace {

// One hand-written answer for one comparison. Because the answer is stated and not computed, these
// rows can cover ill-formed UTF-8, where a plain search of the bytes would give a different
// result.
struct MatchRow {
    const char* name;
    QString wanted;
    // Kept as raw bytes and not as a QString, since converting to a QString would already replace
    // the ill-formed sequences that some rows are about.
    std::string itemText;
    bool matches;
};

// GoogleTest finds this through the namespace of MatchRow, so it has to stay beside the type.
// Failures then show the row's name.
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

// U+FFFD, the character that decoding puts where bytes are ill-formed. "caf\xE9" therefore matches
// it although the bytes EF BF BD stand nowhere in that text.
const QString kReplacement(QChar::ReplacementCharacter);

// In NoMatchInsideACharacter the wanted U+00A4 is C2 A4 in UTF-8 and the item holds C3 A4, so they
// share only the last byte. In AfterIllFormedBytes the literal is split because a and b are hex
// digits and would otherwise join the \x82 escape. The row names become test names, so they must
// be unique and free of spaces.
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

// Carries no expected answer: the test computes it with a plain byte search. Rows must therefore
// be well-formed text and not look for the replacement character, which only decoding can bring
// forth.
struct BytesSearchRow {
    const char* name;
    QString wanted;
    std::string itemText;
};

void PrintTo(const BytesSearchRow& row, std::ostream* out)
{
    *out << row.name;
}

// The item texts as the comparison sees them: A to Z made small.
std::string FoldedAToZ(std::string text)
{
    for (char& c : text) {
        // The bytes of a multi-byte UTF-8 character are all 0x80 or above and so fall outside this
        // range, whether char is signed or not.
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

class BytesSearch : public testing::TestWithParam<BytesSearchRow> {};

TEST_P(BytesSearch, FindsWhatAPlainSearchOfTheFoldedTextFinds)
{
    const BytesSearchRow& row = GetParam();
    // Both sides are folded before the bytes are compared: "jazz" is found in "ALL THAT JAZZ", but
    // not in "JAZ jaz", which folds to "jaz jaz".
    const bool plain = FoldedAToZ(row.itemText).find(FoldedAToZ(row.wanted.toStdString())) != std::string::npos;
    EXPECT_EQ(ItemTextMatcher(row.wanted).Matches(row.itemText), plain);
}

// Where the byte looked for first stands often without the rest after it.
std::string ManyNearMisses()
{
    std::string text(5000, 'x');
    // Folded, "ex" stands only at offset 5000, behind 5000 bytes that each match its second letter
    // alone.
    return text + "eX";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, BytesSearch,
    testing::Values(BytesSearchRow{"RarestFirst", "#ab", "ab #a #AB"}, BytesSearchRow{"RarestInside", "ab#cd", "ab#c aB#cD"},
                    BytesSearchRow{"RarestLast", "abc#", "abc abc#"}, BytesSearchRow{"AtTheStart", "#ab", "#ab and on"},
                    BytesSearchRow{"AtTheEnd", "on#", "and ON#"}, BytesSearchRow{"Absent", "#x", "no such text"},
                    BytesSearchRow{"RarestWithoutTheRest", "#x", "# #y #"},
                    BytesSearchRow{"LongerThanTheText", "a long text", "a long"},
                    // The rarest letter is looked for in both cases.
                    BytesSearchRow{"RarestLetterSmall", "JAZZ", "all that jazz"},
                    BytesSearchRow{"RarestLetterCapital", "jazz", "ALL THAT JAZZ"},
                    BytesSearchRow{"RarestLetterInMixedCase", "jazz", "all that jAzZ"},
                    BytesSearchRow{"RarestLetterInTheOtherCaseOnly", "jazz", "JAZ jaz"},
                    BytesSearchRow{"ManyNearMisses", "EX", ManyNearMisses()},
                    BytesSearchRow{"ManyNearMissesThenNothing", "xy", ManyNearMisses()},
                    BytesSearchRow{"ManyNearMissesInCapitals", "Xe", FoldedAToZ(ManyNearMisses()) + "XXE"},
                    BytesSearchRow{"NotAscii", QStringLiteral(u"\u00E4r"), "a\xC3\xA4 \xC3\xA4rger"}),
    [](const testing::TestParamInfo<BytesSearchRow>& info) { return std::string(info.param.name); });

} // namespace
