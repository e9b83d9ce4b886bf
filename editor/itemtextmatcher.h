#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <QString>

// Whether an item's text contains the text Find item looks for, ignoring the
// case of A to Z and nothing else. The item texts are compared as they are
// stored, in UTF-8, without converting each one for the window: for a wanted
// text that is well-formed and holds no U+FFFD, holding its UTF-8 bytes is
// the same as holding its characters once decoded. Several threads may
// match texts at once.
class ItemTextMatcher {
public:
    explicit ItemTextMatcher(const QString& wanted);
    // The searcher points into the wanted bytes.
    ItemTextMatcher(const ItemTextMatcher&) = delete;
    ItemTextMatcher& operator=(const ItemTextMatcher&) = delete;

    bool Matches(std::string_view itemText) const;

private:
    using Searcher = std::boyer_moore_horspool_searcher<std::string::const_iterator>;

    // Whether `itemText` holds the wanted bytes, A to Z folded, with the
    // rarest of them written as `rarest`.
    bool HoldsBytesWith(std::string_view itemText, char rarest) const;

    QString m_wanted;
    // The wanted text in UTF-8, folded, when comparing bytes gives the same answer.
    std::optional<std::string> m_wantedBytes;
    std::optional<Searcher> m_searcher;
    // Where the wanted bytes hold the one least likely in a text.
    std::size_t m_rarestAt = 0;
};
