#include <gtest/gtest.h>

#include <set>

#include "mScript/GamePlay/MainGamePlay/ComboCounter.h"
#include "mScript/Statistic/StatReporter.h"
#include "tests/game/mScript/Level/TableFixture.h"

namespace {

class TableRulesTest : public TableTest {
  protected:
    void SetUp() override {
        TableTest::SetUp();
        UseBareScreen();
    }
};

// Card 0 (a three) lies under cards 1 (a four) and 2 (a five); card 3 is a lone queen.
std::vector<LayoutCard> Peak() {
    LayoutCard under = At(0, 400, 400, 0, {1, 2}, 3, "c");
    under.faceUp = 0;
    return {under, At(1, 350, 330, 1, {}, 4, "h"), At(2, 450, 330, 1, {}, 5, "s"),
            At(3, 800, 330, 1, {}, 12, "d")};
}

TEST_F(TableRulesTest, ATakeUncoversAndItsUndoCoversAgain) {
    // The first card turned is a three.
    LevelManager* table = Open(Level(Peak(), {{"n", 3, "h"}, {"n", 8, "d"}, {"n", 9, "c"}}));
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(RankOf(table->PeekStack()), 2);
    EXPECT_EQ(table->_cardsCoverDict[0], 2);
    EXPECT_FALSE(table->getPoolCard(0)->FaceUp);
    const std::vector<int> uncovered = table->_interactableCards;

    Tap(table->getPoolCard(1));  // four on three
    EXPECT_EQ(table->PeekStack(), table->getPoolCard(1));
    EXPECT_EQ(table->_cardsCoverDict[0], 1);
    Tap(table->getPoolCard(2));  // five on four
    EXPECT_EQ(table->_cardsCoverDict[0], 0);
    EXPECT_TRUE(table->getPoolCard(0)->FaceUp);
    EXPECT_TRUE(std::count(table->_interactableCards.begin(), table->_interactableCards.end(), 0));
    EXPECT_EQ(table->CommandListsCout(), 2);

    status->CurrentMoney = 10000.0f;
    table->Undo();
    RunUntil([&] { return ScriptedPlayer::Ready(*table) && table->getPoolCard(2)->GetInteractbable(); }, 200);
    EXPECT_EQ(table->_cardsCoverDict[0], 1);
    EXPECT_FALSE(table->getPoolCard(0)->FaceUp) << "covered again, it turns back to its dealt face";
    EXPECT_EQ(table->getPoolCard(2)->CardPosition, CardPositionInLevel::POOL);
    EXPECT_EQ(table->PeekStack(), table->getPoolCard(1));
    EXPECT_EQ(table->CommandListsCout(), 1);
    (void)uncovered;
}

TEST_F(TableRulesTest, ATapThatDoesNotFitOnlyWiggles) {
    LevelManager* table = Open(Level(Peak(), {{"n", 3, "h"}, {"n", 9, "c"}}));
    ASSERT_NE(table, nullptr);
    Card* top = table->PeekStack();
    Card* queen = table->getPoolCard(3);
    Tap(queen, 2);
    EXPECT_TRUE(queen->wiggling);
    EXPECT_EQ(queen->CardPosition, CardPositionInLevel::POOL);
    EXPECT_EQ(table->PeekStack(), top);
    EXPECT_EQ(table->CommandListsCout(), 0);
    // A tap on the waste punches it and wiggles what would have fitted.
    Tap(top, 2);
    EXPECT_TRUE(table->getPoolCard(1)->wiggling);
    EXPECT_TRUE(top->punchScaleing);
}

TEST_F(TableRulesTest, ATurnBreaksTheStreakAndMarksTheMiss) {
    LevelManager* table = Open(Level(Peak(), {{"n", 3, "h"}, {"n", 9, "c"}, {"n", 10, "d"}}));
    ASSERT_NE(table, nullptr);
    int flips = 0;
    table->OnHandCardFlip.Add([&flips](int count) { flips = count; });
    Tap(table->getPoolCard(1));
    ASSERT_EQ(table->Counter->CurrentComboComboCount(), 1);
    // The five fits the four on the waste, and the stock is turned anyway.
    Tap(table->_stock.back().get());
    EXPECT_TRUE(table->_hasAnyWiggle);
    EXPECT_EQ(table->Counter->CurrentComboComboCount(), 0);
    EXPECT_EQ(RankOf(table->PeekStack()), 8);
    EXPECT_EQ(flips, 2) << "the first turn of the level counted too";
    // The ten does not fit any uncovered card: the next turn misses nothing.
    Tap(table->_stock.back().get());
    EXPECT_FALSE(table->_hasAnyWiggle);
}

TEST_F(TableRulesTest, TheLastStockCardOffersTheRefillsAndEndGame) {
    LevelManager* table = Open(Level(Peak(), {{"n", 3, "h"}, {"n", 9, "c"}}));
    ASSERT_NE(table, nullptr);
    LevelUIManager* ui = table->LvlUIManager.get();
    ASSERT_NE(ui, nullptr);
    Tap(table->_stock.back().get());
    EXPECT_TRUE(table->_stock.empty());
    // With an empty stock nothing more is turned, and an empty stock takes nothing off.
    EXPECT_EQ(table->RemoveFromStock(), nullptr);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Trying to remove card from an empty stock"));
    table->EndGameClick();
    EXPECT_TRUE(table->GameLost);
}

TEST_F(TableRulesTest, BadInputIsHandledSoundly) {
    LevelManager* table = Open(Level(Peak(), {{"n", 3, "h"}, {"zz", 1, "c"}, {"n", 9, "c"}}));
    ASSERT_NE(table, nullptr);
    // The stock entry of no known kind is left out; the other two are dealt.
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "None existing specialCard of type zz"));
    EXPECT_EQ(table->GetStockCount() + static_cast<int>(table->_stack.size()), 2);
    // A tap against an empty waste is no match.
    auto waste = table->_stack;
    table->_stack.clear();
    table->HandleClickInPool(table->getPoolCard(1), false);
    EXPECT_EQ(table->getPoolCard(1)->CardPosition, CardPositionInLevel::POOL);
    table->_stack = waste;
    // A face-up card given on an empty stock becomes its top.
    while (!table->_stock.empty())
        table->_stock.pop_back();
    SpecialCard* wild = table->Deck->DrawSpecialCardWithType(CardType::WILD);
    table->AddCardInsertStock(wild);
    ASSERT_EQ(table->GetStockCount(), 1);
    EXPECT_EQ(table->_stock.back().get(), wild);
    EXPECT_TRUE(wild->GetInteractbable());
}

