#include "markupparser.h"

#include <strings.h>

#include <algorithm>
#include <cstring>

#include "foreachonthreads.h"
#include "markupbytes.h"
#include "piecescheduler.h"

// The reading follows TinyXML's own parse node for node: the same node
// boundaries, names, values and white-space condensing, so that the tree is
// the one TinyXML would build. It differs where the library differs from
// the language file format:
// - An "&" that starts no reference stays a literal "&"; TinyXML drops it.
// - Bytes are taken one by one in every mode, where TinyXML's UTF-8 mode
//   takes a character's length from its lead byte (an ill-formed byte would
//   swallow what follows it, "</" included) and skips byte-order-mark
//   characters as white space. The mode only decides how numeric references
//   decode.
// - A text whose characters are all white space once its references are
//   decoded is kept; TinyXML drops it, so an item holding only "&#x09;"
//   would read as empty.
// - A numeric reference must be "&#" and decimal digits, or "&#x" and
//   hexadecimal ones, then ";", and not read as a zero byte (one naming zero,
//   or in byte mode any whose low eight bits are zero), which no XML text
//   holds and which would cut the text short, nor in UTF-8 mode name a value
//   beyond U+10FFFF, which TinyXML turns into bytes that are no UTF-8 or
//   into nothing; anything else fails the read.
//   TinyXML takes everything up to the next ";", markup included, and checks
//   the digits only back to the nearest "#" or "x".
// - A declaration at the top level that does not end fails the read, where
//   TinyXML would stop and drop the rest of the file.
// - Nesting deeper than kMaxNestingDepth, and more attributes on an element
//   than kMaxAttributesPerElement, fail the read.
// - Where TinyXML stops without error at the first top-level character that
//   begins no node, the format does so only after the root element: before
//   it, text or a zero byte that bytes follow fails the read, since the
//   content behind it would be lost. A merge conflict marker line at the top
//   level, and the "<<<<<<<" line that opens a conflict directly under the
//   root, fail it anywhere.

