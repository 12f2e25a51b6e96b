/*
 * Checks the reward series for a player who comes back after at least five days. The daily
 * roll-over turns the days since the last login into a state: 5 starts the series, 2 and 3 name
 * the next day due, and 0 means no series. Check() reads that state and opens the panel, and
 * collecting pays and moves the state on. Each test therefore rolls over, or writes the state,
 * before it calls Check().
 */
#include <gtest/gtest.h>

#include "mScript/DailyBonus/CompBackReward.h"
#include "tests/app/recurring/RecurringFixture.h"

namespace {

class ComebackTest : public RecurringTest {
  protected:
    static CompBackReward& Comeback() { return *Popup().compBackReward; }
    // The game was last started `days` calendar days ago; the roll-over runs as the panel opens.
    static void AwayFor(int days) {
        // Moves the last login back and leaves the clock alone; NextDay() does the opposite.
        Recorder().LastDailyLogin = engine::Clock::Now().Date().AddDays(-days);
        Recorder().UpdateTokens();
    }
    static void NextDay() {
        engine::Clock::Advance(24.0 * 3600.0);
        Recorder().UpdateTokens();
    }
    static bool Shown() { return Comeback().uiElement && Comeback().uiElement->IsVisible(); }
    void Collect() {
        Comeback().btn->Invoke();
        Advance(3.0);
    }
};

TEST_F(ComebackTest, FiveDaysAwayStartsTheSeriesAndFourDoNot) {
    Status().FinishedFirstLevel = true;
    AwayFor(4);
    EXPECT_FALSE(Comeback().Check());
    AwayFor(5);
    // The starting state is 5, yet the panel shows it as day 1.
    EXPECT_EQ(Recorder().currentCompBackRewardToken, 5);
    ASSERT_TRUE(Comeback().Check());
    EXPECT_EQ(Comeback().nowDay, 1);
    EXPECT_TRUE(Shown());
}

TEST_F(ComebackTest, DayOnePaysOnceAndTheNextDayOffersDayTwoButAGapEndsIt) {
    Status().FinishedFirstLevel = true;
    AwayFor(6);
    ASSERT_TRUE(Comeback().Check());
    SetCoins(0.0f);
    const int tickets = Count(ItemType::FreePlay);
    Comeback().btn->Invoke();
    // The second press comes before the payout has run its course and must add nothing: 1000 coins
    // and one ticket in all.
    Comeback().btn->Invoke();
    Advance(3.0);
    EXPECT_FLOAT_EQ(Coins(), 1000.0f);
    EXPECT_EQ(Count(ItemType::FreePlay), tickets + 1);
    // The cleared token marks today as collected, while the state already points to day 2.
    EXPECT_EQ(Recorder().compBackRewardToken, 0);
    EXPECT_EQ(Recorder().currentCompBackRewardToken, 2);
    EXPECT_FALSE(Comeback().Check()) << "already collected today";
    RestartGame();
    EXPECT_FLOAT_EQ(Coins(), 1000.0f);
    EXPECT_EQ(Recorder().currentCompBackRewardToken, 2);

    // Across midnight with the game open: the next day shows day 2, bound once, paying once.
    NextDay();
    ASSERT_TRUE(Comeback().Check());
    EXPECT_EQ(Comeback().nowDay, 2);
    EXPECT_TRUE(Comeback().btn->interactable()) << "the collect button takes a tap again";
    Collect();
    // Day 2 pays 2000 on top of the 1000 from day 1. A handler bound twice would pay more.
    EXPECT_FLOAT_EQ(Coins(), 3000.0f);
    EXPECT_EQ(Recorder().currentCompBackRewardToken, 3);

    // A gap of two days ends the series.
    Recorder().LastDailyLogin = engine::Clock::Now().Date().AddDays(-2);
    // Day 3 was due, but only a login on the very next day keeps the series going.
    Recorder().UpdateTokens();
    EXPECT_FALSE(Comeback().Check());
    EXPECT_EQ(Recorder().currentCompBackRewardToken, 0);
}

TEST_F(ComebackTest, AStateOfFourWhichNoRollOverWritesEndsTheSeries) {
    // The token says a reward is open today, so the refusal below comes from the state alone.
    Recorder().compBackRewardToken = 1;
    Recorder().currentCompBackRewardToken = 4;
    EXPECT_FALSE(Comeback().Check());
    EXPECT_EQ(Recorder().currentCompBackRewardToken, 0);
}

TEST_F(ComebackTest, APlayerWhoNeverFinishedTheFirstLevelNeverStartsASeries) {
    Status().FinishedFirstLevel = false;
    // Thirty days is far past the five needed, so only the unfinished first level can prevent a
    // start.
    AwayFor(30);
    EXPECT_EQ(Recorder().currentCompBackRewardToken, 0);
    EXPECT_FALSE(Comeback().Check());
}

}  // namespace
