#pragma once

#include <functional>

class XMLLanguages;

// Walks a document's items in element order. A walk ends at either end of
// the document, and also when it comes back to an id it has already passed:
// lookups find the first element with an id, so a repeated id would lead
// the walk round the same elements for ever.
class ItemWalk {
public:
    using Accept = std::function<bool(int id)>;

    explicit ItemWalk(XMLLanguages& document) : m_document(document) {}

    // The first id after `from` that `accept` takes, or -1; `from` itself is
    // never tested, and -1 (no item) finds nothing.
    int NextWhere(int from, const Accept& accept);
    // The same walking towards the first item.
    int PrevWhere(int from, const Accept& accept);
    // The id of the last item the walk from the first item reaches, or -1.
    int LastId();

private:
    int Walk(int from, int (XMLLanguages::*step)(int) const, const Accept& accept);

    XMLLanguages& m_document;
};
