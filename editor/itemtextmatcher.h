#pragma once

#include <optional>
#include <string>

#include <QString>

// Whether an item's text contains the text Find item looks for, ignoring the
// case of A to Z and nothing else. The item texts are compared as they are
// stored, in UTF-8, without converting each one for the window: for a wanted
// text that is well-formed and holds no U+FFFD, holding its UTF-8 bytes is
// the same as holding its characters once decoded.
class ItemTextMatcher {
public:
    explicit ItemTextMatcher(const QString& wanted);

    bool Matches(std::string itemText) const;

private:
    QString m_wanted;
    // The wanted text in UTF-8, when comparing bytes gives the same answer.
    std::optional<std::string> m_wantedBytes;
};
