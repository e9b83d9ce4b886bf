#include "languagefilewriter.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include <QtGlobal>

namespace {

constexpr std::string_view kLineBreak = "\r\n";
constexpr std::string_view kIndent = "    ";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The bytes the printer escapes: control bytes and & < > " '.
constexpr std::array<bool, 256> kEscaped = [] {
    std::array<bool, 256> escaped{};
    for (int byte = 1; byte < 0x20; ++byte)
        escaped[byte] = true;
    for (const unsigned char byte : std::string_view("&<>\"'"))
        escaped[byte] = true;
    return escaped;
}();

// The length of the complete reference "&#x", hexadecimal digits, ";" that
// `text` starts with, or 0; one naming zero is not complete, since reading
// refuses it. Only those pass through unescaped, so every file written
// reads back.
std::size_t HexReferenceLength(std::string_view text)
{
    if (!text.starts_with("&#x"))
        return 0;
    const std::size_t end = text.find_first_not_of("0123456789abcdefABCDEF", 3);
    if (end == std::string_view::npos || end == 3 || text[end] != ';')
        return 0;
    const bool namesZero = text.substr(3, end - 3).find_first_not_of('0') == std::string_view::npos;
    return namesZero ? 0 : end + 1;
}

// The printer's first pass: only counts the bytes, so that the second can
// fill a buffer of the exact size.
class ByteCount {
public:
    void Put(std::string_view bytes) { m_size += bytes.size(); }
    void Put(char) { ++m_size; }
    std::size_t Size() const { return m_size; }

private:
    std::size_t m_size = 0;
};

// The printer's second pass: copies the bytes into a buffer made big enough
// by the first.
class ByteFill {
public:
    explicit ByteFill(char* start) : m_next(start) {}
    void Put(std::string_view bytes) { m_next = std::copy(bytes.begin(), bytes.end(), m_next); }
    void Put(char byte) { *m_next++ = byte; }
    const char* End() const { return m_next; }

private:
    char* m_next;
};

constexpr std::uint64_t kEveryByte = 0x0101010101010101;
constexpr std::uint64_t kHighBits = 0x8080808080808080;

// The high bit of each of the eight bytes of `word` that is below `limit`
// (at most 0x80). The lowest one set is exact; those above it may be set by
// a borrow and are not.
constexpr std::uint64_t BytesBelow(std::uint64_t word, std::uint64_t limit)
{
    return (word - limit * kEveryByte) & ~word & kHighBits;
}

// The high bit of each byte of `word` that is escaped (a control byte, or
// & ' " < >), exact up to the first one as in BytesBelow.
constexpr std::uint64_t EscapedBytes(std::uint64_t word)
{
    const std::uint64_t ampersandOrApostrophe = (word | kEveryByte) ^ (0x27 * kEveryByte);
    const std::uint64_t quote = word ^ (0x22 * kEveryByte);
    const std::uint64_t angleBracket = (word | 0x02 * kEveryByte) ^ (0x3E * kEveryByte);
    return BytesBelow(word, 0x20) | BytesBelow(ampersandOrApostrophe, 1) | BytesBelow(quote, 1)
           | BytesBelow(angleBracket, 1);
}

// Where the first byte at or after `from` that is escaped stands, or the
// end. Most bytes of a text stand for themselves, so it looks at eight at a
// time.
std::size_t NextEscapedByte(std::string_view text, std::size_t from)
{
    std::uint64_t word;
    for (; from + sizeof word <= text.size(); from += sizeof word) {
        std::memcpy(&word, text.data() + from, sizeof word);
        if (const std::uint64_t escaped = EscapedBytes(word)) {
            // In memory order the lowest byte comes first only on a little-endian machine.
            if constexpr (std::endian::native == std::endian::little)
                return from + static_cast<std::size_t>(std::countr_zero(escaped)) / 8;
            break;
        }
    }
    while (from < text.size() && !kEscaped[static_cast<unsigned char>(text[from])])
        ++from;
    return from;
}

// Puts `text` escaped: runs of bytes that stand for themselves go in one piece.
template <class Output>
void PutEscaped(Output& out, std::string_view text)
{
    constexpr char kHexDigits[] = "0123456789ABCDEF";
    for (std::size_t plainFrom = 0;;) {
        std::size_t i = NextEscapedByte(text, plainFrom);
        out.Put(text.substr(plainFrom, i - plainFrom));
        if (i == text.size())
            return;
        const unsigned char byte = static_cast<unsigned char>(text[i]);
        switch (byte) {
        case '&':
            if (const std::size_t length = HexReferenceLength(text.substr(i))) {
                out.Put(text.substr(i, length));
                i += length - 1;
            } else {
                out.Put("&amp;");
            }
            break;
        case '<':
            out.Put("&lt;");
            break;
        case '>':
            out.Put("&gt;");
            break;
        case '"':
            out.Put("&quot;");
            break;
        case '\'':
            out.Put("&apos;");
            break;
        default:
            out.Put("&#x");
            out.Put(kHexDigits[byte >> 4]);
            out.Put(kHexDigits[byte & 0xF]);
            out.Put(';');
        }
        plainFrom = i + 1;
    }
}

// Prints a tree node by node as TinyXML's visitor walks it. Node values are
// taken up to their first zero byte, as everywhere in the documents.
template <class Output>
class LanguageFilePrinter final : public TiXmlVisitor {
public:
    explicit LanguageFilePrinter(Output& out) : m_out(out) {}

