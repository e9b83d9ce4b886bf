/*
 * Checks SpelledText, which takes the bytes between an item's tags and finds the text that the
 * editor's writer would write as exactly those bytes, or nothing if there is none. A row with a
 * text is tested in both directions: the text found is compared with the expected one, then saved
 * in a new document whose bytes have to show the row's spelling again.
 */
#include "lngtooltest.h"
#include "spelledtext.h"
#include "xmllanguages.h"

namespace {

struct SpellingRow : NamedRow {
    std::string written;
    // Null when no text is written so.
    const char* spelled;
};

class SpelledTextTest : public LngtoolTest, public testing::WithParamInterface<SpellingRow> {};

// The text found must be the one whose save writes the same bytes: the
// editor's own writer is the judge.
TEST_P(SpelledTextTest, IsTheTextTheWriterSpellsSo)
{
    const std::optional<std::string> spelled = SpelledText(GetParam().written);
    if (!GetParam().spelled) {
        // gtest evaluates the streamed message only on failure, when spelled does hold a value.
        EXPECT_EQ(spelled, std::nullopt) << *spelled;
        return;
    }
    ASSERT_TRUE(spelled);
    EXPECT_EQ(*spelled, GetParam().spelled);
    XMLLanguages document;
    ASSERT_TRUE(document.CreateNew(PathOf("written.lng")));
    document.PutItem(1, *spelled);
    EXPECT_PRED_FORMAT2(SameBytes,
                        Lines({kDeclaration, "<language version=\"1.0\">",
                               "    <item id=\"1\">" + GetParam().written + "</item>", "</language>"}),
                        SavedBytes(document));
}

// The writer keeps a single space between letters literal, so "a&#x20;b" can only come from a
// typed reference and stays one. In a run, the spaces after the first become references: "a   b"
// is written "a &#x20;&#x20;b", and no text gives a literal "a  b". The literals in NonAsciiBytes
// are split because the "e" would be read as a hex digit.
INSTANTIATE_TEST_SUITE_P(
    Rows, SpelledTextTest,
    testing::Values(
        SpellingRow{{"Plain"}, "Hello", "Hello"}, SpellingRow{{"Empty"}, "", ""},
        SpellingRow{{"NamedReferences"}, "&amp;&lt;&gt;&quot;&apos;", "&<>\"'"},
        SpellingRow{{"ControlCharacters"}, "a&#x0D;&#x0A;b&#x09;&#x01;", "a\r\nb\t\x01"},
        SpellingRow{{"PassedThroughReference"}, "&#x41;&#xe9;&#x0a;&#x9;", "&#x41;&#xe9;&#x0a;&#x9;"},
        SpellingRow{{"Spaces"}, "&#x20;&#x20;two &#x20;spaces&#x20;", "  two  spaces "},
        SpellingRow{{"OnlySpaces"}, "&#x20;&#x20;", "  "},
        SpellingRow{{"SpaceReferenceBetweenLetters"}, "a&#x20;b", "a&#x20;b"},
        SpellingRow{{"SpaceReferenceAfterALiteralSpaceAtTheEnd"}, "a &#x20;", "a &#x20;"},
        SpellingRow{{"SpaceReferencesAfterALiteralSpaceAtTheEnd"}, "a &#x20;&#x20;", "a &#x20; "},
        SpellingRow{{"RunOfSpaces"}, "a &#x20;&#x20;b", "a   b"}, SpellingRow{{"LiteralSpaceRun"}, "a  b", nullptr},
        SpellingRow{{"LiteralLeadingSpace"}, " a", nullptr}, SpellingRow{{"LiteralTrailingSpace"}, "a ", nullptr},
        SpellingRow{{"NonAsciiBytes"},
                    "Gr\xC3\xBC\xC3\x9F"
                    "e \xFF",
                    "Gr\xC3\xBC\xC3\x9F"
                    "e \xFF"},
        SpellingRow{{"AmpersandBeforeIncompleteReference"}, "&amp;#x41", "&#x41"},
        SpellingRow{{"AmpersandBeforeCompleteReference"}, "&amp;#x41;", nullptr},
        SpellingRow{{"DecimalReference"}, "&#65;", nullptr}, SpellingRow{{"LiteralLineBreak"}, "a\r\nb", nullptr},
        SpellingRow{{"LiteralAmpersand"}, "A & B", nullptr}, SpellingRow{{"Markup"}, "a<!--c-->", nullptr},
        SpellingRow{{"Cdata"}, "<![CDATA[x]]>", nullptr}),
    RowName<SpellingRow>);

} // namespace
