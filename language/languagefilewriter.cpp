#include "languagefilewriter.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>

#include "markupparser.h"

namespace {

constexpr std::string_view kLineBreak = "\r\n";
constexpr std::string_view kIndent = "    ";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// "&#x01;" to "&#x1F;", six bytes each: how control bytes are written.
constexpr std::array<char, 0x20 * 6> kControlReferences = [] {
    constexpr char kHexDigits[] = "0123456789ABCDEF";
    std::array<char, 0x20 * 6> references{};
    for (std::size_t byte = 0; byte < 0x20; ++byte) {
        const std::array<char, 6> reference = {'&', '#', 'x', kHexDigits[byte >> 4], kHexDigits[byte & 0xF], ';'};
        std::copy(reference.begin(), reference.end(), references.begin() + std::ptrdiff_t(6 * byte));
    }
    return references;
}();

// What each byte the printer escapes is written as; empty for the others.
// An & may also start a reference that passes through.
constexpr std::array<std::string_view, 256> kEscapes = [] {
    std::array<std::string_view, 256> escapes{};
    for (std::size_t byte = 1; byte < 0x20; ++byte)
        escapes[byte] = std::string_view(kControlReferences.data() + 6 * byte, 6);
    escapes['&'] = "&amp;";
    escapes['<'] = "&lt;";
    escapes['>'] = "&gt;";
    escapes['"'] = "&quot;";
    escapes['\''] = "&apos;";
    return escapes;
}();

// Where the scan for escaped bytes stops: at those, and at the zero byte,
// where a text ends.
constexpr std::array<bool, 256> kEscaped = [] {
    std::array<bool, 256> escaped{};
    for (std::size_t byte = 0; byte < escaped.size(); ++byte)
        escaped[byte] = byte == 0 || !kEscapes[byte].empty();
    return escaped;
}();

// The length of the complete reference "&#x", hexadecimal digits, ";" that
// `text` starts with, or 0; one that the reading refuses in the mode
// `decoding` is not complete. Only those pass through unescaped, so every
// file written reads back.
std::size_t HexReferenceLength(std::string_view text, TiXmlEncoding decoding)
{
    if (!text.starts_with("&#x"))
        return 0;
    const std::size_t end = text.find_first_not_of("0123456789abcdefABCDEF", 3);
    if (end == std::string_view::npos || end == 3 || text[end] != ';')
        return 0;
    return ReadingRefuses(text.substr(0, end + 1), decoding) ? 0 : end + 1;
}

// Gathers the printed bytes in a block of fixed size and hands each full
// block to the sink, so that the file is written while the tree is printed
// and no more than one block is held.
class BlockOutput {
public:
    BlockOutput(std::span<char> block, const ByteSink& sink)
        : m_start(block.data()),
          m_next(block.data()),
          m_end(block.data() + block.size()),
          m_sink(sink)
    {
    }

    void Put(std::string_view bytes)
    {
        if (bytes.size() <= Room()) {
            m_next = std::copy(bytes.begin(), bytes.end(), m_next);
            return;
        }
        while (!bytes.empty()) {
            if (Room() == 0)
                Flush();
            const std::size_t part = std::min(bytes.size(), Room());
            m_next = std::copy_n(bytes.data(), part, m_next);
            bytes.remove_prefix(part);
        }
    }

    void Put(char byte)
    {
        if (Room() == 0)
            Flush();
        *m_next++ = byte;
    }

    // Hands on what the block holds.
    void Flush()
    {
        if (m_next != m_start)
            m_sink(std::string_view(m_start, std::size_t(m_next - m_start)));
        m_next = m_start;
    }

private:
    std::size_t Room() const { return std::size_t(m_end - m_next); }