TEST_F(TableRulesTest, AnUnreadableFixedStockIsDealtAtRandom) {
    auto level = Level(Peak(), {{"n", 3, "h"}}, 20, 6);
    level->HandCardDataText = "not a stock";
    LevelManager* table = Open(level);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetStockCount() + static_cast<int>(table->_stack.size()), 6);
}

TEST_F(TableRulesTest, RandomPicksReachEveryUncoveredCard) {
    LevelManager* table = Open(Level(Peak(), {{"n", 3, "h"}, {"n", 9, "c"}}));
    ASSERT_NE(table, nullptr);
    std::set<Card*> picked;
    for (int i = 0; i < 200; ++i)
        picked.insert(table->GetAnInteractableCards());
    EXPECT_EQ(picked.size(), table->_interactableCards.size());
}

TEST(RankChainTest, LongestWalkThroughTheListedRanks) {
    EXPECT_EQ(LevelManager::GetComboCount(5, {}, 1), 1);
    EXPECT_EQ(LevelManager::GetComboCount(3, {4, 5, 9}, 1), 3);
    EXPECT_EQ(LevelManager::GetComboCount(12, {0}, 1), 2) << "king and ace are neighbours";
    std::vector<int> many;
    for (int i = 0; i < 20; ++i)
        many.push_back(i % 13);
    EXPECT_EQ(LevelManager::GetComboCount(0, many, 1), 18);
}

}  // namespace
