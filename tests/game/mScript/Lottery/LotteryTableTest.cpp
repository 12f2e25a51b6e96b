/*
 * Checks the lottery's draws without a screen or a booted game: weighted draws, draws by bundle
 * type, and the coin amounts of a money prize. Each test seeds the shared random generator first,
 * so its draws repeat.
 */
#include <gtest/gtest.h>

#include "engine/util/Random.h"
#include "mScript/Lottery/LotteryTable.h"
#include "tests/game/mScript/Lottery/LotteryBuilders.h"

namespace {

using namespace lottery_test;

TEST(LotteryTableTest, ConsumingDrawsRemoveABundleAtZeroAndTypedDrawsIgnoreWeights) {
    engine::Random::InitState(7);
    LotteryTable table;
    table.LotteryBundles = {Bundle(1, 1, {}, BundleType::TypeB), Bundle(3, 5, {}, BundleType::TypeC)};
    table.Init();
    // Percentages come from Init: weight 3 out of 1 + 3 is 0.75.
    EXPECT_FLOAT_EQ(table.LotteryBundles[1]->ProbabilityPercent, 0.75f);
    const auto first = table.LotteryBundles[0];
    const auto second = table.LotteryBundles[1];
    bool removed = false;
    // The first bundle has a count of 1, so the draw that picks it also removes it. The limit
    // stops the loop if it never comes up.
    for (int i = 0; i < 200 && !removed; ++i) {
        const auto drawn = table.Roll(true);
        removed = drawn == first;
        if (!removed) second->Count += 1;  // keep the second one in
    }
    ASSERT_TRUE(removed);
    EXPECT_EQ(table.LotteryBundles.size(), 1u);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(table.Roll(false), second);
    const int count = second->Count;
    EXPECT_EQ(table.Roll(BundleType::TypeC), second);
    EXPECT_EQ(second->Count, count) << "a typed draw uses up nothing";
    EXPECT_EQ(table.Roll(BundleType::TypeA), nullptr);
}

TEST(LotteryTableTest, WeightlessOrNegativeBundlesAreNeverDrawn) {
    engine::Random::InitState(3);
    LotteryTable table;
    table.LotteryBundles = {Bundle(0, 9, {}), Bundle(-2, 9, {}), Bundle(5, 99, {})};
    table.Init();
    for (int i = 0; i < 300; ++i)
        EXPECT_EQ(table.Roll(false), table.LotteryBundles[2]);
    LotteryTable none;
    none.LotteryBundles = {Bundle(0, 9, {})};
    none.Init();
    // With no weight to draw from, the result is null.
    EXPECT_EQ(none.Roll(true), nullptr);
}

TEST(LotteryTableTest, PrizesDrawAsTheirKindsSay) {
    engine::Random::InitState(11);
    MoneyLotteryItem small;
    small.RangeFrom = 100;
    small.RangeTo = 150;
    MoneyLotteryItem wide;
    wide.RangeFrom = 500;
    wide.RangeTo = 1000;
    for (int i = 0; i < 200; ++i) {
        // Amounts come in hundreds, so 100 to 150 can only give 100.
        EXPECT_EQ(small.GetCount(), 100);
        const int c = wide.GetCount();
        // The upper bound is left out: 500 to 1000 gives 900 at most.
        EXPECT_TRUE(c >= 500 && c <= 900 && c % 100 == 0) << c;
    }
}

}  // namespace
