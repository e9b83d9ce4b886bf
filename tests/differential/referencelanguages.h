#pragma once

#include <memory>
#include <string>

#include <tinyxml.h>

// A language document with its item operations written as plainly as they
// are defined: every operation given an id scans the root's children from
// the start. It shares only the reading and writing of files with
// XMLLanguages, so that the two can run side by side and every difference
// in the item operations shows.
class ReferenceLanguages {
public:
    ReferenceLanguages();
    ~ReferenceLanguages();

    bool Open(const std::string& fileName);
    bool Save() const;

    std::string ItemText(int id);
    void PutItem(int id, const std::string& text);
    void DeleteItem(int id);
    int FirstItemId();
    int NextItemId(int id);
    int PrevItemId(int id);
    void SortById();
    // Every element under the root is the item a lookup of its id finds.
    bool HasOnlyUniqueItems();

private:
    // The first element at the top level, or null.
    TiXmlElement* ExistingRoot();
    // The same, adding a `languages` root when there is none.
    TiXmlElement* Root();
    // The first item in document order whose id text is the "%d" form of `id`.
    TiXmlElement* FindItem(int id);

    std::unique_ptr<TiXmlDocument> m_tree;
    std::string m_fileName;
    bool m_byteOrderMark = false;
};
