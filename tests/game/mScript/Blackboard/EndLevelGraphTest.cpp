#include <gtest/gtest.h>

#include "mScript/Blackboard/GoodGameAction.h"
#include "tests/support/Harness.h"

namespace {

class EndLevelStepsTest : public engine::test::EngineTest {};

TEST_F(EndLevelStepsTest, BonusesInSinglePrecision) {
    // Cost 100, 7 stock cards, 40 s left: 77 and 9 (the product is just below 10).
    EXPECT_EQ(GoodGameAction::CompletionBonus(100, 7), 77.0f);
    EXPECT_EQ(GoodGameAction::SpeedBonus(100, 40), 9.0f);
    EXPECT_EQ(GoodGameAction::CompletionBonus(300, 12), 246.0f);
    // An empty stock uses 2.5^0; the cap is twice the cost; the speed bonus at most a quarter.
    EXPECT_EQ(GoodGameAction::CompletionBonus(100, 0), 75.0f);
    EXPECT_EQ(GoodGameAction::CompletionBonus(100, 40), 200.0f);
    EXPECT_EQ(GoodGameAction::SpeedBonus(150, 200), 37.0f);
}

}  // namespace
