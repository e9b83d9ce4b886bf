#pragma once

#include <cstddef>
#include <string_view>

// Item texts read one code point at a time, for the checks that look at
// characters beyond ASCII. Texts need not be well-formed UTF-8.

struct CodePoint {
    char32_t value;
    // Its bytes in the text.
    std::size_t size;
};

// The code point at `at`; a byte that begins no well-formed sequence is
// U+FFFD, one byte long.
CodePoint DecodeAt(std::string_view text, std::size_t at);

// The value of a decimal digit of any of the scripts UI texts use (ASCII,
// Arabic-Indic, Extended Arabic-Indic, Devanagari, full-width), or -1.
int DigitValue(char32_t c);

// Latin, Greek and Cyrillic letters, the scripts whose words a master in a
// Western language has.
bool IsLetter(char32_t c);

bool IsGreek(char32_t c);
