#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <QString>

// Whether an item's text contains the text Find item looks for, ignoring the
// case of A to Z and nothing else. The item texts are compared as they are
// stored, in UTF-8, without converting each one for the window: for a wanted
// text that is well-formed and holds no U+FFFD, holding its UTF-8 bytes is
// the same as holding its characters once decoded.
class ItemTextMatcher {
public:
    explicit ItemTextMatcher(const QString& wanted);
    // The searcher points into the wanted bytes.
    ItemTextMatcher(const ItemTextMatcher&) = delete;
    ItemTextMatcher& operator=(const ItemTextMatcher&) = delete;

    bool Matches(std::string itemText) const;

    // Whether the wanted text is compared as bytes, so that texts folded
    // with Fold can be searched for it with FindInFolded.
    bool ComparesBytes() const { return m_wantedBytes.has_value(); }
    // Where the wanted text first stands in `folded`, or its size; only
    // when ComparesBytes.
    std::size_t FindInFolded(std::string_view folded) const;
    // Makes A to Z small, as the comparison sees the texts.
    static void Fold(std::span<char> text);

private:
    using Searcher = std::boyer_moore_horspool_searcher<std::string::const_iterator>;

    QString m_wanted;
    // The wanted text in UTF-8, when comparing bytes gives the same answer.
    std::optional<std::string> m_wantedBytes;
    std::optional<Searcher> m_searcher;
    // Where the wanted bytes hold the one least likely in a text.
    std::size_t m_rarestAt = 0;
};
