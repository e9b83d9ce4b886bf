#include "itemtextmatcher.h"

#include <algorithm>
#include <cstdint>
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

bool ItemTextMatcher::Matches(std::string itemText) const
{
    if (m_wantedBytes) {
        Fold(itemText);
        return itemText.find(*m_wantedBytes) != std::string::npos;
    }
    return FoldedAsciiCase(FromUtf8(itemText)).contains(m_wanted);
}

// memchr runs through memory many times faster than the searcher steps, so
// the wanted byte rarest in texts is looked for first and the rest compared
// where it stands.
std::size_t ItemTextMatcher::FindInFolded(std::string_view folded) const
{
    const std::string_view wanted = *m_wantedBytes;
    if (wanted.empty())
        return 0;
    if (wanted.size() > folded.size())
        return folded.size();
    const char rarest = wanted[m_rarestAt];
    // The rarest byte of a match stands in [from, last].
    const std::size_t last = folded.size() - wanted.size() + m_rarestAt;
    std::size_t misses = 0;
    for (std::size_t from = m_rarestAt; from <= last;) {
        const void* hit = std::memchr(folded.data() + from, rarest, last - from + 1);
        if (!hit)
            return folded.size();
        const std::size_t start = static_cast<std::size_t>(static_cast<const char*>(hit) - folded.data()) - m_rarestAt;
        if (folded.substr(start, wanted.size()) == wanted)
            return start;
        from = start + m_rarestAt + 1;
        if (++misses > kMissesBeforeSkipping && misses * kBytesPassedPerMiss > from) {
            const auto found =
                std::search(folded.begin() + static_cast<std::ptrdiff_t>(start) + 1, folded.end(), *m_searcher);
            return static_cast<std::size_t>(found - folded.begin());
        }
    }
    return folded.size();
}

// In UTF-8 the bytes of A to Z stand for nothing else. Eight bytes are
// folded at a time: Find item folds every text of a document at once.
void ItemTextMatcher::Fold(std::span<char> text)
{
    constexpr std::uint64_t kEveryByte = 0x0101010101010101;
    constexpr std::uint64_t kHighBits = 0x80 * kEveryByte;
    std::size_t at = 0;
    for (; at + sizeof(std::uint64_t) <= text.size(); at += sizeof(std::uint64_t)) {
        std::uint64_t bytes;
        std::memcpy(&bytes, text.data() + at, sizeof bytes);
        // Per byte, the high bit of each sum says whether its low seven bits
        // reach 'A' or pass 'Z'; no sum carries into the next byte.
        const std::uint64_t low = bytes & ~kHighBits;
        const std::uint64_t fromA = low + (0x80 - 'A') * kEveryByte;
        const std::uint64_t pastZ = low + (0x80 - 'Z' - 1) * kEveryByte;
        const std::uint64_t capitals = fromA & ~pastZ & ~bytes & kHighBits;
        bytes |= capitals >> 2;
        std::memcpy(text.data() + at, &bytes, sizeof bytes);
    }
    for (char& c : text.subspan(at)) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + kToSmall);
    }
}
