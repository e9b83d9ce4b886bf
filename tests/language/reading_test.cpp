// How files read: item texts, and files the parser could not take as they are.
#include <string>

#include <gtest/gtest.h>

#include "languagefilereader.h"
#include "languagefiletest.h"
#include "markupparser.h"
#include "xmllanguages.h"

namespace {

// Writes files into the test's temporary folder, opens them with XMLLanguages or ReadLanguageFile,
// and checks what comes back: item texts byte for byte, lines and offsets of items, the failure
// message, or just that the file is refused. What stands before the root settles the mode. A byte
// order mark or a UTF-8 declaration gives UTF-8 mode, where numeric references become UTF-8
// sequences; a Latin-1 declaration or none gives byte mode, where each becomes one byte. The
// tables at the end probe the limits on nesting and attributes, setting texts that only look
// nested beside texts that are.
const std::string kUtf8Declaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
const std::string kLatin1Declaration = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>";

// Reserves the whole size at once, since the nesting table repeats a unit 300,000 times.
std::string Repeated(const std::string& unit, std::size_t count)
{
    std::string text;
    text.reserve(unit.size() * count);
    for (std::size_t i = 0; i < count; ++i)
        text += unit;
    return text;
}

// Item 1's content as it stands in a file, after `prefix`, and its text.
struct ItemTextRow : NamedRow {
    // A byte order mark, a declaration or nothing; it settles the mode in which `content` is read.
    std::string prefix;
    std::string content;
    std::string text;
};

// The fixture already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base. The other table fixtures over LanguageFileTest
// are built the same way.
class ReadItemText : public LanguageFileTest, public testing::WithParamInterface<ItemTextRow> {};

TEST_P(ReadItemText, GivesTheStoredBytes)
{
    const ItemTextRow& row = GetParam();
    XMLLanguages document;
    ASSERT_TRUE(document.Open(WriteFile("in.lng", row.prefix + "<language version=\"1.0\"><item id=\"1\">" + row.content
                                                      + "</item></language>")));
    EXPECT_PRED_FORMAT2(SameBytes, row.text, document.ItemText(1));
}

// In byte mode only the low eight bits count: 0x141 gives 0x41, "A", and 18446744073709551681 is
// 2^64 + 65, which still ends in 0x41 after wrapping. 100000066 and 1000000066 both leave 66, "B",
// as 10^8 and 10^9 are multiples of 256. Literal white space is dropped at the ends and condensed
// to one space inside, while white space written as a reference stays: "  &#x09;  &#x09;  " gives
// tab, space, tab. A comment or an element in front of the text leaves the item's text empty.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadItemText,
    testing::Values(
        ItemTextRow{{"LoneAmpersand"}, "", "A & B", "A & B"},
        ItemTextRow{{"LoneAmpersandInUtf8Mode"}, kByteOrderMark, "A & B", "A & B"},
        ItemTextRow{{"AmpersandAtTheEnd"}, "", "A &", "A &"},
        ItemTextRow{{"UnknownNamedReferenceKept"}, "", "&nbsp;x", "&nbsp;x"},
        ItemTextRow{{"NamedReferences"}, "", "&amp;&lt;&gt;&quot;&apos;", "&<>\"'"},
        ItemTextRow{{"NumericReferences"}, "", "&#65;&#x42;&#x63;", "ABc"},
        ItemTextRow{{"NumericReferenceInUtf8Mode"}, kUtf8Declaration, "&#xE9;&#8364;", "\xC3\xA9\xE2\x82\xAC"},
        ItemTextRow{{"NumericReferenceWithByteOrderMark"}, kByteOrderMark, "&#xE9;", "\xC3\xA9"},
        ItemTextRow{{"NumericReferenceInByteMode"}, kLatin1Declaration, "&#xE9;", "\xE9"},
        ItemTextRow{{"NumericReferenceWithoutDeclaration"}, "", "&#xE9;", "\xE9"},
        // In byte mode any value reads as its low eight bits.
        ItemTextRow{{"NumericReferenceBeyondAByte"}, kLatin1Declaration, "&#x141;&#18446744073709551681;", "AA"},
        // The longest digits whose value is summed without wrapping, 7 and 9.
        ItemTextRow{{"NumericReferenceOfSevenOrNineDigits"}, kLatin1Declaration, "&#x1000041;&#100000066;", "AB"},
        ItemTextRow{{"NumericReferenceOfEightOrTenDigits"}, kLatin1Declaration, "&#x10000041;&#1000000066;", "AB"},
        ItemTextRow{
            {"NumericReferenceWithLeadingZeros"}, kUtf8Declaration, "&#x00000000000041;&#00000000000066;", "AB"},
        ItemTextRow{{"LastCodePoint"}, kByteOrderMark, "&#x10FFFF;", "\xF4\x8F\xBF\xBF"},
        ItemTextRow{{"WhiteSpaceCondensed"}, "", " \t two \n\n  spaces \r\n ", "two spaces"},
        ItemTextRow{{"EscapedWhiteSpaceKept"}, "", "a&#x09;&#x0D;&#x0A;b", "a\t\r\nb"},
        ItemTextRow{{"EscapedWhiteSpaceAlone"}, "", "&#12;", "\x0C"},
        ItemTextRow{{"EscapedLineBreakAlone"}, kByteOrderMark, " &#x0D;&#x0A; ", "\r\n"},
        ItemTextRow{{"EscapedWhiteSpaceAmongSpaces"}, "", "  &#x09;  &#x09;  ", "\t \t"},
        ItemTextRow{{"EscapedSpaceAlone"}, "", "&#x20;", " "},
        ItemTextRow{{"EscapedWhiteSpaceBeforeAnElement"}, "", "&#x09;<b/>", "\t"},
        ItemTextRow{{"LoneAmpersandAlone"}, "", "&", "&"},
        ItemTextRow{{"LoneAmpersandAmongEscapedWhiteSpace"}, "", "&#x09;& ", "\t&"},
        ItemTextRow{{"CdataVerbatim"}, "", "<![CDATA[ a  &amp; <b> ]]>", " a  &amp; <b> "},
        ItemTextRow{{"CommentFirstGivesNoText"}, "", "<!--note-->Hello", ""},
        ItemTextRow{{"ElementFirstGivesNoText"}, "", "<b>x</b>y", ""}, ItemTextRow{{"WhiteSpaceOnly"}, "", "   ", ""},
        ItemTextRow{{"Utf8Text"},
                    kUtf8Declaration,
                    "Gr\xC3\xBC\xC3\x9F"
                    "e",
                    "Gr\xC3\xBC\xC3\x9F"
                    "e"},
        // UTF-8 mode decodes references only: other bytes stand as they are.
        ItemTextRow{{"IllFormedUtf8Kept"}, kByteOrderMark, "caf\xE9", "caf\xE9"},
        ItemTextRow{{"AmpersandAfterIllFormedUtf8"}, kUtf8Declaration, "\xC3& x", "\xC3& x"},
        ItemTextRow{{"ByteOrderMarkCharacterOpensTheText"}, kByteOrderMark, " \xEF\xBB\xBFx", "\xEF\xBB\xBFx"},
        ItemTextRow{{"ByteOrderMarkCharacterAlone"}, kUtf8Declaration, "\xEF\xBB\xBF", "\xEF\xBB\xBF"}),
    RowName<ItemTextRow>);

