#include "mendedtinyxmlparse.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "markupparser.h"

// The reading as it was before it built its own tree: a walk over the text
// writes a mended copy that TiXmlDocument::Parse takes, and the tree is
// mended after. TinyXML's parser differs from the language file format in
// these ways, which the walk closes:
// - It drops an "&" that starts no reference it knows. The walk writes such
//   an "&" as "&amp;".
// - In UTF-8 mode it takes a character's length from its lead byte, so an
//   ill-formed byte swallows what follows it, "</" included, and it skips
//   byte-order-mark characters as white space; the format keeps every byte
//   as it stands. So the parse always runs in byte mode, and the walk itself
//   decodes the numeric references that UTF-8 mode makes several bytes of.
// - It drops a text whose characters, references decoded, are all white
//   space, so an item holding only "&#x09;" would read as empty. The walk
//   notes each such text and where it stands; they are put back after the
//   parse.
// - It recurses once per nesting level. The walk refuses deeper nesting than
//   kMaxNestingDepth.
// It also notes what the reading now rejects: a malformed numeric reference,
// one read as a zero byte or in UTF-8 mode one beyond U+10FFFF, a
// declaration at the top level that does not end, and more than
// kMaxAttributesPerElement attributes on an element; text, or a zero byte
// that bytes follow, where the top level stops before the root element; and
// merge conflict marker lines at the top level, and the one opening a
// conflict directly under an element there.

namespace {

// The mode of every parse; the format's own mode only decodes references.
constexpr TiXmlEncoding kParseEncoding = TIXML_ENCODING_LEGACY;

// TinyXML's own reading rules. They are protected members of TiXmlBase;
// calling them keeps the walk in step with the parser byte for byte.
class ParserRules : private TiXmlBase {
public:
    using TiXmlBase::GetEntity;
    using TiXmlBase::IsAlpha;
    using TiXmlBase::IsWhiteSpace;
    using TiXmlBase::ReadName;
    using TiXmlBase::SkipWhiteSpace;
    using TiXmlBase::StringEqual;
};

// How TinyXML settles the mode from the first declaration at the top level.
TiXmlEncoding ModeDeclaredBy(const TiXmlDeclaration& declaration)
{
    const char* encoding = declaration.Encoding();
    const bool utf8 = !*encoding || ParserRules::StringEqual(encoding, "UTF-8", true, TIXML_ENCODING_UNKNOWN)
                      || ParserRules::StringEqual(encoding, "UTF8", true, TIXML_ENCODING_UNKNOWN);
    return utf8 ? TIXML_ENCODING_UTF8 : TIXML_ENCODING_LEGACY;
}

// "&#" and decimal digits, or "&#x" and hexadecimal ones, then ";", at `p`.
bool IsWellFormedNumericReference(const char* p)
{
    const bool hexadecimal = p[2] == 'x';
    const char* digits = p + (hexadecimal ? 3 : 2);
    const std::size_t count = std::strspn(digits, hexadecimal ? "0123456789abcdefABCDEF" : "0123456789");
    return count > 0 && digits[count] == ';';
}

// Whether the well-formed numeric reference at `p` names a value beyond
// U+10FFFF, summed without wrapping.
bool NamesBeyondUnicode(const char* p)
{
    const bool hexadecimal = p[2] == 'x';
    const char* digits = p + (hexadecimal ? 3 : 2);
    digits += std::strspn(digits, "0");
    const std::size_t count = std::strspn(digits, hexadecimal ? "0123456789abcdefABCDEF" : "0123456789");
    if (count > (hexadecimal ? 6u : 7u))
        return true;
    return std::strtoul(std::string(digits, count).c_str(), nullptr, hexadecimal ? 16 : 10) > 0x10FFFF;
}

// A text node read by TinyXML's own text parser, telling whether the parser
// will keep it.
class ScannedText : public TiXmlText {
public:
    ScannedText() : TiXmlText("") {}
    using TiXmlText::Blank;
};

enum class NodeKind { Declaration, Comment, Cdata, Unknown, Element };

// A text the parser drops: the `element`-th element in document order held
// it as its child number `childIndex`.
struct DroppedText {
    std::size_t element;
    std::size_t childIndex;
    std::string value;
};

// Follows TiXmlDocument::Parse through the text: the same node boundaries,
// the parser's recursion into elements unrolled into a stack, nodes without
// children read by TinyXML's own node parsers. It stops where the parser
// stops or later (it does not look for repeated attributes), never earlier.
class MarkupScanner {
public:
    MarkupScanner(const std::string& text, TiXmlEncoding encoding) : m_text(text), m_encoding(encoding) {}

