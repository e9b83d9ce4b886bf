#include "markupparser.h"

#include <strings.h>
#include <sys/mman.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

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

using ByteClass = std::array<bool, 256>;

template <typename Predicate>
constexpr ByteClass ClassOf(Predicate predicate)
{
    ByteClass bytes{};
    for (int byte = 0; byte < 256; ++byte)
        bytes[static_cast<std::size_t>(byte)] = predicate(static_cast<unsigned char>(byte));
    return bytes;
}

constexpr bool IsAsciiLetter(unsigned char byte)
{
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
}

constexpr bool IsAsciiDigit(unsigned char byte)
{
    return byte >= '0' && byte <= '9';
}

// The format's white space: the literal bytes space, tab, line feed,
// vertical tab, form feed and carriage return.
constexpr ByteClass kWhiteSpace =
    ClassOf([](unsigned char byte) { return byte == ' ' || (byte >= '\t' && byte <= '\r'); });

// TinyXML takes every byte from 127 up as a letter, knowing nothing of
// Unicode's.
constexpr ByteClass kNameStart =
    ClassOf([](unsigned char byte) { return IsAsciiLetter(byte) || byte == '_' || byte >= 127; });

constexpr ByteClass kNameCharacter = ClassOf([](unsigned char byte) {
    return IsAsciiLetter(byte) || IsAsciiDigit(byte) || byte >= 127 || byte == '_' || byte == '-' || byte == '.'
           || byte == ':';
});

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

bool IsIn(const ByteClass& bytes, char byte)
{
    return bytes[static_cast<unsigned char>(byte)];
}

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

// The text from `body` up to the first `close`, and where reading goes on:
// after `close`, or at `end` when it never comes.
struct Delimited {
    std::string body;
    const char* next;
};

Delimited DelimitedBy(const char* body, const char* end, std::string_view close)
{
    const std::string_view rest(body, static_cast<std::size_t>(end - body));
    const std::size_t found = rest.find(close);
    if (found == std::string_view::npos)
        return {std::string(rest), end};
    return {std::string(rest.substr(0, found)), body + found + close.size()};
}

struct NamedReference {
    std::string_view text;
    char character;
};

constexpr NamedReference kNamedReferences[] = {
    {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''},
};

// Gives the pages of a text that the walk has left behind back to the
// system as the walk goes, so that a large file's text and its whole tree
// are never held at once. Only whole blocks of 2 MB inside the text go, so
// that a text held in huge pages gives back whole ones; what the walk has
// passed it never reads again.
class PassedTextRelease {
public:
    explicit PassedTextRelease(const char* text)
        : m_kept(BlockStart(reinterpret_cast<std::uintptr_t>(text) + kBlock - 1))
    {
    }

    // The walk is at `p` and reads nothing before it again.
    void PassedUpTo(const char* p)
    {
        const std::uintptr_t passed = BlockStart(reinterpret_cast<std::uintptr_t>(p));
        if (passed <= m_kept)
            return;
        // A failure only keeps the pages.
        ::madvise(reinterpret_cast<void*>(m_kept), passed - m_kept, MADV_DONTNEED);
        m_kept = passed;
    }

private:
    static constexpr std::uintptr_t kBlock = std::uintptr_t(2) << 20;

    static std::uintptr_t BlockStart(std::uintptr_t address) { return address - address % kBlock; }

    // The first block still held.
    std::uintptr_t m_kept;
};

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

// Builds the tree in one walk over the text. Each step reads one node or
// end tag at `p` and returns where the walk goes on, or null when the text
// is not well-formed. Elements awaiting their end tags stand on a stack, so
// nesting costs no recursion.
class MarkupParser {
public:
    // Reads `text` up to its first zero byte and gives its pages back as it
    // goes: it is of no use after.
    MarkupParser(std::span<char> text, TiXmlEncoding encoding)
        : m_text(text.data()),
          m_end(m_text + ::strnlen(m_text, text.size())),
          m_encoding(encoding),
          m_passedText(m_text)
    {
    }

    std::unique_ptr<TiXmlDocument> Parse();

private:
    const char* ReadNode(const char* p, TiXmlNode& parent);
    const char* ReadDeclaration(const char* p, TiXmlNode& parent);
    const char* ReadStartTag(const char* p, TiXmlNode& parent);
    const char* ReadAttribute(const char* p, TiXmlElement& element);
    const char* ReadQuotedValue(const char* p, std::string& value) const;
    const char* ReadEndTag(const char* p);
    const char* ReadText(const char* p, TiXmlElement& parent);
    const char* ReadReference(const char* p, std::string& out) const;
    const char* ReadNumericReference(const char* p, std::string& out) const;

    // The text is read up to its first zero byte, `m_end`: the walk stops
    // at a zero byte, and only searches for a closing mark need `m_end`.
    // Every node is linked into the tree as soon as it is made, so that an
    // allocation failure, thrown as std::bad_alloc, leaks nothing.
    const char* const m_text;
    const char* const m_end;
    // The mode references decode in: TIXML_ENCODING_UTF8, or byte by byte.
    TiXmlEncoding m_encoding;
    PassedTextRelease m_passedText;
    std::vector<TiXmlElement*> m_open;
    // Reused for every name and value, so that reading allocates only nodes.
    std::string m_elementName;
    std::string m_attributeName;
    std::string m_value;
};