namespace {

// TinyXML's own rules where the format takes them as they are: the value of
// a numeric reference, and how a declaration names its encoding. They are
// protected members of TiXmlBase.
class ParserRules : private TiXmlBase {
public:
    using TiXmlBase::ConvertUTF32ToUTF8;
    using TiXmlBase::GetEntity;
    using TiXmlBase::StringEqual;
};

// The digits of a numeric reference.
constexpr ByteClass kDecimalDigit = ClassOf(IsAsciiDigit);
constexpr ByteClass kHexadecimalDigit = ClassOf(
    [](unsigned char byte) { return IsAsciiDigit(byte) || (byte >= 'a' && byte <= 'f') || (byte >= 'A' && byte <= 'F'); });

// TinyXML sums a reference's digits with a 32-bit place value, which wraps
// beyond this many of them; up to it the plain value is the one it takes.
constexpr std::size_t kDecimalDigitsSummedExactly = 9;
constexpr std::size_t kHexadecimalDigitsSummedExactly = 7;

unsigned DigitValue(char digit)
{
    const auto byte = static_cast<unsigned char>(digit);
    return IsAsciiDigit(byte) ? unsigned(byte - '0') : unsigned((byte | 0x20) - 'a' + 10);
}

// Decodes the numeric reference at `p`, whose digits are `number`, into
// `bytes` as TinyXML decodes it: the UTF-8 form of the code point in UTF-8
// mode, the low eight bits otherwise. Returns how many bytes it gave. The
// usual short references are summed here, without the library's search.
int DecodeNumericReference(const char* p, std::string_view number, bool hexadecimal, TiXmlEncoding encoding,
                           char (&bytes)[4])
{
    int length = 0;
    if (number.size() > (hexadecimal ? kHexadecimalDigitsSummedExactly : kDecimalDigitsSummedExactly)) {
        ParserRules::GetEntity(p, bytes, &length, encoding);
        return length;
    }
    unsigned long value = 0;
    for (const char digit : number)
        value = value * (hexadecimal ? 16 : 10) + DigitValue(digit);
    if (encoding != TIXML_ENCODING_UTF8) {
        bytes[0] = static_cast<char>(value);
        return 1;
    }
    ParserRules::ConvertUTF32ToUTF8(value, bytes, &length);
    return length;
}

// The last code point: in UTF-8 mode TinyXML turns a value beyond it into
// bytes that are no UTF-8, or from 0x200000 on into nothing at all.
constexpr unsigned long kLastCodePoint = 0x10FFFF;

// Whether the digits `number` name a value beyond kLastCodePoint, summed
// without wrapping.
bool NamesBeyondUnicode(std::string_view number, bool hexadecimal)
{
    const std::size_t significant = number.find_first_not_of('0');
    if (significant == std::string_view::npos)
        return false;
    number.remove_prefix(significant);
    // U+10FFFF has six hexadecimal digits and seven decimal ones.
    if (number.size() > (hexadecimal ? 6 : 7))
        return true;
    unsigned long value = 0;
    for (const char digit : number)
        value = value * (hexadecimal ? 16 : 10) + DigitValue(digit);
    return value > kLastCodePoint;
}

// Decodes a well-formed numeric reference as DecodeNumericReference does,
// or gives 0 when the reading refuses it: one that reads as a zero byte,
// which would cut the text short, and in UTF-8 mode one beyond the last
// code point, which would be lost or garbled; either way the file's text
// would silently change.
int DecodeAcceptedReference(const char* p, std::string_view number, bool hexadecimal, TiXmlEncoding encoding,
                            char (&bytes)[4])
{
    if (encoding == TIXML_ENCODING_UTF8 && NamesBeyondUnicode(number, hexadecimal))
        return 0;
    const int length = DecodeNumericReference(p, number, hexadecimal, encoding, bytes);
    return std::memchr(bytes, '\0', static_cast<std::size_t>(length)) ? 0 : length;
}

// Bytes that stand for themselves in a text: not white space, not the start
// of a reference or of markup, not the end of the text.
constexpr ByteClass kPlainText =
    ClassOf([](unsigned char byte) { return !kWhiteSpace[byte] && byte != '&' && byte != '<' && byte != '\0'; });

const char* SkipWhiteSpace(const char* p)
{
    while (IsIn(kWhiteSpace, *p))
        ++p;
    return p;
}

const char* SkipName(const char* p)
{
    while (IsIn(kNameCharacter, *p))
        ++p;
    return p;
}

bool StartsWith(const char* p, std::string_view prefix)
{
    return std::strncmp(p, prefix.data(), prefix.size()) == 0;
}

bool StartsWithIgnoringCase(const char* p, std::string_view prefix)
{
    return strncasecmp(p, prefix.data(), prefix.size()) == 0;
}

// Makes `name` the bytes from `begin` to `end`. Most names are the one the
// element or attribute before had.
void AssignName(std::string& name, const char* begin, const char* end)
{
    const std::string_view bytes(begin, static_cast<std::size_t>(end - begin));
    if (name != bytes)
        name.assign(bytes);
}

struct NamedReference {
    std::string_view text;
    char character;
};

constexpr NamedReference kNamedReferences[] = {
    {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''},
};

// The lines a merge leaves around text it could not join: seven of one
// character at the start of a line, a label after those of the first and
// the last.
bool IsConflictMarker(const char* p)
{
    if (*p != '<' && *p != '=' && *p != '>')
        return false;
    for (const std::string_view marker : {"<<<<<<<", "=======", ">>>>>>>"}) {
        if (StartsWith(p, marker)) {
            const char after = p[marker.size()];
            return after == '\n' || after == '\0' || (after == ' ' && marker[0] != '=');
        }
    }
    return false;
}

// The first line from `from` up to `end` that is a merge conflict marker,
// `from` standing at the start of a line; or null.
const char* ConflictMarkerLine(const char* from, const char* end)
{
    for (const char* line = from; line < end;) {
        if (IsConflictMarker(line))
            return line;
        const char* const lineFeed = static_cast<const char*>(std::memchr(line, '\n', std::size_t(end - line)));
        line = lineFeed ? lineFeed + 1 : end;
    }
    return nullptr;
}

enum class NodeKind { Declaration, Comment, Cdata, Unknown, Element };

// TiXmlNode::Identify for a `p` at "<".
NodeKind Identify(const char* p)
{
    // Neither "?" nor "!" starts a name.
    if (IsIn(kNameStart, p[1]))
        return NodeKind::Element;
    if (StartsWithIgnoringCase(p, "<?xml"))
        return NodeKind::Declaration;
    if (StartsWith(p, "<!--"))
        return NodeKind::Comment;
    if (StartsWith(p, "<![CDATA["))
        return NodeKind::Cdata;
    return NodeKind::Unknown;
}

// Below this size a text is read on one thread: starting others would
// cost more than they save.
constexpr std::size_t kReadInPiecesFrom = std::size_t(1) << 20;
constexpr std::size_t kPieceSize = std::size_t(64) << 10;

} // namespace

