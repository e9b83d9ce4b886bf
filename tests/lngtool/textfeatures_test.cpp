/*
 * Pins down, through tables of sample texts, how the text-feature functions read a message: its
 * placeholders, numbers, addresses, bracket and quote pairs, access keys, line breaks and end
 * punctuation, and what is lost when white space is condensed. Each table row builds on NamedRow,
 * so its inner braces hold the row's name, which RowName gets for naming the case, and the other
 * values are the input and the expected answer. A TEST_P body runs once for each row and keeps no
 * state between rows. Lists are compared whole, so a row must give its pieces in the order the
 * function returns them.
 */
#include "languagefiletest.h"
#include "textfeatures.h"

namespace {

struct PlaceholderRow : NamedRow {
    const char* text;
    // Expected in the order of the text, not sorted: "%2$s %1$d" gives %2$s first.
    std::vector<std::string> printf;
    // Expected sorted as strings, neither by place nor by value: "%2 before %1 and %10" gives %1,
    // %10, %2.
    std::vector<std::string> numbered;
};

class PrintfAndNumbered : public testing::TestWithParam<PlaceholderRow> {};

TEST_P(PrintfAndNumbered, AreFoundInTheirKinds)
{
    // Both kinds are checked for each row, so the positional "%2$s" must land in printf and must
    // not turn up as the numbered "%2" as well.
    EXPECT_EQ(PlaceholdersOf(GetParam().text).printf, GetParam().printf);
    EXPECT_EQ(PlaceholdersOf(GetParam().text).numbered, GetParam().numbered);
}

// A space after the percent sign rules out a placeholder, although C's printf accepts it as a
// flag. Otherwise "100% sure" would hold "% s", and "% d" would count too. A doubled percent sign
// and one at the very end give nothing either.
INSTANTIATE_TEST_SUITE_P(
    Rows, PrintfAndNumbered,
    testing::Values(PlaceholderRow{{"Printf"}, "%s: %d of %-5.2f %lu %*d", {"%s", "%d", "%-5.2f", "%lu", "%*d"}, {}},
                    PlaceholderRow{{"Positional"}, "%2$s %1$d", {"%2$s", "%1$d"}, {}},
                    PlaceholderRow{{"PythonNamed"}, "%(count)d of %(total)5.1f", {"%(count)d", "%(total)5.1f"}, {}},
                    PlaceholderRow{{"NumberedSorted"}, "%2 before %1 and %10", {}, {"%1", "%10", "%2"}},
                    PlaceholderRow{{"PercentSigns"}, "100% sure, 50 %% off, % d", {}, {}},
                    PlaceholderRow{{"TrailingPercent"}, "all 100%", {}, {}}),
    RowName<PlaceholderRow>);

struct OtherPlaceholderRow : NamedRow {
    const char* text;
    // Expected in string order, where ':' sorts before '}' and letters before '{'. That is why
    // {0:N2} stands ahead of {0}, and $HOME ahead of ${USER}.
    std::vector<std::string> named;
    // True when a percent sign is left over that belongs to no placeholder and no doubled pair. In
    // "%d% done" the first sign goes with the d and the second is left; in "%d%% done in %1 %s"
    // each sign is accounted for.
    bool lonePercent;
};

class OtherPlaceholders : public testing::TestWithParam<OtherPlaceholderRow> {};

TEST_P(OtherPlaceholders, AreFoundByNameAndALonePercentIsTold)
{
    EXPECT_EQ(PlaceholdersOf(GetParam().text).named, GetParam().named);
    EXPECT_EQ(PlaceholdersOf(GetParam().text).lonePercent, GetParam().lonePercent);
}

// The near misses matter as much as the hits: doubled braces, a name with spaces inside the
// braces, empty braces, and a dollar sign before a digit or at the end must all yield nothing.
INSTANTIATE_TEST_SUITE_P(
    Rows, OtherPlaceholders,
    testing::Values(OtherPlaceholderRow{{"Braced"}, "{1} of {0} in {name} at {0:N2}", {"{0:N2}", "{0}", "{1}", "{name}"}, false},
                    OtherPlaceholderRow{{"LiteralBraces"}, "{{0}} and { spaced } and {}", {}, false},
                    OtherPlaceholderRow{{"Variables"}, "$HOME and ${USER}, not $5 or $", {"$HOME", "${USER}"}, false},
                    OtherPlaceholderRow{{"LonePercent"}, "%d% done", {}, true},
                    OtherPlaceholderRow{{"PercentAtTheEnd"}, "all 100%", {}, true},
                    OtherPlaceholderRow{{"NoLonePercent"}, "%d%% done in %1 %s", {}, false}),
    RowName<OtherPlaceholderRow>);

struct ListRow : NamedRow {
    const char* text;
    // Numbers are expected sorted as text, so "10" comes before "5". The address rows hold one
    // piece at most and so say nothing about order.
    std::vector<std::string> found;
};

class NumbersIn : public testing::TestWithParam<ListRow> {};

TEST_P(NumbersIn, AreTheirValuesWithDecimalMarks)
{
    // Equal values are kept as often as they occur: the five spellings of one thousand must give
    // five entries, so a number missing from a translation shows even if its twin is there.
    EXPECT_EQ(Numbers(GetParam().text), GetParam().found);
}

// A single comma or stop before three digits groups thousands, and before fewer digits it is the
// decimal mark: "1,000" is 1000 but "3,5" is 3.5. When both occur, the later one is the decimal
// mark, so "1.000,25" and "1,000.25" are both 1000.25. Digits of other scripts become ASCII
// digits, and digits within placeholders or addresses are not counted.
INSTANTIATE_TEST_SUITE_P(
    Rows, NumbersIn,
    testing::Values(ListRow{{"Plain"}, "Wait 5 s, then 10", {"10", "5"}},
                    ListRow{{"Thousands"}, "1,000 1.000 1 000 1000 1\u202F000", {"1000", "1000", "1000", "1000", "1000"}},
                    ListRow{{"Decimals"}, "3.5 and 3,5 and 35", {"3.5", "3.5", "35"}},
                    ListRow{{"ThousandsAndDecimals"}, "1,000.25 = 1.000,25", {"1000.25", "1000.25"}},
                    ListRow{{"OtherScripts"}, "٣ and ۴ and ３ and ५", {"3", "3", "4", "5"}},
                    ListRow{{"NotInPlaceholders"}, "%1 of %2$s, {0}, %-5.2f and 7", {"7"}},
                    ListRow{{"NotInAddresses"}, "https://a.example/v2/x1 or me2@b3.example, 4", {"4"}},
                    ListRow{{"SentenceStop"}, "in 5.", {"5"}}),
    RowName<ListRow>);

class AddressesIn : public testing::TestWithParam<ListRow> {};

TEST_P(AddressesIn, AreFoundWhole)
{
    EXPECT_EQ(Addresses(GetParam().text), GetParam().found);
}

// An address ends before the punctuation of its sentence, but keeps a closing bracket whose
// partner lies inside it: of the two brackets that end the InBrackets text, the first stays and
// the second goes. Japanese text directly after an address ends it as well. For mail, "a@b" shows
// that a single word after the sign is not enough.
INSTANTIATE_TEST_SUITE_P(
    Rows, AddressesIn,
    testing::Values(ListRow{{"Url"}, "See https://a.example/help?x=1.", {"https://a.example/help?x=1"}},
                    ListRow{{"Www"}, "At www.a.example/dl, now", {"www.a.example/dl"}},
                    ListRow{{"InBrackets"}, "(see https://a.example/x_(y))", {"https://a.example/x_(y)"}},
                    ListRow{{"BeforeCjk"}, "https://a.example/helpを参照", {"https://a.example/help"}},
                    ListRow{{"Mail"}, "Write to help.desk+ui@a.example.", {"help.desk+ui@a.example"}},
                    ListRow{{"NoMail"}, "@home or a@b or @", {}},
                    ListRow{{"NoScheme"}, ":// alone", {}}),
    RowName<ListRow>);

struct PairingRow : NamedRow {
    const char* text;
    // Judged apart from the quotes: a row with an unclosed bracket still expects its quotes to
    // balance, and the other way round.
    bool brackets;
    bool quotes;
};

class Pairing : public testing::TestWithParam<PairingRow> {};

TEST_P(Pairing, OfBracketsAndQuotes)
{
    EXPECT_EQ(BracketsBalanced(GetParam().text), GetParam().brackets);
    EXPECT_EQ(QuotesBalanced(GetParam().text), GetParam().quotes);
}

// Equal counts are not enough, since "(a [b) c]" fails for its crossed nesting. A full-width
// bracket may be closed by a plain one, and a bracket inside an address is ignored. Quote marks
// change roles by language: “ closes the German pair, and » may open as well as close. Apostrophes
// and single curly quotes are left out, or "don't" would count as unclosed.
INSTANTIATE_TEST_SUITE_P(
    Rows, Pairing,
    testing::Values(PairingRow{{"Balanced"}, "(a [b] {c})", true, true},
                    PairingRow{{"Unclosed"}, "(a", false, true},
                    PairingRow{{"Crossed"}, "(a [b) c]", false, true},
                    PairingRow{{"FullWidth"}, "（省略可）【注】「a」", true, true},
                    PairingRow{{"MixedWidths"}, "ファイル（&F)", true, true},
                    PairingRow{{"BracketInUrl"}, "see https://a.example/a(b now", true, true},
                    PairingRow{{"GermanQuotes"}, "„a“ and »b«", true, true},
                    PairingRow{{"Guillemets"}, "« a » and «b»", true, true},
                    PairingRow{{"Corners"}, "「a」『b』", true, true},
                    PairingRow{{"QuoteUnclosed"}, "„a", true, false},
                    PairingRow{{"PlainQuoteUnclosed"}, "\"a", true, false},
                    PairingRow{{"ApostrophesAreNoQuotes"}, "l’a don't ‘x", true, true}),
    RowName<PairingRow>);

struct WordsRow : NamedRow {
    const char* text;
    bool worth;
};

class Worth : public testing::TestWithParam<WordsRow> {};

TEST_P(Worth, TranslatingWhenItIsASentenceOrPhrase)
{
    EXPECT_EQ(WorthTranslating(GetParam().text), GetParam().worth);
}

INSTANTIATE_TEST_SUITE_P(Rows, Worth,
                         testing::Values(WordsRow{{"Sentence"}, "The file could not be saved.", true},
                                         WordsRow{{"Phrase"}, "Next untranslated item", true},
                                         WordsRow{{"WithAccessKey"}, "Match &whole words", true},
                                         WordsRow{{"LongTitle"}, "Open Recent Project Files", true},
                                         WordsRow{{"Word"}, "Cancel", false},
                                         WordsRow{{"ShortTerm"}, "Version %1 (build %2)", false},
                                         WordsRow{{"Name"}, "Copyright © 2026 Murmex GmbH", false},
                                         WordsRow{{"Acronyms"}, "OK", false},
                                         WordsRow{{"Number"}, "100 %", false},
                                         WordsRow{{"Address"}, "https://parlendo.example/help/index", false}),
                         RowName<WordsRow>);

// One proper CR LF pair does not excuse a lone LF later in the text. A break at the very start has
// no character before it and a CR at the very end none after it; both must still be told as bare.
TEST(LineBreaks, ALoneLfOrCrIsBare)
{
    EXPECT_FALSE(HasBareLineBreak("a\r\nb\r\n"));
    EXPECT_TRUE(HasBareLineBreak("a\r\nb\nc"));
    EXPECT_TRUE(HasBareLineBreak("\na"));
    EXPECT_TRUE(HasBareLineBreak("a\r"));
    EXPECT_FALSE(HasBareLineBreak("none"));
}

struct CountRow : NamedRow {
    const char* text;
    // Counts single ampersands that mark a character. A doubled one is a literal, and one before a
    // space or at the end of the text marks nothing.
    int accessKeys;
    // A CR LF pair counts once, so "a\r\nb\r\n" has 2 breaks and not 4, while a lone LF or CR
    // counts as one each.
    int lineBreaks;
};

class Counts : public testing::TestWithParam<CountRow> {};

TEST_P(Counts, OfAccessKeysAndLineBreaks)
{
    EXPECT_EQ(AccessKeyCount(GetParam().text), GetParam().accessKeys);
    EXPECT_EQ(LineBreakCount(GetParam().text), GetParam().lineBreaks);
}

INSTANTIATE_TEST_SUITE_P(Rows, Counts,
                         testing::Values(CountRow{{"One"}, "&File", 1, 0}, CountRow{{"Doubled"}, "&Fi&le", 2, 0},
                                         CountRow{{"Literal"}, "R&&D, drag & drop, end&", 0, 0},
                                         CountRow{{"CrLf"}, "a\r\nb\r\n", 0, 2},
                                         CountRow{{"LoneLfAndCr"}, "a\nb\rc", 0, 2}),
                         RowName<CountRow>);

struct EndRow : NamedRow {
    const char* text;
    // The mark in its ASCII form, whatever the script: the ellipsis character is expected as three
    // dots and a Khmer or Hindi stop as ".". Empty means that the text ends in no such mark.
    const char* end;
};

class Ends : public testing::TestWithParam<EndRow> {};

TEST_P(Ends, AreTheirPunctuation)
{
    EXPECT_EQ(EndPunctuation(GetParam().text), GetParam().end);
}

// Spaces, closing quotes and corner brackets after the mark are passed over, so "Name: " still
// ends in ":". A semicolon is a question mark after Greek letters but no end mark after Latin
// ones, so the answer depends on the text before it.
INSTANTIATE_TEST_SUITE_P(Rows, Ends,
                         testing::Values(EndRow{{"Colon"}, "Name: ", ":"}, EndRow{{"Period"}, "Done.", "."},
                                         EndRow{{"Dots"}, "Open...", "..."}, EndRow{{"Ellipsis"}, "Öffnen…", "..."},
                                         EndRow{{"FullWidth"}, "完了。", "."}, EndRow{{"Question"}, "Save?", "?"},
                                         EndRow{{"FullWidthQuestion"}, "保存しますか？", "?"},
                                         EndRow{{"ArabicQuestion"}, "حفظ؟", "?"},
                                         EndRow{{"GreekQuestionMark"}, "Αποθήκευση\u037E", "?"},
                                         EndRow{{"GreekSemicolon"}, "Αποθήκευση;", "?"},
                                         EndRow{{"LatinSemicolon"}, "a; b;", ""},
                                         EndRow{{"FullWidthExclamation"}, "完了！", "!"},
                                         EndRow{{"Danda"}, "हो गया।", "."},
                                         EndRow{{"UrduStop"}, "ہو گیا۔", "."},
                                         EndRow{{"ArmenianStop"}, "Պատրաստ է։", "."},
                                         EndRow{{"KhmerStop"}, "រួចរាល់។", "."},
                                         EndRow{{"InsideQuotes"}, "Saved \"%1.\"", "."},
                                         EndRow{{"InsideCornerBrackets"}, "「完了。」", "."},
                                         EndRow{{"Word"}, "Close", ""}, EndRow{{"Empty"}, "", ""}),
                         RowName<EndRow>);

struct CondensingRow : NamedRow {
    // The message as it is written in markup, before character references and CDATA sections are
    // resolved.
    const char* written;
    // A piece of the message, or null when reading keeps all.
    const char* loss;
};

class Condensing : public testing::TestWithParam<CondensingRow> {};

TEST_P(Condensing, NamesWhatReadingDrops)
{
    const std::optional<std::string> loss = CondensingLoss(GetParam().written);
    if (!GetParam().loss) {
        // The streamed value is evaluated only if the check fails, and then the optional holds a
        // message, so it is never read while empty.
        EXPECT_EQ(loss, std::nullopt) << *loss;
        return;
    }
    // Must stop the test here, because the next line reads the optional's value.
    ASSERT_TRUE(loss);
    EXPECT_NE(loss->find(GetParam().loss), std::string::npos) << *loss;
}

// Spaces written as character references or inside CDATA survive, so those rows expect no loss.
// The spaces before a comment count as trailing, since no text follows it. A text of nothing but
// spaces gets its own message instead of the one for leading spaces.
INSTANTIATE_TEST_SUITE_P(Rows, Condensing,
                         testing::Values(CondensingRow{{"Plain"}, "one space&#x20;&#x20;kept", nullptr},
                                         CondensingRow{{"Leading"}, " a", "at the start"},
                                         CondensingRow{{"Trailing"}, "a ", "at the end"},
                                         CondensingRow{{"Run"}, "a   b", "a run of 3"},
                                         CondensingRow{{"LineBreak"}, "a\r\nb", "a line break written as such"},
                                         CondensingRow{{"Tab"}, "a\tb", "a tab"},
                                         CondensingRow{{"OnlySpaces"}, "   ", "only white space"},
                                         CondensingRow{{"Cdata"}, "<![CDATA[  kept  ]]>", nullptr},
                                         CondensingRow{{"BeforeAComment"}, "a  <!--b-->", "at the end"}),
                         RowName<CondensingRow>);

} // namespace
