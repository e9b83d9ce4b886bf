/*
 * Finds in a UTF-8 text the features that can be compared between a master and its translation,
 * from placeholders and numbers to brackets and end punctuation. One scan, ScanPlaceholders,
 * recognises the placeholders; MarkupSpans adds the addresses to them, so that the searches for
 * numbers and words can step over what is no prose. The functions keep no state between calls, and
 * the numbers, the addresses and the numbered and named placeholders come back sorted, so that a
 * different word order gives the same list. Positions and lengths are in bytes throughout.
 */
#include "textfeatures.h"

#include <algorithm>
#include <array>
#include <optional>

#include "addressspans.h"
#include "codepoints.h"

namespace {

constexpr std::string_view kConversions = "diouxXeEfFgGaAcspn";
// The space, a printf flag too, is left out: with it, the "% d" in "50% discount" would read as a
// conversion. As it is, that "%" counts as a lone one.
constexpr std::string_view kFlags = "-+#0'";
// The same six bytes that IsWhiteSpace tests one by one.
constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Gives back `at` itself when no digit stands there, so an optional number needs no test of its
// own, and a caller that needs one compares the result with `at`.
std::size_t SkipDigits(std::string_view text, std::size_t at)
{
    while (at < text.size() && IsDigit(text[at]))
        ++at;
    return at;
}

// Digits may come first, which lets "{0}" pass as a name; VariableEnd refuses them itself. A byte
// beyond ASCII ends a name.
bool IsIdentifierByte(char c)
{
    return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

std::size_t SkipIdentifier(std::string_view text, std::size_t at)
{
    while (at < text.size() && IsIdentifierByte(text[at]))
        ++at;
    return at;
}

// The end of the printf conversion whose "%" stands before `at`, or npos.
std::size_t PrintfConversionEnd(std::string_view text, std::size_t at)
{
    if (at < text.size() && text[at] == '(') {
        // Python's "%(name)s".
        const std::size_t close = SkipIdentifier(text, at + 1);
        // The name may be neither empty nor left open. After the ")" a conversion letter is still
        // needed, so "%(name)" alone is no conversion.
        if (close == at + 1 || close == text.size() || text[close] != ')')
            return std::string_view::npos;
        at = close + 1;
    } else if (const std::size_t position = SkipDigits(text, at);
               position > at && position < text.size() && text[position] == '$') {
        // Digits are an argument's position only with a "$" behind them, as in "%1$s". In "%10d"
        // `at` has not moved, and the digits are read again as the width.
        at = position + 1;
    }
    while (at < text.size() && kFlags.find(text[at]) != std::string_view::npos)
        ++at;
    // Width, precision and length are all optional. "%-8.2lf" is taken as the flag "-", the width
    // "8", the precision ".2", the length "l" and the letter "f".
    at = at < text.size() && text[at] == '*' ? at + 1 : SkipDigits(text, at);
    if (at < text.size() && text[at] == '.')
        at = at + 1 < text.size() && text[at + 1] == '*' ? at + 2 : SkipDigits(text, at + 1);
    while (at < text.size() && std::string_view("hlLqjzt").find(text[at]) != std::string_view::npos)
        ++at;
    // The letter decides: "%1d" is a conversion, while "%1 of" gives npos here and becomes the
    // numbered placeholder "%1" in ScanPlaceholders.
    return at < text.size() && kConversions.find(text[at]) != std::string_view::npos ? at + 1 : std::string_view::npos;
}

// A "%" that the scan stops at gets one of the kinds other than Named, even when it stands alone;
// Named is for the forms with "{" and "$".
enum class PlaceholderKind { Printf, Numbered, Named, DoubledPercent, LonePercent };

// The bytes from `begin` up to but not including `end`, which is also where the scan goes on.
struct Placeholder {
    std::size_t begin;
    std::size_t end;
    PlaceholderKind kind;
};

// The end of "{0}", "{name}" or "{0:N2}" whose "{" stands before `at`, or npos.
std::size_t BracedEnd(std::string_view text, std::size_t at)
{
    const std::size_t name = SkipIdentifier(text, at);
    if (name == at || name == text.size())
        return std::string_view::npos;
    if (text[name] == '}')
        return name + 1;
    if (text[name] != ':')
        return std::string_view::npos;
    // The format after the ":" may hold anything but braces and spaces. So "{0:N2}" is a
    // placeholder, while "{note: see below}" is ordinary text in braces.
    const std::size_t close = text.find_first_of("{} ", name);
    return close != std::string_view::npos && text[close] == '}' ? close + 1 : std::string_view::npos;
}

// The end of "$NAME" or "${NAME}" whose "$" stands before `at`, or npos.
std::size_t VariableEnd(std::string_view text, std::size_t at)
{
    const bool braced = at < text.size() && text[at] == '{';
    const std::size_t name = braced ? at + 1 : at;
    // A name does not start with a digit, so "$5" stays an amount and its 5 is left for Numbers to
    // find.
    if (name >= text.size() || IsDigit(text[name]))
        return std::string_view::npos;
    const std::size_t end = SkipIdentifier(text, name);
    if (end == name)
        return std::string_view::npos;
    if (!braced)
        return end;
    return end < text.size() && text[end] == '}' ? end + 1 : std::string_view::npos;
}

// Goes from sign to sign and on from the end of each find, so the placeholders come in the order
// of the text and never overlap.
std::vector<Placeholder> ScanPlaceholders(std::string_view text)
{
    // Spelled out, as find_first_of looks up each byte in the set.
    const auto next = [text](std::size_t at) {
        while (at < text.size() && text[at] != '%' && text[at] != '{' && text[at] != '$')
            ++at;
        return at;
    };
    std::vector<Placeholder> found;
    for (std::size_t at = next(0); at < text.size(); at = next(at)) {
        const char sign = text[at];
        const bool doubled = at + 1 < text.size() && text[at + 1] == sign;
        if (sign == '%') {
            // The order of the tests matters. "%%" comes first, or "%%d" would hold a conversion;
            // printf comes before the numbered form, or "%1$s" would be cut down to "%1".
            const std::size_t conversion = doubled ? std::string_view::npos : PrintfConversionEnd(text, at + 1);
            const std::size_t digits = SkipDigits(text, at + 1);
            if (doubled)
                found.push_back({at, at + 2, PlaceholderKind::DoubledPercent});
            else if (conversion != std::string_view::npos)
                found.push_back({at, conversion, PlaceholderKind::Printf});
            else if (digits > at + 1)
                found.push_back({at, digits, PlaceholderKind::Numbered});
            else
                found.push_back({at, at + 1, PlaceholderKind::LonePercent});
            at = found.back().end;
            continue;
        }
        // A doubled brace stands for the brace itself, and both are passed at once: "{{0}}" holds
        // no placeholder, while "{{{0}}}" holds "{0}".
        if (sign == '{' && doubled) {
            at += 2;
            continue;
        }
        const std::size_t end = sign == '{' ? BracedEnd(text, at + 1) : VariableEnd(text, at + 1);
        // Only the sign is passed, so what follows gets its own chance: "${a:b}" is no variable,
        // but the scan then stops at its "{" and finds "{a:b}".
        if (end == std::string_view::npos) {
            ++at;
            continue;
        }
        found.push_back({at, end, PlaceholderKind::Named});
        at = end;
    }
    return found;
}

// Marks between the digit groups of one number.
bool IsNumberMark(char32_t c)
{
    // Beside the point, the comma and the apostrophe, these are the Arabic decimal and thousands
    // separators and the no-break, narrow no-break and thin spaces.
    return c == '.' || c == ',' || c == '\'' || c == 0x066B || c == 0x066C || c == 0x00A0 || c == 0x202F
           || c == 0x2009;
}

// How many digits stand from `at` on.
std::size_t DigitsBefore(std::string_view text, std::size_t at)
{
    // Counts characters, not bytes, since a digit of another script takes more than one byte.
    std::size_t digits = 0;
    while (at < text.size() && DigitValue(DecodeAt(text, at).value) >= 0) {
        at += DecodeAt(text, at).size;
        ++digits;
    }
    return digits;
}

// Where the digits of a number go on after a mark at `at`, or npos: a
// plain space separates groups only before exactly three digits.
std::size_t DigitsAfterMark(std::string_view text, std::size_t at)
{
    const CodePoint mark = DecodeAt(text, at);
    if (mark.value != ' ' && !IsNumberMark(mark.value))
        return std::string_view::npos;
    const std::size_t next = at + mark.size;
    // A mark counts only between digits, so the full stop in "Step 2." is not taken into the
    // number.
    if (next >= text.size() || DigitValue(DecodeAt(text, next).value) < 0)
        return std::string_view::npos;
    if (mark.value != ' ')
        return next;
    // "1 000" is thus one number, while "2 10" and "5 2024" are two each, their second groups
    // having two and four digits.
    return DigitsBefore(text, next) == 3 ? next : std::string_view::npos;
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

Placeholders PlaceholdersOf(std::string_view text)
{
    Placeholders found;
    for (const Placeholder& placeholder : ScanPlaceholders(text)) {
        std::string spelling(text.substr(placeholder.begin, placeholder.end - placeholder.begin));
        switch (placeholder.kind) {
        case PlaceholderKind::Printf:
            found.printf.push_back(std::move(spelling));
            break;
        case PlaceholderKind::Numbered:
            found.numbered.push_back(std::move(spelling));
            break;
        case PlaceholderKind::Named:
            found.named.push_back(std::move(spelling));
            break;
        // The two percent kinds are only noted as present; neither their number nor their place is
        // kept.
        case PlaceholderKind::DoubledPercent:
            found.doubledPercent = true;
            break;
        case PlaceholderKind::LonePercent:
            found.lonePercent = true;
            break;
        }
    }
    // The printf conversions stay in the order of the text, because those without a position take
    // their arguments in that order. Numbered and named ones may change places in a translation,
    // so sorting makes their lists comparable. Repeated ones are kept.
    std::sort(found.numbered.begin(), found.numbered.end());
    std::sort(found.named.begin(), found.named.end());
    return found;
}

// The addresses come first and the placeholders after them, so the list is not in the order of the
// text, and spans may overlap when an address holds a placeholder. That does for Within, which is
// asked about one position at a time.
std::vector<TextSpan> MarkupSpans(std::string_view text)
{
    std::vector<TextSpan> spans = AddressSpans(text);
    for (const Placeholder& placeholder : ScanPlaceholders(text))
        spans.push_back({placeholder.begin, placeholder.end});
    return spans;
}

// Brings each number to plain digits with "." as its decimal mark, however the language writes it.
// In "1,234.5" the comma stands before three digits and is dropped, the point stands before one
// and is kept, which gives "1234.5"; "1.234,5" gives the same.
std::vector<std::string> Numbers(std::string_view text)
{
    std::vector<std::string> numbers;
    // Filled at the first character that is a digit or not ASCII, so a text of plain letters never
    // pays for the two scans behind it.
    std::optional<std::vector<TextSpan>> markup;
    // While it is set, `numbers` has a last entry to add to, and the quick test below is off,
    // because a mark such as "," must be looked at before it may end the number.
    bool inNumber = false;
    for (std::size_t at = 0; at < text.size();) {
        // Most characters are no digits: one test passes them.
        if (!inNumber && static_cast<unsigned char>(text[at]) < 0x80 && !IsDigit(text[at])) {
            ++at;
            continue;
        }
        if (!markup)
            markup = MarkupSpans(text);
        const CodePoint c = DecodeAt(text, at);
        // A digit inside an address or a placeholder is taken as none, so "%1" adds no number.
        const int digit = Within(*markup, at) ? -1 : DigitValue(c.value);
        const std::size_t afterMark = inNumber ? DigitsAfterMark(text, at) : std::string_view::npos;
        if (digit >= 0) {
            if (!inNumber)
                numbers.emplace_back();
            numbers.back() += char('0' + digit);
            inNumber = true;
            at += c.size;
        } else if (afterMark != std::string_view::npos) {
            // A group of three digits follows a thousands mark, which
            // languages write differently or not at all; any other group
            // follows a decimal mark.
            if (DigitsBefore(text, afterMark) != 3)
                numbers.back() += '.';
            // Only the mark is passed. `inNumber` stays set, so the digits after it join the same
            // entry in the next rounds.
            at = afterMark;
        } else {
            inNumber = false;
            at += c.size;
        }
    }
    // Sorted as text, with repeated numbers kept, so two texts that name the same numbers in
    // another order give equal lists.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

std::vector<std::string> Addresses(std::string_view text)
{
    std::vector<std::string> found;
    for (const TextSpan& span : AddressSpans(text))
        found.emplace_back(text.substr(span.begin, span.end - span.begin));
    std::sort(found.begin(), found.end());
    return found;
}

bool BracketsBalanced(std::string_view text)
{
    struct Pair {
        char32_t open;
        char32_t close;
        int kind;
    };
    // Full-width forms pair with their plain ones: "（&F)" is a slip of the
    // keyboard, not a missing bracket.
    static constexpr std::array<Pair, 11> kPairs{{{U'(', U')', 1},
                                                  {U'\uFF08', U'\uFF09', 1},
                                                  {U'[', U']', 2},
                                                  {U'\uFF3B', U'\uFF3D', 2},
                                                  {U'{', U'}', 3},
                                                  {U'\uFF5B', U'\uFF5D', 3},
                                                  {U'\u3010', U'\u3011', 4},
                                                  {U'\u3014', U'\u3015', 5},
                                                  {U'\u3008', U'\u3009', 6},
                                                  {U'\u300A', U'\u300B', 7},
                                                  {U'\u3016', U'\u3017', 8}}};
    // Only addresses are stepped over. A placeholder such as "{0}" brings both of its braces and
    // evens out by itself.
    const std::vector<TextSpan> addresses = AddressSpans(text);
    // The kinds of the brackets still open, the innermost last.
    std::vector<int> open;
    for (std::size_t at = 0; at < text.size();) {
        // Most characters are plain letters: one test passes them.
        if (IsIdentifierByte(text[at]) || text[at] == ' ') {
            ++at;
            continue;
        }
        const CodePoint c = DecodeAt(text, at);
        if (!Within(addresses, at)) {
            for (const Pair& pair : kPairs) {
                if (c.value == pair.open)
                    open.push_back(pair.kind);
                if (c.value == pair.close) {
                    // A closing bracket must match the innermost open one: "([)]" fails at its
                    // ")", where the "[" is still open. One with nothing open before it fails too,
                    // as in "a) Open".
                    if (open.empty() || open.back() != pair.kind)
                        return false;
                    open.pop_back();
                }
            }
        }
        at += c.size;
    }
    return open.empty();
}

// Tests only whether the number of marks is even, not which mark opens and which closes, since
// languages disagree: U+201C opens a quotation in English and closes one in German. Single quotes
// are left out, as one inside a word ("don't") would upset the count.
bool QuotesBalanced(std::string_view text)
{
    static constexpr std::array<char32_t, 15> kMarks{U'"',      U'\u201C', U'\u201D', U'\u201E', U'\u201F',
                                                     U'\u00AB', U'\u00BB', U'\u300C', U'\u300D', U'\u300E',
                                                     U'\u300F', U'\u301D', U'\u301E', U'\u301F', U'\uFF02'};
    std::size_t marks = 0;
    for (std::size_t at = 0; at < text.size();) {
        if (static_cast<unsigned char>(text[at]) < 0x80) {
            marks += text[at] == '"';
            ++at;
            continue;
        }
        const CodePoint c = DecodeAt(text, at);
        marks += std::count(kMarks.begin(), kMarks.end(), c.value);
        at += c.size;
    }
    return marks % 2 == 0;
}

bool WorthTranslating(std::string_view text)
{
    const std::vector<TextSpan> markup = MarkupSpans(text);
    int words = 0;
    bool lowerCaseWord = false;
    std::size_t at = 0;
    while (at < text.size()) {
        int letters = 0;
        bool upper = false;
        bool lower = false;
        // An access key's "&" and an apostrophe stand inside a word.
        for (CodePoint c = DecodeAt(text, at);
             at < text.size() && !Within(markup, at)
             && (IsLetter(c.value) || ((c.value == '&' || c.value == '\'') && letters > 0));
             c = at < text.size() ? DecodeAt(text, at) : CodePoint{0, 1}) {
            // Letters of every script that IsLetter knows make up a word, but case is looked at
            // only in A to Z; a word in another script is neither upper nor lower here.
            if (IsLetter(c.value)) {
                ++letters;
                upper = upper || (c.value >= 'A' && c.value <= 'Z');
                lower = lower || (c.value >= 'a' && c.value <= 'z');
            }
            at += c.size;
        }
        // A single letter is no word, so "Save a file" has two.
        if (letters >= 2) {
            ++words;
            lowerCaseWord = lowerCaseWord || (lower && !upper);
        }
        // Nothing was taken in this round, so one character is passed; without this the loop would
        // never end. The "&" of "&File" goes this way, as it has no letter before it, and the word
        // starts after it.
        if (letters == 0)
            at += DecodeAt(text, at).size;
    }
    // Four words are enough by themselves; three need one without capitals among them, which a
    // mere name tends to lack. "Save the file" passes through "the", while "New York Times" does
    // not pass.
    return words >= 4 || (words >= 3 && lowerCaseWord);
}

int AccessKeyCount(std::string_view text)
{
    int count = 0;
    // A mark always has a byte after it, so `at` + 2 is at most the size of the text. Where the
    // key is a longer character, the search goes on inside it, which does no harm, as no later
    // byte of a UTF-8 character equals "&".
    for (std::size_t at = NextAccessKeyMark(text, 0); at != std::string_view::npos;
         at = NextAccessKeyMark(text, at + 2))
        ++count;
    return count;
}

// `from` must not stand between the two signs of a "&&": from 1, the text "&&F" would seem to have
// a mark at 1.
std::size_t NextAccessKeyMark(std::string_view text, std::size_t from)
{
    for (std::size_t at = text.find('&', from); at != std::string_view::npos; at = text.find('&', at)) {
        // A pair is a literal "&" and is passed whole, so in "&&&F" the mark is the third sign.
        if (at + 1 < text.size() && text[at + 1] == '&') {
            at += 2;
            continue;
        }
        // An "&" before white space or at the end of the text is an ordinary one, as in "Save &
        // exit".
        if (at + 1 < text.size() && !IsWhiteSpace(text[at + 1]))
            return at;
        ++at;
    }
    return std::string_view::npos;
}

bool HasBareLineBreak(std::string_view text)
{
    for (std::size_t at = text.find_first_of("\r\n"); at != std::string_view::npos;
         at = text.find_first_of("\r\n", at + 1)) {
        // A CR needs an LF right after it and an LF a CR right before it. "\r\n" passes both
        // tests, while "\n\r" fails at its first byte.
        if (text[at] == '\r' ? at + 1 == text.size() || text[at + 1] != '\n' : at == 0 || text[at - 1] != '\r')
            return true;
    }
    return false;
}

int LineBreakCount(std::string_view text)
{
    int count = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        // Most bytes are above CR: one comparison passes them.
        if (static_cast<unsigned char>(text[at]) > '\r')
            continue;
        // A CR LF is counted once, at its LF; a lone CR or LF counts as one each. "\r\r\n"
        // therefore makes two.
        if (text[at] == '\n' || (text[at] == '\r' && (at + 1 == text.size() || text[at + 1] != '\n')))
            ++count;
    }
    return count;
}

std::string_view LeadingSpaces(std::string_view text)
{
    // In a text of nothing but spaces and tabs the search gives npos, and the whole text is
    // returned. TrailingSpaces returns it whole as well, so a caller that cuts off both ends must
    // test for this first, as PseudoText does.
    return text.substr(0, std::min(text.find_first_not_of(" \t"), text.size()));
}

std::string_view TrailingSpaces(std::string_view text)
{
    const std::size_t last = text.find_last_not_of(" \t");
    return last == std::string_view::npos ? text : text.substr(last + 1);
}

// Gives the plain form of the mark that ends the text, so that a full-width or Arabic question
// mark compares equal to "?"; empty when there is none. The result points into the constant table
// or at a literal, not into `text`, and so outlives it.
std::string_view EndPunctuation(std::string_view text)
{
    struct Ending {
        std::string_view spelling;
        std::string_view meaning;
    };
    // Longest first: "..." before ".".
    static constexpr std::array<Ending, 21> kEndings{{
        {"...", "..."},
        {"\u2026", "..."},
        {"\u22EF", "..."},
        {":", ":"},
        {"\uFF1A", ":"},
        {".", "."},
        {"\u3002", "."},
        {"\uFF0E", "."},
        {"\u0964", "."},
        {"\u06D4", "."},
        {"\u0589", "."},
        {"\u1362", "."},
        {"\u104B", "."},
        {"\u17D4", "."},
        {"?", "?"},
        {"\uFF1F", "?"},
        {"\u061F", "?"},
        {"\u037E", "?"},
        {"\u1367", "?"},
        {"!", "!"},
        {"\uFF01", "!"},
    }};
    // Closing quotes and brackets are looked through: "Saved "%1"." and
    // "„%1“ gespeichert." both end a sentence.
    static constexpr std::array<std::string_view, 12> kClosings{
        "\"", "'", ")", "]", "\u201C", "\u201D", "\u2019", "\u00BB", "\u00AB", "\u300D", "\u300F", "\uFF09"};
    std::string_view trimmed = text;
    // Each round cuts the white space at the end and then at most one closing mark, until a round
    // finds no such mark. `(See "%1".) ` loses its space and then its ")", and the "." that is
    // left decides.
    for (bool trimming = true; trimming;) {
        const std::size_t last = trimmed.find_last_not_of(kWhiteSpace);
        trimmed = last == std::string_view::npos ? std::string_view() : trimmed.substr(0, last + 1);
        trimming = false;
        for (const std::string_view closing : kClosings) {
            if (trimmed.ends_with(closing)) {
                trimmed.remove_suffix(closing.size());
                trimming = true;
                break;
            }
        }
    }
    for (const Ending& ending : kEndings) {
        if (trimmed.ends_with(ending.spelling))
            return ending.meaning;
    }
    // Greek asks with the semicolon.
    if (trimmed.ends_with(";")) {
        for (std::size_t at = 0; at < trimmed.size();) {
            const CodePoint c = DecodeAt(trimmed, at);
            // One Greek letter anywhere in what is left is enough; in other texts a final ";"
            // counts as no end punctuation.
            if (IsGreek(c.value))
                return "?";
            at += c.size;
        }
    }
    return {};
}

bool EndsSentencesUnmarked(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        const CodePoint c = DecodeAt(text, at);
        // The Thai and Lao blocks of Unicode, scripts that commonly end a sentence without a mark.
        // One such character decides for the whole text.
        if (c.value >= 0x0E00 && c.value <= 0x0EFF)
            return true;
        at += c.size;
    }
    return false;
}

// Tells the first thing in `written` that would not survive reading, or nothing. It looks at the
// bytes as they stand in the file, so a white-space character spelled as a reference, such as
// "&#x0D;", passes.
std::optional<std::string> CondensingLoss(std::string_view written)
{
    if (written.starts_with("<![CDATA["))
        return std::nullopt;
    // Only the text before any markup is the item's text.
    const std::string_view text = written.substr(0, std::min(written.find('<'), written.size()));
    if (text.empty())
        return std::nullopt;
    // Comes before the test of the first byte, which such a text would also meet, with a message
    // that tells less.
    if (SkipWhiteSpace(text, 0) == text.size())
        return "the text is only white space, which reads back as an empty text";
    if (IsWhiteSpace(text.front()))
        return "the white space at the start of the text is dropped when the file is read";
    for (std::size_t at = 0; at < text.size(); ++at) {
        // Every white-space byte is a space or below it.
        if (static_cast<unsigned char>(text[at]) > ' ' || !IsWhiteSpace(text[at]))
            continue;
        // From here the whole run is judged at once, the most telling reason first: a line break
        // with indentation after it is reported as a line break, not as a run of several
        // characters.
        const std::size_t end = SkipWhiteSpace(text, at);
        if (end == text.size())
            return "the white space at the end of the text is dropped when the file is read";
        const std::string_view run = text.substr(at, end - at);
        if (run.find_first_of("\r\n") != std::string_view::npos)
            return "a line break written as such reads back as a space; the editor writes one as \"&#x0D;&#x0A;\"";
        if (run.size() > 1)
            return "a run of " + std::to_string(run.size()) + " white-space characters reads back as one space";
        if (run != " ")
            return "a tab or other white space written as such reads back as a space; the editor writes a tab as "
                   "\"&#x09;\"";
        // Only a single plain space gets this far, which reading keeps; the loop's own step then
        // goes past it.
        at = end - 1;
    }
    return std::nullopt;
}

std::string ShownText(std::string_view text)
{
    // Without quotes, so that it differs from a text that really reads "nothing", which is shown
    // in quotes.
    if (text.empty())
        return "nothing";
    std::string shown = "\"";
    // Makes line breaks and tabs visible on one line. Quotes and backslashes inside the text are
    // not escaped, so the result is for people to read, not for turning back into the text.
    for (const char c : text) {
        if (c == '\r')
            shown += "\\r";
        else if (c == '\n')
            shown += "\\n";
        else if (c == '\t')
            shown += "\\t";
        else
            shown += c;
    }
    shown += '"';
    return shown;
}