    using TiXmlVisitor::VisitEnter;
    using TiXmlVisitor::VisitExit;

    bool VisitEnter(const TiXmlElement& element, const TiXmlAttribute* firstAttribute) override
    {
        StartLine(element);
        Indent();
        m_out.Put('<');
        m_out.Put(element.Value());
        for (const TiXmlAttribute* attribute = firstAttribute; attribute; attribute = attribute->Next())
            PutAttribute(*attribute);
        if (element.NoChildren()) {
            m_out.Put(" />");
        } else {
            m_out.Put('>');
            ++m_depth;
        }
        return true;
    }

    bool VisitExit(const TiXmlElement& element) override
    {
        if (!element.NoChildren()) {
            --m_depth;
            const TiXmlNode* first = element.FirstChild();
            const bool onlyText = first == element.LastChild() && first->ToText();
            if (!onlyText) {
                m_out.Put(kLineBreak);
                Indent();
            }
            m_out.Put("</");
            m_out.Put(element.Value());
            m_out.Put('>');
        }
        EndNode(element);
        return true;
    }

    bool Visit(const TiXmlDeclaration& declaration) override
    {
        StartLine(declaration);
        m_out.Put("<?xml ");
        PutDeclarationValue("version", declaration.Version());
        PutDeclarationValue("encoding", declaration.Encoding());
        PutDeclarationValue("standalone", declaration.Standalone());
        m_out.Put("?>");
        EndNode(declaration);
        return true;
    }

    bool Visit(const TiXmlText& text) override
    {
        if (text.CDATA()) {
            m_out.Put(kLineBreak);
            Indent();
            m_out.Put("<![CDATA[");
            m_out.Put(text.Value());
            m_out.Put("]]>");
            m_out.Put(kLineBreak);
        } else {
            PutEscaped(m_out, text.Value());
        }
        EndNode(text);
        return true;
    }

    bool Visit(const TiXmlComment& comment) override
    {
        StartLine(comment);
        Indent();
        m_out.Put("<!--");
        m_out.Put(comment.Value());
        m_out.Put("-->");
        EndNode(comment);
        return true;
    }

    bool Visit(const TiXmlUnknown& unknown) override
    {
        StartLine(unknown);
        Indent();
        m_out.Put('<');
        m_out.Put(unknown.Value());
        m_out.Put('>');
        EndNode(unknown);
        return true;
    }

private:
    // Inside an element every child but text starts on a line of its own.
    void StartLine(const TiXmlNode& node)
    {
        if (node.Parent() && node.Parent()->ToElement())
            m_out.Put(kLineBreak);
    }

    // Every node at the top level ends its line.
    void EndNode(const TiXmlNode& node)
    {
        if (node.Parent() && node.Parent()->ToDocument())
            m_out.Put(kLineBreak);
    }

    void Indent()
    {
        for (int level = 0; level < m_depth; ++level)
            m_out.Put(kIndent);
    }

    void PutAttribute(const TiXmlAttribute& attribute)
    {
        const std::string_view value = attribute.Value();
        const char quote = value.find('"') == std::string_view::npos ? '"' : '\'';
        m_out.Put(' ');
        m_out.Put(attribute.Name());
        m_out.Put('=');
        m_out.Put(quote);
        PutEscaped(m_out, value);
        m_out.Put(quote);
    }

    // Escaped like an attribute value. That changes no well-formed
    // declaration, and keeps a broken one that was read from swallowing the
    // rest of the file when it is read again.
    void PutDeclarationValue(std::string_view name, std::string_view value)
    {
        if (value.empty())
            return;
        m_out.Put(name);
        m_out.Put("=\"");
        PutEscaped(m_out, value);
        m_out.Put("\" ");
    }

    Output& m_out;
    int m_depth = 0;
};

} // namespace

FileBytes LanguageFileBytes(const TiXmlDocument& tree, bool byteOrderMark)
{
    const std::string_view start = byteOrderMark ? kByteOrderMark : std::string_view();
    ByteCount count;
    LanguageFilePrinter counting(count);
    tree.Accept(&counting);

    FileBytes bytes(start.size() + count.Size());
    ByteFill fill(bytes.Data());
    fill.Put(start);
    LanguageFilePrinter filling(fill);
    tree.Accept(&filling);
    Q_ASSERT(fill.End() == bytes.Data() + bytes.Size());
    return bytes;
}

FileReplacementResult WriteLanguageFile(const std::string& fileName, const TiXmlDocument& tree, bool byteOrderMark,
                                        std::optional<mode_t> permissionsIfMissing)
{
    return ReplaceFile(fileName, LanguageFileBytes(tree, byteOrderMark).View(), permissionsIfMissing);
}
