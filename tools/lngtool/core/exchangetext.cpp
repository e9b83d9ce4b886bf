/*
 * Converts item texts between the spelling a language file stores and the characters an exchange
 * file shows. Decoding and escaping share one reference parser and one test of which values count,
 * so that what StoredText escapes is just what ExchangedText would decode. The two item functions
 * prefer the text SpelledText recovers from the written bytes and fall back on the item's shown
 * text. Line breaks are converted separately, by functions the caller has to apply.
 */
#include "exchangetext.h"

#include "spelledtext.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr std::string_view kEncodedAmpersand = "&#x26;";

bool IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int HexValue(char c)
{
    // Holds only for characters IsHexDigit accepts; OR with 0x20 folds "A" to "a".
    return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
}

// The length of the complete reference "&#x", hexadecimal digits, ";" at
// the start of `text`, with the value it names; 0 when there is none.
struct HexReference {
    std::size_t length = 0;
    std::uint32_t value = 0;
};

HexReference HexReferenceAt(std::string_view text)
{
    if (!text.starts_with("&#x"))
        return {};
    std::uint32_t value = 0;
    std::size_t end = 3;
    // Past 0xFFFF the next digit pins the value at 0x110000, beyond Unicode, so a long run of
    // digits cannot wrap round to an ASCII value.
    for (; end < text.size() && IsHexDigit(text[end]); ++end)
        value = value > 0xFFFF ? 0x110000 : value * 16 + std::uint32_t(HexValue(text[end]));
    if (end == 3 || end == text.size() || text[end] != ';')
        return {};
    return {end + 1, value};
}

// The ASCII characters a reference decodes to in the exchange: what XML
// carries, read as one and the same byte in every encoding.
bool DecodedInExchange(std::uint32_t value)
{
    return value == '\t' || value == '\n' || value == '\r' || (value >= 0x20 && value < 0x7F);
}

} // namespace

std::string ExchangedText(std::string spelled)
{
    // Most texts hold no reference.
    if (spelled.find('&') == std::string::npos)
        return spelled;
    std::string text;
    text.reserve(spelled.size());
    for (std::size_t at = 0; at < spelled.size();) {
        const HexReference reference = spelled[at] == '&' ? HexReferenceAt(spelled.substr(at)) : HexReference{};
        if (reference.length && DecodedInExchange(reference.value)) {
            text += char(reference.value);
            at += reference.length;
        } else {
            // Searching from at + 1 copies an "&" that starts no decodable reference as plain text
            // and keeps the loop advancing.
            const std::size_t plain = std::min(spelled.find('&', at + 1), spelled.size());
            text.append(spelled, at, plain - at);
            at = plain;
        }
    }
    return text;
}

std::string StoredText(std::string_view exchanged)
{
    std::string text;
    text.reserve(exchanged.size());
    for (std::size_t at = 0; at < exchanged.size(); ++at) {
        const char c = exchanged[at];
        const HexReference reference = c == '&' ? HexReferenceAt(exchanged.substr(at)) : HexReference{};
        // Only the "&" is replaced: "&#x41;" becomes "&#x26;#x41;", which ExchangedText turns back
        // into "&#x41;" because it never rescans its output.
        if (reference.length && DecodedInExchange(reference.value))
            text += kEncodedAmpersand;
        else
            text += c;
    }
    return text;
}

std::string WithLfBreaks(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        // A CR without an LF after it is kept.
        if (!(text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n'))
            result += text[at];
    }
    return result;
}

std::string WithCrLfBreaks(std::string text)
{
    if (text.find('\n') == std::string::npos)
        return text;
    std::string result;
    result.reserve(text.size() + 16);
    for (std::size_t at = 0; at < text.size(); ++at) {
        // Looks at the input, not the result, so an existing CR LF gains no second CR.
        if (text[at] == '\n' && (at == 0 || text[at - 1] != '\r'))
            result += '\r';
        result += text[at];
    }
    return result;
}

std::size_t HexReferenceLength(std::string_view text)
{
    return HexReferenceAt(text).length;
}

std::string ExchangedItemText(const ListedItem& item)
{
    std::optional<std::string> spelled = SpelledText(item.written);
    return spelled ? ExchangedText(std::move(*spelled)) : item.text;
}

std::string StoredItemText(const ListedItem& item)
{
    std::optional<std::string> spelled = SpelledText(item.written);
    return spelled ? std::move(*spelled) : StoredText(item.text);
}