MarkupParser::MarkupParser(std::span<char> text, TiXmlEncoding encoding, PassedText passed, MarkupMarks* marks)
    : m_position(text.data()),
      m_begin(text.data()),
      m_end(m_position + ::strnlen(m_position, text.size())),
      m_cutShort(m_end + 1 < text.data() + text.size()),
      m_encoding(encoding),
      m_tree(std::make_unique<TiXmlDocument>()),
      m_marks(marks),
      m_itemMarks(marks ? &marks->items : nullptr)
{
    if (passed == PassedText::GivenBack)
        m_passedText.emplace(m_position);
    m_position = SkipWhiteSpace(m_position);
}

MarkupParser::MarkupParser(const char* begin, const char* bound, TiXmlEncoding encoding, RootContent& rootContent,
                           bool markItems)
    : m_position(begin),
      m_begin(begin),
      m_end(bound),
      m_encoding(encoding),
      m_rootContent(&rootContent),
      m_open{nullptr},
      m_itemMarks(markItems ? &rootContent.items : nullptr)
{
}

std::unique_ptr<TiXmlDocument> MarkupParser::Parse(ReadError* failure)
{
    ReadIntoRoot();
    return Finish(failure);
}

bool MarkupParser::ReadIntoRoot()
{
    ReadOn(Until::InsideRoot);
    return m_position && m_open.size() == 1;
}

void MarkupParser::TakeIntoRoot(RootContent& content, const char* next)
{
    TiXmlElement& root = *m_open.front();
    for (std::unique_ptr<TiXmlNode>& node : content.nodes)
        root.LinkEndChild(node.release());
    content.nodes.clear();
    if (m_itemMarks)
        m_itemMarks->insert(m_itemMarks->end(), content.items.begin(), content.items.end());
    m_position = next;
    if (m_passedText)
        m_passedText->PassedUpTo(next);
}

std::unique_ptr<TiXmlDocument> MarkupParser::Finish(ReadError* failure)
{
    ReadOn(Until::End);
    // No place of the text is at fault: there is nothing in it.
    if (m_position && !m_tree->FirstChild())
        Fail("the file holds no markup", nullptr);
    if (!m_failure)
        return std::move(m_tree);
    if (failure)
        *failure = {m_failure, m_failedAt ? LineAt(m_failedAt) : 0};
    return nullptr;
}

int MarkupParser::LineAt(const char* p) const
{
    // Text given back had its line breaks counted as it went.
    return m_passedText ? m_passedText->LineAt(p) : 1 + int(std::count(m_begin, p, '\n'));
}

std::nullptr_t MarkupParser::Fail(const char* what, const char* at)
{
    if (!m_failure) {
        m_failure = what;
        m_failedAt = at;
    }
    return nullptr;
}

// The text ends inside an element: where it is cut short by a zero byte,
// that byte is what the reading cannot take.
std::nullptr_t MarkupParser::FailAtEnd(const char* at)
{
    return Fail(m_cutShort ? "a zero byte inside an element" : "the file ends inside an element", at);
}

bool MarkupParser::ReadPiece()
{
    const char* p = m_position;
    while (p < m_end) {
        p = ReadContent(p);
        if (!p)
            return false;
        p = SkipWhiteSpace(p);
    }
    return m_open.size() == 1;
}

void MarkupParser::ReadOn(Until until)
{
    const char* p = m_position;
    while (p && !(until == Until::InsideRoot && m_open.size() == 1)) {
        const char* const step = p;
        if (m_open.empty()) {
            // A node at the top level is written at the start of a line, so
            // one that begins as a marker would read back as one.
            if (IsConflictMarker(p) && (*p == '<' || AtLineStart(p))) {
                p = Fail("merge conflict marker", p);
                break;
            }
            if (*p != '<') {
                p = StopAtTopLevel(p);
                break;
            }
            p = ReadNode(p);
        } else {
            p = ReadContent(p);
        }
        if (!p) {
            Fail("not well-formed", step);
            break;
        }
        p = SkipWhiteSpace(p);
        if (m_passedText)
            m_passedText->PassedUpTo(p);
    }
    m_position = p;
}

