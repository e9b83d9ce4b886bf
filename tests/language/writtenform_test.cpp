// The exact bytes the documents write.
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "languagefiletest.h"
#include "xmllanguages.h"

using namespace std::string_literals;

namespace {

// Pins down the bytes that CreateNew and Save write. The table tests put a text or a whole file
// into a document, save it, compare the bytes, and then open the saved file with a second
// document, so that a form that looks right but reads back differently fails as well. The tables
// cover the escaping of item texts, typed references in either reading mode, and whole files read
// and saved again. The last tests follow what goes beyond one write: a byte order mark that stays,
// and a root added to a file without one.
const std::string kEmptyLanguageFile = Lines({kDeclaration, "<language version=\"1.0\" />"});

class WrittenForm : public LanguageFileTest {};

TEST_F(WrittenForm, CreateNewWritesThe69ByteFile)
{
    // The old content shows that CreateNew replaces an existing file and does not add to it.
    const std::string fileName = WriteFile("new.lng", "old content");
    XMLLanguages document;
    ASSERT_TRUE(document.CreateNew(fileName));
    const std::string written = ReadFile(fileName);
    EXPECT_PRED_FORMAT2(SameBytes, kEmptyLanguageFile, written);
    // 39 + 2 bytes for the declaration line and 26 + 2 for the root's line.
    EXPECT_EQ(written.size(), 69u);
    EXPECT_EQ(document.FileName(), fileName);
    EXPECT_EQ(document.SaveTarget(), fileName);
    EXPECT_FALSE(document.HasByteOrderMark());
}

TEST_F(WrittenForm, BaseCreateNewWritesItsRootNameAndVersion)
{
    const std::string fileName = PathOf("base.lng");
    murmex::XMLDocument document("strings", "2.5");
    // The constructor only takes the name and version; there is no root until CreateNew.
    EXPECT_EQ(document.RootElement(), nullptr);
    ASSERT_TRUE(document.CreateNew(fileName));
    EXPECT_PRED_FORMAT2(SameBytes,
                        Lines({"<?xml version=\"1.0\" encoding=\"UTF-8\" ?>", "<strings version=\"2.5\" />"}),
                        ReadFile(fileName));
    ASSERT_NE(document.RootElement(), nullptr);
    EXPECT_STREQ(document.RootElement()->Value(), "strings");
}

TEST_F(WrittenForm, BaseCreateNewWritesNothingForATemplateThatDoesNotParse)
{
    const std::string fileName = PathOf("base.lng");
    // The name becomes part of the markup: in <two words version="1.0" /> the second word is an
    // attribute without a value. Neither a file nor a file name in the document may be left behind
    // by the failure.
    murmex::XMLDocument document("two words", "1.0");
    EXPECT_FALSE(document.CreateNew(fileName));
    EXPECT_FALSE(Exists(fileName));
    EXPECT_EQ(document.FileName(), "");
}

// One item text stored with PutItem: its written form, and how it reads back.
struct TextRow : NamedRow {
    std::string text;
    std::string written;
    // Differs from `text` where a reference passed through, as &#x41; reads back as "A", and where
    // a zero byte cut the text.
    std::string readBack;
};

class WrittenText : public LanguageFileTest, public testing::WithParamInterface<TextRow> {};

TEST_P(WrittenText, IsEscapedAndReadsBack)
{
    const TextRow& row = GetParam();
    const std::string fileName = PathOf("text.lng");
    XMLLanguages document;
    ASSERT_TRUE(document.CreateNew(fileName));
    document.PutItem(1, row.text);
    EXPECT_PRED_FORMAT2(SameBytes,
                        Lines({kDeclaration, "<language version=\"1.0\">",
                               "    <item id=\"1\">" + row.written + "</item>", "</language>"}),
                        SavedBytes(document));

    // A second document, so that the text comes from the file and not from the tree just saved.
    XMLLanguages reread;
    ASSERT_TRUE(reread.Open(fileName));
    EXPECT_PRED_FORMAT2(SameBytes, row.readBack, reread.ItemText(1));
}

// Spaces at the start and the end of a text go out as &#x20;. In a run inside the text the first
// stays literal and the others go as references, so the reading finds nothing to condense. A
// hexadecimal reference passes through only if it is complete and not zero: &#x41; stays, while
// &#x4G; and &#x41 without its semicolon get their & escaped, and so does &#x00;, which the
// reading would refuse. Decimal references are escaped. The s suffix on "ab\0cd" keeps the bytes
// after the zero in the string.
INSTANTIATE_TEST_SUITE_P(
    EscapingTable, WrittenText,
    testing::Values(TextRow{{"Plain"}, "Hello", "Hello", "Hello"},
                    TextRow{{"MarkupCharacters"}, "A & B <tag>", "A &amp; B &lt;tag&gt;", "A & B <tag>"},
                    TextRow{{"Quotes"}, "it's \"so\"", "it&apos;s &quot;so&quot;", "it's \"so\""},
                    TextRow{{"LineBreak"}, "Line1\r\nLine2", "Line1&#x0D;&#x0A;Line2", "Line1\r\nLine2"},
                    TextRow{{"Tab"}, "a\tb", "a&#x09;b", "a\tb"}, TextRow{{"OnlyATab"}, "\t", "&#x09;", "\t"},
                    TextRow{{"OnlyALineBreak"}, "\r\n", "&#x0D;&#x0A;", "\r\n"},
                    TextRow{{"TabBetweenSpaces"}, " \t ", "&#x20;&#x09;&#x20;", " \t "},
                    TextRow{{"ControlBytes"}, "\x01\x1F", "&#x01;&#x1F;", "\x01\x1F"},
                    TextRow{{"DeleteAndHighBytesUnchanged"},
                            "\x7FGr\xC3\xBC\xC3\x9F"
                            "e",
                            "\x7FGr\xC3\xBC\xC3\x9F"
                            "e",
                            "\x7FGr\xC3\xBC\xC3\x9F"
                            "e"},
                    TextRow{{"CompleteHexReferencePassesThrough"}, "&#x41;", "&#x41;", "A"},
                    TextRow{{"IncompleteHexReferenceAtTheEnd"}, "a&#x", "a&amp;#x", "a&#x"},
                    TextRow{{"HexReferenceWithoutDigits"}, "&#x;", "&amp;#x;", "&#x;"},
                    TextRow{{"HexReferenceWithOtherCharacter"}, "&#x4G;", "&amp;#x4G;", "&#x4G;"},
                    TextRow{{"HexReferenceWithoutSemicolon"}, "&#x41 b", "&amp;#x41 b", "&#x41 b"},
                    TextRow{{"HexReferenceToZeroIsEscaped"}, "a&#x00;b", "a&amp;#x00;b", "a&#x00;b"},
                    TextRow{{"DecimalReferenceIsEscaped"}, "&#65;", "&amp;#65;", "&#65;"},
                    // The spaces the reading would drop or condense go as
                    // references; these once read back changed.
                    TextRow{{"SpacesTheReadingWouldCondense"},
                            "  two   spaces  ",
                            "&#x20;&#x20;two &#x20;&#x20;spaces&#x20;&#x20;",
                            "  two   spaces  "},
                    TextRow{{"TrailingSpace"}, "Status: ", "Status:&#x20;", "Status: "},
                    TextRow{{"LeadingSpace"}, " x", "&#x20;x", " x"},
                    TextRow{{"TwoSpacesBetween"}, "a  b", "a &#x20;b", "a  b"},
                    TextRow{{"OnlyASpace"}, " ", "&#x20;", " "},
                    TextRow{{"OnlySpaces"}, "   ", "&#x20;&#x20;&#x20;", "   "},
                    TextRow{{"SingleSpacesStayLiteral"}, "a b c", "a b c", "a b c"},
                    TextRow{{"SpaceAfterALineBreak"}, "a\r\n b", "a&#x0D;&#x0A; b", "a\r\n b"},
                    TextRow{{"SpaceBeforeAReferencePassedThrough"}, "a &#x41;", "a &#x41;", "a A"},
                    TextRow{{"Empty"}, "", "", ""}, TextRow{{"CutAtTheFirstZero"}, "ab\0cd"s, "ab", "ab"}),
    RowName<TextRow>);

// Texts are searched for bytes to escape several bytes at a time: each such
// byte must be found wherever it stands, among bytes close to it in value.
TEST_F(WrittenForm, EveryEscapedByteIsFoundAtEveryPlaceInALongText)
{
    // The plain text below also holds the bytes A6, BC, A7 and A2, which are &, <, ' and " with
    // the top bit set: a search that ignored that bit would escape them too.
    const std::pair<char, std::string> escapes[] = {{'&', "&amp;"},     {'<', "&lt;"},    {'>', "&gt;"},
                                                    {'"', "&quot;"},    {'\'', "&apos;"}, {'\x01', "&#x01;"},
                                                    {'\x1F', "&#x1F;"}, {'\r', "&#x0D;"}};
    // Neighbours of the escaped bytes that stand for themselves: % ( ! # = ? ; space DEL and UTF-8.
    const std::string plain = "%(!#=?; \x7F\xC3\xA6\xC2\xBC\xA7\xA2x=y?";
    const std::string fileName = PathOf("long.lng");
    XMLLanguages document;
    ASSERT_TRUE(document.CreateNew(fileName));
    for (const auto& [byte, escaped] : escapes) {
        // Runs up to and including the size, so the byte also stands last: 20 places for 19 plain
        // bytes. The one space in `plain` is never first or last, so it stays literal at each
        // place. PutItem replaces item 1 in each round, and the file holds a single item
        // throughout.
        for (std::size_t at = 0; at <= plain.size(); ++at) {
            document.PutItem(1, plain.substr(0, at) + byte + plain.substr(at));
            EXPECT_PRED_FORMAT2(
                SameBytes,
                Lines({kDeclaration, "<language version=\"1.0\">",
                       "    <item id=\"1\">" + plain.substr(0, at) + escaped + plain.substr(at) + "</item>",
                       "</language>"}),
                SavedBytes(document))
                << "byte " << int(byte) << " at " << at;
        }
    }
}

// A complete hexadecimal reference typed into a file with `declaration`:
// it passes through unless the reading refuses it in the mode that
// declaration settles (a zero byte; beyond U+10FFFF in UTF-8 mode).
struct TypedReferenceRow : NamedRow {
    // Empty, a declaration, or a byte order mark with a declaration behind it.
    std::string declaration;
    std::string text;
    std::string written;
    std::string readBack;
};

class TypedReference : public LanguageFileTest, public testing::WithParamInterface<TypedReferenceRow> {};

TEST_P(TypedReference, IsWrittenSoThatTheFileReadsBack)
{
    const TypedReferenceRow& row = GetParam();
    XMLLanguages document;
    ASSERT_TRUE(document.Open(WriteFile("typed.lng", row.declaration + "<language version=\"1.0\"/>")));
    document.PutItem(1, row.text);
    const std::string saved = SavedBytes(document);
    // Looks for the item alone, because what stands before it differs from row to row.
    EXPECT_NE(saved.find("<item id=\"1\">" + row.written + "</item>"), std::string::npos) << saved;

    XMLLanguages reread;
    // The saved file has to be read in the same mode the text was written for, or a reference that
    // passed through would read as other bytes.
    ASSERT_TRUE(reread.Open(document.SaveTarget()));
    EXPECT_PRED_FORMAT2(SameBytes, row.readBack, reread.ItemText(1));
}

const std::string kLatin1Declaration = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>";

// In byte mode 0x100 and 0x4E00 have a zero low byte, which the reading refuses, so their & is
// escaped; 0x141 and 0x110041 end in 0x41 and pass, reading as "A". In UTF-8 mode the whole value
// counts: U+0100 becomes C4 80, 0x10FFFF still passes and 0x110000 is escaped. A byte order mark
// outweighs a Latin-1 declaration, so &#x100; passes behind the two together.
INSTANTIATE_TEST_SUITE_P(
    ReadingModes, TypedReference,
    testing::Values(
        TypedReferenceRow{{"ZeroLowByteInByteMode"}, kLatin1Declaration, "a&#x100;b", "a&amp;#x100;b", "a&#x100;b"},
        TypedReferenceRow{{"ZeroLowByteWithoutDeclaration"}, "", "&#x4E00;", "&amp;#x4E00;", "&#x4E00;"},
        TypedReferenceRow{{"OtherLowByteInByteMode"}, kLatin1Declaration, "&#x141;", "&#x141;", "A"},
        TypedReferenceRow{{"ZeroLowByteInUtf8Mode"}, kDeclaration, "&#x100;", "&#x100;", "\xC4\x80"},
        TypedReferenceRow{{"ZeroLowByteAfterAByteOrderMark"}, kByteOrderMark + kLatin1Declaration, "&#x100;",
                          "&#x100;", "\xC4\x80"},
        TypedReferenceRow{{"LastCodePointInUtf8Mode"}, kDeclaration, "&#x10FFFF;", "&#x10FFFF;", "\xF4\x8F\xBF\xBF"},
        TypedReferenceRow{{"BeyondUnicodeInUtf8Mode"}, kDeclaration, "&#x110000;", "&amp;#x110000;", "&#x110000;"},
        TypedReferenceRow{{"BeyondUnicodeInByteMode"}, kLatin1Declaration, "&#x110041;", "&#x110041;", "A"}),
    RowName<TypedReferenceRow>);

// A file read and saved again: what Save writes.
struct RewriteRow : NamedRow {
    std::string read;
    std::string written;
};

class Rewrite : public LanguageFileTest, public testing::WithParamInterface<RewriteRow> {};

TEST_P(Rewrite, WritesTheDocumentFormWhichReadsBackToItself)
{
    XMLLanguages document;
    ASSERT_TRUE(document.Open(WriteFile("in.lng", GetParam().read)));
    EXPECT_PRED_FORMAT2(SameBytes, GetParam().written, SavedBytes(document));

    // The written form has to be stable: reading it and saving again changes nothing more.
    // Otherwise a file would go on changing from save to save.
    XMLLanguages reread;
    ASSERT_TRUE(reread.Open(document.SaveTarget()));
    EXPECT_PRED_FORMAT2(SameBytes, GetParam().written, SavedBytes(reread));
}

// Already in the form Save writes, so it must pass through unchanged. The literal is split after
// \x9F because the e would otherwise be taken as another hexadecimal digit of the escape.
const std::string kEditorFile =
    Lines({kDeclaration, "<language version=\"1.0\">", "    <item id=\"1\">A &amp; B</item>",
           "    <item id=\"2\">Line1&#x0D;&#x0A;Line2</item>",
           "    <item id=\"3\">Gr\xC3\xBC\xC3\x9F"
           "e &lt;3&gt;</item>",
           "</language>"});

// The document's own form replaces the file's: CR LF line ends, a space before "?>", version ahead
// of standalone. Text after the root ends the reading, so the <b/> behind it is lost, while nodes
// that follow the root without such text stay. An attribute value holding a double quote goes into
// single quotes, and quotes of both kinds are escaped anyway. An unquoted value is not decoded, so
// the & of x&amp;y is escaped once more. Each line break in an attribute becomes one line feed:
// "x\r\ny\rz" gives x&#x0A;y&#x0A;z.
INSTANTIATE_TEST_SUITE_P(
    Files, Rewrite,
    testing::Values(
        RewriteRow{{"EditorFileUnchanged"}, kEditorFile, kEditorFile},
        RewriteRow{{"ByteOrderMarkKept"}, kByteOrderMark + kEditorFile, kByteOrderMark + kEditorFile},
        RewriteRow{{"LoneLineFeedsBecomeCrLf"},
                   "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<language version=\"1.0\" />\n",
                   kEmptyLanguageFile},
        RewriteRow{{"DeclarationGetsItsSpace"},
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?><language version=\"1.0\"/>",
                   Lines({"<?xml version=\"1.0\" encoding=\"UTF-8\" ?>", "<language version=\"1.0\" />"})},
        RewriteRow{{"BrokenDeclarationValuesEscaped"},
                   "<?xml version='1\"0' encoding=\"&lt;a&amp;b\"?><r/>",
                   Lines({"<?xml version=\"1&quot;0\" encoding=\"&lt;a&amp;b\" ?>", "<r />"})},
        RewriteRow{{"DeclarationValuesInOrder"},
                   "<?xml standalone='yes' version='1.0'?><r/>",
                   Lines({"<?xml version=\"1.0\" standalone=\"yes\" ?>", "<r />"})},
        RewriteRow{{"TextAfterTheRootDropped"},
                   "<language version=\"1.0\"></language>trailing <b/> text",
                   Lines({"<language version=\"1.0\" />"})},
        RewriteRow{{"ReadingEndsAtAZeroByte"}, "<language/>\0<more/>"s, Lines({"<language />"})},
        RewriteRow{{"NodesAroundTheRootKept"},
                   "<!DOCTYPE language>\n<!--before-->\n<language/>\n<!--after-->\n<other/>",
                   Lines({"<!DOCTYPE language>", "<!--before-->", "<language />", "<!--after-->", "<other />"})},
        RewriteRow{
            {"Nesting"},
            "<language version=\"1.0\"><item id=\"1\">One</item><group><item id=\"2\">Two</item></group>"
            "<item id=\"5\"/></language>",
            Lines({"<language version=\"1.0\">", "    <item id=\"1\">One</item>", "    <group>",
                   "        <item id=\"2\">Two</item>", "    </group>", "    <item id=\"5\" />", "</language>"})},
        RewriteRow{{"MixedContent"}, "<r>text<b/>tail</r>", Lines({"<r>text", "    <b />tail", "</r>"})},
        RewriteRow{{"CdataAlone"},
                   "<r><item id=\"1\"><![CDATA[a <b> & c]]></item></r>",
                   Lines({"<r>", "    <item id=\"1\">", "        <![CDATA[a <b> & c]]>", "</item>", "</r>"})},
        RewriteRow{{"CommentBeforeText"},
                   "<r><item id=\"5\"><!--note-->Hello</item></r>",
                   Lines({"<r>", "    <item id=\"5\">", "        <!--note-->Hello", "    </item>", "</r>"})},
        RewriteRow{{"CommentsAndOtherNodesVerbatim"},
                   "<r><!-- a & b --><!DOCTYPE x [ & ]><?pi & ?></r>",
                   Lines({"<r>", "    <!-- a & b -->", "    <!DOCTYPE x [ & ]>", "    <?pi & ?>", "</r>"})},
        RewriteRow{{"AttributeQuoting"},
                   "<r a='say \"hi\"' b=\"it's\" c=\"x &amp; y\"/>",
                   Lines({"<r a='say &quot;hi&quot;' b=\"it&apos;s\" c=\"x &amp; y\" />"})},
        RewriteRow{
            {"LoneAmpersandInAttribute"}, "<r a=\"x & y\" b='&'/>", Lines({"<r a=\"x &amp; y\" b=\"&amp;\" />"})},
        RewriteRow{{"UnquotedAttributeTakenAsItStands"}, "<r a=x&amp;y/>", Lines({"<r a=\"x&amp;amp;y\" />"})},
        RewriteRow{
            {"LineBreaksInAttributeNormalised"}, "<r a=\"x\r\ny\rz\"/>", Lines({"<r a=\"x&#x0A;y&#x0A;z\" />"})}),
    RowName<RewriteRow>);

TEST_F(WrittenForm, ByteOrderMarkStaysForEveryLaterWrite)
{
    // The same document is used throughout. Having once read a byte order mark, it writes one from
    // then on, for CreateNew and even for plain.lng, which had none.
    XMLLanguages document;
    ASSERT_TRUE(document.Open(WriteFile("bom.lng", kByteOrderMark + kEmptyLanguageFile)));
    EXPECT_TRUE(document.HasByteOrderMark());

    const std::string created = PathOf("created.lng");
    ASSERT_TRUE(document.CreateNew(created));
    EXPECT_PRED_FORMAT2(SameBytes, kByteOrderMark + kEmptyLanguageFile, ReadFile(created));

    ASSERT_TRUE(document.Open(WriteFile("plain.lng", kEditorFile)));
    EXPECT_TRUE(document.HasByteOrderMark());
    EXPECT_PRED_FORMAT2(SameBytes, kByteOrderMark + kEditorFile, SavedBytes(document));
}

TEST_F(WrittenForm, AddedRootIsWrittenAfterWhatTheFileHeld)
{
    XMLLanguages document;
    ASSERT_TRUE(document.Open(WriteFile("comment.lng", "<!--only a comment-->")));
    // A file without any element opens and has no items, hence -1. The root it is saved with is
    // named "languages", unlike the "language" that CreateNew writes.
    EXPECT_EQ(document.FirstItemId(), -1);
    EXPECT_PRED_FORMAT2(SameBytes, Lines({"<!--only a comment-->", "<languages version=\"1.0\" />"}),
                        SavedBytes(document));
    // An empty text still counts as content, so the item is written with a start and an end tag
    // and not as <item id="4" />.
    document.PutItem(4, "");
    EXPECT_PRED_FORMAT2(
        SameBytes,
        Lines({"<!--only a comment-->", "<languages version=\"1.0\">", "    <item id=\"4\"></item>", "</languages>"}),
        SavedBytes(document));
}

} // namespace
