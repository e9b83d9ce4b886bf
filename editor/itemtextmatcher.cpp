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
}

bool ItemTextMatcher::Matches(std::string itemText) const
{
    if (m_wantedBytes) {
        Fold(itemText);
        return itemText.find(*m_wantedBytes) != std::string::npos;
    }
    return FoldedAsciiCase(FromUtf8(itemText)).contains(m_wanted);
}

std::size_t ItemTextMatcher::FindInFolded(std::string_view folded) const
{
    if (m_wantedBytes->empty())
        return 0;
    return static_cast<std::size_t>(std::search(folded.begin(), folded.end(), *m_searcher) - folded.begin());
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
