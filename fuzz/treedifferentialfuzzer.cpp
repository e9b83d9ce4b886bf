// Fuzzes the reading against the way it read before it built its own tree
// (the mended copy parsed by TinyXML, fuzz/reference/): both must give the
// same tree node for node, types, values, attributes and order, or both
// fail. What the reading now rejects must fail.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <tinyxml.h>

#include "markupparser.h"
#include "mendedtinyxmlparse.h"
#include "treedifference.h"

namespace {

void Require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "trees differ: %s\n", what);
        std::abort();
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
    const std::string difference = TreeDifference(*expected.tree, *actual);
    Require(difference.empty(), difference.c_str());
    return 0;
}
