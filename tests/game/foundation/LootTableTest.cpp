/*
 * Checks that a loot table turns weights into adjoining slices of a line and picks the item whose
 * slice a draw falls into. Table() builds the items and calculates the slices, and Script()
 * replaces the random source where a test needs exact draws.
 */
#include <gtest/gtest.h>

#include <deque>

#include "mScript/RandomLoot/GenericLootTable.h"
#include "tests/support/Harness.h"

namespace {

// ToString supplies the name that the negative-weight warning prints.
struct Prize : GenericLootItem<int> {
    std::string ToString() const { return "Prize"; }
};
using PrizeTable = GenericLootTable<Prize, int>;

PrizeTable Table(std::initializer_list<float> weights) {
    PrizeTable t;
    int id = 0;
    for (float w : weights) {
        Prize p;
        // The item value equals its position, so a drawn item tells which slice was hit.
        p.item = id++;
        p.ProbabilityWeight = w;
        t.LootItems.push_back(p);
    }
    // Must follow the last push_back, since the ranges and percentages are computed from the
    // complete list.
    t.CalculateTable();
    return t;
}

// Hands out the scripted values, then the last one again.
PrizeTable::Draw Script(std::deque<float> values) {
    // The closure owns its copy of the values and ignores the requested range. The list must not
    // be empty, because front() is read on each call.
    return [values](float, float) mutable {
        const float v = values.front();
        if (values.size() > 1) values.pop_front();
        return v;
    };
}

using LootTest = engine::test::EngineTest;

TEST_F(LootTest, SlicesFollowTheWeights) {
    PrizeTable t = Table({1, 3});
    EXPECT_FLOAT_EQ(t.ProbabilityTotalWeight, 4);
    EXPECT_FLOAT_EQ(t.LootItems[1].probabilityRangeFrom, 1);
    EXPECT_FLOAT_EQ(t.LootItems[1].probabilityRangeTo, 4);
    EXPECT_FLOAT_EQ(t.LootItems[0].probabilityPercent, 25);
    EXPECT_FLOAT_EQ(t.LootItems[1].probabilityPercent, 75);
    int first = 0;
    for (int i = 0; i < 4000; ++i)
        first += t.PickRandomLoot()->item == 0;
    // One quarter of 4000 draws is 1000; the tolerance of 120 is over four standard deviations
    // (about 27 each).
    EXPECT_NEAR(first, 1000, 120);
}

TEST_F(LootTest, NegativeWeightsAreReportedAndNeverDrawn) {
    PrizeTable t = Table({2, -1, 2});
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "Item Prize has a negative rate"));
    // The negative weight adds nothing to the total: 2 + 0 + 2 = 4. The third slice therefore
    // starts at 2, while the percentage keeps the sign: -1 / 4 = -25.
    EXPECT_FLOAT_EQ(t.ProbabilityTotalWeight, 4);
    EXPECT_FLOAT_EQ(t.LootItems[2].probabilityRangeFrom, 2);
    EXPECT_FLOAT_EQ(t.LootItems[1].probabilityPercent, -25);
    for (int i = 0; i < 500; ++i)
        EXPECT_NE(t.PickRandomLoot()->item, 1);
}

TEST_F(LootTest, DrawsOnBoundariesDrawAgain) {
    struct Case {
        std::initializer_list<float> weights;
        std::deque<float> draws;
        int expected;  // -1: none
    };
    const Case cases[] = {
        {{1, 3}, {1.0f, 0.5f}, 0},        // on the inner boundary, then inside the first slice
        {{1, 3}, {0.0f, 4.0f, 2.0f}, 1},  // both ends of the line
        {{0, 5}, {0.0f, 3.0f}, 1},        // a weight-0 slice is empty
        {{0, 0}, {0.0f}, -1},             // nothing to draw from
        {{}, {1.0f}, -1},
    };
    for (const Case& c : cases) {
        PrizeTable t = Table(c.weights);
        // With weights {0, 0} the script repeats 0 without end, so the pick has to give up and
        // return null instead of drawing until it hits a slice.
        const Prize* drawn = t.PickRandomLoot(Script(c.draws));
        EXPECT_EQ(drawn ? drawn->item : -1, c.expected);
    }
}

}  // namespace
