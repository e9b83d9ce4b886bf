#pragma once

#include <optional>
#include <string>

#include <QString>

// An item text as Unicode (a leading U+FEFF included), for the formats that hold nothing else: nothing
// when the bytes are not well-formed UTF-8, which they need not be in a
// language file.
std::optional<QString> UnicodeText(const std::string& bytes);
