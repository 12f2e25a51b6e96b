#include <gtest/gtest.h>

#include <vector>

#include "engine/panel/UIPanel.h"
#include "mScript/Blackboard/EndLevelGraph.h"
#include "mScript/GamePlay/GamePlayUI/EndGamePanel.h"
#include "mScript/GamePlay/GamePlayUI/EndgameHandCounter.h"
#include "mScript/GamePlay/MainGamePlay/ComboCounter.h"
#include "mScript/GamePlay/MainGamePlay/InGameTimer.h"
#include "tests/game/mScript/Level/TableFixture.h"

namespace {

// A level of one table card and a stock of rank-6 cards, won or lost in the real level scene with
// the real screen; the coins paid are watched on the balance.
class EndOfLevelTest : public TableTest {
  protected:
    LevelManager* Play(int cost, int stockLeft, int secondsLeft) {
        std::vector<StockCard> stock(static_cast<std::size_t>(stockLeft + 1), StockCard{"n", 6, "c"});
        auto level = Level({At(0, 514, 300, 0, {}, 5, "h")}, stock, 20, stockLeft + 1);
        level->cost = cost;
        level->time = 120;
        LevelManager* table = Open(level);
        if (table == nullptr) return nullptr;
        table->Timer->SetCurrentTime(secondsLeft);
        return table;
    }
    // Taps the one card and waits for the win; the coins paid from then on are recorded.
    bool Win(LevelManager* table) {
        Tap(table->getPoolCard(0));
        if (!RunUntil([&] { return table->GameWon; })) return false;
        Watch(table);
        return RunUntil([&] { return GraphDone(); }, 64 * 30);
    }
    void Watch(LevelManager* table) {
        last = Money().GetPlayerCurrentMoney();
        Money().OnMoneyChange.Add(table, [this](float balance) {
            payments.push_back(balance - last);
            last = balance;
        });
    }
    float Sum(std::size_t from) const {
        float s = 0.0f;
        for (std::size_t i = from; i < payments.size(); ++i)
            s += payments[i];
        return s;
    }
    EndGamePanel* Panel(LevelManager* table) const { return table->EndGamePanel.get(); }
    bool GraphDone() const {
        auto* graph = engine::GameObject::FindObjectOfType<EndLevelGraph>();
        return graph != nullptr && graph->finished();
    }
    // The balance changes of the stock count: the first `n` payments.
    std::vector<float> First(std::size_t n) const {
        return {payments.begin(),
                payments.begin() + static_cast<std::ptrdiff_t>(std::min(n, payments.size()))};
    }

    std::vector<float> payments;
    float last = 0.0f;
};

TEST_F(EndOfLevelTest, WonLevelPaysTheWorkedFigures) {
    LevelManager* table = Play(100, 7, 40);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->GetStockCount(), 7);
    ASSERT_TRUE(Win(table));
    EndGamePanel* panel = Panel(table);
    // The stock: 1, 2, 2, 2, 2, 3, 3; then the unpaid 77 and 9 in one share a line (the take's
    // combo coin makes a streak line of 1 beside completion and speed).
    EXPECT_EQ(First(7), (std::vector<float>{1, 2, 2, 2, 2, 3, 3}));
    ASSERT_EQ(payments.size(), 10u);
    EXPECT_NEAR(payments[7], 86.0f / 3.0f, 0.01f);
    EXPECT_NEAR(Sum(7), 86.0f, 0.01f);
    EXPECT_FLOAT_EQ(panel->TotalStreakMoney, table->Counter->TotalMoneyCount);
    EXPECT_FLOAT_EQ(panel->TotalCompletionMoney, 15.0f + 77.0f);
    EXPECT_FLOAT_EQ(panel->TotalTimeMoney, 9.0f);
    EXPECT_EQ(panel->GoodGameMoneyText->text(), "77");
    EXPECT_EQ(panel->GoodTimeMoneyText->text(), "9");
    EXPECT_TRUE(panel->EndGamePanelUI->IsVisible());
    EXPECT_TRUE(panel->ReplayAndNext->IsVisible());
    EXPECT_TRUE(panel->ExitButton->IsVisible());
    // The counted cards stay in the stock, moved out of sight.
    EXPECT_EQ(table->GetStockCount(), 7);
    // Each hand counter showed a payment and is free again once its coins have flown.
    ASSERT_EQ(table->EndGameHandCount.size(), 6u);
    Advance(3.0);
    for (const auto& counter : table->EndGameHandCount)
        EXPECT_FALSE(counter->gameObject()->activeSelf());
}

TEST_F(EndOfLevelTest, CostlyLevelPaysItsSmallerShareOfTheCost) {
    LevelManager* table = Play(300, 12, 0);
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(Win(table));
    EXPECT_EQ(First(12), (std::vector<float>{1, 1, 2, 2, 2, 2, 3, 3, 4, 4, 5, 6}));
    EXPECT_FLOAT_EQ(Panel(table)->TotalCompletionMoney, 35.0f + 246.0f);
}

TEST_F(EndOfLevelTest, LostLevelPaysNothingAndOffersReplayOnly) {
    LevelManager* table = Play(100, 2, 40);
    ASSERT_NE(table, nullptr);
    Watch(table);
    table->EndGame();
    ASSERT_TRUE(RunUntil([&] { return GraphDone(); }, 64 * 30));
    EndGamePanel* panel = Panel(table);
    EXPECT_TRUE(payments.empty());
    EXPECT_FLOAT_EQ(panel->TotalTimeMoney, 0.0f);
    EXPECT_TRUE(panel->SingleReplay->IsVisible());
    EXPECT_FALSE(panel->ReplayAndNext->IsVisible());
}

}  // namespace
