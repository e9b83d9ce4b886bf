#pragma once

#include <optional>
#include <string>
#include <string_view>

// The text that the language-file writer spells as `written`, the bytes
// between an item's tags: the one text a save turns into exactly these
// bytes again. It differs from the text reading gives where reading
// changes what the writer wrote: a "&#x...;" reference that the writer
// passed through stays reference text ("&#x41;", not "A"). A reference to a
// control character ("&#x0D;") is that character, as the writer writes it,
// and so is "&#x20;" a space where the writer writes one so: at either end
// of the text and after the first space of a run.
// Nothing when no text is written so (markup, CDATA, literal line breaks,
// literal spaces the writer writes as references, "&#65;" and other forms
// the writer never produces).
std::optional<std::string> SpelledText(std::string_view written);
