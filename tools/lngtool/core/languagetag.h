#pragma once

#include <optional>

#include <QString>

// A language tag in the shape BCP 47 gives it: a language of two or three
// letters, then optionally a script, a region and variants ("de",
// "pt-BR", "sr-Latn-RS", "de-CH-1901"). gettext's "pt_BR" is the same tag.
// The tag with "-" between its parts, or nothing when `text` is not one.
std::optional<QString> LanguageTag(const QString& text);
