#pragma once

#include <optional>

class TiXmlElement;

// How an element's `id` attribute names an item. The editor and lngtool
// both find items by these rules, so they agree on what "item 7" is.

// The `id` text of `element` as it stands; "" when it has none.
const char* ItemIdText(const TiXmlElement& element);

// The number `text` names when it is written in the "%d" form ("7", "-3");
// nothing for "07", " 7", "+7", "" and the like, which no lookup finds.
std::optional<int> PlainItemId(const char* text);

// The id a lookup by number finds `element` by: an element named exactly
// `item` whose id text is in the "%d" form.
std::optional<int> MatchedItemId(const TiXmlElement& element);
