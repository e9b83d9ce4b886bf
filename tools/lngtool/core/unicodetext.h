#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <QString>

// An item text as Unicode (a leading U+FEFF included), for the formats that hold nothing else: nothing
// when the bytes are not well-formed UTF-8, which they need not be in a
// language file.
std::optional<QString> UnicodeText(const std::string& bytes);

// Whether `bytes` are well-formed UTF-8, without decoding them.
bool IsUnicodeText(std::string_view bytes);
