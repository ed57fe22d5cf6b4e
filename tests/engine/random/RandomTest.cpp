#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/random/Random.h"

namespace rr {
namespace {

TEST(Random, StaysInItsRangesAndRepeatsFromASeed) {
    Random random;
    random.Seed(42);
    std::vector<int> first;
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) {
        const int v = random.Range(0, 4);  // half-open: 4 never comes
        const float f = random.Range(-1.0f, 1.0f);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 4);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
        seen.insert(v);
        if (i < 10)
            first.push_back(v);
    }
    EXPECT_EQ(seen.size(), 4u);
    random.Seed(42);
    for (int expected : first) {
        EXPECT_EQ(random.Range(0, 4), expected);
        // The result is dropped, but the call keeps the same alternation of int and float draws as
        // the first pass, so the int draws can be compared one by one.
        random.Range(-1.0f, 1.0f);
    }
}

TEST(Random, EmptyRangesGiveTheirMinimum) {
    Random random;
    EXPECT_EQ(random.Range(3, 3), 3);
    EXPECT_EQ(random.Range(5, 2), 5);
    EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
}

// The draws are the project's own rule, not the standard library's: the page's library draws
// other numbers from the same generator. These are what every target gives from seed 1.
TEST(Random, IntegersFromASeedAreTheSameOnEveryTarget) {
    Random random;
    random.Seed(1);
    std::vector<int> draws;
    for (int i = 0; i < 8; ++i)
        draws.push_back(random.Range(0, 12));
    EXPECT_EQ(draws, (std::vector<int>{8, 6, 6, 6, 0, 9, 8, 9}));
    EXPECT_EQ(random.Range(-2147483647 - 1, 2147483647), 1993728435);
}

}  // namespace
}  // namespace rr