// At the top level, reading stops at the first character that begins no
// node. After the root what follows is meaningless and is not written back,
// unless it holds merge conflict markers; before the root it is content the
// reading would lose.
const char* MarkupParser::StopAtTopLevel(const char* p)
{
    if (!m_root) {
        if (*p)
            return Fail("text before the root element", p);
        return m_cutShort ? Fail("a zero byte before the root element", p) : p;
    }
    const char* line = p;
    if (!AtLineStart(p)) {
        line = static_cast<const char*>(std::memchr(p, '\n', std::size_t(m_end - p)));
        line = line ? line + 1 : m_end;
    }
    if (const char* marker = ConflictMarkerLine(line, m_end))
        return Fail("merge conflict marker", marker);
    return p;
}

// A node, an end tag or a text inside an element, at a `p` that is no white
// space.
const char* MarkupParser::ReadContent(const char* p)
{
    // Among the root's items only the first marker of a conflict counts: a
    // text there can come to start a line when it is written (after a CDATA
    // section), where a node never does.
    if (m_open.size() == 1 && *p == '<' && IsConflictMarker(p) && AtLineStart(p))
        return Fail("merge conflict marker", p);
    if (*p == '<')
        return p[1] == '/' ? ReadEndTag(p) : ReadNode(p);
    // The text must not end inside an element.
    return *p ? ReadText(p) : FailAtEnd(p);
}

// Where a node is linked: under the innermost open element, or at the top
// level; a piece keeps the nodes directly under the root, which is not its
// own, apart.
template <typename Node>
Node& MarkupParser::Link(std::unique_ptr<Node> node)
{
    Node& linked = *node;
    if (m_open.empty())
        m_tree->LinkEndChild(node.release());
    else if (TiXmlElement* parent = m_open.back())
        parent->LinkEndChild(node.release());
    else
        m_rootContent->nodes.push_back(std::move(node));
    return linked;
}

// Notes an item directly under the root whose start tag runs from `tag` up
// to `end`.
void MarkupParser::MarkItem(const char* tag, const char* end, bool empty)
{
    m_itemMarks->push_back({tag, end, end});
    m_markedItemOpen = !empty;
}

// The text from `body` up to the first `close`, and where reading goes on:
// after `close`, or at the end of the text when it never comes. In a piece
// such a node would run on past the bound: the piece cannot read it.
MarkupParser::Delimited MarkupParser::DelimitedBy(const char* body, std::string_view close) const
{
    const std::string_view rest(body, static_cast<std::size_t>(m_end - body));
    const std::size_t found = rest.find(close);
    if (found == std::string_view::npos)
        return {std::string(rest), m_rootContent ? nullptr : m_end};
    return {std::string(rest.substr(0, found)), body + found + close.size()};
}

// Comments, CDATA sections and other nodes that do not end are taken to the
// end of the text: at the top level that ends the reading, inside an
// element it leaves the element unclosed.
const char* MarkupParser::ReadNode(const char* p)
{
    switch (Identify(p)) {
    case NodeKind::Declaration:
        return ReadDeclaration(p);
    case NodeKind::Comment: {
        const Delimited comment = DelimitedBy(p + 4, "-->");
        Link(std::make_unique<TiXmlComment>()).SetValue(comment.body);
        return comment.next;
    }
    case NodeKind::Cdata: {
        const Delimited cdata = DelimitedBy(p + 9, "]]>");
        Link(std::make_unique<TiXmlText>(cdata.body)).SetCDATA(true);
        return cdata.next;
    }
    case NodeKind::Unknown: {
        const Delimited unknown = DelimitedBy(p + 1, ">");
        Link(std::make_unique<TiXmlUnknown>()).SetValue(unknown.body);
        return unknown.next;
    }
    case NodeKind::Element:
        break;
    }
    return ReadStartTag(p);
}

// A declaration's values are read by TinyXML itself, quirks and all: they
// only ever settle the mode.
const char* MarkupParser::ReadDeclaration(const char* p)
{
    auto declaration = std::make_unique<TiXmlDeclaration>();
    p = declaration->Parse(p, nullptr, TIXML_ENCODING_LEGACY);
    if (!p)
        return nullptr;
    if (m_open.empty() && m_encoding == TIXML_ENCODING_UNKNOWN)
        m_encoding = EncodingDeclaredBy(*declaration);
    Link(std::move(declaration));
    return p;
}

