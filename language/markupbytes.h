#pragma once

#include <array>
#include <cstddef>

// The classes of bytes the markup is read by, as tables looked up by byte.
using ByteClass = std::array<bool, 256>;

template <typename Predicate>
constexpr ByteClass ClassOf(Predicate predicate)
{
    ByteClass bytes{};
    for (int byte = 0; byte < 256; ++byte)
        bytes[static_cast<std::size_t>(byte)] = predicate(static_cast<unsigned char>(byte));
    return bytes;
}

constexpr bool IsAsciiLetter(unsigned char byte)
{
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
}

constexpr bool IsAsciiDigit(unsigned char byte)
{
    return byte >= '0' && byte <= '9';
}

// The format's white space: the literal bytes space, tab, line feed,
// vertical tab, form feed and carriage return.
inline constexpr ByteClass kWhiteSpace =
    ClassOf([](unsigned char byte) { return byte == ' ' || (byte >= '\t' && byte <= '\r'); });

// TinyXML takes every byte from 127 up as a letter, knowing nothing of
// Unicode's.
inline constexpr ByteClass kNameStart =
    ClassOf([](unsigned char byte) { return IsAsciiLetter(byte) || byte == '_' || byte >= 127; });

inline constexpr ByteClass kNameCharacter = ClassOf([](unsigned char byte) {
    return IsAsciiLetter(byte) || IsAsciiDigit(byte) || byte >= 127 || byte == '_' || byte == '-' || byte == '.'
           || byte == ':';
});

inline bool IsIn(const ByteClass& bytes, char byte)
{
    return bytes[static_cast<unsigned char>(byte)];
}
