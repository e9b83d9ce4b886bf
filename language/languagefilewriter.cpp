#include "languagefilewriter.h"

#include <string_view>

#include <unistd.h>

#include <QFile>
#include <QSaveFile>

namespace {

constexpr std::string_view kLineBreak = "\r\n";
constexpr std::string_view kIndent = "    ";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The length of the complete reference "&#x", hexadecimal digits, ";" that
// `text` starts with, or 0. Only those pass through unescaped, so every file
// written reads back.
std::size_t HexReferenceLength(std::string_view text)
{
    if (!text.starts_with("&#x"))
        return 0;
    const std::size_t end = text.find_first_not_of("0123456789abcdefABCDEF", 3);
    return end != std::string_view::npos && end > 3 && text[end] == ';' ? end + 1 : 0;
}

void AppendEscaped(std::string& out, std::string_view text)
{
    constexpr char kHexDigits[] = "0123456789ABCDEF";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char byte = static_cast<unsigned char>(text[i]);
        switch (byte) {
        case '&':
            if (const std::size_t length = HexReferenceLength(text.substr(i))) {
                out += text.substr(i, length);
                i += length - 1;
            } else {
                out += "&amp;";
            }
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        default:
            if (byte < 0x20) {
                out += "&#x";
                out += kHexDigits[byte >> 4];
                out += kHexDigits[byte & 0xF];
                out += ';';
            } else {
                out += static_cast<char>(byte);
            }
        }
    }
}

// Prints a tree node by node as TinyXML's visitor walks it. Node values are
// taken up to their first zero byte, as everywhere in the documents.
class LanguageFilePrinter final : public TiXmlVisitor {
public:
    const std::string& Text() const { return m_text; }

    using TiXmlVisitor::VisitEnter;
    using TiXmlVisitor::VisitExit;

    bool VisitEnter(const TiXmlElement& element, const TiXmlAttribute* firstAttribute) override
    {
        StartLine(element);
        Indent();
        m_text += '<';
        m_text += element.Value();
        for (const TiXmlAttribute* attribute = firstAttribute; attribute; attribute = attribute->Next())
            AppendAttribute(*attribute);
        if (element.NoChildren()) {
            m_text += " />";
        } else {
            m_text += '>';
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
                m_text += kLineBreak;
                Indent();
            }
            m_text += "</";
            m_text += element.Value();
            m_text += '>';
        }
        EndNode(element);
        return true;
    }

    bool Visit(const TiXmlDeclaration& declaration) override
    {
        StartLine(declaration);
        m_text += "<?xml ";
        AppendDeclarationValue("version", declaration.Version());
        AppendDeclarationValue("encoding", declaration.Encoding());
        AppendDeclarationValue("standalone", declaration.Standalone());
        m_text += "?>";
        EndNode(declaration);
        return true;
    }

    bool Visit(const TiXmlText& text) override
    {
        if (text.CDATA()) {
            m_text += kLineBreak;
            Indent();
            m_text += "<![CDATA[";
            m_text += text.Value();
            m_text += "]]>";
            m_text += kLineBreak;
        } else {
            AppendEscaped(m_text, text.Value());
        }
        EndNode(text);
        return true;
    }

    bool Visit(const TiXmlComment& comment) override
    {
        StartLine(comment);
        Indent();
        m_text += "<!--";
        m_text += comment.Value();
        m_text += "-->";
        EndNode(comment);
        return true;
    }

    bool Visit(const TiXmlUnknown& unknown) override
    {
        StartLine(unknown);
        Indent();
        m_text += '<';
        m_text += unknown.Value();
        m_text += '>';
        EndNode(unknown);
        return true;
    }

private:
    // Inside an element every child but text starts on a line of its own.
    void StartLine(const TiXmlNode& node)
    {
        if (node.Parent() && node.Parent()->ToElement())
            m_text += kLineBreak;
    }

    // Every node at the top level ends its line.
    void EndNode(const TiXmlNode& node)
    {
        if (node.Parent() && node.Parent()->ToDocument())
            m_text += kLineBreak;
    }

    void Indent()
    {
        for (int level = 0; level < m_depth; ++level)
            m_text += kIndent;
    }

    void AppendAttribute(const TiXmlAttribute& attribute)
    {
        const std::string_view value = attribute.Value();
        const char quote = value.find('"') == std::string_view::npos ? '"' : '\'';
        m_text += ' ';
        m_text += attribute.Name();
        m_text += '=';
        m_text += quote;
        AppendEscaped(m_text, value);
        m_text += quote;
    }

    // Escaped like an attribute value. That changes no well-formed
    // declaration, and keeps a broken one that was read from swallowing the
    // rest of the file when it is read again.
    void AppendDeclarationValue(const char* name, const char* value)
    {
        if (!*value)
            return;
        m_text += name;
        m_text += "=\"";
        AppendEscaped(m_text, value);
        m_text += "\" ";
    }

    std::string m_text;
    int m_depth = 0;
};

} // namespace

bool WriteLanguageFile(const std::string& fileName, const TiXmlDocument& tree, bool byteOrderMark)
{
    LanguageFilePrinter printer;
    tree.Accept(&printer);
    const std::string text = std::string(byteOrderMark ? kByteOrderMark : "") + printer.Text();

    QSaveFile file(QFile::decodeName(fileName.c_str()));
    // Never fall back to writing over the old file in place.
    file.setDirectWriteFallback(false);
    // Unbuffered, so that write() itself meets a full device, and synced here,
    // because commit() ignores both a failed flush and a failed sync and would
    // put a file that never reached the disk in place of the old one. A
    // QSaveFile not committed leaves the old file.
    return file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)
        && file.write(text.data(), qint64(text.size())) == qint64(text.size()) && ::fdatasync(file.handle()) == 0
        && file.commit();
}
