/*
 * Tests the star box, which pays a booster, two free-play tickets and coins for twenty stars, and
 * the star flight that fills it. NewStarNum holds stars that have yet to land, CollectStarNum
 * those in the box, and the saved reward fields hold a prize drawn in advance. A collect pays that
 * prize, takes twenty stars and draws the next prize.
 */
#include <gtest/gtest.h>

#include "engine/tween/Tween.h"
#include "mScript/DailyBonus/StarBoxManager.h"
#include "tests/app/recurring/RecurringFixture.h"

namespace {

class StarBoxTest : public RecurringTest {
  protected:
    // The base class waits for the panel, inbox and reminders but not for the star box. The ASSERT
    // leaves before Box() can use a null instance.
    void SetUp() override {
        RecurringTest::SetUp();
        ASSERT_TRUE(StepUntil([] { return StarBoxManager::Instance != nullptr; }, 2.0));
        Box().isHide = false;
    }
    static StarBoxManager& Box() { return *StarBoxManager::Instance; }
    static bool Shown(const engine::Ref<engine::UIPanel>& p) { return p && p->IsVisible(); }
};

TEST_F(StarBoxTest, NineteenStarsShowTheTipsTwentyTheBoxAndACollectAt23Leaves3) {
    // Fixes the prize, which is otherwise random, so the pay-out can be checked exactly.
    Status().starboxRandomItem = ItemType::Hammer;
    Status().starboxMoneyCount = 1500;
    Status().CollectStarNum = 19;
    Box().OpenStarBoxWindow();
    EXPECT_TRUE(Shown(Box().TipsWindow));
    EXPECT_FALSE(Shown(Box().StarBoxWindow));
    Box().Collect();
    EXPECT_EQ(Status().CollectStarNum, 19) << "the tips window pays nothing";
    Box().Continue();

    Status().CollectStarNum = 23;
    SetCoins(0.0f);
    const int hammers = Count(ItemType::Hammer);
    const int tickets = Count(ItemType::FreePlay);
    Box().OpenStarBoxWindow();
    EXPECT_TRUE(Shown(Box().StarBoxWindow));
    EXPECT_EQ(TextOf(Box().CoinNumText), "x  1500");
    Box().Collect();
    // Two taps with no frame between them; a second pay-out would bring 3000 coins and two
    // hammers.
    Box().Collect();
    Advance(3.0);
    // 23 - 20 = 3: surplus stars stay for the next box.
    EXPECT_EQ(Status().CollectStarNum, 3);
    EXPECT_EQ(TextOf(Box().StarCountText), "3/20");
    EXPECT_EQ(Count(ItemType::Hammer), hammers + 1);
    EXPECT_EQ(Count(ItemType::FreePlay), tickets + 2);
    EXPECT_FLOAT_EQ(Coins(), 1500.0f) << "one collect pays once";
    EXPECT_NE(Status().starboxRandomItem, ItemType::None);
    EXPECT_GE(Status().starboxMoneyCount, 1000);
    RestartGame();
    EXPECT_EQ(Status().CollectStarNum, 3);
    EXPECT_EQ(Count(ItemType::Hammer), hammers + 1);
    EXPECT_FLOAT_EQ(Coins(), 1500.0f);
}

TEST_F(StarBoxTest, ThreeStarsLandAfterOnePointZeroOnePointTwoAndOnePointFourSeconds) {
    Status().CollectStarNum = 0;
    Status().NewStarNum = 3;
    Box().StarFlyFrom(engine::Vector3{0.0f, 0.0f, 0.0f});
    // The samples lie 0.05 s before the first landing and 0.05 s after each of the three.
    const struct {
        double at;
        int collected;
    } steps[] = {{0.95, 0}, {1.05, 1}, {1.25, 2}, {1.45, 3}};
    double t = 0.0;
    for (const auto& s : steps) {
        // The table holds times from the start, so the difference is advanced: 0.95, then 0.1, 0.2
        // and 0.2.
        Advance(s.at - t);
        t = s.at;
        EXPECT_EQ(Status().CollectStarNum, s.collected) << s.at;
        EXPECT_EQ(Status().NewStarNum, 3 - s.collected) << "a star leaves the pending count as it lands";
    }
}

TEST_F(StarBoxTest, AFlightCutShortKeepsItsStarPending) {
    Status().CollectStarNum = 0;
    Status().NewStarNum = 2;
    Box().StarFlyFrom(engine::Vector3{0.0f, 0.0f, 0.0f});
    Advance(0.5);
    // At 0.5 s both stars are still in the air, and killing the tweens ends the flight without a
    // landing. The count in flight has to fall to 0 while the stars stay pending, so the next
    // StarFlyFrom can send both again.
    engine::Tween::KillAll();
    Step();
    EXPECT_EQ(Status().NewStarNum, 2);
    EXPECT_EQ(Box().starsInFlight(), 0);
    Box().StarFlyFrom(engine::Vector3{0.0f, 0.0f, 0.0f});
    Advance(2.0);
    EXPECT_EQ(Status().CollectStarNum, 2);
    EXPECT_EQ(Status().NewStarNum, 0);
}

TEST_F(StarBoxTest, YoungPlayersOnlyGetTheFirstThreeBoostersAndCoinsAreNeverBelow1000) {
    Status().CurrentFinishedLevelIndex = 8;
    // The draw is random, so it is repeated; a single booster outside the three fails the test.
    for (int i = 0; i < 40; ++i) {
        Box().UpdateRewards();
        const ItemType t = Status().starboxRandomItem;
        EXPECT_TRUE(t == ItemType::ThirtySecond || t == ItemType::DoubleCombo || t == ItemType::RevealAll);
        EXPECT_GE(Status().starboxMoneyCount, 1000);
    }
    Status().CurrentFinishedLevelIndex = 40;
    for (int i = 0; i < 60; ++i) {
        Box().UpdateRewards();
        const ItemType t = Status().starboxRandomItem;
        // The upper bound relies on the order of ItemType, with Hammer as the last value allowed.
        EXPECT_TRUE(t != ItemType::WildCard && t != ItemType::ChainLightning && t <= ItemType::Hammer);
    }
}

}  // namespace
