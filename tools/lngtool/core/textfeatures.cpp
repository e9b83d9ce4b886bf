/*
 * Picks out the features of a text that can be set against those of another: placeholders, access
 * keys, line breaks, outer spaces and end punctuation. The scanners for "%" and "&" step over
 * doubled signs in pairs, so an escaped sign never starts a match. CondensingLoss differs in that
 * it takes the bytes as written in the file, not the text read from them, and tells what reading
 * would change.
 */
#include "textfeatures.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace {

constexpr std::string_view kConversions = "diouxXeEfFgGaAcspn";
// A space is left out, so that "50% done" does not hold a "% d" conversion.
constexpr std::string_view kFlags = "-+#0'";
constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::size_t SkipDigits(std::string_view text, std::size_t at)
{
    while (at < text.size() && IsDigit(text[at]))
        ++at;
    return at;
}

// The end of the printf conversion whose "%" stands before `at`, or npos.
std::size_t PrintfConversionEnd(std::string_view text, std::size_t at)
{
    const std::size_t position = SkipDigits(text, at);
    // Digits count as an argument position only with a "$" behind them, as in "%1$s". Otherwise
    // `at` stays put and they are read again below as flag or width.
    if (position > at && position < text.size() && text[position] == '$')
        at = position + 1;
    while (at < text.size() && kFlags.find(text[at]) != std::string_view::npos)
        ++at;
    at = at < text.size() && text[at] == '*' ? at + 1 : SkipDigits(text, at);
    if (at < text.size() && text[at] == '.')
        at = at + 1 < text.size() && text[at + 1] == '*' ? at + 2 : SkipDigits(text, at + 1);
    while (at < text.size() && std::string_view("hlLqjzt").find(text[at]) != std::string_view::npos)
        ++at;
    // "%1$-5.2f" is followed to its "f". "%1 files" stops at the space after the digit, which is
    // no conversion, and gives npos.
    return at < text.size() && kConversions.find(text[at]) != std::string_view::npos ? at + 1 : std::string_view::npos;
}

enum class PlaceholderKind { Printf, Numbered };

// Both kinds are recognised whichever is wanted, so that "%1d" is taken as printf and never also
// as a numbered "%1".
std::vector<std::string> Placeholders(std::string_view text, PlaceholderKind kind)
{
    std::vector<std::string> found;
    for (std::size_t at = text.find('%'); at != std::string_view::npos; at = text.find('%', at)) {
        if (at + 1 < text.size() && text[at + 1] == '%') {
            at += 2;
            continue;
        }
        if (const std::size_t end = PrintfConversionEnd(text, at + 1); end != std::string_view::npos) {
            if (kind == PlaceholderKind::Printf)
                found.emplace_back(text.substr(at, end - at));
            // Goes on behind the match, so its characters are not scanned again.
            at = end;
        } else if (const std::size_t digits = SkipDigits(text, at + 1); digits > at + 1) {
            if (kind == PlaceholderKind::Numbered)
                found.emplace_back(text.substr(at, digits - at));
            at = digits;
        } else {
            ++at;
        }
    }
    return found;
}

// The bytes the reader condenses; spelled out, as it runs on every byte of a file.
bool IsWhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::size_t SkipWhiteSpace(std::string_view text, std::size_t at)
{
    while (at < text.size() && IsWhiteSpace(text[at]))
        ++at;
    return at;
}

} // namespace

std::vector<std::string> PrintfPlaceholders(std::string_view text)
{
    return Placeholders(text, PlaceholderKind::Printf);
}

std::vector<std::string> NumberedPlaceholders(std::string_view text)
{
    std::vector<std::string> found = Placeholders(text, PlaceholderKind::Numbered);
    // A translation may put numbered placeholders in another order, so sorting makes the lists
    // comparable. It sorts as text, "%10" before "%2", and keeps repeats. The printf list stays in
    // text order, where order decides which argument is meant.
    std::sort(found.begin(), found.end());
    return found;
}