    char* m_start;
    char* m_next;
    char* m_end;
    const ByteSink& m_sink;
};

// Sixteen bytes at a time, in the vector registers every processor of ours
// has (GCC and Clang both know the type).
using Bytes16 = unsigned char __attribute__((vector_size(16)));

// The bytes of `bytes` that are escaped (a control byte, the zero byte, or
// & ' " < >) set to 0xFF, the others to 0.
Bytes16 EscapedBytes(Bytes16 bytes)
{
    // & and ' differ in the lowest bit only, < and > in the next.
    return Bytes16((bytes < 0x20) | (bytes == '"') | ((bytes | 0x01) == '\'') | ((bytes | 0x02) == '>'));
}

// Where the first byte at or after `from` that is escaped stands, or the
// end. Most bytes of a text stand for themselves, so it looks at sixteen at
// a time.
std::size_t NextEscapedByte(std::string_view text, std::size_t from)
{
    // In memory order the lowest byte of a word comes first only on a little-endian machine.
    if constexpr (std::endian::native == std::endian::little) {
        for (Bytes16 bytes; from + sizeof bytes <= text.size(); from += sizeof bytes) {
            std::memcpy(&bytes, text.data() + from, sizeof bytes);
            const Bytes16 escaped = EscapedBytes(bytes);
            std::uint64_t halves[2];
            std::memcpy(halves, &escaped, sizeof halves);
            if (halves[0] != 0)
                return from + static_cast<std::size_t>(std::countr_zero(halves[0])) / 8;
            if (halves[1] != 0)
                return from + 8 + static_cast<std::size_t>(std::countr_zero(halves[1])) / 8;
        }
    }
    while (from < text.size() && !kEscaped[static_cast<unsigned char>(text[from])])
        ++from;
    return from;
}

// Puts `text` escaped, up to its first zero byte as everywhere in the
// documents: runs of bytes that stand for themselves go in one piece.
// `decoding` is the mode its references will be read in.
void PutEscaped(BlockOutput& out, std::string_view text, TiXmlEncoding decoding)
{
    for (std::size_t plainFrom = 0;;) {
        std::size_t i = NextEscapedByte(text, plainFrom);
        out.Put(text.substr(plainFrom, i - plainFrom));
        if (i == text.size())
            return;
        const unsigned char byte = static_cast<unsigned char>(text[i]);
        if (byte == '\0')
            return;
        if (const std::size_t length = byte == '&' ? HexReferenceLength(text.substr(i), decoding) : 0) {
            out.Put(text.substr(i, length));
            i += length - 1;
        } else {
            out.Put(kEscapes[byte]);
        }
        plainFrom = i + 1;
    }
}

// The reading drops literal spaces at either end of a text and makes each
// run of them one; written as a reference, a space reads back as a space.
constexpr std::string_view kSpaceReference = "&#x20;";

void PutSpaceReferences(BlockOutput& out, std::size_t count)
{
    for (; count > 0; --count)
        out.Put(kSpaceReference);
}

// Puts a plain text as PutEscaped does, but for the spaces the reading would
// drop or condense: those at either end, and each after the first of a run,
// go as references, so that the text reads back exactly as it stands.
void PutTextEscaped(BlockOutput& out, std::string_view text, TiXmlEncoding decoding)
{
    text = text.substr(0, text.find('\0'));
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        PutSpaceReferences(out, text.size());
        return;
    }
    const std::size_t last = text.find_last_not_of(' ');
    PutSpaceReferences(out, first);
    std::string_view inner = text.substr(first, last + 1 - first);
    for (std::size_t run; (run = inner.find("  ")) != std::string_view::npos;) {
        PutEscaped(out, inner.substr(0, run + 1), decoding);
        // The inner text ends in something other than a space.
        const std::size_t after = inner.find_first_not_of(' ', run + 1);
        PutSpaceReferences(out, after - run - 1);
        inner.remove_prefix(after);
    }
    PutEscaped(out, inner, decoding);
    PutSpaceReferences(out, text.size() - 1 - last);
}

// Prints a tree node by node in document order, walking it without
// recursion. Names and values other than texts are taken up to their first
// zero byte, as everywhere in the documents.
class LanguageFilePrinter {
public:
    // The references of a file with a byte-order mark read in UTF-8 mode.
    LanguageFilePrinter(BlockOutput& out, bool byteOrderMark)
        : m_out(out),
          m_decoding(byteOrderMark ? TIXML_ENCODING_UTF8 : TIXML_ENCODING_UNKNOWN)
    {
    }

    void Print(const TiXmlDocument& tree)
    {
        for (const TiXmlNode* node = tree.FirstChild(); node;) {
            if (Open(*node)) {
                node = node->FirstChild();
                continue;
            }
            // Done with `node`: on to its next sibling, closing the elements
            // that it ends.
            for (;;) {
                EndNode(*node);
                if (const TiXmlNode* next = node->NextSibling()) {
                    node = next;
                    break;
                }
                node = node->Parent();
                if (node == &tree)
                    return;
                Close(*node->ToElement());
            }
        }
    }

private:
    // Prints `node`, or only the start tag of an element with children;
    // true then, with the depth one level down.
    bool Open(const TiXmlNode& node)
    {
        switch (node.Type()) {
        case TiXmlNode::TINYXML_ELEMENT:
            return OpenElement(*node.ToElement());
        case TiXmlNode::TINYXML_TEXT:
            PutText(*node.ToText());
            break;
        case TiXmlNode::TINYXML_DECLARATION:
            PutDeclaration(*node.ToDeclaration());
            break;
        case TiXmlNode::TINYXML_COMMENT:
            PutMarkup(node, "<!--", "-->");
            break;
        default:
            PutMarkup(node, "<", ">");
        }
        return false;
    }