// The tree as nested node values: "name(children)" for an element, texts
// and comments as their values.
std::string Outline(const TiXmlNode& node)
{
    std::string outline = node.Value();
    // Ends the recursion. A comment and an empty element both come out as a bare value, like the
    // two c in the outline expected below.
    if (!node.FirstChild())
        return outline;
    outline += '(';
    for (const TiXmlNode* child = node.FirstChild(); child; child = child->NextSibling())
        outline += Outline(*child) + (child->NextSibling() ? "," : "");
    return outline + ')';
}

TEST(ReadTree, KeepsTextsOfEscapedWhiteSpaceWhereTheyStand)
{
    // Each reference to white space must become a text at its own place among its siblings, while
    // the literal spaces beside it go: " &#x0B; <c/>" gives the vertical tab and then c. The
    // second root shows the same for an element that holds nothing else.
    const auto tree = ParseMarkup("<r>&#x09;<a>&#x20;</a>x<!--c-->&#x0A; <b> &#x0B; <c/>&#x0C;</b>&#x0D;</r>"
                                  "<s>&#x09;</s>",
                                  TIXML_DEFAULT_ENCODING);
    ASSERT_TRUE(tree);
    ASSERT_TRUE(tree->FirstChild());
    EXPECT_EQ("r(\t,a( ),x,c,\n,b(\v,c,\f),\r)", Outline(*tree->FirstChild()));
    ASSERT_TRUE(tree->LastChild());
    EXPECT_EQ("s(\t)", Outline(*tree->LastChild()));
}

