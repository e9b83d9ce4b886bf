#pragma once

class ItemTextMatcher;
class XMLLanguages;

// Find item's walk over the searched document: the first item after `from`,
// as NextItemId steps from it, whose text the matcher takes, or -1; `from`
// itself is never tested, and -1 or an id the document lacks finds nothing.
// A document whose elements are all items of unique ids is searched straight
// over its elements, in pieces on several threads, the earliest match
// winning; any other is stepped through item by item.
class ItemSearch {
public:
    ItemSearch(XMLLanguages& document, const ItemTextMatcher& matcher) : m_document(document), m_matcher(matcher) {}

    int NextAfter(int from) const;

private:
    int NextInPieces(int from) const;

    XMLLanguages& m_document;
    const ItemTextMatcher& m_matcher;
};
