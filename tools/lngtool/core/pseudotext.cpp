#include "pseudotext.h"

#include <array>

#include "codepoints.h"
#include "exchangetext.h"
#include "textfeatures.h"

namespace {

// Latin letters with marks that the common UI fonts all have, one for
// each ASCII letter, so every word stays readable.
constexpr std::array<std::string_view, 26> kAccentedCapitals{"Å", "Ɓ", "Ç", "Ð", "É", "Ƒ", "Ĝ", "Ĥ", "Î",
                                                             "Ĵ", "Ķ", "Ļ", "Ṁ", "Ñ", "Ô", "Þ", "Ǫ", "Ŕ",
                                                             "Š", "Ŧ", "Û", "Ṽ", "Ŵ", "Ẋ", "Ý", "Ž"};
constexpr std::array<std::string_view, 26> kAccentedSmall{"å", "ƀ", "ç", "ð", "é", "ƒ", "ĝ", "ĥ", "î",
                                                          "ĵ", "ķ", "ļ", "ṁ", "ñ", "ô", "ƥ", "ǫ", "ŕ",
                                                          "š", "ŧ", "û", "ṽ", "ŵ", "ẋ", "ý", "ž"};

constexpr std::string_view kPadding = "·";

// Texts grow by about a third in translation; German and Finnish by more.
constexpr std::size_t kGrowthPercent = 35;

bool IsAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsLetterOrSlash(char c)
{
    return IsAsciiLetter(c) || c == '/';
}

// The length of the markup tag ("<b>", "</a>", "<br/>", "<a href=...>")
// that `text` starts with; 0 when it starts with none.
std::size_t TagLength(std::string_view text)
{
    if (text.size() < 3 || text[0] != '<' || !IsLetterOrSlash(text[1]))
        return 0;
    const std::size_t end = text.find_first_of("<>", 1);
    return end != std::string_view::npos && text[end] == '>' ? end + 1 : 0;
}

// Whether `text` is well-formed UTF-8.
bool IsUtf8(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        const CodePoint c = DecodeAt(text, at);
        if (c.value == 0xFFFD && c.size == 1)
            return false;
        at += c.size;
    }
    return true;
}

// How many characters `bytes` holds.
std::size_t CharacterCount(std::string_view bytes)
{
    std::size_t count = 0;
    for (std::size_t at = 0; at < bytes.size(); at += DecodeAt(bytes, at).size)
        ++count;
    return count;
}

} // namespace

PseudoText::PseudoText(std::string_view text)
{
    const std::string_view leading = LeadingSpaces(text);
    if (leading.size() == text.size() || !IsUtf8(text)) {
        m_text = text;
        return;
    }
    const std::string_view trailing = TrailingSpaces(text);
    const std::string_view body = text.substr(leading.size(), text.size() - leading.size() - trailing.size());
    const std::vector<TextSpan> markup = MarkupSpans(body);
    m_text.reserve(text.size() * 2 + 8);
    m_text = leading;
    m_text += '[';
    std::size_t accessKey = NextAccessKeyMark(body, 0);
    for (std::size_t at = 0; at < body.size();) {
        const std::string_view rest = body.substr(at);
        if (at > accessKey)
            accessKey = NextAccessKeyMark(body, at);
        std::size_t kept = 0;
        if (Within(markup, at)) {
            kept = DecodeAt(rest, 0).size;
        } else if (const std::size_t reference = HexReferenceLength(rest)) {
            // It shows as one character.
            Keep(rest.substr(0, reference), 1);
            at += reference;
            continue;
        } else if (const std::size_t tag = TagLength(rest)) {
            kept = tag;
        } else if (at == accessKey) {
            // The key stays the letter the user presses.
            kept = 1 + DecodeAt(rest, 1).size;
        } else if (IsAsciiLetter(body[at])) {
            Accent(body[at]);
            ++at;
            continue;
        } else {
            kept = DecodeAt(rest, 0).size;
        }
        Keep(rest.substr(0, kept), CharacterCount(rest.substr(0, kept)));
        at += kept;
    }
    Pad();
    m_text += ']';
    m_text += trailing;
}

void PseudoText::Keep(std::string_view bytes, std::size_t characters)
{
    m_text += bytes;
    m_characters += characters;
}

void PseudoText::Accent(char letter)
{
    m_text += letter <= 'Z' ? kAccentedCapitals[std::size_t(letter - 'A')] : kAccentedSmall[std::size_t(letter - 'a')];
    ++m_characters;
    m_lastLetterEnd = m_text.size();
}

void PseudoText::Pad()
{
    // The brackets count towards the growth.
    const std::size_t wanted = (m_characters * (100 + kGrowthPercent) + 50) / 100;
    std::string padding;
    for (std::size_t length = m_characters + 2; length < wanted; ++length)
        padding += kPadding;
    m_text.insert(m_lastLetterEnd.value_or(m_text.size()), padding);
}
