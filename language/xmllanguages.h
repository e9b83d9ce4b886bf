#pragma once

#include <string>

#include "xmldocument.h"

// A language file: items mapping numeric ids to UTF-8 texts under the root.
// Lookups by id compare the `id` text with the "%d" form of the id byte for byte.
class XMLLanguages : public murmex::XMLDocument {
public:
    XMLLanguages();
    ~XMLLanguages() override;

    bool CreateNew(const std::string& fileName) override;
    // The first top-level element; adds a `languages` root when there is none.
    TiXmlElement* RootElement() override;

    std::string ItemText(int id);
    void PutItem(int id, std::string text);
    void DeleteItem(int id);
    int FirstItemId();
    int NextItemId(int id);
    int PrevItemId(int id);
    void SortById();

private:
    // The first item, in document order, whose id text is IntToString(id);
    // every lookup by id goes through here.
    TiXmlElement* FindItem(int id);
};
