/*
 * Plays short rounds on tables built for each test, takes moves back, and checks both the board
 * and what the undo cost. Moves are made by tapping cards and taken back with LevelManager::Undo,
 * which pays at once but needs time to move the card, so Settle runs before the next move. Payment
 * is looked for in free time first, then in undo items, then in coins. CommandListsCout tells how
 * many moves can still be taken back. The last test compares snapshots of the whole table around
 * each move and its undo.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/util/Random.h"
#include "tests/game/mScript/Level/TableFixture.h"

namespace {

class UndoTest : public TableTest {
  protected:
    void SetUp() override {
        TableTest::SetUp();
        UseBareScreen();
        // Enough for the few paid undos of a short test; tests about a shortage or a long round
        // set their own amount.
        status->CurrentMoney = 10000.0f;
    }
    // Four uncovered cards from ace to four, and a stock of nines.
    LevelManager* OpenRun(int levelIndex = 20) {
        // The layout cards carry 2, 3, 4 and 5 and the stock begins with a 1, so pool cards 0 to 3
        // can be taken in turn, each fitting the one before. The nines fit none of them. No card
        // lists a cover, so all four can be tapped from the start.
        std::vector<LayoutCard> cards;
        for (int i = 0; i < 4; ++i)
            cards.push_back(At(i, 200.0f + 200.0f * static_cast<float>(i), 300, 1, {}, 2 + i, "c"));
        std::vector<StockCard> stock{{"n", 1, "h"}};
        for (int i = 0; i < 5; ++i)
            stock.push_back({"n", 9, "d"});
        return Open(Level(cards, stock, levelIndex));
    }
    void Settle(LevelManager* table) {
        // The table must be ready and have no card in flight. The result is not checked here, so a
        // table that never settles shows up in the expectations after the call.
        RunUntil([&] { return ScriptedPlayer::Ready(*table) && table->popCardCount == 0; }, 300);
        Advance(1.2);  // the taken-back card becomes tappable again
    }
};

TEST_F(UndoTest, PaidUndosRiseByHalfTheLevelCost) {
    LevelManager* table = OpenRun();
    ASSERT_NE(table, nullptr);
    Tap(table->getPoolCard(0));
    Tap(table->getPoolCard(1));
    Tap(table->getPoolCard(2));
    ASSERT_EQ(table->CommandListsCout(), 3);
    const float start = Money().GetPlayerCurrentMoney();
    std::vector<float> costs;
    for (int i = 0; i < 3; ++i) {
        const float before = Money().GetPlayerCurrentMoney();
        table->Undo();
        // Read before Settle: the price is taken when the undo starts, not when the card is back.
        costs.push_back(before - Money().GetPlayerCurrentMoney());
        Settle(table);
    }
    // Each paid undo in a round costs 50 more than the last, so three come to 100 + 150 + 200 =
    // 450.
    EXPECT_EQ(costs, (std::vector<float>{100.0f, 150.0f, 200.0f}));
    EXPECT_EQ(table->CommandListsCout(), 0);
    EXPECT_FLOAT_EQ(start - Money().GetPlayerCurrentMoney(), 450.0f);
}

TEST_F(UndoTest, FreeUndosComeBeforeItemsAndItemsBeforeCoins) {
    LevelManager* table = OpenRun();
    ASSERT_NE(table, nullptr);
    LevelUIManager* ui = table->LvlUIManager.get();
    status->Inventory[ItemType::Undo] = 2;
    for (int i = 0; i < 3; ++i)
        Tap(table->getPoolCard(i));
    const float money = Money().GetPlayerCurrentMoney();
    // With free time running, neither the two items nor the coins may be touched.
    ui->undoFreeTime = 30;
    table->Undo();
    Settle(table);
    EXPECT_TRUE(ui->undoFreeTimeRun);
    EXPECT_EQ(status->Inventory[ItemType::Undo], 2);
    // Ending the free time makes the next undo fall through to the items, 2 to 1, and the one
    // after takes the last.
    ui->undoFreeTime = 0;
    table->Undo();
    Settle(table);
    EXPECT_EQ(status->Inventory[ItemType::Undo], 1);
    EXPECT_FLOAT_EQ(ui->GetUndoCost(), 50.0f) << "shown free: the next paid price is the level cost again";
    table->Undo();
    Settle(table);
    EXPECT_EQ(status->Inventory[ItemType::Undo], 0);
    EXPECT_FLOAT_EQ(Money().GetPlayerCurrentMoney(), money);
    // With an item left GetUndoCost gave 50; with none left it gives 100, the price the first paid
    // undo takes.
    EXPECT_FLOAT_EQ(ui->GetUndoCost(), 100.0f);
}

TEST_F(UndoTest, TheFirstUndoAfterAMissIsFreeOnceFromLevelFour) {
    for (int level : {3, 4}) {
        // One status serves both rounds, so the flag is cleared before each.
        status->GetFirstFreeUndo = false;
        LevelManager* table = OpenRun(level);
        ASSERT_NE(table, nullptr);
        // Turning a nine while the 2 could have been taken is what counts as a miss; _hasAnyWiggle
        // records it.
        Tap(table->_stock.back().get());  // the two fitted the ace: a miss
        ASSERT_TRUE(table->_hasAnyWiggle);
        const float money = Money().GetPlayerCurrentMoney();
        table->Undo();
        Settle(table);
        if (level == 3) {
            EXPECT_FLOAT_EQ(money - Money().GetPlayerCurrentMoney(), 100.0f);
            // Below level four the undo is paid and the flag stays false, so the free one is not
            // used up early.
            EXPECT_FALSE(status->GetFirstFreeUndo);
        } else {
            EXPECT_FLOAT_EQ(Money().GetPlayerCurrentMoney(), money);
            EXPECT_TRUE(status->GetFirstFreeUndo);
        }
    }
}

TEST_F(UndoTest, WithoutTheCoinsNothingIsTakenBack) {
    LevelManager* table = OpenRun();
    ASSERT_NE(table, nullptr);
    Tap(table->getPoolCard(0));
    // Less than the 100 a first undo costs, and no undo items were given.
    status->CurrentMoney = 10.0f;
    table->Undo();
    Settle(table);
    // The refused undo leaves the move on the list, the card on top of the waste and the coins as
    // they were.
    EXPECT_EQ(table->CommandListsCout(), 1);
    EXPECT_EQ(table->PeekStack(), table->getPoolCard(0));
    EXPECT_FLOAT_EQ(status->CurrentMoney, 10.0f);
}

TEST_F(UndoTest, APressWhileAnUndoRunsIsIgnoredAndPaysNothing) {
    LevelManager* table = OpenRun();
    ASSERT_NE(table, nullptr);
    Tap(table->getPoolCard(0));
    Tap(table->getPoolCard(1));
    const float money = Money().GetPlayerCurrentMoney();
    table->Undo();
    EXPECT_FALSE(table->CanUndo());
    // Called with no frame in between, while the first undo is still running. If it counted, both
    // moves would be gone and 250 coins paid instead of 100.
    table->Undo();
    // A tap on the card about to come back is ignored too.
    table->HandleClick(table->getPoolCard(2));
    Settle(table);
    EXPECT_FLOAT_EQ(money - Money().GetPlayerCurrentMoney(), 100.0f);
    EXPECT_EQ(table->CommandListsCout(), 1);
    EXPECT_EQ(table->getPoolCard(2)->CardPosition, CardPositionInLevel::POOL);
    EXPECT_TRUE(table->CanUndo());
}

TEST_F(UndoTest, UndoingATakeInFlightLandsItFirst) {
    LevelManager* table = OpenRun();
    ASSERT_NE(table, nullptr);
    // This taps without the wait that would let the card land, so one step later it is still in
    // flight and popCardCount is 1.
    ScriptedPlayer::Tap(table->getPoolCard(0));
    Step();
    ASSERT_EQ(table->popCardCount, 1);
    table->Undo();
    Settle(table);
    EXPECT_EQ(table->popCardCount, 0) << "the flight's landing ran";
    EXPECT_EQ(table->getPoolCard(0)->CardPosition, CardPositionInLevel::POOL);
    EXPECT_TRUE(table->getPoolCard(0)->GetInteractbable());
    // A second take shows that the card is playable again and not just back in its place.
    Tap(table->getPoolCard(0));
    EXPECT_EQ(table->PeekStack(), table->getPoolCard(0));
}

// Where everything lies, to compare before a move and after its undo.
struct Snapshot {
    // Positions and faces follow the order of _pool, so entry i is the same card in both
    // snapshots.
    std::vector<engine::Vector3> pool;
    // Plain pointers, compared for identity and order. They own nothing and hold only while the
    // table keeps its cards.
    std::vector<Card*> stock, waste;
    std::map<int, int> covers;
    std::vector<int> uncovered;
    std::vector<bool> faces;

    static Snapshot Of(LevelManager* t) {
        Snapshot s;
        for (const auto& c : t->_pool) {
            s.pool.push_back(c->transform()->position());
            s.faces.push_back(c->FaceUp);
        }
        for (const auto& c : t->_stock)
            s.stock.push_back(c.get());
        for (const auto& c : t->_stack)
            s.waste.push_back(c.get());
        s.covers = t->_cardsCoverDict;
        s.uncovered = t->_interactableCards;
        // Sorted because only which cards are uncovered matters, not the order in which the table
        // lists them.
        std::sort(s.uncovered.begin(), s.uncovered.end());
        return s;
    }
};

TEST_F(UndoTest, EveryMoveComesBackExactly) {
    // With prices rising by 50, 24 paid undos would come to 16200 coins, more than the fixture
    // gives.
    status->CurrentMoney = 1e7f;
    // A peak of six cards over a stock of twelve (dealt whole before the first turn).
    std::vector<LayoutCard> cards;
    int id = 0;
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i <= row; ++i) {
            std::vector<int> covers;
            // Names the two neighbours in the next row: card 0 gets 1 and 2, card 1 gets 3 and 4,
            // card 2 gets 4 and 5. The last row has no covers and is the one dealt face up.
            if (row < 2) covers = {id + row + 1, id + row + 2};
            LayoutCard c = At(id, 514.0f + (static_cast<float>(i) - row / 2.0f) * 110.0f,
                              150.0f + 90.0f * row, static_cast<float>(row), covers, 0, "");
            c.faceUp = row == 2 ? 1 : 0;
            cards.push_back(c);
            ++id;
        }
    auto level = Level(cards, {}, 20, 12);
    level->DrawSpecificPool = false;
    LevelManager* table = Open(level);
    ASSERT_NE(table, nullptr);
    status->changeHandStrategy = 0.0f;  // no swaps: a turn's card is the one that lay there
    // A fixed seed, so the choices between taking and turning repeat from run to run.
    engine::Rng moves(99);
    int checked = 0;
    for (int step = 0; step < 24 && !table->GameWon; ++step) {
        const Snapshot before = Snapshot::Of(table);
        Card* take = ScriptedPlayer::FindTake(*table);
        // Turns when nothing fits, and now and then when something does, so that both kinds of
        // move are undone, misses included.
        const bool turn = take == nullptr || moves.Range(0, 3) == 0;
        if (turn && table->_stock.empty()) break;
        Tap(turn ? table->_stock.back().get() : take);
        Settle(table);
        // A winning move, or one that cannot be undone, ends the round before any comparison.
        if (table->GameWon || !table->CanUndo()) break;
        table->Undo();
        Settle(table);
        const Snapshot after = Snapshot::Of(table);
        ASSERT_EQ(after.pool.size(), before.pool.size());
        for (std::size_t i = 0; i < before.pool.size(); ++i)
            EXPECT_LT(engine::Vector3::Distance(after.pool[i], before.pool[i]), 0.001f)
                << "card " << i << " step " << step;
        EXPECT_EQ(after.stock, before.stock) << step << (turn ? " turn" : " take");
        EXPECT_EQ(after.waste, before.waste) << step;
        EXPECT_EQ(after.covers, before.covers) << step;
        EXPECT_EQ(after.uncovered, before.uncovered) << step;
        EXPECT_EQ(after.faces, before.faces) << step;
        ++checked;
        // Then really make a move, so the next one starts elsewhere.
        Tap(turn ? table->_stock.back().get() : take);
        Settle(table);
    }
    // The loop can stop early, so at least nine compared moves are required; otherwise a short
    // round would pass having shown little.
    EXPECT_GT(checked, 8);
}

}  // namespace
