// Fuzzes the reading against the way it read before it built its own tree
// (the mended copy parsed by TinyXML, fuzz/reference/): both must give the
// same tree node for node, types, values, attributes and order, or both
// fail. What the reading now rejects must fail. Where a numeric reference
// decodes to nothing the old path condensed the white space around it as if
// it were not there; only both reading or both failing counts then.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include <tinyxml.h>

#include "markupparser.h"
#include "mendedtinyxmlparse.h"

namespace {

void Require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "trees differ: %s\n", what);
        std::abort();
    }
}

void RequireSameAttributes(const TiXmlElement& expected, const TiXmlElement& actual)
{
    const TiXmlAttribute* a = expected.FirstAttribute();
    const TiXmlAttribute* b = actual.FirstAttribute();
    for (; a && b; a = a->Next(), b = b->Next()) {
        Require(a->NameTStr() == b->NameTStr(), "attribute name");
        Require(a->ValueStr() == b->ValueStr(), "attribute value");
    }
    Require(!a && !b, "attribute count");
}

void RequireSameNode(const TiXmlNode& expected, const TiXmlNode& actual)
{
    Require(expected.Type() == actual.Type(), "node type");
    Require(expected.ValueStr() == actual.ValueStr(), "node value");
    if (const TiXmlText* text = expected.ToText())
        Require(text->CDATA() == actual.ToText()->CDATA(), "CDATA");
    if (const TiXmlElement* element = expected.ToElement())
        RequireSameAttributes(*element, *actual.ToElement());
    if (const TiXmlDeclaration* declaration = expected.ToDeclaration()) {
        const TiXmlDeclaration& other = *actual.ToDeclaration();
        Require(std::string_view(declaration->Version()) == other.Version(), "declared version");
        Require(std::string_view(declaration->Encoding()) == other.Encoding(), "declared encoding");
        Require(std::string_view(declaration->Standalone()) == other.Standalone(), "declared standalone");
    }
}

// Walks both trees in document order side by side, without recursion.
void RequireSameTree(const TiXmlDocument& expected, const TiXmlDocument& actual)
{
    const TiXmlNode* a = &expected;
    const TiXmlNode* b = &actual;
    for (;;) {
        Require((a->FirstChild() == nullptr) == (b->FirstChild() == nullptr), "children");
        if (a->FirstChild()) {
            a = a->FirstChild();
            b = b->FirstChild();
            RequireSameNode(*a, *b);
            continue;
        }
        for (;;) {
            if (a == &expected)
                return;
            Require((a->NextSibling() == nullptr) == (b->NextSibling() == nullptr), "siblings");
            if (a->NextSibling())
                break;
            a = a->Parent();
            b = b->Parent();
        }
        a = a->NextSibling();
        b = b->NextSibling();
        RequireSameNode(*a, *b);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // As a file is read: a byte-order mark is skipped and settles UTF-8.
    std::string text(reinterpret_cast<const char*>(data), size);
    TiXmlEncoding encoding = TIXML_ENCODING_UNKNOWN;
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.erase(0, 3);
        encoding = TIXML_ENCODING_UTF8;
    }
    const MendedParse expected = MendedTinyXmlParse(text, encoding);
    const std::unique_ptr<TiXmlDocument> actual = ParseMarkup(text, encoding);
    if (!expected.tree || expected.rejectedNow) {
        Require(!actual, "read what must fail");
        return 0;
    }
    Require(actual != nullptr, "failed to read");
    RequireSameTree(*expected.tree, *actual);
    return 0;
}
