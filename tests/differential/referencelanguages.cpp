/*
 * Keeps a language file as a TinyXML tree and answers each lookup by searching that tree afresh,
 * so no index or cached position can go stale after a change. Lookups, steps and deletion go
 * through FindItem, which compares id texts rather than numbers and takes the first match. Reading
 * never needs a root element except in FirstItemId, which, like PutItem, creates one when the
 * document has none. Open replaces the tree and remembers the file name that Save writes to.
 */
#include "referencelanguages.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "languagefilereader.h"
#include "languagefilewriter.h"
#include "textconversion.h"

namespace {

bool IsItem(const TiXmlElement& element)
{
    return element.ValueStr() == "item";
}

// An item without an id is taken as having the id text "".
std::string IdText(const TiXmlElement& element)
{
    const char* id = element.Attribute("id");
    return id ? id : "";
}

int ReadId(const TiXmlElement& element)
{
    return ReadItemId(IdText(element).c_str());
}

} // namespace

ReferenceLanguages::ReferenceLanguages() : m_tree(std::make_unique<TiXmlDocument>()) {}

ReferenceLanguages::~ReferenceLanguages() = default;

// Nothing is changed until the read has succeeded, so a failed Open leaves the earlier tree and
// file name in place.
bool ReferenceLanguages::Open(const std::string& fileName)
{
    ReadError error;
    std::optional<LanguageFileContent> content = ReadLanguageFile(fileName, error);
    if (!content)
        return false;
    m_tree = std::move(content->tree);
    m_fileName = fileName;
    // The mark is sticky: once one opened file had it, later saves pass it on even after a file
    // without it is opened.
    m_byteOrderMark = m_byteOrderMark || content->byteOrderMark;
    return true;
}

bool ReferenceLanguages::Save() const
{
    return !m_fileName.empty() && WriteLanguageFile(m_fileName, *m_tree, m_byteOrderMark, std::nullopt).HoldsNewBytes();
}

std::string ReferenceLanguages::ItemText(int id)
{
    const TiXmlElement* item = FindItem(id);
    if (!item || !item->FirstChild() || !item->FirstChild()->ToText())
        return "";
    return item->FirstChild()->Value();
}

// The new item goes to the end of the root, whatever its id. Only the first match is removed
// beforehand: if id 5 stands on two items, the second stays and is the one FindItem returns
// afterwards.
void ReferenceLanguages::PutItem(int id, const std::string& text)
{
    TiXmlElement* root = Root();
    DeleteItem(id);
    auto* item = new TiXmlElement("item");
    item->SetAttribute("id", IntToString(id));
    // Passing c_str() ends the text at its first null character, so "cut\0off" is stored as "cut".
    item->LinkEndChild(new TiXmlText(text.c_str()));
    root->LinkEndChild(item);
}

void ReferenceLanguages::DeleteItem(int id)
{
    if (TiXmlElement* item = FindItem(id))
        item->Parent()->RemoveChild(item);
}

int ReferenceLanguages::FirstItemId()
{
    for (const TiXmlElement* element = Root()->FirstChildElement(); element; element = element->NextSiblingElement()) {
        if (IsItem(*element))
            return ReadId(*element);
    }
    return -1;
}

// Comments and text are skipped, but any element counts as the next one, even if it is not an
// item.
int ReferenceLanguages::NextItemId(int id)
{
    const TiXmlElement* item = FindItem(id);
    if (!item)
        return -1;
    for (const TiXmlNode* node = item->NextSibling(); node; node = node->NextSibling()) {
        if (const TiXmlElement* element = node->ToElement())
            return ReadId(*element);
    }
    return -1;
}

// Unlike NextItemId, this looks only at the directly preceding node, so a comment or text there
// gives -1.
int ReferenceLanguages::PrevItemId(int id)
{
    const TiXmlElement* item = FindItem(id);
    if (!item || !item->PreviousSibling() || !item->PreviousSibling()->ToElement())
        return -1;
    return ReadId(*item->PreviousSibling()->ToElement());
}

void ReferenceLanguages::SortById()
{
    TiXmlElement* root = ExistingRoot();
    if (!root)
        return;
    // Each item a lookup can find by its id text, repeated ids too, is
    // rebuilt at the end in a stable order of ids; the rest stay in front.
    std::vector<std::pair<int, std::string>> items;
    std::vector<TiXmlElement*> taken;
    for (TiXmlElement* element = root->FirstChildElement(); element; element = element->NextSiblingElement()) {
        if (!IsItem(*element) || IdText(*element) != IntToString(ReadId(*element)))
            continue;
        const TiXmlNode* first = element->FirstChild();
        items.emplace_back(ReadId(*element), first && first->ToText() ? first->Value() : "");
        taken.push_back(element);
    }
    // RemoveChild deletes the element, so removal waits until the walk over the siblings is done
    // and the ids and texts have been copied.
    for (TiXmlElement* element : taken)
        root->RemoveChild(element);
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [id, text] : items) {
        auto* item = new TiXmlElement("item");
        item->SetAttribute("id", IntToString(id));
        item->LinkEndChild(new TiXmlText(text.c_str()));
        root->LinkEndChild(item);
    }
}

// An element fails if it is not an item, repeats an earlier id, or has an id text that differs
// from its number written out.
bool ReferenceLanguages::HasOnlyUniqueItems()
{
    TiXmlElement* root = ExistingRoot();
    if (!root)
        return true;
    for (TiXmlElement* element = root->FirstChildElement(); element; element = element->NextSiblingElement()) {
        if (FindItem(ReadId(*element)) != element)
            return false;
    }
    return true;
}

TiXmlElement* ReferenceLanguages::ExistingRoot()
{
    for (TiXmlNode* node = m_tree->FirstChild(); node; node = node->NextSibling()) {
        if (TiXmlElement* element = node->ToElement())
            return element;
    }
    return nullptr;
}

TiXmlElement* ReferenceLanguages::Root()
{
    if (TiXmlElement* root = ExistingRoot())
        return root;
    auto* root = new TiXmlElement("languages");
    root->SetAttribute("version", "1.0");
    m_tree->LinkEndChild(root);
    return root;
}

TiXmlElement* ReferenceLanguages::FindItem(int id)
{
    TiXmlElement* root = ExistingRoot();
    if (!root)
        return nullptr;
    const std::string wanted = IntToString(id);
    for (TiXmlElement* element = root->FirstChildElement(); element; element = element->NextSiblingElement()) {
        if (IsItem(*element) && IdText(*element) == wanted)
            return element;
    }
    return nullptr;
}
