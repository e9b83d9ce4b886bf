// Fuzzes the reading in pieces on several threads against the reading on
// one: the same tree node for node, or both fail. The first byte chooses
// the piece size, the second the number of threads; the rest is read as a
// file is read.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <tinyxml.h>

#include "markupparser.h"
#include "piecescheduler.h"
#include "treedifference.h"

namespace {

constexpr std::size_t kLargestPiece = 64;
constexpr unsigned kMostThreads = 4;

void Require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "pieced reading differs: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const std::size_t pieceSize = 1 + data[0] % kLargestPiece;
    const unsigned threads = 1 + data[1] % kMostThreads;
    std::string text(reinterpret_cast<const char*>(data) + 2, size - 2);
    TiXmlEncoding encoding = TIXML_ENCODING_UNKNOWN;
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.erase(0, 3);
        encoding = TIXML_ENCODING_UTF8;
    }
    std::string copy = text;
    const std::unique_ptr<TiXmlDocument> expected = MarkupParser({text.data(), text.size() + 1}, encoding).Parse();
    const std::unique_ptr<TiXmlDocument> actual =
        ParseMarkupInPieces({copy.data(), copy.size() + 1}, encoding, pieceSize, threads);
    Require((expected == nullptr) == (actual == nullptr), expected ? "failed to read" : "read what must fail");
    if (expected) {
        const std::string difference = TreeDifference(*expected, *actual);
        Require(difference.empty(), difference.c_str());
    }
    return 0;
}
