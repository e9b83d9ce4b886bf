// The folded texts are searched block by block, several blocks at once
// where there are many: the earliest match in the range searched must win,
// as a search through one string of them all gives.
#include <map>
#include <string>
#include <vector>

#include <QString>
#include <gtest/gtest.h>

#include "foldedtextblocks.h"
#include "itemtextmatcher.h"

namespace {

// Texts of about 100 bytes, enough for 9 of the largest blocks, so that a
// search of them all spreads over threads.
constexpr std::size_t kTexts = 360000;

struct SearchCase {
    const char* name;
    // A word no other text holds, and the texts that hold it.
    const char* wanted;
    std::vector<std::size_t> holders;
    // Where the search begins and ends, as shares of all the bytes.
    double begin = 0;
    double end = 1;
};

const std::vector<SearchCase> kCases = {
    {"None", "zulu", {}},
    {"InTheFirstText", "alpha", {0}},
    {"InTheLastText", "bravo", {kTexts - 1}},
    {"InTheFirstAndTheLastBlock", "charlie", {100, kTexts - 100}},
    {"InEveryFewBlocks", "delta", {40000, 40001, 150000, 250000, 350000}},
    {"BeforeTheRangeOnly", "echo", {1000}, 0.5},
    {"AfterTheRangeOnly", "foxtrot", {kTexts - 1000}, 0, 0.5},
    {"InTheRangeBetweenOthers", "golf", {1000, 250000, 260000, kTexts - 1000}, 0.3, 0.9},
    {"EmptyRange", "hotel", {1000}, 0.5, 0.5},
};

// The texts of every case at once: a copy this large takes a while to
// build, so the cases share one.
TEST(FoldedTextBlocks, FindsTheEarliestMatchAsOneStringOfThemAllDoes)
{
    std::map<std::size_t, std::string> words;
    for (const SearchCase& row : kCases) {
        for (const std::size_t holder : row.holders)
            words[holder] += std::string(" ") + row.wanted;
    }
    FoldedTextBlocks texts = FoldedTextBlocks::ForManyTexts();
    std::string whole;
    for (std::size_t text = 0; text < kTexts; ++text) {
        const auto holds = words.find(text);
        std::string value = "Text " + std::to_string(text) + (holds == words.end() ? "" : holds->second);
        value.resize(100, '.');
        texts.Append(value);
        ItemTextMatcher::Fold(value);
        whole += value;
        whole += '\0';
    }
    ASSERT_EQ(texts.Size(), whole.size());
    for (const SearchCase& row : kCases) {
        SCOPED_TRACE(row.name);
        const auto begin = static_cast<std::size_t>(row.begin * double(whole.size()));
        const auto end = static_cast<std::size_t>(row.end * double(whole.size()));
        const ItemTextMatcher matcher(QString::fromLatin1(row.wanted).toUpper());
        const std::size_t found = std::string_view(whole).substr(0, end).find(row.wanted, begin);
        EXPECT_EQ(texts.Search(begin, end, matcher), found == std::string_view::npos ? end : found);
    }
}

} // namespace