// "Save && &Exit" gives 1: the pair is a literal "&", and the single one stands before a letter.
// An "&" before white space or at the very end is not counted.
int AccessKeyCount(std::string_view text)
{
    int count = 0;
    for (std::size_t at = text.find('&'); at != std::string_view::npos; at = text.find('&', at)) {
        if (at + 1 < text.size() && text[at + 1] == '&') {
            at += 2;
            continue;
        }
        if (at + 1 < text.size() && !IsWhiteSpace(text[at + 1]))
            ++count;
        ++at;
    }
    return count;
}

int LineBreakCount(std::string_view text)
{
    int count = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        // Most bytes are above CR: one comparison passes them.
        if (static_cast<unsigned char>(text[at]) > '\r')
            continue;
        // A CR before an LF is passed over and the LF counts for both, so "a\r\nb\rc\n" has 3
        // breaks.
        if (text[at] == '\n' || (text[at] == '\r' && (at + 1 == text.size() || text[at + 1] != '\n')))
            ++count;
    }
    return count;
}

std::string_view LeadingSpaces(std::string_view text)
{
    // A blank text has no other character, and min turns npos into its size: the whole text is
    // returned, as TrailingSpaces does too.
    return text.substr(0, std::min(text.find_first_not_of(" \t"), text.size()));
}

std::string_view TrailingSpaces(std::string_view text)
{
    const std::size_t last = text.find_last_not_of(" \t");
    return last == std::string_view::npos ? text : text.substr(last + 1);
}

// Gives the meaning rather than the spelling, so "Wait..." and one ending in the single ellipsis
// character compare equal. The result points to a literal and does not depend on `text` staying
// alive.
std::string_view EndPunctuation(std::string_view text)
{
    struct Ending {
        std::string_view spelling;
        std::string_view meaning;
    };
    // Longest first: "..." before ".".
    static constexpr std::array<Ending, 8> kEndings{{
        {"...", "..."},
        {"\u2026", "..."},
        {"\u22EF", "..."},
        {":", ":"},
        {"\uFF1A", ":"},
        {".", "."},
        {"\u3002", "."},
        {"\uFF0E", "."},
    }};
    // White space behind the mark is ignored: "Name: " still ends in ":". A blank text leaves
    // nothing to match and gives an empty result.
    const std::size_t last = text.find_last_not_of(kWhiteSpace);
    const std::string_view trimmed = last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
    for (const Ending& ending : kEndings) {
        if (trimmed.ends_with(ending.spelling))
            return ending.meaning;
    }
    return {};
}

// Reports the first loss it meets, not all of them. References such as "&#x0D;" contain no
// white-space byte and so pass.
std::optional<std::string> CondensingLoss(std::string_view written)
{
    if (written.starts_with("<![CDATA["))
        return std::nullopt;
    // Only the text before any markup is the item's text.
    const std::string_view text = written.substr(0, std::min(written.find('<'), written.size()));
    if (text.empty())
        return std::nullopt;
    // Has to come before the test of the first byte, which would also hold for a blank text and
    // give the less fitting reason.
    if (SkipWhiteSpace(text, 0) == text.size())
        return "the text is only white space, which reads back as an empty text";
    if (IsWhiteSpace(text.front()))
        return "the white space at the start of the text is dropped when the file is read";
    for (std::size_t at = 0; at < text.size(); ++at) {
        // Every white-space byte is a space or below it.
        if (static_cast<unsigned char>(text[at]) > ' ' || !IsWhiteSpace(text[at]))
            continue;
        const std::size_t end = SkipWhiteSpace(text, at);
        if (end == text.size())
            return "the white space at the end of the text is dropped when the file is read";
        const std::string_view run = text.substr(at, end - at);
        // Tested before the length, so that a CR LF is reported as a line break and not as a run
        // of 2.
        if (run.find_first_of("\r\n") != std::string_view::npos)
            return "a line break written as such reads back as a space; the editor writes one as \"&#x0D;&#x0A;\"";
        // In "a  b" the run goes from 1 to 3, which makes 2 characters.
        if (run.size() > 1)
            return "a run of " + std::to_string(run.size()) + " white-space characters reads back as one space";
        if (run != " ")
            return "a tab or other white space written as such reads back as a space; the editor writes a tab as "
                   "\"&#x09;\"";
        // The loop's own step then lands on `end`, the first byte behind the single space, which
        // loses nothing.
        at = end - 1;
    }
    return std::nullopt;
}
