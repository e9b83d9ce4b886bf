// Reading a text's root content in pieces on several threads gives the tree
// the reading on one thread gives, or fails where it fails, whatever the
// pieces' size and wherever their bounds fall.
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "languagefiletest.h"
#include "markupparser.h"
#include "piecescheduler.h"
#include "treedifference.h"

namespace {

// Reads each text twice and expects the same result: once with MarkupParser on the calling thread,
// then with ParseMarkupInPieces for piece sizes from 1 to kLargestPiece on 1 to kMostThreads
// threads. TreeDifference compares the trees; ReadingOutcome carries what they do not show, the
// failure message and the places of the marked items. Each reading gets its own writable copy of
// the text, the closing zero counted in. The last test takes the steps by hand, ReadIntoRoot,
// PieceScheduler::Read and Finish in that order, and checks how many pieces were taken.
constexpr std::size_t kLargestPiece = 40;
constexpr unsigned kMostThreads = 4;

std::string Repeated(const std::string& unit, std::size_t count)
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += unit;
    return text;
}

// Each attribute brings its own leading space, so the result goes straight after a tag name: a
// count of 2 gives " a0='1' a1='1'". The numbered names are distinct, so only the count decides
// whether an element is within the limit.
std::string Attributes(std::size_t count)
{
    std::string attributes;
    for (std::size_t attribute = 0; attribute < count; ++attribute)
        attributes += " a" + std::to_string(attribute) + "='1'";
    return attributes;
}

// The root counts as the first level: a depth of 3 gives "<r> <e> <e> x </e> </e> </r>". The depth
// must be at least 1, since depth - 1 is unsigned and would wrap for 0.
std::string Nested(std::size_t depth)
{
    return "<r>" + Repeated(" <e>", depth - 1) + " x" + Repeated(" </e>", depth - 1) + " </r>";
}

// Takes the text by value because the parser is given writable memory. That copy is gone when the
// caller looks at the tree, so the tree must own its names and values.
std::unique_ptr<TiXmlDocument> ReadOnOneThread(std::string text, TiXmlEncoding encoding)
{
    return MarkupParser({text.data(), text.size() + 1}, encoding).Parse();
}

// What a reading gave besides the tree: why it failed, or where the items
// of the root stand, as offsets of their tags and contents in the text.
struct ReadingOutcome {
    std::string failure;
    // Tag, begin and end of the content, in that order. They are offsets and not pointers because
    // the readings compared run on different copies of the text.
    std::vector<std::array<std::ptrdiff_t, 3>> items;

    bool operator==(const ReadingOutcome&) const = default;
};

// `text` has to be the very buffer the marks point into, neither copied nor resized since the
// reading, or the subtractions have no meaning.
ReadingOutcome OutcomeOf(const std::string& text, const ReadError& error, const MarkupMarks& marks)
{
    ReadingOutcome outcome{error.Text(), {}};
    for (const ItemMark& item : marks.items)
        outcome.items.push_back(
            {item.tag - text.data(), item.contentBegin - text.data(), item.contentEnd - text.data()});
    return outcome;
}

void PrintTo(const ReadingOutcome& outcome, std::ostream* out)
{
    *out << '"' << outcome.failure << "\" and items at";
    for (const auto& item : outcome.items)
        *out << ' ' << item[0] << '/' << item[1] << '-' << item[2];
}

struct PiecedTextRow : NamedRow {
    std::string text;
    bool reads;
    TiXmlEncoding encoding = TIXML_ENCODING_UNKNOWN;
};

class PiecedReading : public testing::TestWithParam<PiecedTextRow> {};

TEST_P(PiecedReading, GivesTheTreeOfTheReadingOnOneThread)
{
    const PiecedTextRow& row = GetParam();
    std::string oneThreadText = row.text;
    ReadError oneThreadError;
    MarkupMarks oneThreadMarks;
    const std::unique_ptr<TiXmlDocument> expected =
        MarkupParser({oneThreadText.data(), oneThreadText.size() + 1}, row.encoding, PassedText::Kept, &oneThreadMarks)
            .Parse(&oneThreadError);
    // Checked against the row first: two readings that both fail would agree with each other, and
    // a row meant to read would pass unnoticed.
    ASSERT_EQ(row.reads, expected != nullptr);
    const ReadingOutcome expectedOutcome = OutcomeOf(oneThreadText, oneThreadError, oneThreadMarks);
    // Sizes this small put many bounds into a short text. Each row is read 40 x 4 = 160 times
    // here, which counts when a long text is added.
    for (std::size_t pieceSize = 1; pieceSize <= kLargestPiece; ++pieceSize) {
        for (unsigned threads = 1; threads <= kMostThreads; ++threads) {
            SCOPED_TRACE(testing::Message() << pieceSize << "-byte pieces on " << threads << " threads");
            // A new copy for each round, so that nothing a reading may write into its text reaches
            // the next round.
            std::string text = row.text;
            ReadError error;
            MarkupMarks marks;
            const std::unique_ptr<TiXmlDocument> actual =
                ParseMarkupInPieces({text.data(), text.size() + 1}, row.encoding, pieceSize, threads, PassedText::Kept,
                                    &error, &marks);
            ASSERT_EQ(row.reads, actual != nullptr);
            // A failed reading gives no tree to compare. The outcome below is compared even then,
            // so both readings must stop with the same message and the same items marked.
            if (expected) {
                ASSERT_EQ("", TreeDifference(*expected, *actual));
            }
            // The same lines counted, the same items marked.
            ASSERT_EQ(expectedOutcome, OutcomeOf(text, error, marks));
        }
    }
}

