/*
 * Finds where the items of a language file start and where their content lies, working on the raw
 * bytes without building a tree. The scanner jumps from one "<" to the next, steps over each piece
 * of markup whole and keeps the nesting depth. Elements named "item" directly under the root are
 * recorded, and the scan ends when the root closes. Tag names are not matched against each other,
 * so this is no test of well-formed input.
 */
#include "itemspans.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace {

// Counts lines while the scan moves forward, so the whole file is counted once.
class LineCounter {
public:
    explicit LineCounter(std::string_view bytes) : m_bytes(bytes) {}

    // `offset` never goes back: the scan only moves forward.
    int LineAt(std::size_t offset)
    {
        if (offset <= m_position)
            return m_line;
        // An offset beyond the end is cut to the size, so it gives the line of the last position.
        const std::string_view passed = m_bytes.substr(m_position, std::min(offset, m_bytes.size()) - m_position);
        m_line += int(std::count(passed.begin(), passed.end(), '\n'));
        // A CR ends a line of its own only where no LF follows it.
        for (std::size_t cr = passed.find('\r'); cr != std::string_view::npos; cr = passed.find('\r', cr + 1)) {
            const std::size_t next = m_position + cr + 1;
            if (next >= m_bytes.size() || m_bytes[next] != '\n')
                ++m_line;
        }
        m_position += passed.size();
        return m_line;
    }

private:
    std::string_view m_bytes;
    std::size_t m_position = 0;
    int m_line = 1;
};

bool IsNameByte(char byte)
{
    // `isalnum` is undefined for negative values, which a plain char may hold. Bytes from 0x80 up
    // belong to non-ASCII letters in UTF-8 names.
    const unsigned char c = static_cast<unsigned char>(byte);
    return c >= 0x80 || std::isalnum(c) || byte == '_' || byte == '-' || byte == '.' || byte == ':';
}

class SpanScanner {
public:
    explicit SpanScanner(std::string_view bytes) : m_bytes(bytes), m_lines(bytes) {}

    ItemSpans Scan()
    {
        std::size_t at = m_bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0;
        while ((at = m_bytes.find('<', at)) != std::string_view::npos) {
            at = Markup(at);
            if (at == std::string_view::npos || m_rootClosed)
                break;
        }
        return std::move(m_spans);
    }

private:
    // Steps over the markup that starts at `at`; npos when it does not end.
    std::size_t Markup(std::size_t at)
    {
        // The longer openings are tested before "<!", or a comment such as "<!-- a > b -->" would
        // end at its first ">".
        const std::string_view rest = m_bytes.substr(at);
        if (rest.starts_with("<!--"))
            return Past(at + 4, "-->");
        if (rest.starts_with("<![CDATA["))
            return Past(at + 9, "]]>");
        if (rest.starts_with("<?"))
            return Past(at + 2, "?>");
        if (rest.starts_with("<!"))
            return Past(at + 2, ">");
        if (rest.starts_with("</"))
            return EndTag(at);
        return StartTag(at);
    }

    std::size_t Past(std::size_t from, std::string_view end) const
    {
        const std::size_t found = m_bytes.find(end, from);
        return found == std::string_view::npos ? found : found + end.size();
    }

    std::size_t EndTag(std::size_t at)
    {
        const std::size_t end = Past(at + 2, ">");
        // A drop from depth 2 to 1 closes a child of the root. In "<r><item>ab</item></r>" the
        // content runs from 9 to 11, where the end tag starts. `m_openItem` keeps the end tag of
        // another child from moving the last item's end.
        if (m_depth > 0 && --m_depth == 1 && m_openItem) {
            m_spans.items.back().contentEnd = at;
            m_openItem = false;
        }
        // A stray end tag before the root also leaves the depth at 0, but does not end the scan.
        m_rootClosed = m_rootOpened && m_depth == 0;
        return end;
    }

    std::size_t StartTag(std::size_t at)
    {
        std::size_t nameEnd = at + 1;
        while (nameEnd < m_bytes.size() && IsNameByte(m_bytes[nameEnd]))
            ++nameEnd;
        const std::string_view name = m_bytes.substr(at + 1, nameEnd - at - 1);
        // Quoted values may hold ">" and "/".
        std::size_t end = nameEnd;
        // Holds the quote character that is open, or 0. Only the same character closes it, so the
        // ">" in t="a>b" does not end the tag.
        char quote = 0;
        for (; end < m_bytes.size(); ++end) {
            const char byte = m_bytes[end];
            if (quote)
                quote = byte == quote ? 0 : quote;
            else if (byte == '"' || byte == '\'')
                quote = byte;
            else if (byte == '>')
                break;
        }
        if (end >= m_bytes.size())
            return std::string_view::npos;
        const bool empty = m_bytes[end - 1] == '/';
        if (m_depth == 0) {
            m_rootOpened = true;
            m_spans.rootLine = m_lines.LineAt(at);
        } else if (m_depth == 1 && name == "item") {
            // Both ends start out equal: an empty "<item/>" has no end tag to move the second, and
            // its content stays empty.
            m_spans.items.push_back({m_lines.LineAt(at), end + 1, end + 1});
            m_openItem = !empty;
        }
        // An empty element leaves the depth alone; at depth 0 it is the whole root, and the scan
        // is over.
        if (!empty)
            ++m_depth;
        else
            m_rootClosed = m_depth == 0;
        return end + 1;
    }

    std::string_view m_bytes;
    LineCounter m_lines;
    ItemSpans m_spans;
    int m_depth = 0;
    bool m_openItem = false;
    bool m_rootOpened = false;
    bool m_rootClosed = false;
};

} // namespace

ItemSpans ScanItemSpans(std::string_view bytes)
{
    return SpanScanner(bytes).Scan();
}

int LineAt(std::string_view bytes, std::size_t offset)
{
    // Counts from the start on every call, which suits a single question; a run of rising offsets
    // is cheaper with one `LineCounter`.
    return LineCounter(bytes).LineAt(offset);
}