// A start tag at `p`; its element awaits its end tag when content follows.
const char* MarkupParser::ReadStartTag(const char* p)
{
    if (m_open.size() >= kMaxNestingDepth)
        return Fail("elements nested deeper than 1000 levels", p);
    const char* const tag = p;
    const char* nameEnd = SkipName(p + 1);
    AssignName(m_elementName, p + 1, nameEnd);
    TiXmlElement& element = Link(std::make_unique<TiXmlElement>(m_elementName));
    if (m_open.empty() && !m_root) {
        m_root = &element;
        if (m_marks)
            m_marks->rootTag = tag;
    }
    const bool item = m_itemMarks && m_open.size() == 1 && m_open.front() == m_root && m_elementName == "item";
    p = nameEnd;
    for (std::size_t attributes = 0;; ++attributes) {
        p = SkipWhiteSpace(p);
        if (*p == '/') {
            if (p[1] != '>')
                return nullptr;
            if (item)
                MarkItem(tag, p + 2, true);
            return p + 2;
        }
        if (*p == '>') {
            if (item)
                MarkItem(tag, p + 1, false);
            m_open.push_back(&element);
            return p + 1;
        }
        if (!*p)
            return FailAtEnd(p);
        if (attributes == kMaxAttributesPerElement)
            return Fail("an element with more than 100 attributes", tag);
        p = ReadAttribute(p, element);
        if (!p)
            return nullptr;
    }
}

// A name, "=" and a value, white space allowed around the "=". The value
// stands in double or single quotes, or without quotes up to white space,
// "/" or ">".
const char* MarkupParser::ReadAttribute(const char* p, TiXmlElement& element)
{
    if (!IsIn(kNameStart, *p))
        return nullptr;
    const char* const nameStart = p;
    const char* const nameEnd = SkipName(p);
    p = SkipWhiteSpace(nameEnd);
    if (*p != '=')
        return nullptr;
    p = SkipWhiteSpace(p + 1);
    m_value.clear();
    if (*p == '"' || *p == '\'') {
        p = ReadQuotedValue(p, m_value);
        if (!p)
            return nullptr;
    } else {
        const char* const valueStart = p;
        for (; *p && !IsIn(kWhiteSpace, *p) && *p != '/' && *p != '>'; ++p) {
            if (*p == '"' || *p == '\'')
                return nullptr;
        }
        m_value.append(valueStart, static_cast<std::size_t>(p - valueStart));
    }
    AssignName(m_attributeName, nameStart, nameEnd);
    // A name given twice is not well-formed.
    if (element.Attribute(m_attributeName))
        return Fail("an attribute given twice", nameStart);
    element.SetAttribute(m_attributeName, m_value);
    return p;
}

const char* MarkupParser::ReadQuotedValue(const char* p, std::string& value)
{
    const char stops[] = {*p, '&', '\0'};
    ++p;
    for (;;) {
        const std::size_t plain = std::strcspn(p, stops);
        value.append(p, plain);
        p += plain;
        if (*p == stops[0])
            // The closing quote must not end the text.
            return p[1] ? p + 1 : nullptr;
        if (!*p)
            return nullptr;
        p = ReadReference(p, value);
        if (!p)
            return nullptr;
    }
}

// "</", the name of the innermost open element, white space and ">".
const char* MarkupParser::ReadEndTag(const char* p)
{
    const TiXmlElement* open = m_open.back();
    // In a piece, the root's end tag, or one that would fail where the root
    // stands: only the whole text can tell.
    if (!open)
        return nullptr;
    const std::string& name = open->ValueStr();
    const char* const tag = p;
    if (!StartsWith(p + 2, name))
        return Fail("an end tag that does not match its start tag", tag);
    p = SkipWhiteSpace(p + 2 + name.size());
    if (*p != '>')
        return Fail("an end tag that does not match its start tag", tag);
    m_open.pop_back();
    if (m_markedItemOpen && m_open.size() == 1) {
        m_itemMarks->back().contentEnd = tag;
        m_markedItemOpen = false;
    }
    return p + 1;
}

