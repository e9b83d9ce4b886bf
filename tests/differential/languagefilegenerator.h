#pragma once

#include <string>

#include "randompicks.h"

// Small language files full of what item lookups are easy to get wrong:
// ids that stand on two or three items, id texts not in the "%d" form,
// comments, text and other elements between the items, empty and CDATA
// texts, items without an id. The ids stay in a small range, so that random
// operations keep meeting them.
class LanguageFileGenerator {
public:
    static constexpr int kLowestId = -2;
    static constexpr int kHighestId = 14;

    enum class Kind {
        // One fixed file with each of the cases at least once.
        Handwritten,
        // Anything in any order.
        Quirky,
        // Each id on one item, in any order, now and then a comment or text
        // between the items.
        UniqueItems,
        // Only items, each id once, ascending: mostly as sorting leaves a file.
        Sorted,
        // A declaration and a comment, no element.
        NoRoot,
    };

    explicit LanguageFileGenerator(RandomPicks& random) : m_random(random) {}

    std::string File(Kind kind);
    // An id of the range, or just outside it.
    int SomeId() { return m_random.Between(kLowestId - 1, kHighestId + 1); }

private:
    // An item text as the file holds it, escaped.
    std::string SomeEscapedText();
    std::string QuirkyChild();
    // A comment or text between elements.
    std::string OtherNode(int id);
    // Mostly an item holding a plain text, now and then one of the forms
    // that sorting rebuilds.
    std::string Item(int id);

    RandomPicks& m_random;
};
