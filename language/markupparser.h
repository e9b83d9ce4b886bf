#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include <tinyxml.h>

// Language files nest two levels. TinyXML's parser recurses once per level:
// 1000 levels take it under 256 KB of stack, far inside the 8 MB a thread
// gets, also under AddressSanitizer, while 200,000 levels overflow it.
inline constexpr std::size_t kMaxNestingDepth = 1000;

// Parses markup into a new tree with TinyXML, reading it as a language file
// is read. `encoding` is TIXML_ENCODING_UTF8 when the text is known to be
// UTF-8 (it had a byte-order mark); otherwise the first declaration at the
// top level settles how numeric references decode. Gives no tree when the
// markup is not well-formed, or nests deeper than kMaxNestingDepth.
std::unique_ptr<TiXmlDocument> ParseMarkup(std::string text, TiXmlEncoding encoding);
