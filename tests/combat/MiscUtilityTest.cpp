/*
 * Checks that MiscUtility::Shuffle reorders a list in place without losing or repeating elements,
 * and that its order follows the generator seeded by ResetProcessState.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "combat/MiscUtility.h"
#include "core/ProcessState.h"

namespace cf {
namespace {

// The list starts as 0 to n - 1, so sorting a shuffled copy must give that run back. Reseeding
// here makes the result depend on n and seed alone, not on tests that ran earlier.
std::vector<int> Shuffled(int n, std::uint32_t seed) {
    ResetProcessState(seed);
    std::vector<int> list(static_cast<std::size_t>(n));
    std::iota(list.begin(), list.end(), 0);
    MiscUtility::Shuffle(list);
    return list;
}

TEST(Shuffle, KeepsEveryElementAndFollowsTheSharedGenerator) {
    for (int n : {0, 1, 2, 7}) {
        std::vector<int> list = Shuffled(n, 11);
        std::sort(list.begin(), list.end());
        std::vector<int> expected(static_cast<std::size_t>(n));
        std::iota(expected.begin(), expected.end(), 0);
        EXPECT_EQ(list, expected) << n;
    }
    EXPECT_EQ(Shuffled(1, 11), std::vector<int>{0});
    EXPECT_EQ(Shuffled(20, 5), Shuffled(20, 5)) << "one seed, one order";
    EXPECT_NE(Shuffled(20, 5), Shuffled(20, 6));
}

TEST(Shuffle, EveryOrderOfThreeComesUp) {
    ResetProcessState(3);
    std::vector<std::vector<int>> seen;
    // If the six orders are equally likely, 200 draws miss one with a chance of about 6 ×
    // (5/6)^200, roughly 1e-15.
    for (int i = 0; i < 200; ++i) {
        std::vector<int> list = {0, 1, 2};
        MiscUtility::Shuffle(list);
        if (std::find(seen.begin(), seen.end(), list) == seen.end()) {
            seen.push_back(list);
        }
    }
    EXPECT_EQ(seen.size(), 6u) << "each element may stay or swap with any earlier one";
}

}  // namespace
}  // namespace cf