    bool OpenElement(const TiXmlElement& element)
    {
        StartLine(element);
        Indent();
        m_out.Put('<');
        m_out.Put(element.Value());
        for (const TiXmlAttribute* attribute = element.FirstAttribute(); attribute; attribute = attribute->Next())
            PutAttribute(*attribute);
        if (element.NoChildren()) {
            m_out.Put(" />");
            return false;
        }
        m_out.Put('>');
        ++m_depth;
        return true;
    }

    void Close(const TiXmlElement& element)
    {
        --m_depth;
        const TiXmlNode* first = element.FirstChild();
        const bool onlyText = first == element.LastChild() && first->Type() == TiXmlNode::TINYXML_TEXT;
        if (!onlyText) {
            m_out.Put(kLineBreak);
            Indent();
        }
        m_out.Put("</");
        m_out.Put(element.Value());
        m_out.Put('>');
    }

    void PutText(const TiXmlText& text)
    {
        if (text.CDATA()) {
            m_out.Put(kLineBreak);
            Indent();
            m_out.Put("<![CDATA[");
            m_out.Put(text.Value());
            m_out.Put("]]>");
            m_out.Put(kLineBreak);
        } else {
            PutTextEscaped(m_out, text.ValueStr(), m_decoding);
        }
    }

    void PutDeclaration(const TiXmlDeclaration& declaration)
    {
        // As in reading, the first at the top level settles the mode.
        if (m_decoding == TIXML_ENCODING_UNKNOWN && declaration.Parent()->Type() == TiXmlNode::TINYXML_DOCUMENT)
            m_decoding = EncodingDeclaredBy(declaration);
        StartLine(declaration);
        m_out.Put("<?xml ");
        PutDeclarationValue("version", declaration.Version());
        PutDeclarationValue("encoding", declaration.Encoding());
        PutDeclarationValue("standalone", declaration.Standalone());
        m_out.Put("?>");
    }

    // A comment, or another node kept from reading, is its text unchanged
    // between its marks.
    void PutMarkup(const TiXmlNode& node, std::string_view opening, std::string_view closing)
    {
        StartLine(node);
        Indent();
        m_out.Put(opening);
        m_out.Put(node.Value());
        m_out.Put(closing);
    }

    // Inside an element every child but text starts on a line of its own.
    void StartLine(const TiXmlNode& node)
    {
        if (node.Parent() && node.Parent()->Type() == TiXmlNode::TINYXML_ELEMENT)
            m_out.Put(kLineBreak);
    }

    // Every node at the top level ends its line.
    void EndNode(const TiXmlNode& node)
    {
        if (node.Parent() && node.Parent()->Type() == TiXmlNode::TINYXML_DOCUMENT)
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
        PutEscaped(m_out, value, m_decoding);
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
        PutEscaped(m_out, value, m_decoding);
        m_out.Put("\" ");
    }

    BlockOutput& m_out;
    // The mode the references will be read in; unknown until settled.
    TiXmlEncoding m_decoding;
    int m_depth = 0;
};

// The one block a language file is printed in.
class PrintingBlock {
public:
    PrintingBlock() : m_bytes(std::make_unique_for_overwrite<char[]>(kLanguageFileBlock)) {}
    std::span<char> Bytes() const { return {m_bytes.get(), kLanguageFileBlock}; }

private:
    std::unique_ptr<char[]> m_bytes;
};

} // namespace

void PrintLanguageFile(const TiXmlDocument& tree, bool byteOrderMark, std::span<char> block, const ByteSink& sink)
{
    BlockOutput out(block, sink);
    if (byteOrderMark)
        out.Put(kByteOrderMark);
    LanguageFilePrinter(out, byteOrderMark).Print(tree);
    out.Flush();
}

std::string LanguageFileBytes(const TiXmlDocument& tree, bool byteOrderMark)
{
    std::string bytes;
    const PrintingBlock block;
    PrintLanguageFile(tree, byteOrderMark, block.Bytes(), [&](std::string_view printed) { bytes.append(printed); });
    return bytes;
}

FileReplacementResult WriteLanguageFile(const std::string& fileName, const TiXmlDocument& tree, bool byteOrderMark,
                                        std::optional<mode_t> permissionsIfMissing, ContentHasher* written)
{
    // Taken before the file is touched: once writing starts, nothing but
    // the file can fail.
    const PrintingBlock block;
    return ReplaceFile(
        fileName,
        [&](const ByteSink& write) {
            PrintLanguageFile(tree, byteOrderMark, block.Bytes(), [&](std::string_view piece) {
                write(piece);
                if (written)
                    written->Add(piece);
            });
        },
        permissionsIfMissing);
}
