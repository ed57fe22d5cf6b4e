#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/random/Random.h"

namespace rr {
namespace {

TEST(Random, StaysInItsRangesAndRepeatsFromASeed) {
    Random::Seed(42);
    std::vector<int> first;
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) {
        const int v = Random::Range(0, 4);  // half-open: 4 never comes
        const float f = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 4);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
        seen.insert(v);
        if (i < 10) first.push_back(v);
    }
    EXPECT_EQ(seen.size(), 4u);
    Random::Seed(42);
    for (int expected : first) {
        EXPECT_EQ(Random::Range(0, 4), expected);
        Random::Range(-1.0f, 1.0f);
    }
}

TEST(Random, EmptyRangesGiveTheirMinimum) {
    EXPECT_EQ(Random::Range(3, 3), 3);
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

}  // namespace
}  // namespace rr