// Rows below put it before the root, inside it and after it. In UTF-8 mode &#xE9; reads as the
// bytes C3 A9 and in byte mode as E9, so a piece read in the wrong mode changes the tree.
const std::string kUtf8Declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

INSTANTIATE_TEST_SUITE_P(
    Texts, PiecedReading,
    testing::Values(
        PiecedTextRow{{"LanguageFile"},
                      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<language version=\"1.0\">\n"
                      "  <item id=\"1\">One</item>\n  <item id=\"2\">Two &amp; three &#xE9;</item>\n"
                      "  <item id=\"3\"/>\n  <item id=\"4\">  spaced \n  out  </item>\n</language>\n",
                      true},
        PiecedTextRow{{"CommentsOverBounds"}, "<r> <a/> <!-- <b> <c/> --> <d/> <!-- --> <e/> </r>", true},
        PiecedTextRow{{"CdataOverBounds"}, "<r> <a>x</a> <![CDATA[ <b> <c/> ]]> <d/> </r>", true},
        PiecedTextRow{{"UnknownNodesOverBounds"}, "<r> <a/> <!DOCTYPE <b/> > <c/> <!x <d/> </r>", true},
        PiecedTextRow{{"LessThanAloneBeforeABound"}, "<r> <a/> < <b/> </r>", true},
        PiecedTextRow{{"TextsDirectlyInTheRoot"}, "<r>text <a/> more  text\n<b>x</b> tail </r>", true},
        PiecedTextRow{{"ReferencesAndWhiteSpaceAtBounds"},
                      "<r>\t<a>&lt;x&gt;</a>\n<b>&#65; &#x42;</b>\r\n<c> &amp; </c>  <d>x &#x20; y</d>&#x09; "
                      "<e a=\"&quot; <f/>\"/> &#xE9; <g/></r>",
                      true},
        PiecedTextRow{{"ReferencesInByteMode"}, "<r> <a>&#xE9;</a> <b>&#x141; <c/></b> <d/> </r>", true},
        PiecedTextRow{
            {"ReferencesInUtf8Mode"}, "<r> <a>&#xE9;</a> <b>&#x20AC; <c/></b> <d/> </r>", true, TIXML_ENCODING_UTF8},
        PiecedTextRow{{"ReferencesInTheDeclaredMode"},
                      kUtf8Declaration + "<r> <a>&#xE9;</a> <b>&#x20AC; <c/></b> <d/> </r>",
                      true},
        PiecedTextRow{{"DeclarationInsideTheRoot"}, "<r> " + kUtf8Declaration + " <a>&#xE9;</a> <b/> </r>", true},
        PiecedTextRow{{"DeclarationAfterTheRoot"},
                      "<r> <a>&#xE9;</a> </r> " + kUtf8Declaration + " <s> <t>&#xE9;</t> </s>",
                      true},
        PiecedTextRow{{"RootClosesEarly"}, "<r> <a/> </r> <b/> <c> <d/> </c>", true},
        PiecedTextRow{{"TextAfterTheRoot"}, "<r> <a/> </r> junk <b/>", true},
        PiecedTextRow{{"RootsOfTheSameName"}, "<r> <r> <r/> </r> <r>x</r> </r>", true},
        PiecedTextRow{{"EndTagsWithWhiteSpace"}, "<r> <a>x</a > <b/> </r >", true},
        PiecedTextRow{{"CommentsAroundTheRoot"}, "<!-- a --> <r> <a/> </r> <!-- b --> ", true},
        PiecedTextRow{{"AttributesOfEveryForm"}, "<r> <a x=\"1\"/> <b x='2'>y</b> <c x=3/> <d y=4>z</d> </r>", true},
        PiecedTextRow{{"EmptyRoot"}, "<r/>", true}, PiecedTextRow{{"RootWithWhiteSpaceOnly"}, "<r> \n </r>", true},
        PiecedTextRow{{"ZeroByteAfterTheRoot"}, std::string("<r> <a/> </r>\0 <b/>", 19), true},
        PiecedTextRow{{"NestingAtTheLimit"}, Nested(kMaxNestingDepth), true},
        PiecedTextRow{
            {"AttributesAtTheLimit"}, "<r> <a/> <b" + Attributes(kMaxAttributesPerElement) + "/> <c/> </r>", true},
        PiecedTextRow{{"NestingBeyondTheLimit"}, Nested(kMaxNestingDepth + 1), false},
        PiecedTextRow{{"AttributesBeyondTheLimit"},
                      "<r> <a/> <b" + Attributes(kMaxAttributesPerElement + 1) + "/> <c/> </r>",
                      false},
        PiecedTextRow{{"UnclosedRoot"}, "<r> <a/> <b>x</b> ", false}, PiecedTextRow{{"RootAlone"}, "<r>", false},
        PiecedTextRow{{"UnclosedElement"}, "<r> <a> <b/> </r>", false},
        PiecedTextRow{{"WrongEndTag"}, "<r> <a>x</b> <c/> </r>", false},
        PiecedTextRow{{"AttributeBeforeABound"}, "<r> <a x=\"1\" <b/> </r>", false},
        PiecedTextRow{{"UnquotedAttributeBeforeABound"}, "<r> <a x=1 <b/> </r>", false},
        PiecedTextRow{{"SlashApartFromItsBracket"}, "<r> <a / > <b/> </r>", false},
        PiecedTextRow{{"ReferenceToZeroBeforeABound"}, "<r> <a>&#0; <b/></a> </r>", false},
        PiecedTextRow{{"UnclosedCommentInTheRoot"}, "<r> <a/> <!-- <b/> <c/>", false},
        PiecedTextRow{{"UnclosedCdataInTheRoot"}, "<r> <a/> <![CDATA[ <b/> <c/>", false},
        PiecedTextRow{{"ZeroByteInsideTheRoot"}, std::string("<r> <a/> \0 <b/> </r>", 20), false},
        PiecedTextRow{{"ItemsOfTheRootOnly"},
                      "<r>\n<item id='1'>a</item>\n<item/>\n<x><item>b</item></x>\n<item>\n<item/>\n</item>\n</r>"
                      "\n<item>c</item>",
                      true},
        PiecedTextRow{{"FailureLinesAfterBoundsOnLineBreaks"},
                      "<r>\n<item>a</item>\n<item>b</item>\n<item>c</item>\n<item>&#x;</item>\n</r>",
                      false},
        PiecedTextRow{{"ConflictMarkerAmongTheItems"},
                      "<r>\n<item>a</item>\n<item>b</item>\n<<<<<<< HEAD\n<item>c</item>\n</r>",
                      false},
        PiecedTextRow{{"WhiteSpaceOnly"}, " \n ", false}),
    RowName<PiecedTextRow>);

