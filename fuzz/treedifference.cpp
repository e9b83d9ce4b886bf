/*
 * Compares two parsed trees and names the first difference met in document order, or returns an
 * empty string when there is none. Two pointers move in step, and the shape is checked before each
 * move, so both stand at the same place when NodeDifference compares them. The two document nodes
 * are only starting points: their own values are not compared.
 */
#include "treedifference.h"

#include <string_view>

namespace {

// Attributes are compared in list order, so the same ones in another order count as a difference.
std::string AttributesDifference(const TiXmlElement& expected, const TiXmlElement& actual)
{
    const TiXmlAttribute* a = expected.FirstAttribute();
    const TiXmlAttribute* b = actual.FirstAttribute();
    for (; a && b; a = a->Next(), b = b->Next()) {
        if (a->NameTStr() != b->NameTStr())
            return "attribute name";
        if (a->ValueStr() != b->ValueStr())
            return "attribute value";
    }
    return a || b ? "attribute count" : "";
}

std::string NodeDifference(const TiXmlNode& expected, const TiXmlNode& actual)
{
    if (expected.Type() != actual.Type())
        return "node type";
    if (expected.ValueStr() != actual.ValueStr())
        return "node value";
    // The types matched above, so the conversion of `actual` here and below gives no null.
    if (const TiXmlText* text = expected.ToText(); text && text->CDATA() != actual.ToText()->CDATA())
        return "CDATA";
    if (const TiXmlElement* element = expected.ToElement())
        return AttributesDifference(*element, *actual.ToElement());
    if (const TiXmlDeclaration* declaration = expected.ToDeclaration()) {
        const TiXmlDeclaration& other = *actual.ToDeclaration();
        if (std::string_view(declaration->Version()) != other.Version())
            return "declared version";
        if (std::string_view(declaration->Encoding()) != other.Encoding())
            return "declared encoding";
        if (std::string_view(declaration->Standalone()) != other.Standalone())
            return "declared standalone";
    }
    return "";
}

} // namespace

// Without recursion: a tree may nest as deep as the reading allows.
std::string TreeDifference(const TiXmlDocument& expected, const TiXmlDocument& actual)
{
    const TiXmlNode* a = &expected;
    const TiXmlNode* b = &actual;
    for (;;) {
        if ((a->FirstChild() == nullptr) != (b->FirstChild() == nullptr))
            return "children";
        if (a->FirstChild()) {
            a = a->FirstChild();
            b = b->FirstChild();
        } else {
            // Climbs from a childless node until one has a next sibling. If a holds only b, and c
            // follows a, the walk goes from b up to a and on to c.
            for (;;) {
                // Tested before the siblings, so the climb stops at the document; an empty
                // document ends here at once.
                if (a == &expected)
                    return "";
                if ((a->NextSibling() == nullptr) != (b->NextSibling() == nullptr))
                    return "siblings";
                if (a->NextSibling())
                    break;
                a = a->Parent();
                b = b->Parent();
            }
            a = a->NextSibling();
            b = b->NextSibling();
        }
        if (std::string difference = NodeDifference(*a, *b); !difference.empty())
            return difference;
    }
}
