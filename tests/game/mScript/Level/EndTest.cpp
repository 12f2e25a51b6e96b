/*
 * Checks what the table itself records when a level ends, with the end-of-level screens left out.
 * A test sets the player's status, opens a two-card level whose stock size decides the kind of
 * ending, and then clears the table or ends it early. Results are read from the status, the
 * progression record, the statistics reporter and the log. Status values that the ending changes
 * are set first, and balances are read just before the step that pays.
 */
#include <gtest/gtest.h>

#include "mScript/GamePlay/MainGamePlay/InGameTimer.h"
#include "mScript/Statistic/StatReporter.h"
#include "mScript/TempVariable.h"
#include "tests/game/mScript/Level/TableFixture.h"

namespace {

class EndTest : public TableTest {
  protected:
    // Without the end-of-level steps: the table's own end is looked at.
    void SetUp() override {
        TableTest::SetUp();
        UseBareScreen();
    }
    // A two and a three on the table; the stock's first card is an ace.
    static std::vector<LayoutCard> Pair() {
        return {At(0, 300, 300, 1, {}, 2, "c"), At(1, 700, 300, 1, {}, 3, "h")};
    }
    static std::vector<StockCard> Stock(int cards) {
        // Stock(4) is the ace and three nines. The ace goes to the hand, so `cards - 1` are left
        // in the stock, and Stock(1) leaves it empty from the start.
        std::vector<StockCard> stock{{"n", 1, "s"}};
        for (int i = 1; i < cards; ++i)
            stock.push_back({"n", 9, "d"});
        return stock;
    }
    void Clear(LevelManager* table) {
        // The two must go first: it fits on the ace in hand, and the three fits on the two.
        Tap(table->getPoolCard(0));
        Tap(table->getPoolCard(1));
    }
    StatReporter& Reporter() { return *StatReporter::Instance; }
};

TEST_F(EndTest, ClearingWithCardsLeftWinsAtOnceAndRecordsTheStars) {
    status->CurrentFinishedLevelIndex = 5;
    LevelManager* table = Open(Level(Pair(), Stock(4)));
    ASSERT_NE(table, nullptr);
    Clear(table);
    RunUntil([&] { return table->GameWon; }, 30);
    EXPECT_TRUE(table->GameWon);
    EXPECT_FALSE(status->IsInGame);
    const StarStruct& stars = Persistent().GetCurrentLevelProgression().Star;
    EXPECT_TRUE(stars.LevelFinished);
    EXPECT_TRUE(stars.LevelOnTime);
    EXPECT_EQ(TempVariable::Get("newStar", 0), 3);
    EXPECT_EQ(status->NewStarNum, 2);
    EXPECT_TRUE(status->FinishedFirstLevel);
    // The stock pays for its three cards left: 1, 2 and 2 coins at cost 100.
    const float before = Money().GetPlayerCurrentMoney();
    bool counted = false;
    // The balance was read after the win, so the difference of 5 coins comes from counting the
    // stock and from nothing paid earlier.
    table->StartRoutine(table->CountHand([&counted] { counted = true; }));
    ASSERT_TRUE(RunUntil([&] { return counted; }, 400));
    EXPECT_FLOAT_EQ(Money().GetPlayerCurrentMoney() - before, 5.0f);
    for (const auto& card : table->_stock)
        EXPECT_FLOAT_EQ(card->transform()->position().x, -10000.0f);
}

TEST_F(EndTest, AReplayWithAllStarsEarnsNoNewOnes) {
    status->CurrentFinishedLevelIndex = 5;
    auto level = Level(Pair(), Stock(2));
    LevelManager* table = Open(level);
    ASSERT_NE(table, nullptr);
    Persistent().GetCurrentLevelProgression().Star = {true, true, true};
    Clear(table);
    RunUntil([&] { return table->GameWon; }, 30);
    ASSERT_TRUE(table->GameWon);
    // The default of -1 tells a recorded zero apart from a value that was never stored.
    EXPECT_EQ(TempVariable::Get("newStar", -1), 0);
    EXPECT_EQ(status->NewStarNum, 0);
}

// With Stock(1) no card is left after the ace is dealt. The win is still open one second after the
// clear and must be recorded by the third.
TEST_F(EndTest, AnEmptyStockAndTimeLeftHoldTheRecordForTheTimeStar) {
    LevelManager* table = Open(Level(Pair(), Stock(1)));
    ASSERT_NE(table, nullptr);
    Clear(table);
    Advance(1.0);
    EXPECT_FALSE(table->GameWon);
    Advance(2.0);
    EXPECT_TRUE(table->GameWon);
}

TEST_F(EndTest, ATutorialHoldsTheWinUntilItLetsGo) {
    LevelManager* table = Open(Level(Pair(), Stock(3)));
    ASSERT_NE(table, nullptr);
    // Set before the table is cleared, because the win would otherwise come within a few frames.
    table->ToggleDelayWin(true);
    Clear(table);
    Advance(1.0);
    EXPECT_FALSE(table->GameWon);
    const int wins = Persistent().GetCurrentLevelProgression().WinningTimes;
    table->ToggleDelayWin(false);
    Step();
    Step();
    EXPECT_TRUE(table->GameWon);
    Advance(1.0);
    // The extra second would expose a second recording once the hold is released.
    EXPECT_EQ(Persistent().GetCurrentLevelProgression().WinningTimes, wins + 1) << "recorded once";
}

TEST_F(EndTest, AWinEasesAScoreDrivenPlayersNextDealsByTheHelpTheyHad) {
    status->UserType = 2;
    status->NewUserScore = 30;
    LevelManager* table = Open(Level(Pair(), Stock(3)));
    ASSERT_NE(table, nullptr);
    table->SetAdd5Times(2);
    // FreePlay is in the list but earns nothing: the wild card's 10 and the axes' 10 make up the
    // 20 in the log.
    Reporter().currentFinishStat.UsedItemDic = {{"WildCard", 1}, {"Axe", 2}, {"FreePlay", 3}};
    Reporter().LianBai = 2;
    Clear(table);
    RunUntil([&] { return table->GameWon; }, 30);
    // 30 - 40 is 0; then 10 for the wild card, 10 for two axes and 15 for two +5 refills.
    EXPECT_EQ(status->NewUserScore, 35);
    EXPECT_TRUE(log().Contains("胜利策略分数降低40,现在为：0"));
    EXPECT_TRUE(log().Contains("使用道具增加分数：20"));
    EXPECT_TRUE(log().Contains("加5卡牌增加分数：15"));
    EXPECT_EQ(Reporter().LianBai, 0);
}

// The loss adds 0.25, and the wild card and the one +3 refill add 0.05 and 0.1 between them, so
// 0.3 becomes 0.7. The losing streak goes from 1 to 2.
TEST_F(EndTest, ALossWithAnEmptyStockRaisesTheHelp) {
    status->SubSequenceProbability = 0.3f;
    LevelManager* table = Open(Level(Pair(), Stock(1)));
    ASSERT_NE(table, nullptr);
    Reporter().LianBai = 1;
    Reporter().currentFinishStat.UsedItemDic = {{"WildCard", 1}};
    table->SetAdd3Times(1);
    table->EndGame();
    EXPECT_TRUE(table->GameLost);
    EXPECT_NEAR(status->SubSequenceProbability, 0.3f + 0.25f + 0.05f + 0.1f, 1e-5f);
    EXPECT_EQ(Reporter().LianBai, 2);
    EXPECT_TRUE(log().Contains("失败增加概率0.25"));
    table->EndGame();
    EXPECT_EQ(Reporter().LianBai, 2) << "a second end does nothing";
}

// Quitting sets GameLost too, but with cards still in the stock neither the probability, the score
// nor the streak may move.
TEST_F(EndTest, LeavingWithCardsInTheStockIsNoLossForTheHelp) {
    status->SubSequenceProbability = 0.3f;
    status->NewUserScore = 40;
    LevelManager* table = Open(Level(Pair(), Stock(3)));
    ASSERT_NE(table, nullptr);
    Reporter().LianBai = 1;
    transitor->Quit();
    EXPECT_TRUE(table->GameLost);
    EXPECT_FLOAT_EQ(status->SubSequenceProbability, 0.3f);
    EXPECT_EQ(status->NewUserScore, 40);
    EXPECT_EQ(Reporter().LianBai, 1);
}

TEST_F(EndTest, AddedTimeGivesNoFinishingTime) {
    status->CurrentFinishedLevelIndex = 11;
    LevelManager* table = Open(Level(Pair(), Stock(3)));
    ASSERT_NE(table, nullptr);
    const int best = status->MinFinishTime;
    table->Timer->AddTime(30);
    Clear(table);
    RunUntil([&] { return table->GameWon; }, 30);
    ASSERT_TRUE(table->GameWon);
    // The 30 added seconds outweigh the few that were played, so the used time is negative. Kept
    // as a minimum it would beat every real time, so the best time must stay as it was.
    ASSERT_LT(table->Timer->GetUsedTime(), 0);
    EXPECT_EQ(status->MinFinishTime, best);
}

}  // namespace
