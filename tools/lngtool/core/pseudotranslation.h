#pragma once

#include <string>
#include <string_view>

// A pseudo-translation of a master text, for trying a program's layout
// before real translations exist: each letter accented ("File" as
// "Fíļé"), the whole in brackets and a third longer, as translations run
// longer than English. What a program reads stays as it is: printf, numbered
// and named placeholders, "%%", access keys ("&F" and "&&"), line breaks,
// tabs and "&#x...;" references; spaces at either end stay outside the
// brackets. `text` is the text as the editor shows it, in UTF-8; a text
// that is not valid UTF-8, or is empty, is given back as it is.
std::string PseudoTranslated(std::string_view text);
