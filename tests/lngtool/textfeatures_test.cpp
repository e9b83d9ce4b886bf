/*
 * Checks the functions that pick placeholders, access keys, line breaks and end punctuation out of
 * a text, and the one that tells which white space is lost when a written item is read. Each group
 * has a row type, a parameterised test and a table, so a new case is usually just a new row. The
 * rows work on plain strings and need no language file.
 */
#include "languagefiletest.h"
#include "textfeatures.h"

namespace {

struct PlaceholderRow : NamedRow {
    const char* text;
    // Expected in order of appearance, while the numbered ones are expected sorted as strings,
    // which puts "%10" before "%2".
    std::vector<std::string> printf;
    std::vector<std::string> numbered;
};

class Placeholders : public testing::TestWithParam<PlaceholderRow> {};

// Both functions run on every text, so a row also shows that one kind is not taken for the other:
// "%2$s" must not be reported as the numbered "%2".
TEST_P(Placeholders, AreFoundInTheirKinds)
{
    EXPECT_EQ(PrintfPlaceholders(GetParam().text), GetParam().printf);
    EXPECT_EQ(NumberedPlaceholders(GetParam().text), GetParam().numbered);
}

// A space after the percent sign ends the match, although printf allows it as a flag. Otherwise
// "100% sure" would yield "% s".
INSTANTIATE_TEST_SUITE_P(
    Rows, Placeholders,
    testing::Values(PlaceholderRow{{"Printf"}, "%s: %d of %-5.2f %lu %*d", {"%s", "%d", "%-5.2f", "%lu", "%*d"}, {}},
                    PlaceholderRow{{"Positional"}, "%2$s %1$d", {"%2$s", "%1$d"}, {}},
                    PlaceholderRow{{"NumberedSorted"}, "%2 before %1 and %10", {}, {"%1", "%10", "%2"}},
                    PlaceholderRow{{"PercentSigns"}, "100% sure, 50 %% off, % d", {}, {}},
                    PlaceholderRow{{"TrailingPercent"}, "all 100%", {}, {}}),
    RowName<PlaceholderRow>);

struct CountRow : NamedRow {
    const char* text;
    int accessKeys;
    int lineBreaks;
};

class Counts : public testing::TestWithParam<CountRow> {};

TEST_P(Counts, OfAccessKeysAndLineBreaks)
{
    EXPECT_EQ(AccessKeyCount(GetParam().text), GetParam().accessKeys);
    EXPECT_EQ(LineBreakCount(GetParam().text), GetParam().lineBreaks);
}

// An ampersand counts only when a character to mark follows it: a doubled one, one before a space
// and one at the end all give 0. A CR LF pair is a single break, so "a\r\nb\r\n" has 2, while a
// lone LF or CR counts by itself.
INSTANTIATE_TEST_SUITE_P(Rows, Counts,
                         testing::Values(CountRow{{"One"}, "&File", 1, 0}, CountRow{{"Doubled"}, "&Fi&le", 2, 0},
                                         CountRow{{"Literal"}, "R&&D, drag & drop, end&", 0, 0},
                                         CountRow{{"CrLf"}, "a\r\nb\r\n", 0, 2},
                                         CountRow{{"LoneLfAndCr"}, "a\nb\rc", 0, 2}),
                         RowName<CountRow>);

struct EndRow : NamedRow {
    const char* text;
    const char* end;
};

class Ends : public testing::TestWithParam<EndRow> {};

TEST_P(Ends, AreTheirPunctuation)
{
    EXPECT_EQ(EndPunctuation(GetParam().text), GetParam().end);
}

// White space after the mark is skipped, and variants are reduced to one form: the ellipsis
// character equals three dots and the full-width stop equals a period. A question mark is not
// reported, so "Save?" gives the same empty result as no text.
INSTANTIATE_TEST_SUITE_P(Rows, Ends,
                         testing::Values(EndRow{{"Colon"}, "Name: ", ":"}, EndRow{{"Period"}, "Done.", "."},
                                         EndRow{{"Dots"}, "Open...", "..."}, EndRow{{"Ellipsis"}, "Öffnen…", "..."},
                                         EndRow{{"FullWidth"}, "完了。", "."}, EndRow{{"Question"}, "Save?", ""},
                                         EndRow{{"Empty"}, "", ""}),
                         RowName<EndRow>);

struct CondensingRow : NamedRow {
    // The item as it stands in the file, with references and markup not yet resolved; that is why
    // "&#x20;" can be told from a typed space.
    const char* written;
    // A piece of the message, or null when reading keeps all.
    const char* loss;
};

class Condensing : public testing::TestWithParam<CondensingRow> {};

TEST_P(Condensing, NamesWhatReadingDrops)
{
    const std::optional<std::string> loss = CondensingLoss(GetParam().written);
    if (!GetParam().loss) {
        EXPECT_EQ(loss, std::nullopt) << *loss;
        return;
    }
    ASSERT_TRUE(loss);
    EXPECT_NE(loss->find(GetParam().loss), std::string::npos) << *loss;
}

// Spaces written as references or inside CDATA survive, so those rows expect no loss. A comment is
// not text: in "a  <!--b-->" the two spaces count as the end. Text made of spaces alone gets its
// own message instead of the one for the start or the end.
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