// The reading gives back the pages of the text it has passed, a megabyte at
// a time: a file of several megabytes reads every item whole.
TEST_F(LanguageFileTest, LargeFileReadsEveryItemWhole)
{
    constexpr int kItems = 40000;
    // Builds both the file and the expected texts. The id reveals an item mixed up with another,
    // and " end" one cut short.
    const auto textOf = [](int id) { return "Item " + std::to_string(id) + Repeated(" text", 20) + " end"; };
    std::string file = "<language version=\"1.0\">\n";
    for (int id = 0; id < kItems; ++id)
        file += "    <item id=\"" + std::to_string(id) + "\">" + textOf(id) + "</item>\n";
    file += "</language>\n";
    // 4 << 20 is 4,194,304 bytes. A much shorter file would hardly test the giving back of pages.
    ASSERT_GT(file.size(), std::size_t(4) << 20);

    XMLLanguages document;
    ASSERT_TRUE(document.Open(WriteFile("large.lng", file)));
    for (int id = 0; id < kItems; ++id)
        ASSERT_EQ(textOf(id), document.ItemText(id)) << "item " << id;
}

// A file of several megabytes, read on several threads with its passed
// pages given back, with every kind of line break: `kItems` items, item n
// on line n + 1 and holding "Item n", a CR LF, an LF or a lone CR after each.
constexpr int kLargeFileItems = 60000;
// Chosen by id % 3: item 1 ends in LF, item 2 in a lone CR, item 3 in CR LF. A "<" follows each
// break, so a lone CR never meets an LF, and each break counts as one line.
const char* const kLineBreaks[] = {"\r\n", "\n", "\r"};

std::string LargeFile(const std::string& lastContent)
{
    std::string file = "<language version=\"1.0\">\r\n";
    for (int id = 1; id <= kLargeFileItems; ++id)
        file += "<item id=\"" + std::to_string(id) + "\">"
                + (id == kLargeFileItems ? lastContent : "Item " + std::to_string(id)) + Repeated(" text", 10)
                + "</item>" + kLineBreaks[id % 3];
    return file + "</language>\r\n";
}

TEST_F(LanguageFileTest, AFailureFarIntoALargeFileNamesItsLine)
{
    const std::string fileName = WriteFile("large.lng", LargeFile("&#x;"));
    ASSERT_GT(ReadFile(fileName).size(), std::size_t(4) << 20);
    XMLLanguages document;
    EXPECT_FALSE(document.Open(fileName));
    // The bad reference is in the last item, so its line comes out right only if the breaks of all
    // three kinds in the 60,000 lines before it are counted right.
    EXPECT_EQ(document.OpenFailure(),
              "line " + std::to_string(kLargeFileItems + 1) + ": a malformed character reference");
}

TEST_F(LanguageFileTest, TheReadingGivesEachItemsLineAndBytes)
{
    const std::string bytes = LargeFile("Item " + std::to_string(kLargeFileItems));
    const std::string fileName = WriteFile("large.lng", bytes);
    ReadError error;
    LanguageFilePlaces places;
    ASSERT_TRUE(ReadLanguageFile(fileName, error, &places)) << error.Text();
    // The bytes must be whole although the reading gives back the pages it has passed, because the
    // offsets of the items point into them.
    EXPECT_EQ(places.bytes, bytes);
    EXPECT_EQ(places.rootLine, 1);
    ASSERT_EQ(places.items.size(), std::size_t(kLargeFileItems));
    for (int id = 1; id <= kLargeFileItems; ++id) {
        const LanguageFilePlaces::Item& item = places.items[std::size_t(id - 1)];
        ASSERT_EQ(item.line, id + 1) << "item " << id;
        // The end offset is exclusive, and the range covers the raw bytes between the item's tags.
        ASSERT_EQ(bytes.substr(item.contentBegin, item.contentEnd - item.contentBegin),
                  "Item " + std::to_string(id) + Repeated(" text", 10));
    }
}

// Files TinyXML's own parse would read without error, which the reading
// refuses: a numeric reference is "&#" and decimal digits or "&#x" and
// hexadecimal ones, then ";", nothing else, and does not read as a zero
// byte; a declaration ends.
struct RefusedFileRow : NamedRow {
    std::string bytes;
};

class RefusedFile : public LanguageFileTest, public testing::WithParamInterface<RefusedFileRow> {};

