/*
 * Checks StableSortInPlace against std::stable_sort on empty, single, mixed, all-equal and
 * reversed input.
 */
#include "engine/core/algorithm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace engine {
namespace {

TEST(StableSortInPlaceTest, SortsAndKeepsEqualKeysInTheirOrder)
{
    const std::vector<std::vector<std::pair<int, char>>> cases = {
        {},
        {{1, 'a'}},
        {{2, 'a'}, {1, 'b'}, {2, 'c'}, {0, 'd'}, {1, 'e'}},
        {{3, 'a'}, {3, 'b'}, {3, 'c'}},
        {{5, 'a'}, {4, 'b'}, {3, 'c'}, {2, 'd'}, {1, 'e'}},
    };
    for (auto values : cases) {
        auto expected = values;
        std::stable_sort(
            expected.begin(), expected.end(), [](auto& x, auto& y) { return x.first < y.first; });
        StableSortInPlace(values.begin(), values.end(), [](auto& x, auto& y) { return x.first < y.first; });
        // The letter marks the input order and comparing pairs includes it, while the sort sees
        // just the number, so swapped equal keys fail here.
        EXPECT_EQ(values, expected);
    }
}

} // namespace
} // namespace engine
