#pragma once

#include <memory>
#include <string>

#include <tinyxml.h>

// How markup read before the reading built its own tree: mended, then
// parsed by TiXmlDocument::Parse, then mended again. Kept as the reference
// the tree differential fuzzer holds the reading to.
struct MendedParse {
    // The tree, or null when TinyXML's parse failed.
    std::unique_ptr<TiXmlDocument> tree;
    // Whether the markup holds something the reading now rejects, which the
    // old path read without error.
    bool rejectedNow = false;
};

MendedParse MendedTinyXmlParse(const std::string& text, TiXmlEncoding encoding);