// Only the refusal is checked, not its reason. A new row should therefore hold a single cause for
// it, in a file that would otherwise open.
TEST_P(RefusedFile, DoesNotOpen)
{
    XMLLanguages document;
    EXPECT_FALSE(document.Open(WriteFile("in.lng", GetParam().bytes)));
}

// Wraps `content` in a plain one-item file, so that a refusal comes from the content or the
// prefix. `prefix` goes first, where it settles the mode.
std::string FileWithItemContent(const std::string& content, const std::string& prefix = "")
{
    return prefix + "<language version=\"1.0\"><item id=\"1\">" + content + "</item></language>";
}

// The values sit at the edges of the checks. 0x100 has a zero low byte. 0x100000000 and
// 0x100000041 would become 0 and "A" in 32 bits, so the value must not wrap unnoticed. 0x110000,
// in decimal 1114112, is one beyond the last code point, and 0x200001 needs more than the 21 bits
// a four-byte UTF-8 sequence holds. In DeclarationWithAnUnclosedQuote no second ' follows in the
// whole file, so the value never ends.
INSTANTIATE_TEST_SUITE_P(
    Files, RefusedFile,
    testing::Values(RefusedFileRow{{"HexadecimalReferenceWithoutDigits"}, FileWithItemContent("a&#x;b")},
                    RefusedFileRow{{"DecimalReferenceWithoutDigits"}, FileWithItemContent("a&#;b")},
                    RefusedFileRow{{"ReferenceWithALetterBeforeAHash"}, FileWithItemContent("a&#1a#65;b")},
                    RefusedFileRow{{"ReferenceWithAnXInside"}, FileWithItemContent("&#xx41;")},
                    RefusedFileRow{{"ReferenceOverMarkup"}, FileWithItemContent("a&#x<!x>&#x0A;b")},
                    RefusedFileRow{{"ReferenceWithASpace"}, FileWithItemContent("&#x 41;")},
                    RefusedFileRow{{"DecimalReferenceToZero"}, FileWithItemContent("a&#0;b")},
                    RefusedFileRow{{"HexadecimalReferenceToZero"}, FileWithItemContent("a&#x0;b")},
                    RefusedFileRow{{"HexadecimalReferenceToZeroInTwoDigits"}, FileWithItemContent("a&#x00;b")},
                    // In byte mode a reference reads as its low eight bits.
                    RefusedFileRow{{"ReferenceToAZeroLowByteInByteMode"},
                                   FileWithItemContent("a&#x100;b", kLatin1Declaration)},
                    RefusedFileRow{{"LongReferenceWrappingToZero"},
                                   FileWithItemContent("a&#x100000000;b", kUtf8Declaration)},
                    // In UTF-8 mode no character lies beyond U+10FFFF.
                    RefusedFileRow{{"ReferenceJustBeyondUnicode"},
                                   FileWithItemContent("a&#x110000;b", kUtf8Declaration)},
                    RefusedFileRow{{"DecimalReferenceJustBeyondUnicode"},
                                   FileWithItemContent("a&#1114112;b", kUtf8Declaration)},
                    RefusedFileRow{{"ReferenceBeyondWhatUtf8Encodes"},
                                   FileWithItemContent("a&#x200001;b", kUtf8Declaration)},
                    RefusedFileRow{{"LongReferenceWrappingToALetter"},
                                   FileWithItemContent("a&#x100000041;b", kUtf8Declaration)},
                    RefusedFileRow{{"ReferenceToZeroInAnAttribute"},
                                   "<language version=\"1.0\"><item id=\"1&#0;\">a</item></language>"},
                    RefusedFileRow{{"MalformedReferenceInAnAttribute"},
                                   "<language version=\"1.0\"><item id=\"&#x;\">a</item></language>"},
                    RefusedFileRow{{"DeclarationWithAnUnclosedQuote"},
                                   "<?xml version='1.0\" encoding=\"utf-8\"?>" + FileWithItemContent("a")},
                    RefusedFileRow{{"DeclarationWithoutEnd"}, "<?xml version=\"1.0\""}),
    RowName<RefusedFileRow>);

// A file made of `prefix`, `opening` `count` times, `middle`, `closing`
// `count` times and `suffix`.
struct NestingRow : NamedRow {
    std::string prefix;
    std::string opening;
    std::string middle;
    std::string closing;
    // How often opening and closing are repeated, which need not be the depth: a <b/> in the
    // middle adds a level, and openings inside a comment add none.
    std::size_t count;
    std::string suffix;
    bool opens;
};

