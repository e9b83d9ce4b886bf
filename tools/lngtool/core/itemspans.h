#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

// Where an item of the root stands in a language file's bytes: its line
// and the bytes between its start and end tag. The reader keeps neither,
// and diagnostics and the exact exchange need both.
struct ItemSpan {
    int line = 0;
    std::size_t contentBegin = 0;
    // Equal to contentBegin for an empty element ("<item id=\"5\"/>").
    std::size_t contentEnd = 0;
};

struct ItemSpans {
    // The line of the root's start tag; 1 when there is none.
    int rootLine = 1;
    // The `item` elements directly under the first top-level element, in
    // file order: the elements the document's items are made of.
    std::vector<ItemSpan> items;
};

// Follows the markup of `bytes` (comments, CDATA, declarations and quoted
// attribute values included) as far as it is well-formed enough to follow.
ItemSpans ScanItemSpans(std::string_view bytes);

// The 1-based line of `offset` in `bytes`; CR LF, LF and a lone CR each end a line.
int LineAt(std::string_view bytes, std::size_t offset);
