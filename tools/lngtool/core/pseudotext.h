#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// A master text made into a pseudo-translation, for trying a program's
// layout before real translations exist: each ASCII letter accented
// ("Open file..." -> "[Ôƥéñ ƒîļé···...]"), the whole about 35 % longer and in
// brackets inside the spaces at either end. Placeholders, URLs and e-mail
// addresses, markup tags ("<b>"), "&#x...;" references, access keys ("&F"
// keeps its "F") and line breaks stay exactly as they are, so a program
// shows the pseudo-translation as it would show the text.
class PseudoText {
public:
    // `text` as the translator reads it (see ExchangedText). An empty text
    // stays empty, and so does one that is not well-formed UTF-8, whose
    // letters cannot be told apart.
    explicit PseudoText(std::string_view text);

    const std::string& Text() const { return m_text; }

private:
    // Appends `bytes`, which show as `characters`, as they are.
    void Keep(std::string_view bytes, std::size_t characters);
    // Appends the ASCII letter `letter` accented.
    void Accent(char letter);
    // Adds what makes the text with its brackets about 35 % longer than the
    // master's characters taken so far, after the last letter accented, so
    // that the text still ends as the master's does ("...", ": %1").
    void Pad();

    std::string m_text;
    // The master's characters taken so far, between the spaces at its ends.
    std::size_t m_characters = 0;
    // Where the last letter accented ends in `m_text`.
    std::optional<std::size_t> m_lastLetterEnd;
};
