/*
 * Checks the combo bar, the streak and the coins they earn. The payment per take is tested as a
 * static function first; the other tests open a small four-card table and drive the counter that
 * belongs to it. Takes raise the bar and the streak, a break resets the streak and may start a
 * timed drain of the bar, and reaching a tier sends off a trail that pays a reward. The drain
 * follows the level timer, so tests that depend on it also pause and resume that timer.
 */
#include <gtest/gtest.h>

#include "engine/anim/ParticleSystem.h"
#include "mScript/GamePlay/Effects/ComboEffectManager.h"
#include "mScript/GamePlay/GamePlayUI/myCoinBlast.h"
#include "mScript/GamePlay/MainGamePlay/ComboCounter.h"
#include "mScript/GamePlay/MainGamePlay/InGameTimer.h"
#include "tests/game/mScript/Level/TableFixture.h"

namespace {

struct CoinCase {
    float cost;
    int levelIndex;
    std::vector<int> coins;  // streaks 1, 2, ...
};

TEST(ComboCoinsTest, CoinsPerTakeByCostAndStreak) {
    // The first and third rows share a cost of 100 and differ only in level: at level 20 the
    // payment settles at 2, at level 10 it equals the streak.
    const CoinCase cases[] = {
        {100.0f, 20, {1, 2, 2, 2, 2, 2, 2, 2}},
        {2000.0f, 20, {5, 6, 6, 7, 8, 8, 9, 10, 12, 14, 16}},
        {100.0f, 10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    };
    for (const CoinCase& c : cases) {
        // Passed by reference and changed by the calls, so it must start at 0 for each row and
        // live through all its streaks.
        int streak8 = 0;
        for (std::size_t i = 0; i < c.coins.size(); ++i)
            EXPECT_EQ(ComboCounter::TakeCoins(static_cast<int>(i) + 1, c.cost, c.levelIndex, streak8),
                      c.coins[i])
                << "cost " << c.cost << " streak " << i + 1;
    }
    int streak8 = 0;
    EXPECT_EQ(ComboCounter::TakeCoins(8, 3000.0f, 20, streak8), 16);
    EXPECT_EQ(streak8, 16);
    // The payment at streak 8 is remembered, and later ones build on it: 16 + 5 * 2 = 26 at streak
    // 13. After that a take adds one, giving 27 and 28.
    EXPECT_EQ(ComboCounter::TakeCoins(13, 3000.0f, 20, streak8), 26);
    EXPECT_EQ(ComboCounter::TakeCoins(14, 3000.0f, 20, streak8), 27);
    EXPECT_EQ(ComboCounter::TakeCoins(15, 3000.0f, 20, streak8), 28);
    // A streak that jumps over 8 keeps the last one that stood there.
    int kept = 0;
    ComboCounter::TakeCoins(7, 2000.0f, 20, kept);
    ComboCounter::TakeCoins(9, 2000.0f, 20, kept);
    EXPECT_EQ(kept, 0);
}

class ComboCounterTest : public TableTest {
  protected:
    void SetUp() override {
        TableTest::SetUp();
        std::vector<LayoutCard> cards;
        for (int i = 0; i < 4; ++i)
            cards.push_back(At(i, 150.0f + 200.0f * i, 300, 1, {}, 1 + i, "c"));
        table = Open(Level(cards, {{"n", 9, "h"}, {"n", 9, "s"}}));
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use both
        // pointers without checking them.
        ASSERT_NE(table, nullptr);
        counter = table->Counter.get();
        ASSERT_NE(counter, nullptr);
    }
    void Take(int n) {
        for (int i = 0; i < n; ++i)
            counter->IncreaseCombo({}, false);
    }
    LevelManager* table = nullptr;
    ComboCounter* counter = nullptr;
};

TEST_F(ComboCounterTest, ABreakDropsToTheTierOrDrainsInRunningTime) {
    const int t1 = counter->CountTier1;
    // Two above the tier: the break falls straight back to the tier and leaves nothing to drain.
    Take(t1 + 2);
    Advance(2.0);
    counter->StopCombo();
    EXPECT_EQ(counter->AccumalatedCount(), t1);
    EXPECT_FALSE(counter->DrainRunning());

    Take(3);  // t1 + 3
    Take(2);  // t1 + 5
    // Five above the tier: the break takes one at once, and the remaining four drain away second
    // by second.
    counter->StopCombo();
    EXPECT_EQ(counter->AccumalatedCount(), t1 + 4);
    ASSERT_TRUE(counter->DrainRunning());
    std::vector<std::string> labels;
    // Six seconds of frames at most, so a drain that never ends fails the checks below and does
    // not hang the run. A label is stored only when it changes.
    for (int i = 0; i < 6 * 64 && counter->DrainRunning(); ++i) {
        const std::string shown = counter->dampingTexts[1]->text();
        if (labels.empty() || labels.back() != shown) labels.push_back(shown);
        Step();
    }
    EXPECT_EQ(counter->AccumalatedCount(), t1);
    EXPECT_EQ(labels, (std::vector<std::string>{"4s", "3s", "2s", "1s"}));
    EXPECT_FALSE(counter->dampingTexts[1]->gameObject()->activeSelf());
}

TEST_F(ComboCounterTest, TheDrainWaitsWhileTheClockStands) {
    Take(5);
    counter->StopCombo();
    ASSERT_TRUE(counter->DrainRunning());
    table->Timer->PauseTimer();
    // Three seconds with the timer paused cost nothing; the 1.1 s after it resumes take one off, 4
    // to 3.
    Advance(3.0);
    EXPECT_EQ(counter->AccumalatedCount(), 4);
    table->Timer->ContinueTimer();
    Advance(1.1);
    EXPECT_EQ(counter->AccumalatedCount(), 3);
    // A take stops the drain and the bar grows from where it stood.
    Take(1);
    EXPECT_FALSE(counter->DrainRunning());
    EXPECT_EQ(counter->AccumalatedCount(), 4);
}

TEST_F(ComboCounterTest, UndoStepsBackOneMove) {
    Take(5);
    counter->StopCombo();  // bar 4 (draining), streak 0
    Take(1);
    counter->DecreaseCombo();
    // The take had made bar 5 and streak 1, and the two calls together end on that same pair. The
    // streak of 5 from before the break does not return.
    counter->RevertCombo();
    EXPECT_EQ(counter->AccumalatedCount(), 5);
    EXPECT_EQ(counter->CurrentComboComboCount(), 1) << "one step of memory";
    // Standing on a tier, an undo takes nothing back.
    const int t1 = counter->CountTier1;
    Take(t1 - counter->AccumalatedCount());
    ASSERT_EQ(counter->AccumalatedCount(), t1);
    const int streak = counter->CurrentComboComboCount();
    counter->DecreaseCombo();
    EXPECT_EQ(counter->AccumalatedCount(), t1);
    EXPECT_EQ(counter->CurrentComboComboCount(), streak);
}

TEST_F(ComboCounterTest, ATierPaysOnce) {
    const int t1 = counter->CountTier1;
    const float before = Money().GetPlayerCurrentMoney();
    // Streaks 1 to t1. The steps below then reach t1 + 1 twice, and both of those takes pay,
    // because stepping back does not return coins.
    Take(t1);
    // While its trail flies, stepping back and on again does not start it a second time.
    counter->IncreaseCombo({}, false);
    counter->DecreaseCombo();
    Take(1);
    counter->DecreaseCombo();
    // Long enough for the trail to arrive; the stage flag and the totals are read only after that.
    Advance(3.0);
    EXPECT_TRUE(counter->_reachedStage[0]);
    int streak8 = 0, takes = 0;
    for (int n = 1; n <= t1; ++n)
        takes += ComboCounter::TakeCoins(n, 100.0f, 20, streak8);
    takes += ComboCounter::TakeCoins(t1 + 1, 100.0f, 20, streak8);
    takes += ComboCounter::TakeCoins(t1 + 1, 100.0f, 20, streak8);
    // The reward is cut to whole coins and added once, although the bar stepped on and off around
    // the tier.
    const int tier = static_cast<int>(counter->RewardTier[0] * 100.0f);
    EXPECT_FLOAT_EQ(counter->TotalMoneyCount, static_cast<float>(takes + tier));
    EXPECT_FLOAT_EQ(Money().GetPlayerCurrentMoney() - before, static_cast<float>(takes + tier));
}

TEST_F(ComboCounterTest, ATierBurstsItsOwnCoinsTowardTheCoinCounter) {
    ComboEffectManager* effects = counter->CEManager.get();
    ASSERT_NE(effects, nullptr);
    ASSERT_EQ(effects->myCoinBlasts.size(), 3u);
    std::vector<engine::ParticleSystem*> bursts;
    for (const auto& blast : effects->myCoinBlasts) {
        ASSERT_TRUE(blast && blast->CoinBlast);
        bursts.push_back(blast->CoinBlast.get());
    }
    ASSERT_NE(effects->myCoinBlastsEndPos.get(), nullptr) << "the coin counter of the level screen";
    Take(counter->CountTier1);
    bool first = false, others = false;
    // Sampled every frame for four seconds, since a burst may have come and gone by the end. The
    // other two tiers must stay empty throughout.
    for (int i = 0; i < 4 * 64; ++i) {
        Step();
        first = first || bursts[0]->particleCount() > 0;
        others = others || bursts[1]->particleCount() > 0 || bursts[2]->particleCount() > 0;
    }
    EXPECT_TRUE(counter->_reachedStage[0]);
    EXPECT_TRUE(first) << "the first tier's burst played";
    EXPECT_FALSE(others);
}

TEST_F(ComboCounterTest, AFullBarStopsGrowingButTheStreakPays) {
    Take(counter->CountTier3);
    Advance(4.0);
    EXPECT_TRUE(counter->ComboFinished());
    // A break on a full bar leaves stage and bar alone but still resets the streak, which is why
    // two more takes bring it to exactly 2.
    counter->StopCombo();
    EXPECT_EQ(counter->currentStage, 3);
    const int bar = counter->AccumalatedCount();
    const float paid = counter->TotalMoneyCount;
    Take(2);
    EXPECT_EQ(counter->AccumalatedCount(), bar);
    EXPECT_EQ(counter->CurrentComboComboCount(), 2);
    EXPECT_GT(counter->TotalMoneyCount, paid);
}

}  // namespace
