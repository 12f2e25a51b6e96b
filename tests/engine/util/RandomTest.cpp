#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/util/Random.h"
#include "engine/util/Rng.h"

namespace {

TEST(RandomTest, IntRangeConventions) {
    struct Case {
        int lo, hi, min, max;
    };
    const Case cases[] = {
        {3, 3, 3, 3},    // empty range gives lo
        {5, 2, 5, 5},    // reversed range gives lo
        {0, 1, 0, 0},    // hi excluded
        {-3, 2, -3, 1},  // negative lo
        {0, 4, 0, 3},    // small range covers every value
        {INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX - 1},
    };
    engine::Rng rng(7);
    for (const Case& c : cases) {
        int seenMin = INT32_MAX, seenMax = INT32_MIN;
        for (int i = 0; i < 2000; ++i) {
            const int v = rng.Range(c.lo, c.hi);
            ASSERT_GE(v, c.min) << c.lo << ".." << c.hi;
            ASSERT_LE(v, c.max) << c.lo << ".." << c.hi;
            seenMin = std::min(seenMin, v);
            seenMax = std::max(seenMax, v);
        }
        if (c.max - static_cast<long long>(c.min) < 10) {
            EXPECT_EQ(seenMin, c.min) << c.lo << ".." << c.hi;
            EXPECT_EQ(seenMax, c.max) << c.lo << ".." << c.hi;
        }
    }
}

TEST(RandomTest, IntRangeIsUniform) {
    engine::Rng rng(99);
    std::map<int, int> counts;
    for (int i = 0; i < 60000; ++i)
        ++counts[rng.Range(0, 6)];
    ASSERT_EQ(counts.size(), 6u);
    for (const auto& [v, n] : counts)
        EXPECT_NEAR(n, 10000, 600) << v;
}

TEST(RandomTest, FloatRangeStaysWithinBothEnds) {
    engine::Rng rng(3);
    for (int i = 0; i < 5000; ++i) {
        const float v = rng.Range(-1.5f, 2.5f);
        ASSERT_GE(v, -1.5f);
        ASSERT_LE(v, 2.5f);
        const float u = rng.value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
    EXPECT_EQ(rng.Range(4.0f, 4.0f), 4.0f);
    const float r = rng.Range(2.0f, -2.0f);  // reversed ends still bound the result
    EXPECT_GE(r, -2.0f);
    EXPECT_LE(r, 2.0f);
}

TEST(RandomTest, SameSeedSameSequenceAndGeneratorsIndependent) {
    engine::Random::InitState(1234);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i)
        first.push_back(engine::Random::Range(0, 1000));

    engine::Random::InitState(1234);
    engine::Rng other(1234);
    std::vector<int> second, third;
    for (int i = 0; i < 20; ++i) {
        second.push_back(engine::Random::Range(0, 1000));
        other.Range(0, 5);  // drawing from another generator does not disturb the shared one
    }
    EXPECT_EQ(first, second);

    engine::Rng again(1234);
    for (int i = 0; i < 20; ++i)
        third.push_back(again.Range(0, 1000));
    EXPECT_EQ(first, third);  // the shared generator and a fresh one agree for a seed

    engine::Rng different(1235);
    std::vector<int> fourth;
    for (int i = 0; i < 20; ++i)
        fourth.push_back(different.Range(0, 1000));
    EXPECT_NE(first, fourth);
}

TEST(RandomTest, KnownSequenceForSeed) {
    // Pinned so a change of algorithm (and of every seeded deal) cannot slip in unnoticed.
    engine::Rng rng(42);
    EXPECT_EQ(rng.NextUInt(), 1776835114u);
    EXPECT_EQ(rng.NextUInt(), 4165204688u);
    EXPECT_EQ(rng.NextUInt(), 17111135u);
    engine::Rng deal(42);
    std::vector<int> got;
    for (int i = 0; i < 5; ++i)
        got.push_back(deal.Range(0, 52));
    EXPECT_EQ(got, (std::vector<int>{2, 8, 15, 30, 25}));
}

}  // namespace
