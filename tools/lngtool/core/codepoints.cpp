/*
 * Reads single code points out of UTF-8 bytes and sorts them into digits and letters by fixed
 * ranges.
 */
#include "codepoints.h"

CodePoint DecodeAt(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80)
        return {lead, 1};
    const std::size_t size = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    // A stray continuation byte or a sequence cut off by the text's end consumes one byte, so a
    // caller's loop still advances.
    if (size == 1 || at + size > text.size())
        return {0xFFFD, 1};
    // Keeps the lead byte's payload bits: for C3 A9 the mask is 0x1F, leaving 3, and (3 << 6) |
    // 0x29 gives U+00E9.
    char32_t value = lead & (0x3F >> (size - 1));
    for (std::size_t i = 1; i < size; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80)
            return {0xFFFD, 1};
        value = (value << 6) | (next & 0x3F);
    }
    return {value, size};
}

int DigitValue(char32_t c)
{
    for (const char32_t zero : {U'0', U'\u0660', U'\u06F0', U'\u0966', U'\uFF10'}) {
        if (c >= zero && c <= zero + 9)
            return int(c - zero);
    }
    return -1;
}

bool IsLetter(char32_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7)
           || (c >= 0x370 && c <= 0x52F);
}

bool IsGreek(char32_t c)
{
    return (c >= 0x370 && c <= 0x3FF) || (c >= 0x1F00 && c <= 0x1FFF);
}