class Nesting : public LanguageFileTest, public testing::WithParamInterface<NestingRow> {};

TEST_P(Nesting, OpensOnlyWhatTheParserCanTake)
{
    const NestingRow& row = GetParam();
    // A refused file must come back as false from Open; nesting that used up the stack would end
    // the whole test run instead.
    const std::string fileName = WriteFile("deep.lng", row.prefix + Repeated(row.opening, row.count) + row.middle
                                                           + Repeated(row.closing, row.count) + row.suffix);
    XMLLanguages document;
    EXPECT_EQ(document.Open(fileName), row.opens);
}

// A root with `count` attributes of distinct names.
struct AttributeCountRow : NamedRow {
    std::size_t count;
    bool opens;
};

class AttributeCount : public LanguageFileTest, public testing::WithParamInterface<AttributeCountRow> {};

TEST_P(AttributeCount, OpensOnlyUpToTheLimit)
{
    // The names a0, a1 and so on are distinct, so a refusal is due to the count and not to a
    // repeated name.
    std::string file = "<language";
    for (std::size_t attribute = 0; attribute < GetParam().count; ++attribute)
        file += " a" + std::to_string(attribute) + "=\"1\"";
    file += "><item id=\"1\">x</item></language>";
    XMLLanguages document;
    EXPECT_EQ(document.Open(WriteFile("attributes.lng", file)), GetParam().opens);
}

INSTANTIATE_TEST_SUITE_P(Files, AttributeCount,
                         testing::Values(AttributeCountRow{{"AtTheLimit"}, kMaxAttributesPerElement, true},
                                         AttributeCountRow{{"OneBeyondTheLimit"}, kMaxAttributesPerElement + 1, false},
                                         AttributeCountRow{{"ManyThousands"}, 200000, false}),
                         RowName<AttributeCountRow>);

// Serves as a depth in some rows and as a plain number of repeats in others, so it has to stay
// well above kMaxNestingDepth.
constexpr std::size_t kVeryDeep = 300000;

// The empty element counts as a level too: <b/> inside kMaxNestingDepth open <a> is refused. Tags
// in a comment, in CDATA or in an attribute value open and close nothing, so 300,000 of them pass
// in a flat file, and the '</a>' values do not hide real nesting. In UTF-8, E0 leads a three-byte
// sequence; stepping over three bytes there would swallow the "</" after it and make siblings look
// nested.
INSTANTIATE_TEST_SUITE_P(
    Files, Nesting,
    testing::Values(
        NestingRow{{"AtTheLimit"}, "", "<a>", "", "</a>", kMaxNestingDepth, "", true},
        NestingRow{{"AtTheLimitWithAnEmptyElement"}, "", "<a>", "<b/>", "</a>", kMaxNestingDepth - 1, "", true},
        NestingRow{{"OneBeyondTheLimit"}, "", "<a>", "", "</a>", kMaxNestingDepth + 1, "", false},
        NestingRow{{"EmptyElementBeyondTheLimit"}, "", "<a>", "<b/>", "</a>", kMaxNestingDepth, "", false},
        NestingRow{{"VeryDeep"}, "", "<a>", "", "</a>", kVeryDeep, "", false},
        NestingRow{{"VeryDeepAndUnclosed"}, "", "<a x='1'>text", "", "", kVeryDeep, "", false},
        NestingRow{{"VeryDeepBehindAnEarlierRoot"}, "<first/>", "<a>", "", "</a>", kVeryDeep, "", false},
        NestingRow{{"ManyShallowElements"}, "<r>", "<item id='1'>x</item>", "", "", kVeryDeep, "</r>", true},
        NestingRow{{"TagsInAComment"}, "<r><!--", "<a>", "", "", kVeryDeep, "--></r>", true},
        NestingRow{{"TagsInCdata"}, "<r><![CDATA[", "<a>", "", "", kVeryDeep, "]]></r>", true},
        NestingRow{{"TagsInAnAttribute"}, "<r x=\"", "<a>", "", "", kVeryDeep, "\"/>", true},
        NestingRow{{"EndTagsInAttributes"}, "", "<a x='</a>'>", "", "</a>", kVeryDeep, "", false},
        NestingRow{
            {"IllFormedUtf8BeforeEndTags"}, kByteOrderMark + "<r>", "<a>\xE0</a>", "", "", kVeryDeep, "</r>", true}),
    RowName<NestingRow>);

} // namespace
