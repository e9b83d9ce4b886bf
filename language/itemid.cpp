/*
 * Turns an element's id attribute into text or a number, where a number counts only if printing it
 * gives back the same text.
 */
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
    // No number prints as "07", so whatever was read from it, the comparison fails.
    if (IntToString(id) != text)
        return std::nullopt;
    return id;
}

std::optional<int> MatchedItemId(const TiXmlElement& element)
{
    if (std::strcmp(element.Value(), "item") != 0)
        return std::nullopt;
    // Found once: an open asks this of every element.
    const char* id = element.Attribute("id");
    if (!id)
        return std::nullopt;
    return PlainItemId(id);
}
