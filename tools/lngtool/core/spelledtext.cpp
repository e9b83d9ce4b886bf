#include "spelledtext.h"

#include <array>
#include <cctype>

namespace {

struct NamedReference {
    std::string_view spelling;
    char byte;
};

constexpr std::array<NamedReference, 5> kNamedReferences{{
    {"&amp;", '&'},
    {"&lt;", '<'},
    {"&gt;", '>'},
    {"&quot;", '"'},
    {"&apos;", '\''},
}};

// The length of "#x", hexadecimal digits and ";" at the start of `text`, or 0.
std::size_t HexReferenceBodyLength(std::string_view text)
{
    if (!text.starts_with("#x"))
        return 0;
    std::size_t end = 2;
    while (end < text.size() && std::isxdigit(static_cast<unsigned char>(text[end])))
        ++end;
    // Needs at least one digit and the ";". For "#x0D;" `end` stops at 4 and the length is 5.
    return end > 2 && end < text.size() && text[end] == ';' ? end + 1 : 0;
}

// The length of a complete "&#x...;" reference at the start of `text`, or 0.
std::size_t HexReferenceLength(std::string_view text)
{
    if (!text.starts_with('&'))
        return 0;
    const std::size_t body = HexReferenceBodyLength(text.substr(1));
    return body ? body + 1 : 0;
}

int HexValue(char digit)
{
    // Takes upper-case digits only; ControlByte turns lower-case ones away first.
    return digit <= '9' ? digit - '0' : digit - 'A' + 10;
}

// The control byte that the writer spells "&#xHH;" (two upper-case digits).
std::optional<char> ControlByte(std::string_view reference)
{
    if (reference.size() != 6 || !std::isxdigit(static_cast<unsigned char>(reference[3]))
        || !std::isxdigit(static_cast<unsigned char>(reference[4]))
        || std::islower(static_cast<unsigned char>(reference[3]))
        || std::islower(static_cast<unsigned char>(reference[4])))
        return std::nullopt;
    // In "&#x0D;" the digits stand at 3 and 4, which gives 0 * 16 + 13, a CR.
    const int value = HexValue(reference[3]) * 16 + HexValue(reference[4]);
    if (value < 0x01 || value > 0x1F)
        return std::nullopt;
    return static_cast<char>(value);
}

constexpr std::string_view kSpaceReference = "&#x20;";

// Where the space references that end `written` begin: the trailing spaces
// of its text.
std::size_t TrailingSpaceReferences(std::string_view written)
{
    std::size_t from = written.size();
    while (from >= kSpaceReference.size()
           && written.substr(from - kSpaceReference.size(), kSpaceReference.size()) == kSpaceReference)
        from -= kSpaceReference.size();
    return from;
}

// The bytes but the space that the writer writes as they are; a space it
// writes so only between other characters.
bool WrittenAsIs(unsigned char byte)
{
    return byte > ' ' && byte != '&' && byte != '<' && byte != '>' && byte != '"' && byte != '\'';
}

} // namespace

std::optional<std::string> SpelledText(std::string_view written)
{
    std::string text;
    text.reserve(written.size());
    const std::size_t trailingSpaces = TrailingSpaceReferences(written);
    // The last space written as it is, which the writer writes only between
    // other characters.
    std::size_t literalSpace = std::string::npos;
    for (std::size_t at = 0; at < written.size();) {
        const std::string_view rest = written.substr(at);
        if (rest.starts_with(kSpaceReference)) {
            // A space at the start, in a run or at the end; elsewhere the
            // writer writes a space as it is, so this is reference text, as
            // it is right after a space written as it is at the end, which
            // it keeps between other characters.
            const bool afterLiteralSpace = literalSpace != std::string::npos && literalSpace + 1 == text.size();
            const bool space = text.empty() || (at >= trailingSpaces ? !afterLiteralSpace : text.back() == ' ');
            text += space ? std::string_view(" ") : kSpaceReference;
            at += kSpaceReference.size();
            continue;
        }
        if (rest[0] == ' ' || WrittenAsIs(static_cast<unsigned char>(rest[0]))) {
            // A run of bytes written as they are, taken at once; a space
            // among them only between other characters.
            std::size_t plain = 0;
            for (; plain < rest.size(); ++plain) {
                if (rest[plain] != ' ') {
                    if (!WrittenAsIs(static_cast<unsigned char>(rest[plain])))
                        break;
                    continue;
                }
                const bool afterSpace = plain == 0 ? text.empty() || text.back() == ' ' : rest[plain - 1] == ' ';
                if (afterSpace)
                    return std::nullopt;
                literalSpace = text.size() + plain;
            }
            text += rest.substr(0, plain);
            at += plain;
            continue;
        }
        if (const std::size_t length = HexReferenceLength(rest)) {
            const std::string_view reference = rest.substr(0, length);
            if (const std::optional<char> control = ControlByte(reference))
                text += *control;
            else
                text += reference;
            at += length;
            continue;
        }
        bool named = false;
        for (const NamedReference& reference : kNamedReferences) {
            if (rest.starts_with(reference.spelling)) {
                // An "&" before a complete reference is written as that
                // reference: no text spells "&amp;#x41;".
                if (reference.byte == '&' && HexReferenceBodyLength(rest.substr(reference.spelling.size())))
                    return std::nullopt;
                text += reference.byte;
                at += reference.spelling.size();
                named = true;
                break;
            }
        }
        if (!named)
            return std::nullopt;
    }
    if (literalSpace != std::string::npos && text.find_last_not_of(' ') < literalSpace)
        return std::nullopt;
    return text;
}