// A run of text up to the next "<", from a `p` that is neither white space
// nor "<". Runs of literal white space become one space, and none is kept
// at the end; references decode after that, so a white-space character
// written as a reference stays.
const char* MarkupParser::ReadText(const char* p)
{
    std::string& text = m_value;
    text.clear();
    bool spaceDue = false;
    for (;;) {
        // A single space between plain bytes stays as it stands.
        const char* plain = p;
        while (IsIn(kPlainText, *p) || (*p == ' ' && IsIn(kPlainText, p[1])))
            ++p;
        if (p == plain && *p != '&') {
            if (!IsIn(kWhiteSpace, *p))
                break;
            spaceDue = true;
            p = SkipWhiteSpace(p);
            continue;
        }
        if (spaceDue)
            text += ' ';
        spaceDue = false;
        text.append(plain, static_cast<std::size_t>(p - plain));
        if (*p == '&') {
            p = ReadReference(p, text);
            if (!p)
                return nullptr;
        }
    }
    if (*p != '<')
        return FailAtEnd(p);
    Link(std::make_unique<TiXmlText>(text));
    return p;
}

// A reference at `p` ("&") decoded onto `out`. An "&" that begins neither a
// numeric nor a named reference is a literal "&".
const char* MarkupParser::ReadReference(const char* p, std::string& out)
{
    if (p[1] == '#')
        return ReadNumericReference(p, out);
    for (const NamedReference& reference : kNamedReferences) {
        if (StartsWith(p, reference.text)) {
            out += reference.character;
            return p + reference.text.size();
        }
    }
    out += '&';
    return p + 1;
}

// "&#" and decimal digits or "&#x" and hexadecimal ones, then ";", naming
// something other than zero: only its form is the format's own; its value
// decodes as TinyXML decodes it.
const char* MarkupParser::ReadNumericReference(const char* p, std::string& out)
{
    const bool hexadecimal = p[2] == 'x';
    const char* const digits = p + (hexadecimal ? 3 : 2);
    const ByteClass& isDigit = hexadecimal ? kHexadecimalDigit : kDecimalDigit;
    const char* end = digits;
    while (IsIn(isDigit, *end))
        ++end;
    const std::string_view number(digits, static_cast<std::size_t>(end - digits));
    if (number.empty() || *end != ';')
        return Fail("a malformed character reference", p);
    char bytes[4];
    const int length = DecodeAcceptedReference(p, number, hexadecimal, m_encoding, bytes);
    if (length == 0)
        return Fail(m_encoding == TIXML_ENCODING_UTF8 && NamesBeyondUnicode(number, hexadecimal)
                        ? "a character reference beyond the last Unicode character"
                        : "a character reference that reads as a zero byte",
                    p);
    out.append(bytes, static_cast<std::size_t>(length));
    return end + 1;
}

TiXmlEncoding EncodingDeclaredBy(const TiXmlDeclaration& declaration)
{
    const char* encoding = declaration.Encoding();
    const bool utf8 = !*encoding || ParserRules::StringEqual(encoding, "UTF-8", true, TIXML_ENCODING_UNKNOWN)
                      || ParserRules::StringEqual(encoding, "UTF8", true, TIXML_ENCODING_UNKNOWN);
    return utf8 ? TIXML_ENCODING_UTF8 : TIXML_ENCODING_LEGACY;
}

bool ReadingRefuses(std::string_view reference, TiXmlEncoding encoding)
{
    const bool hexadecimal = reference[2] == 'x';
    const std::size_t digits = hexadecimal ? 3 : 2;
    char bytes[4];
    return DecodeAcceptedReference(reference.data(), reference.substr(digits, reference.size() - digits - 1),
                                   hexadecimal, encoding, bytes)
           == 0;
}

std::unique_ptr<TiXmlDocument> ParseMarkup(std::string text, TiXmlEncoding encoding, ReadError* failure)
{
    return ParseMarkupInPlace({text.data(), text.size() + 1}, encoding, PassedText::Kept, failure);
}

std::unique_ptr<TiXmlDocument> ParseMarkupInPlace(std::span<char> text, TiXmlEncoding encoding, PassedText passed,
                                                  ReadError* failure, MarkupMarks* marks)
{
    const auto threads = static_cast<unsigned>(ThreadsAtHand());
    if (threads < 2 || text.size() < kReadInPiecesFrom)
        return MarkupParser(text, encoding, passed, marks).Parse(failure);
    return ParseMarkupInPieces(text, encoding, kPieceSize, threads, passed, failure, marks);
}
