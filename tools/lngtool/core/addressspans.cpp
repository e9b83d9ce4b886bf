/*
 * Finds URLs and e-mail addresses by walking over the bytes of a text, and gives each as a
 * half-open range: begin is inside, end is not. URLs are looked for first, and their spans are
 * handed to the search for mail, which skips an "@" inside one, so that it is not taken for an
 * address as well. The joined list therefore has the URLs in text order followed by the mail
 * addresses in text order and is not sorted as a whole; Within does not need it to be. A byte
 * outside ASCII ends a span of either kind.
 */
#include "addressspans.h"

#include <algorithm>

namespace {

// Compares ranges directly because std::isalnum depends on the locale and is undefined for a
// negative char, which a UTF-8 byte can be.
bool IsAsciiAlphanumeric(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Where char is signed a UTF-8 byte is negative and fails the first test; where it is unsigned it
// fails the second.
bool IsUrlByte(char c)
{
    return c > ' ' && c < 0x7F && std::string_view("\"<>\\^`{|}").find(c) == std::string_view::npos;
}

bool IsSchemeByte(char c)
{
    return IsAsciiAlphanumeric(c) || c == '+' || c == '.' || c == '-';
}

// `local` is true for the part before the "@", which may hold "%" and "+" as well.
bool IsMailByte(char c, bool local)
{
    return IsAsciiAlphanumeric(c) || c == '_' || c == '.' || c == '-' || (local && (c == '%' || c == '+'));
}

// A URL ends before a sentence's punctuation, and before a closing bracket
// it did not open.
std::size_t UrlEnd(std::string_view text, std::size_t begin, std::size_t end)
{
    for (;;) {
        const std::string_view url = text.substr(begin, end - begin);
        const char last = url.back();
        const bool unopened =
            (last == ')' && std::count(url.begin(), url.end(), '(') < std::count(url.begin(), url.end(), ')'))
            || (last == ']' && url.find('[') == std::string_view::npos);
        if (std::string_view(".,;:!?'\"").find(last) == std::string_view::npos && !unopened)
            return end;
        --end;
    }
}

std::vector<TextSpan> UrlSpans(std::string_view text)
{
    std::vector<TextSpan> spans;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t scheme = text.find("://", at);
        const std::size_t www = text.find("www.", at);
        // npos is the largest value of its type, so the smaller of the two is the earlier mark,
        // and npos when neither is there.
        const std::size_t mark = std::min(scheme, www);
        if (mark == std::string_view::npos)
            break;
        std::size_t begin = mark;
        if (mark == scheme) {
            while (begin > 0 && IsSchemeByte(text[begin - 1]))
                --begin;
        } else if (begin > 0 && (IsAsciiAlphanumeric(text[begin - 1]) || text[begin - 1] == '/')) {
            // "www." inside a word or after "//" begins no URL of its own.
            at = mark + 4;
            continue;
        }
        std::size_t end = mark + (mark == scheme ? 3 : 4);
        while (end < text.size() && IsUrlByte(text[end]))
            ++end;
        // No scheme stands before this "://", so it is no URL. The search goes on after the bytes
        // that were scanned, not inside them.
        if (begin == mark && mark == scheme) {
            at = end;
            continue;
        }
        end = UrlEnd(text, begin, end);
        spans.push_back({begin, end});
        at = end;
    }
    return spans;
}

std::vector<TextSpan> MailSpans(std::string_view text, const std::vector<TextSpan>& urls)
{
    std::vector<TextSpan> spans;
    for (std::size_t at = text.find('@'); at != std::string_view::npos; at = text.find('@', at + 1)) {
        if (Within(urls, at))
            continue;
        std::size_t begin = at;
        while (begin > 0 && IsMailByte(text[begin - 1], true))
            --begin;
        std::size_t end = at + 1;
        while (end < text.size() && IsMailByte(text[end], false))
            ++end;
        // A full stop or hyphen at the end belongs to the sentence, not to the domain.
        while (end > at + 1 && (text[end - 1] == '.' || text[end - 1] == '-'))
            --end;
        // A domain has a dot inside it and two letters or more after it.
        const std::string_view domain = text.substr(at + 1, end - at - 1);
        const std::size_t dot = domain.rfind('.');
        if (begin == at || dot == std::string_view::npos || dot == 0 || dot + 2 > domain.size())
            continue;
        spans.push_back({begin, end});
    }
    return spans;
}

} // namespace

std::vector<TextSpan> AddressSpans(std::string_view text)
{
    std::vector<TextSpan> spans = UrlSpans(text);
    const std::vector<TextSpan> mail = MailSpans(text, spans);
    spans.insert(spans.end(), mail.begin(), mail.end());
    return spans;
}

bool Within(const std::vector<TextSpan>& spans, std::size_t at)
{
    // A span of 4 to 9 holds the bytes 4 to 8.
    return std::any_of(spans.begin(), spans.end(),
                       [at](const TextSpan& span) { return at >= span.begin && at < span.end; });
}
