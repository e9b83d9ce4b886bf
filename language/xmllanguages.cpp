#include "xmllanguages.h"

#include <memory>
#include <set>

#include "textconversion.h"

namespace {

constexpr char kItemName[] = "item";
constexpr char kIdName[] = "id";

// An item without an id has the id text "", which no lookup asks for and
// which reads as the number 0.
const char* IdText(const TiXmlElement& element)
{
    const char* id = element.Attribute(kIdName);
    return id ? id : "";
}

int ReadId(const TiXmlElement& element)
{
    return ReadItemId(IdText(element));
}

} // namespace

XMLLanguages::XMLLanguages()
    : XMLDocument("language", "1.0")
{
}

XMLLanguages::~XMLLanguages() = default;

bool XMLLanguages::CreateNew(const std::string& fileName)
{
    return CreateFromTemplate(fileName,
                              "<?xml version=\"1.0\" encoding=\"utf-8\"?><language version=\"1.0\"></language>",
                              TIXML_DEFAULT_ENCODING);
}

TiXmlElement* XMLLanguages::RootElement()
{
    if (TiXmlElement* root = XMLDocument::RootElement())
        return root;
    auto root = std::make_unique<TiXmlElement>("languages");
    root->SetAttribute("version", m_xmlVersion);
    return m_xmlDoc->LinkEndChild(root.release())->ToElement();
}

std::string XMLLanguages::ItemText(int id)
{
    const TiXmlElement* item = FindItem(id);
    const TiXmlNode* first = item ? item->FirstChild() : nullptr;
    return first && first->ToText() ? first->Value() : "";
}

void XMLLanguages::PutItem(int id, std::string text)
{
    TiXmlElement* root = RootElement();
    DeleteItem(id);
    auto item = std::make_unique<TiXmlElement>(kItemName);
    item->SetAttribute(kIdName, IntToString(id));
    // Through c_str: the text ends at its first zero byte.
    item->LinkEndChild(new TiXmlText(text.c_str()));
    root->LinkEndChild(item.release());
}

void XMLLanguages::DeleteItem(int id)
{
    if (TiXmlElement* item = FindItem(id))
        item->Parent()->RemoveChild(item);
}

int XMLLanguages::FirstItemId()
{
    const TiXmlElement* item = RootElement()->FirstChildElement(kItemName);
    return item ? ReadId(*item) : -1;
}

int XMLLanguages::NextItemId(int id)
{
    const TiXmlElement* item = FindItem(id);
    const TiXmlElement* next = item ? item->NextSiblingElement() : nullptr;
    return next ? ReadId(*next) : -1;
}

int XMLLanguages::PrevItemId(int id)
{
    const TiXmlElement* item = FindItem(id);
    const TiXmlNode* before = item ? item->PreviousSibling() : nullptr;
    const TiXmlElement* element = before ? before->ToElement() : nullptr;
    return element ? ReadId(*element) : -1;
}

void XMLLanguages::SortById()
{
    const TiXmlElement* root = XMLDocument::RootElement();
    if (!root)
        return;
    std::set<int> ids;
    for (const TiXmlElement* item = root->FirstChildElement(kItemName); item; item = item->NextSiblingElement(kItemName))
        ids.insert(ReadId(*item));
    // Each id is rebuilt at the end in ascending order; whatever is not
    // rebuilt stays in front.
    for (const int id : ids) {
        const std::string text = ItemText(id);
        DeleteItem(id);
        PutItem(id, text);
    }
}

TiXmlElement* XMLLanguages::FindItem(int id)
{
    TiXmlElement* root = XMLDocument::RootElement();
    if (!root)
        return nullptr;
    const std::string idText = IntToString(id);
    for (TiXmlElement* item = root->FirstChildElement(kItemName); item; item = item->NextSiblingElement(kItemName))
        if (idText == IdText(*item))
            return item;
    return nullptr;
}