std::unique_ptr<TiXmlDocument> MarkupParser::Parse()
{
    auto tree = std::make_unique<TiXmlDocument>();
    const char* p = SkipWhiteSpace(m_text);
    for (;;) {
        if (m_open.empty()) {
            // At the top level, reading stops without error at the first
            // character that begins no node.
            if (*p != '<')
                break;
            p = ReadNode(p, *tree);
        } else if (*p == '<') {
            p = p[1] == '/' ? ReadEndTag(p) : ReadNode(p, *m_open.back());
        } else {
            // The text must not end inside an element.
            p = *p ? ReadText(p, *m_open.back()) : nullptr;
        }
        if (!p)
            return nullptr;
        p = SkipWhiteSpace(p);
        m_passedText.PassedUpTo(p);
    }
    if (!tree->FirstChild())
        return nullptr;
    return tree;
}

// Comments, CDATA sections and other nodes that do not end are taken to the
// end of the text: at the top level that ends the reading, inside an
// element it leaves the element unclosed.
const char* MarkupParser::ReadNode(const char* p, TiXmlNode& parent)
{
    switch (Identify(p)) {
    case NodeKind::Declaration:
        return ReadDeclaration(p, parent);
    case NodeKind::Comment: {
        const Delimited comment = DelimitedBy(p + 4, m_end, "-->");
        parent.LinkEndChild(new TiXmlComment())->SetValue(comment.body);
        return comment.next;
    }
    case NodeKind::Cdata: {
        const Delimited cdata = DelimitedBy(p + 9, m_end, "]]>");
        auto* node = new TiXmlText(cdata.body);
        node->SetCDATA(true);
        parent.LinkEndChild(node);
        return cdata.next;
    }
    case NodeKind::Unknown: {
        const Delimited unknown = DelimitedBy(p + 1, m_end, ">");
        parent.LinkEndChild(new TiXmlUnknown())->SetValue(unknown.body);
        return unknown.next;
    }
    case NodeKind::Element:
        break;
    }
    return ReadStartTag(p, parent);
}

// A declaration's values are read by TinyXML itself, quirks and all: they
// only ever settle the mode.
const char* MarkupParser::ReadDeclaration(const char* p, TiXmlNode& parent)
{
    auto declaration = std::make_unique<TiXmlDeclaration>();
    p = declaration->Parse(p, nullptr, TIXML_ENCODING_LEGACY);
    if (!p)
        return nullptr;
    if (m_open.empty() && m_encoding == TIXML_ENCODING_UNKNOWN)
        m_encoding = EncodingDeclaredBy(*declaration);
    parent.LinkEndChild(declaration.release());
    return p;
}

// A start tag at `p`; its element awaits its end tag when content follows.
const char* MarkupParser::ReadStartTag(const char* p, TiXmlNode& parent)
{
    if (m_open.size() >= kMaxNestingDepth)
        return nullptr;
    const char* nameEnd = SkipName(p + 1);
    AssignName(m_elementName, p + 1, nameEnd);
    auto* element = new TiXmlElement(m_elementName);
    parent.LinkEndChild(element);
    p = nameEnd;
    for (std::size_t attributes = 0;; ++attributes) {
        p = SkipWhiteSpace(p);
        if (*p == '/')
            return p[1] == '>' ? p + 2 : nullptr;
        if (*p == '>') {
            m_open.push_back(element);
            return p + 1;
        }
        if (!*p || attributes == kMaxAttributesPerElement)
            return nullptr;
        p = ReadAttribute(p, *element);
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
        return nullptr;
    element.SetAttribute(m_attributeName, m_value);
    return p;
}

const char* MarkupParser::ReadQuotedValue(const char* p, std::string& value) const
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
    const std::string& name = m_open.back()->ValueStr();
    if (!StartsWith(p + 2, name))
        return nullptr;
    p = SkipWhiteSpace(p + 2 + name.size());
    if (*p != '>')
        return nullptr;
    m_open.pop_back();
    return p + 1;
}

// A run of text up to the next "<", from a `p` that is neither white space
// nor "<". Runs of literal white space become one space, and none is kept
// at the end; references decode after that, so a white-space character
// written as a reference stays.
const char* MarkupParser::ReadText(const char* p, TiXmlElement& parent)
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
        return nullptr;
    parent.LinkEndChild(new TiXmlText(text));
    return p;
}

// A reference at `p` ("&") decoded onto `out`. An "&" that begins neither a
// numeric nor a named reference is a literal "&".
const char* MarkupParser::ReadReference(const char* p, std::string& out) const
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
const char* MarkupParser::ReadNumericReference(const char* p, std::string& out) const
{
    const bool hexadecimal = p[2] == 'x';
    const char* const digits = p + (hexadecimal ? 3 : 2);
    const ByteClass& isDigit = hexadecimal ? kHexadecimalDigit : kDecimalDigit;
    const char* end = digits;
    while (IsIn(isDigit, *end))
        ++end;
    const std::string_view number(digits, static_cast<std::size_t>(end - digits));
    if (number.empty() || *end != ';')
        return nullptr;
    char bytes[4];
    const int length = DecodeAcceptedReference(p, number, hexadecimal, m_encoding, bytes);
    if (length == 0)
        return nullptr;
    out.append(bytes, static_cast<std::size_t>(length));
    return end + 1;
}

} // namespace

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

std::unique_ptr<TiXmlDocument> ParseMarkup(std::string text, TiXmlEncoding encoding)
{
    return ParseMarkupInPlace({text.data(), text.size() + 1}, encoding);
}

std::unique_ptr<TiXmlDocument> ParseMarkupInPlace(std::span<char> text, TiXmlEncoding encoding)
{
    return MarkupParser(text, encoding).Parse();
}
