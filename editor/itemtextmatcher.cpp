#include "itemtextmatcher.h"

#include <algorithm>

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

// In UTF-8 the bytes of A to Z stand for nothing else.
void ItemTextMatcher::Fold(std::span<char> text)
{
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + kToSmall);
    }
}
