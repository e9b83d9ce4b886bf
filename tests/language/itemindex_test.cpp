// The item index against a plain list of every id's items: the same first
// item and the same count of ids after each change, through the merges of
// ids added out of order and of ids removed, and with repeated ids.
#include <deque>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include <gtest/gtest.h>
#include <tinyxml.h>

#include "itemindex.h"

namespace {

struct IndexRun {
    const char* name;
    // Ids are drawn from 0 to this, so that smaller ranges repeat more.
    int largestId;
    // Out of 10 changes, how many remove an id's first item.
    int removalsInTen;
};

void PrintTo(const IndexRun& run, std::ostream* out)
{
    *out << run.name;
}

class ItemIndexRun : public testing::TestWithParam<IndexRun> {};

TEST_P(ItemIndexRun, AgreesWithAPlainList)
{
    const IndexRun& run = GetParam();
    std::mt19937 random(7);
    std::uniform_int_distribution<int> anyId(0, run.largestId);
    std::uniform_int_distribution<int> anyChange(0, 9);
    std::vector<std::unique_ptr<TiXmlElement>> elements;
    std::map<int, std::deque<TiXmlElement*>> plain;
    std::size_t held = 0;
    ItemIndex index;
    const auto add = [&](int id) {
        elements.push_back(std::make_unique<TiXmlElement>("item"));
        index.Add(id, elements.back().get());
        std::deque<TiXmlElement*>& items = plain[id];
        held += items.empty();
        items.push_back(elements.back().get());
    };
    // Ascending at first, as a sorted file is read.
    for (int id = 0; id <= run.largestId; id += 2)
        add(id);
    for (int change = 0; change < 20000; ++change) {
        const int id = anyId(random);
        if (anyChange(random) < run.removalsInTen) {
            index.RemoveFirst(id);
            std::deque<TiXmlElement*>& items = plain[id];
            if (!items.empty()) {
                items.pop_front();
                held -= items.empty();
            }
        } else {
            add(id);
        }
        const int asked = anyId(random);
        const TiXmlElement* expected = plain.count(asked) && !plain[asked].empty() ? plain[asked].front() : nullptr;
        ASSERT_EQ(index.First(asked), expected) << "id " << asked << " after change " << change;
        ASSERT_EQ(index.IdCount(), held) << "after change " << change;
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, ItemIndexRun,
                         testing::Values(IndexRun{"ManyIdsFewRepeats", 20000, 5}, IndexRun{"FewIdsManyRepeats", 50, 4},
                                         IndexRun{"MostlyAdding", 5000, 2}, IndexRun{"MostlyRemoving", 5000, 8}),
                         [](const testing::TestParamInfo<IndexRun>& info) { return std::string(info.param.name); });

} // namespace
