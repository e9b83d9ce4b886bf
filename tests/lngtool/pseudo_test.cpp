/*
 * Checks the pseudo-translation at two levels. The Pseudo rows and the length test call PseudoText
 * directly and fix how letters are accented, what is left as it is and how much a text grows. The
 * PseudoCommand tests run lngtool pseudo on a master with such texts and check the file it writes,
 * the stream its report goes to and the cases it refuses; the written file is also passed to
 * lngtool check.
 */
#include "lngtooltest.h"
#include "pseudotext.h"
#include "xmllanguages.h"

namespace {

struct PseudoRow : NamedRow {
    const char* text;
    const char* pseudo;
};

class Pseudo : public testing::TestWithParam<PseudoRow> {};

TEST_P(Pseudo, AccentsTheLettersAndKeepsWhatTheProgramReads)
{
    EXPECT_EQ(PseudoText(GetParam().text).Text(), GetParam().pseudo);
}

// "Open file..." has 12 characters and its result 16: two brackets and two filling dots, which go
// before the closing "..." and not after it. Spaces at the ends stay outside the brackets. "50%
// off" has its letters accented, so "% o" is not taken for a printf conversion there. Text that is
// not UTF-8 and the empty text come back unchanged, without brackets.
INSTANTIATE_TEST_SUITE_P(
    Rows, Pseudo,
    testing::Values(PseudoRow{{"Words"}, "Open file...", "[Ôƥéñ ƒîļé··...]"},
                    PseudoRow{{"Printf"}, "%s of %d, %1$s %.2f%%", "[%s ôƒ····· %d, %1$s %.2f%%]"},
                    PseudoRow{{"Numbered"}, "Page %1 of %2", "[Þåĝé %1 ôƒ··· %2]"},
                    PseudoRow{{"BracedAndVariables"},
                              "{0} in $HOME or ${DIR} as %(name)s",
                              "[{0} îñ $HOME ôŕ ${DIR} åš·········· %(name)s]"},
                    PseudoRow{{"LonePercent"}, "50% off", "[50% ôƒƒ]"},
                    PseudoRow{{"AccessKey"}, "&Save as", "[&Såṽé åš·]"},
                    PseudoRow{{"AccessKeyInBrackets"}, "File (&F)", "[Ƒîļé· (&F)]"},
                    PseudoRow{{"DoubledAmpersand"}, "Copy && paste", "[Çôƥý && ƥåšŧé···]"},
                    PseudoRow{{"AmpersandBeforeSpace"}, "a & b", "[å & ƀ]"},
                    PseudoRow{{"Reference"}, "More&#x2026;", "[Ṁôŕé&#x2026;]"},
                    PseudoRow{{"CrLf"}, "One\r\ntwo", "[Ôñé\r\nŧŵô·]"},
                    PseudoRow{{"Url"}, "See https://example.com/help", "[Šéé········ https://example.com/help]"},
                    PseudoRow{{"Markup"}, "<b>Bold</b> text", "[<b>Ɓôļð</b> ŧéẋŧ····]"},
                    PseudoRow{{"SpacesAtTheEnds"}, " Name: ", " [Ñåṁé:] "},
                    PseudoRow{{"DigitsAndOtherLetters"}, "Größe 3", "[Ĝŕößé 3]"},
                    PseudoRow{{"Named"},
                              "{0} in {name} for $HOME and ${USER}",
                              "[{0} îñ {name} ƒôŕ $HOME åñð·········· ${USER}]"},
                    PseudoRow{{"LineBreaksAndTabs"}, "Line1\r\nLine2\nLine3\tcell", "[Ļîñé1\r\nĻîñé2\nĻîñé3\tçéļļ······]"},
                    PseudoRow{{"References"}, "&#xE9;t&#x263A;", "[&#xE9;ŧ&#x263A;]"},
                    PseudoRow{{"Ampersands"}, "Drag & drop && more", "[Ðŕåĝ & ðŕôƥ && ṁôŕé·····]"},
                    PseudoRow{{"EdgeSpaces"}, "  Indented ", "  [Îñðéñŧéð·] "},
                    PseudoRow{{"OnlyAPlaceholder"}, "%s", "[%s]"},
                    PseudoRow{{"NotUtf8"}, "\xFF not UTF-8", "\xFF not UTF-8"},
                    PseudoRow{{"Empty"}, "", ""}),
    RowName<PseudoRow>);

TEST(PseudoLength, ATextOfTenCharactersOrMoreGrowsByThirtyToFortyPercent)
{
    const std::string words = "Save the changes to the document before closing it, or they are lost for good. ";
    // Each prefix of the sentence from 10 characters up is tried, so the cut falls inside words,
    // at commas and after spaces.
    for (std::size_t length = 10; length <= words.size(); ++length) {
        const std::string text = words.substr(0, length);
        // Every character of these is in the Basic Multilingual Plane.
        const double growth = double(QString::fromStdString(PseudoText(text).Text()).size()) / double(text.size());
        // The brackets count as growth. At 10 characters the result must have 13 or 14, so besides
        // the two brackets there is room for one or two dots.
        EXPECT_GE(growth, 1.3) << text;
        EXPECT_LE(growth, 1.4) << text;
    }
}

// A master with every kind of text the pseudo-translation must keep
// working: placeholders, access keys, line breaks, references, markup.
const Items kMaster{{1, "&Open..."},
                    {2, "%d of %s files copied"},
                    {3, "Page %1 of %2"},
                    {4, "Hello {0}, your home is $HOME"},
                    {5, "First line\r\nsecond line"},
                    {6, "Copy && paste (&C)"},
                    {7, "More&#x2026;"},
                    {8, "<b>Note:</b> %(count)s items"},
                    {9, ""},
                    {10, "%s"},
                    {11, "Status: "}};

class PseudoCommand : public LngtoolTest {
protected:
    void SetUp() override
    {
        LngtoolTest::SetUp();
        EditorSaved("master.lng", kMaster);
    }
};

TEST_F(PseudoCommand, WritesAPseudoTranslationInTheEditorsFormThatCheckFindsNoErrorIn)
{
    const ToolRun run = Run({"pseudo", "master.lng", "-o", "pseudo.lng"});
    ASSERT_EQ(run.status, 0) << run.err;
    // The 11 includes the empty item 9, though the expected file below has no entry for it.
    EXPECT_EQ(run.out, "pseudo.lng: 11 items pseudo-translated\n");
    EXPECT_EQ(run.err, "");

    // The texts as the editor stores them: the reference as it was written,
    // nothing for the empty text.
    const std::string expected = EditorSaved("expected.lng", {{1, "[&Oƥéñ·...]"},
                                                              {2, "[%d ôƒ %s ƒîļéš çôƥîéð·····]"},
                                                              {3, "[Þåĝé %1 ôƒ··· %2]"},
                                                              {4, "[Ĥéļļô {0}, ýôûŕ ĥôṁé îš········ $HOME]"},
                                                              {5, "[Ƒîŕšŧ ļîñé\r\nšéçôñð ļîñé······]"},
                                                              {6, "[Çôƥý && ƥåšŧé···· (&C)]"},
                                                              {7, "[Ṁôŕé&#x2026;]"},
                                                              {8, "[<b>Ñôŧé:</b> %(count)s îŧéṁš········]"},
                                                              {10, "[%s]"},
                                                              {11, "[Šŧåŧûš:] "}});
    // expected.lng is saved by the editor's class, so this compares the order, indentation and
    // escaping along with the texts.
    EXPECT_PRED_FORMAT2(SameBytes, ReadFile(expected), ReadFile(PathOf("pseudo.lng")));

    // Placeholders, access keys and line breaks are what check ranks as errors.
    const ToolRun check = Run({"check", "master.lng", "pseudo.lng"});
    // Status 0 and no "error" still allow warnings. The edge-spaces finding is ruled out by name,
    // since the space at the end of "Status: " must stay the last character, outside the bracket.
    EXPECT_EQ(check.status, 0) << check.out << check.err;
    EXPECT_EQ(check.out.find("error"), std::string::npos) << check.out;
    EXPECT_EQ(check.out.find("[edge-spaces]"), std::string::npos) << check.out;
}

TEST_F(PseudoCommand, StandardInputAndOutputCarryTheSameBytes)
{
    ASSERT_EQ(Run({"pseudo", "master.lng", "-o", "pseudo.lng"}).status, 0);
    // The input is the same master as in the run before, so the two results must agree byte for
    // byte, and stdout must hold nothing but the file.
    const ToolRun run = Run({"pseudo", "-", "-o", "-"}, QByteArray::fromStdString(ReadFile(PathOf("master.lng"))));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_PRED_FORMAT2(SameBytes, ReadFile(PathOf("pseudo.lng")), run.out);
    // The report keeps out of the file's way.
    EXPECT_EQ(run.err, "-: 11 items pseudo-translated\n");
}

TEST_F(PseudoCommand, ReplacesAnOlderPseudoTranslationWhole)
{
    // Item 42 is not in the master, so it would survive if the command merged into the file that
    // is there; item 1 would keep "old" if filled texts were left alone.
    EditorSaved("pseudo.lng", {{1, "old"}, {42, "gone"}});
    ASSERT_EQ(Run({"pseudo", "master.lng", "-o", "pseudo.lng"}).status, 0);
    XMLLanguages written;
    ASSERT_TRUE(written.Open(PathOf("pseudo.lng")));
    EXPECT_EQ(written.ItemText(1), "[&Oƥéñ·...]");
    EXPECT_FALSE(written.HasItem(42));
}

TEST_F(PseudoCommand, RefusesToWriteOverTheMaster)
{
    const std::string before = ReadFile(PathOf("master.lng"));
    // The ./ makes the two names differ as text, so the refusal must come from knowing that both
    // name the same file.
    const ToolRun run = Run({"pseudo", "master.lng", "-o", "./master.lng"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("lngtool: -o names the master itself, which would be overwritten\n"
                           "Usage: lngtool pseudo [OPTION]... MASTER -o FILE\n"),
              std::string::npos)
        << run.err;
    EXPECT_PRED_FORMAT2(SameBytes, before, ReadFile(PathOf("master.lng")));
}

TEST_F(PseudoCommand, AnUnwritablePlaceIsSaidAndLeavesNothing)
{
    // The folder named missing does not exist, and the command is expected to fail rather than
    // make it. No report of success may appear on stdout.
    const ToolRun run = Run({"pseudo", "master.lng", "-o", "missing/pseudo.lng"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("lngtool: missing/pseudo.lng: cannot be written: "), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
}

} // namespace
