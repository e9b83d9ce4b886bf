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

// What a byte that the printer escapes is written as, in eight bytes so
// that it is copied in one move; of no length for the others. An & may also
// start a reference that passes through.
struct Escape {
    std::array<char, 8> bytes;
    std::size_t length;

    std::string_view View() const { return {bytes.data(), length}; }
};

constexpr std::array<Escape, 256> kEscapes = [] {
    std::array<Escape, 256> escapes{};
    const auto escape = [&](std::size_t byte, std::string_view as) {
        std::copy(as.begin(), as.end(), escapes[byte].bytes.begin());
        escapes[byte].length = as.size();
    };
    // "&#x01;" to "&#x1F;": how control bytes are written.
    constexpr char kHexDigits[] = "0123456789ABCDEF";
    for (std::size_t byte = 1; byte < 0x20; ++byte) {
        const std::array<char, 6> reference = {'&', '#', 'x', kHexDigits[byte >> 4], kHexDigits[byte & 0xF], ';'};
        escape(byte, {reference.data(), reference.size()});
    }
    escape('&', "&amp;");
    escape('<', "&lt;");
    escape('>', "&gt;");
    escape('"', "&quot;");
    escape('\'', "&apos;");
    return escapes;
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

    // Where the next byte goes, and the end of the block: for bytes put in
    // place, up to the end, and then passed to Advance.
    char* Next() const { return m_next; }
    char* End() const { return m_end; }
    void Advance(char* next) { m_next = next; }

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

// How many of the sixteen bytes at `bytes`, from the first, stand for
// themselves: up to the first that is escaped (a control byte, the zero
// byte, & ' " < >, or one that `alsoEscaped` marks), or 16.
std::size_t PlainBytesIn(Bytes16 bytes, Bytes16 alsoEscaped)
{
    // & and ' differ in the lowest bit only, < and > in the next.
    const Bytes16 escaped =
        Bytes16((bytes < 0x20) | (bytes == '"') | ((bytes | 0x01) == '\'') | ((bytes | 0x02) == '>')) | alsoEscaped;
    std::uint64_t halves[2];
    std::memcpy(halves, &escaped, sizeof halves);
    // The byte first in memory is the lowest of a word on a little-endian machine.
    const auto leadingBytes = [](std::uint64_t half) {
        return std::size_t(std::endian::native == std::endian::little ? std::countr_zero(half) : std::countl_zero(half))
               / 8;
    };
    return halves[0] != 0 ? leadingBytes(halves[0]) : 8 + leadingBytes(halves[1]);
}

// The reading drops literal spaces at either end of a text and makes each
// run of them one; written as a reference, a space reads back as a space.
constexpr Escape kSpaceReference = {{'&', '#', 'x', '2', '0', ';'}, 6};

// Whether a space after a space is written as a reference.
enum class SpaceRuns { Plain, Referenced };

// Room the escaping needs in the block to store sixteen bytes at once and an
// escape after them.
constexpr std::ptrdiff_t kEscapingRoom = sizeof(Bytes16) + sizeof(Escape::bytes);

// Puts `text` escaped, up to its first zero byte as everywhere in the
// documents. `decoding` is the mode its references will be read in. The
// bytes go straight into the block, sixteen at a time while it has room;
// near its end they go in one by one, so that every block but the last is
// full.
void PutEscaped(BlockOutput& out, std::string_view text, TiXmlEncoding decoding, SpaceRuns spaceRuns = SpaceRuns::Plain)
{
    const char* const start = text.data();
    const char* const end = start + text.size();
    const bool referencedRuns = spaceRuns == SpaceRuns::Referenced;
    const char* from = start;
    char* to = out.Next();
    while (from != end) {
        // A space after a space is told by the bytes one before, from the second on.
        if (end - from >= std::ptrdiff_t(sizeof(Bytes16)) && out.End() - to >= kEscapingRoom
            && (!referencedRuns || from != start)) {
            // All sixteen are stored; those up to the first escaped byte stay.
            Bytes16 bytes;
            std::memcpy(&bytes, from, sizeof bytes);
            std::memcpy(to, &bytes, sizeof bytes);
            Bytes16 runSpaces{};
            if (referencedRuns) {
                Bytes16 previous;
                std::memcpy(&previous, from - 1, sizeof previous);
                runSpaces = Bytes16((bytes == ' ') & (previous == ' '));
            }
            const std::size_t plain = PlainBytesIn(bytes, runSpaces);
            from += plain;
            to += plain;
            if (plain == sizeof bytes)
                continue;
        }
        const unsigned char byte = static_cast<unsigned char>(*from);
        if (byte == '\0')
            break;
        const std::size_t reference =
            byte == '&' ? HexReferenceLength(std::string_view(from, std::size_t(end - from)), decoding) : 0;
        const bool runSpace = referencedRuns && byte == ' ' && from != start && from[-1] == ' ';
        const Escape* escape = runSpace                                  ? &kSpaceReference
                               : reference == 0 && kEscapes[byte].length ? &kEscapes[byte]
                                                                         : nullptr;
        if (!escape && reference == 0 && to != out.End()) {
            *to++ = *from++;
        } else if (escape && out.End() - to >= std::ptrdiff_t(sizeof(Escape::bytes))) {
            std::memcpy(to, escape->bytes.data(), sizeof(Escape::bytes));
            to += escape->length;
            ++from;
        } else {
            // At the end of the block, or a reference that passes through.
            const std::size_t taken = reference != 0 ? reference : 1;
            out.Advance(to);
            out.Put(escape ? escape->View() : std::string_view(from, taken));
            from += taken;
            to = out.Next();
        }
    }
    out.Advance(to);
}

void PutSpaceReferences(BlockOutput& out, std::size_t count)
{
    for (; count > 0; --count)
        out.Put(kSpaceReference.View());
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
    PutEscaped(out, text.substr(first, last + 1 - first), decoding, SpaceRuns::Referenced);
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
