#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <random>
#include <vector>

// Choices drawn from one seeded generator, so that a run repeats exactly
// from its seed.
class RandomPicks {
public:
    explicit RandomPicks(std::uint32_t seed) : m_engine(seed) {}

    // A number from `low` to `high`, both included.
    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_engine); }
    bool OneIn(int n) { return Between(1, n) == 1; }

    template <class T>
    T Pick(std::initializer_list<T> choices)
    {
        return choices.begin()[Between(0, static_cast<int>(choices.size()) - 1)];
    }

    template <class T>
    void Shuffle(std::vector<T>& items)
    {
        std::shuffle(items.begin(), items.end(), m_engine);
    }

private:
    std::mt19937 m_engine;
};
