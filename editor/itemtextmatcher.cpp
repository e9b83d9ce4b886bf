#include "itemtextmatcher.h"

#include <algorithm>
#include <cstring>

#include "textconversion.h"

namespace {

constexpr int kToSmall = 'a' - 'A';

QString FoldedAsciiCase(QString text)
{
    for (QChar& c : text) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + kToSmall);
    }
    return text;
}

// How often `byte` may be expected in a folded text, roughly, for picking
// the wanted byte to look for first: the smaller, the rarer.
int Commonness(unsigned char byte)
{
    constexpr std::string_view kLettersByUse = "zqxjkvbpygfwmucldrhsnioate";
    if (byte == ' ')
        return 100;
    // The inner bytes of characters beyond ASCII, shared by many of them.
    if (byte >= 0x80 && byte < 0xC0)
        return 60;
    if (const std::size_t letter = kLettersByUse.find(static_cast<char>(byte)); letter != std::string_view::npos)
        return 15 + static_cast<int>(letter);
    if (byte >= 0xC0 || std::string_view(".,-'").find(static_cast<char>(byte)) != std::string_view::npos)
        return 20;
    if (byte >= '0' && byte <= '9')
        return 12;
    return 5;
}

// Misses of the rarest byte, and their share of the bytes passed, after
// which it is no rarer than any: the skips of Boyer-Moore-Horspool do
// better then.
constexpr std::size_t kMissesBeforeSkipping = 256;
constexpr std::size_t kBytesPassedPerMiss = 32;

char Folded(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + kToSmall) : c;
}

} // namespace

ItemTextMatcher::ItemTextMatcher(const QString& wanted) : m_wanted(FoldedAsciiCase(wanted))
{
    // Decoding makes U+FFFD of ill-formed bytes, and a lone surrogate has no
    // UTF-8 form: such texts are compared as characters.
    std::string bytes = ToUtf8(m_wanted);
    if (m_wanted.contains(QChar::ReplacementCharacter) || FromUtf8(bytes) != m_wanted)
        return;
    m_wantedBytes = std::move(bytes);
    m_searcher.emplace(m_wantedBytes->cbegin(), m_wantedBytes->cend());
    const auto rarest = std::min_element(m_wantedBytes->begin(), m_wantedBytes->end(), [](char a, char b) {
        return Commonness(static_cast<unsigned char>(a)) < Commonness(static_cast<unsigned char>(b));
    });
    m_rarestAt = static_cast<std::size_t>(rarest - m_wantedBytes->begin());
}

bool ItemTextMatcher::Matches(std::string_view itemText) const
{
    if (!m_wantedBytes)
        return FoldedAsciiCase(FromUtf8(std::string(itemText))).contains(m_wanted);
    if (m_wantedBytes->empty())
        return true;
    const char rarest = (*m_wantedBytes)[m_rarestAt];
    // A small letter of the wanted text stands in an item in either case.
    return HoldsBytesWith(itemText, rarest)
           || (rarest >= 'a' && rarest <= 'z' && HoldsBytesWith(itemText, static_cast<char>(rarest - kToSmall)));
}

// memchr runs through memory many times faster than comparing byte by byte,
// so the wanted byte rarest in texts is looked for first and the rest
// compared where it stands.
bool ItemTextMatcher::HoldsBytesWith(std::string_view itemText, char rarest) const
{
    const std::string_view wanted = *m_wantedBytes;
    if (wanted.size() > itemText.size())
        return false;
    // The rarest byte of a match stands in [from, last].
    const std::size_t last = itemText.size() - wanted.size() + m_rarestAt;
    std::size_t misses = 0;
    for (std::size_t from = m_rarestAt; from <= last;) {
        const void* hit = std::memchr(itemText.data() + from, rarest, last - from + 1);
        if (!hit)
            return false;
        const std::size_t start = static_cast<std::size_t>(static_cast<const char*>(hit) - itemText.data()) - m_rarestAt;
        if (std::ranges::equal(itemText.substr(start, wanted.size()), wanted, {}, Folded))
            return true;
        from = start + m_rarestAt + 1;
        if (++misses > kMissesBeforeSkipping && misses * kBytesPassedPerMiss > from) {
            // Folded, the rest is searched in either case at once.
            std::string rest(itemText.substr(start + 1));
            std::ranges::transform(rest, rest.begin(), Folded);
            return std::search(rest.cbegin(), rest.cend(), *m_searcher) != rest.cend();
        }
    }
    return false;
}