// The pieces of a language file all start where the reading on one thread
// stands inside the root, so all of them are taken whatever their size.
TEST(PieceScheduler, TakesEveryPieceOfALanguageFile)
{
    std::string file = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<language version=\"1.0\">\n";
    for (int id = 1; id <= 50; ++id)
        file += "    <item id=\"" + std::to_string(id) + "\">Text &amp; more of item " + std::to_string(id)
                + "</item>\n";
    file += "</language>\n";
    const std::unique_ptr<TiXmlDocument> expected = ReadOnOneThread(file, TIXML_ENCODING_UNKNOWN);
    ASSERT_TRUE(expected);
    for (const std::size_t pieceSize : {1, 7, 64, 500}) {
        for (unsigned threads = 1; threads <= kMostThreads; ++threads) {
            SCOPED_TRACE(testing::Message() << pieceSize << "-byte pieces on " << threads << " threads");
            std::string text = file;
            MarkupParser parser({text.data(), text.size() + 1}, TIXML_ENCODING_UNKNOWN);
            // Has to come first: it brings the parser inside the root, where the content of the
            // pieces belongs.
            ASSERT_TRUE(parser.ReadIntoRoot());
            {
                // The scheduler gets the parser and the same buffer the parser reads. The inner
                // block ends its life before Finish is called on that parser.
                PieceScheduler scheduler(parser, {text.data(), text.size() + 1}, pieceSize);
                ASSERT_GT(scheduler.PieceCount(), 1u);
                // Read gives the number of pieces taken. Equal trees would not reveal a piece that
                // was dropped and read again; this count does.
                EXPECT_EQ(scheduler.PieceCount(), scheduler.Read(threads));
            }
            const std::unique_ptr<TiXmlDocument> actual = parser.Finish();
            ASSERT_TRUE(actual);
            EXPECT_EQ("", TreeDifference(*expected, *actual));
        }
    }
}

} // namespace
