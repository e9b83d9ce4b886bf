#include "itemid.h"

#include <cstring>

#include <tinyxml.h>

#include "textconversion.h"

const char* ItemIdText(const TiXmlElement& element)
{
    const char* id = element.Attribute("id");
    return id ? id : "";
}

std::optional<int> PlainItemId(const char* text)
{
    const int id = ReadItemId(text);
    if (IntToString(id) != text)
        return std::nullopt;
    return id;
}

std::optional<int> MatchedItemId(const TiXmlElement& element)
{
    if (!element.Attribute("id") || std::strcmp(element.Value(), "item") != 0)
        return std::nullopt;
    return PlainItemId(element.Attribute("id"));
}
