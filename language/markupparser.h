#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include <tinyxml.h>

// Language files nest two levels. The reading itself keeps its own stack,
// but TinyXML's tree operations (deleting, copying, printing a tree)
// recurse once per level: 1000 levels take them under 256 KB of stack, far
// inside the 8 MB a thread gets, also under AddressSanitizer, while 200,000
// levels overflow it.
inline constexpr std::size_t kMaxNestingDepth = 1000;

// The elements of a language file have one or two attributes. TinyXML
// finds an attribute, also to add one, by walking all its element has, so
// an element's attributes cost the square of their number: 100 at most
// keeps reading any file linear in its size (a 2 MB file of one element
// with 100,000 attributes would take minutes).
inline constexpr std::size_t kMaxAttributesPerElement = 100;

// Reads markup into a new TinyXML tree in one pass, as a language file is
// read: the nodes, values and white-space condensing of TinyXML's own parse,
// with the file format's rules for references. `text` ends at its first
// zero byte. `encoding` is TIXML_ENCODING_UTF8 when the text is known to be
// UTF-8 (it had a byte-order mark); otherwise the first declaration at the
// top level settles how numeric references decode. Gives no tree when the
// markup is not well-formed, nests deeper than kMaxNestingDepth or gives an
// element more than kMaxAttributesPerElement attributes; throws
// std::bad_alloc when memory runs out, leaking nothing.
std::unique_ptr<TiXmlDocument> ParseMarkup(std::string text, TiXmlEncoding encoding);

// The same, reading `text` where it stands, up to its first zero byte, which
// comes before its end. The pages the reading has passed are given back to
// the system as it goes, so `text` is of no use after.
std::unique_ptr<TiXmlDocument> ParseMarkupInPlace(std::span<char> text, TiXmlEncoding encoding);

// How the first declaration at the top level of a file without a byte-order
// mark settles the mode its numeric references decode in.
TiXmlEncoding EncodingDeclaredBy(const TiXmlDeclaration& declaration);

// Whether the reading refuses the complete numeric reference `reference`
// ("&#65;", "&#x41;") in `encoding`'s mode: one that decodes to a zero byte
// (naming zero, and in byte mode any whose low eight bits are zero), and in
// UTF-8 mode one naming a value beyond U+10FFFF.
bool ReadingRefuses(std::string_view reference, TiXmlEncoding encoding);