    // False when elements nest deeper than kMaxNestingDepth.
    bool Scan();
    // The text with the replacements the walk decided on.
    std::string Mended() const;
    // The texts the parser will drop, in the order the walk met them.
    const std::vector<DroppedText>& DroppedTexts() const { return m_droppedTexts; }
    // Whether the walk met something the reading now rejects.
    bool Rejected() const { return m_rejected; }

private:
    struct Replacement {
        std::size_t position;
        std::size_t length;
        std::string text;
    };

    // An element whose end tag the parser awaits.
    struct OpenElement {
        std::string endTag;
        std::size_t ordinal;
        std::size_t children;
    };

    bool AtConflictMarker(const char* p) const;
    void Stopped(const char* p);
    const char* ScanElement(const char* p);
    const char* ScanStartTag(const char* p, std::vector<OpenElement>& open);
    const char* ScanAttribute(const char* p);
    const char* ScanText(const char* p, OpenElement& parent);
    // Where the references of the run from `p` to `end` end: `end`, or
    // beyond it where a numeric reference reaches past the run (the parser
    // takes everything up to a later ";" as one). Null at a malformed
    // reference, which fails the parse.
    const char* MendReferences(const char* p, const char* end);
    void Replace(const char* p, std::size_t length, std::string text);

    const std::string& m_text;
    // The mode references decode in: TIXML_ENCODING_UTF8, or byte by byte.
    TiXmlEncoding m_encoding;
    std::vector<Replacement> m_replacements;
    std::vector<DroppedText> m_droppedTexts;
    std::size_t m_elementsStarted = 0;
    bool m_tooDeep = false;
    bool m_rejected = false;
};

const char* Skip(const char* p)
{
    return ParserRules::SkipWhiteSpace(p, kParseEncoding);
}

// TiXmlNode::Identify for a `p` at "<".
NodeKind Identify(const char* p)
{
    if (ParserRules::StringEqual(p, "<?xml", true, kParseEncoding))
        return NodeKind::Declaration;
    if (ParserRules::StringEqual(p, "<!--", false, kParseEncoding))
        return NodeKind::Comment;
    if (ParserRules::StringEqual(p, "<![CDATA[", false, kParseEncoding))
        return NodeKind::Cdata;
    if (ParserRules::StringEqual(p, "<!", false, kParseEncoding))
        return NodeKind::Unknown;
    if (ParserRules::IsAlpha(static_cast<unsigned char>(p[1]), kParseEncoding) || p[1] == '_')
        return NodeKind::Element;
    return NodeKind::Unknown;
}

// Declarations, comments, CDATA sections and other nodes are taken as they
// stand; TinyXML's parser for each finds where it ends.
const char* ScanLeaf(NodeKind kind, const char* p)
{
    switch (kind) {
    case NodeKind::Declaration:
        return TiXmlDeclaration().Parse(p, nullptr, kParseEncoding);
    case NodeKind::Comment:
        return TiXmlComment().Parse(p, nullptr, kParseEncoding);
    case NodeKind::Cdata: {
        TiXmlText cdata("");
        cdata.SetCDATA(true);
        return cdata.Parse(p, nullptr, kParseEncoding);
    }
    case NodeKind::Unknown:
        return TiXmlUnknown().Parse(p, nullptr, kParseEncoding);
    case NodeKind::Element:
        break;
    }
    return nullptr;
}

// The end tag of TiXmlElement::Parse, for the innermost element awaiting one.
const char* ScanEndTag(const char* p, const std::string& endTag)
{
    if (!ParserRules::StringEqual(p, endTag.c_str(), false, kParseEncoding))
        return nullptr;
    p = Skip(p + endTag.size());
    if (!p || *p != '>')
        return nullptr;
    return p + 1;
}

// Whether the line at `line` is a merge conflict marker.
bool IsConflictMarker(const char* line)
{
    for (const std::string_view marker : {"<<<<<<<", "=======", ">>>>>>>"}) {
        if (std::strncmp(line, marker.data(), marker.size()) == 0) {
            const char after = line[marker.size()];
            return after == '\n' || after == '\0' || (after == ' ' && marker[0] != '=');
        }
    }
    return false;
}

bool MarkupScanner::AtConflictMarker(const char* p) const
{
    return (p == m_text.c_str() || p[-1] == '\n') && IsConflictMarker(p);
}

// Where the parse stopped at the top level, at `p`: before the root element
// the reading now refuses text, and a zero byte that bytes follow; after it,
// lines of merge conflict markers.
void MarkupScanner::Stopped(const char* p)
{
    const char* const end = m_text.c_str() + m_text.size();
    if (m_elementsStarted == 0) {
        m_rejected = m_rejected || *p || p < end;
        return;
    }
    for (std::string_view rest(p, std::strlen(p)); !rest.empty();) {
        if (AtConflictMarker(rest.data()))
            m_rejected = true;
        const std::size_t lineFeed = rest.find('\n');
        rest = lineFeed == std::string_view::npos ? std::string_view() : rest.substr(lineFeed + 1);
    }
}

// Skip, but where the text ends: TinyXML's own gives null there.
const char* SkipToEnd(const char* p)
{
    while (p && *p && ParserRules::IsWhiteSpace(*p))
        ++p;
    return p;
}

bool MarkupScanner::Scan()
{
    const char* p = SkipToEnd(m_text.c_str());
    while (p && *p == '<') {
        // Written at the start of a line, such a node would read back as a marker.
        if (IsConflictMarker(p))
            m_rejected = true;
        const NodeKind kind = Identify(p);
        if (kind == NodeKind::Element) {
            p = ScanElement(p);
            if (m_tooDeep)
                return false;
        } else if (kind == NodeKind::Declaration && m_encoding == TIXML_ENCODING_UNKNOWN) {
            TiXmlDeclaration declaration;
            p = declaration.Parse(p, nullptr, kParseEncoding);
            m_encoding = ModeDeclaredBy(declaration);
        } else {
            p = ScanLeaf(kind, p);
        }
        if (kind == NodeKind::Declaration && !p)
            m_rejected = true;
        p = SkipToEnd(p);
    }
    // A node that runs to the end of the text gives null; so does one that
    // fails, where the parse fails anyway.
    Stopped(p ? p : m_text.c_str() + std::strlen(m_text.c_str()));
    return true;
}

std::string MarkupScanner::Mended() const
{
    std::string mended;
    std::size_t from = 0;
    for (const Replacement& replacement : m_replacements) {
        mended.append(m_text, from, replacement.position - from);
        mended += replacement.text;
        from = replacement.position + replacement.length;
    }
    mended.append(m_text, from);
    return mended;
}

// TiXmlElement::Parse with its TiXmlElement::ReadValue: `open` holds the
// elements still awaiting their end tags, one per level the parser would be
// recursing in.
const char* MarkupScanner::ScanElement(const char* p)
{
    std::vector<OpenElement> open;
    p = ScanStartTag(p, open);
    while (p && !open.empty()) {
        p = Skip(p);
        if (!p || !*p)
            return nullptr;
        if (open.size() == 1 && *p == '<' && AtConflictMarker(p))
            m_rejected = true;
        if (*p != '<') {
            p = ScanText(p, open.back());
        } else if (ParserRules::StringEqual(p, "</", false, kParseEncoding)) {
            p = ScanEndTag(p, open.back().endTag);
            open.pop_back();
        } else if (const NodeKind kind = Identify(p); kind == NodeKind::Element) {
            ++open.back().children;
            p = ScanStartTag(p, open);
        } else {
            ++open.back().children;
            p = ScanLeaf(kind, p);
        }
    }
    return p;
}

// A start tag at `p`; its end tag is awaited when content follows.
const char* MarkupScanner::ScanStartTag(const char* p, std::vector<OpenElement>& open)
{
    if (open.size() >= kMaxNestingDepth) {
        m_tooDeep = true;
        return nullptr;
    }
    const std::size_t ordinal = m_elementsStarted++;
    std::string name;
    p = ParserRules::ReadName(Skip(p + 1), &name, kParseEncoding);
    for (std::size_t attributes = 0; p; ++attributes) {
        p = Skip(p);
        if (!p || !*p)
            return nullptr;
        if (*p == '/')
            return p[1] == '>' ? p + 2 : nullptr;
        if (*p == '>') {
            open.push_back({"</" + name, ordinal, 0});
            return p + 1;
        }
        if (attributes == kMaxAttributesPerElement)
            m_rejected = true;
        p = ScanAttribute(p);
    }
    return nullptr;
}

// The end of an attribute in the common form, a name and a quoted value
// without references; null for any other, which the parser's own reading
// of the attribute decides.
const char* PlainAttributeEnd(const char* p)
{
    std::string name;
    p = ParserRules::ReadName(p, &name, kParseEncoding);
    if (!p || !*p)
        return nullptr;
    p = Skip(p);
    if (!p || *p != '=')
        return nullptr;
    p = Skip(p + 1);
    if (!p || (*p != '"' && *p != '\''))
        return nullptr;
    // Without a reference the parser reads the value byte by byte up to the
    // first closing quote, which must not end the whole text.
    const char stops[] = {*p, '&', '\0'};
    const char* closingQuote = std::strpbrk(p + 1, stops);
    return closingQuote && *closingQuote == *p && closingQuote[1] ? closingQuote + 1 : nullptr;
}

const char* MarkupScanner::ScanAttribute(const char* p)
{
    if (const char* end = PlainAttributeEnd(p))
        return end;
    TiXmlAttribute attribute;
    const char* end = attribute.Parse(p, nullptr, kParseEncoding);
    if (!end)
        return nullptr;
    // References are decoded in a quoted value only. A value without quotes
    // holds none, and neither does a name.
    const char* quote = std::find_if(p, end, [](char c) { return c == '"' || c == '\''; });
    if (quote != end)
        MendReferences(quote + 1, end - 1);
    return end;
}

const char* MarkupScanner::ScanText(const char* p, OpenElement& parent)
{
    // A text that opens with a character of its own is one the parser keeps,
    // and most end at the next "<". Where a reference reaches past it, the
    // parser's own reading of the text decides.
    if (const char* end = *p != '&' ? std::strchr(p, '<') : nullptr; end && end[1]) {
        const std::size_t replacementsBefore = m_replacements.size();
        const char* reached = MendReferences(p, end);
        if (reached == end || !reached) {
            ++parent.children;
            return reached;
        }
        m_replacements.resize(replacementsBefore);
    }
    ScannedText text;
    const char* end = text.Parse(p, nullptr, kParseEncoding);
    if (!end)
        return nullptr;
    const std::size_t replacementsBefore = m_replacements.size();
    MendReferences(p, end);
    // What the walk replaces reads as something other than white space; a
    // text it leaves as it stands reads as the same characters here.
    if (m_replacements.size() == replacementsBefore && text.Blank())
        m_droppedTexts.push_back({parent.ordinal, parent.children, text.Value()});
    ++parent.children;
    return end;
}

// Goes through a text or attribute value that the parser reads with
// references decoded.
const char* MarkupScanner::MendReferences(const char* p, const char* end)
{
    while (p < end && (p = static_cast<const char*>(std::memchr(p, '&', static_cast<std::size_t>(end - p))))) {
        if (p[1] == '#'
            && (!IsWellFormedNumericReference(p) || (m_encoding == TIXML_ENCODING_UTF8 && NamesBeyondUnicode(p))))
            m_rejected = true;
        char bytes[4];
        int length = 0;
        const char* next = ParserRules::GetEntity(p, bytes, &length, m_encoding);
        if (!next)
            return nullptr;
        if (p[1] == '#' && std::memchr(bytes, '\0', static_cast<std::size_t>(length)))
            m_rejected = true;
        if (next == p + 1 && length == 0)
            Replace(p, 1, "&amp;");
        else if (p[1] == '#' && length != 1)
            Replace(p, static_cast<std::size_t>(next - p), std::string(bytes, static_cast<std::size_t>(length)));
        p = next;
    }
    return std::max(p, end);
}

void MarkupScanner::Replace(const char* p, std::size_t length, std::string text)
{
    m_replacements.push_back({static_cast<std::size_t>(p - m_text.c_str()), length, std::move(text)});
}

// The node after `node` in document order, or null.
TiXmlNode* NextInDocumentOrder(TiXmlNode* node)
{
    if (TiXmlNode* child = node->FirstChild())
        return child;
    for (; node; node = node->Parent()) {
        if (TiXmlNode* sibling = node->NextSibling())
            return sibling;
    }
    return nullptr;
}

// Inserts `texts`, all of one element and in rising child order, with one
// pass over the element's children.
void RestoreTexts(TiXmlElement& element, std::span<const DroppedText> texts)
{
    TiXmlNode* child = element.FirstChild();
    std::size_t index = 0;
    for (const DroppedText& text : texts) {
        for (; child && index < text.childIndex; ++index)
            child = child->NextSibling();
        if (child)
            element.InsertBeforeChild(child, TiXmlText(text.value));
        else
            element.InsertEndChild(TiXmlText(text.value));
        ++index;
    }
}

void RestoreDroppedTexts(TiXmlDocument& tree, std::vector<DroppedText> texts)
{
    // The walk meets an element's texts in child order, but a nested
    // element's texts between them.
    std::stable_sort(texts.begin(), texts.end(),
                     [](const DroppedText& a, const DroppedText& b) { return a.element < b.element; });
    auto next = texts.begin();
    std::size_t ordinal = 0;
    for (TiXmlNode* node = tree.FirstChild(); node && next != texts.end(); node = NextInDocumentOrder(node)) {
        TiXmlElement* element = node->ToElement();
        if (!element)
            continue;
        const auto last =
            std::find_if(next, texts.end(), [&](const DroppedText& text) { return text.element != ordinal; });
        RestoreTexts(*element, std::span(next, last));
        next = last;
        ++ordinal;
    }
}

} // namespace

MendedParse MendedTinyXmlParse(const std::string& text, TiXmlEncoding encoding)
{
    MarkupScanner scanner(text, encoding);
    if (!scanner.Scan())
        return {nullptr, scanner.Rejected()};
    auto tree = std::make_unique<TiXmlDocument>();
    tree->Parse(scanner.Mended().c_str(), nullptr, kParseEncoding);
    if (tree->Error())
        return {nullptr, scanner.Rejected()};
    if (!scanner.DroppedTexts().empty())
        RestoreDroppedTexts(*tree, scanner.DroppedTexts());
    return {std::move(tree), scanner.Rejected()};
}
