/*
 * Exercises the ways a running table gains or alters stock cards: paid and owned fives, video
 * refills, and swaps that make a card fit. OpenTable lays out a row of cards over a stock of two
 * queens, and the tests call the LevelManager directly, letting Settle run the game until the
 * table accepts play again. The back of _stock is the next card to turn. Ranks given to the layout
 * start at 1, while CardData.Rank starts at 0.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/util/Random.h"
#include "mScript/Card/SpecialCards/SpecialCard.h"
#include "mScript/GamePlay/Commands/FlipFromStockCommand.h"
#include "tests/game/mScript/Level/TableFixture.h"

namespace {

class RefillTest : public TableTest {
  protected:
    void SetUp() override {
        TableTest::SetUp();
        UseBareScreen();
        status->CurrentMoney = 100000.0f;
    }
    // Cards stand 200 apart from x = 200, so four ranks land at 200, 400, 600 and 800. Neither
    // queen neighbours any of the default ranks 4, 5, 6 and 10, which the exchange test relies on.
    LevelManager* OpenTable(std::vector<int> ranks = {4, 5, 6, 10}) {
        std::vector<LayoutCard> cards;
        for (std::size_t i = 0; i < ranks.size(); ++i)
            cards.push_back(
                At(static_cast<int>(i), 200.0f + 200.0f * static_cast<float>(i), 300, 1, {}, ranks[i], "c"));
        return Open(Level(cards, {{"n", 12, "h"}, {"n", 12, "s"}}));
    }
    void Settle(LevelManager* table) {
        // The result of the wait is dropped, so a table that never settles shows up in the
        // caller's next expectation.
        RunUntil([&] { return ScriptedPlayer::Ready(*table) && table->GetStockCount() > 0; }, 300);
    }
};

TEST_F(RefillTest, FivePricesRiseAndASecondPressWaits) {
    LevelManager* table = OpenTable();
    ASSERT_NE(table, nullptr);
    std::vector<float> paid;
    for (int i = 0; i < 3; ++i) {
        const float before = Money().GetPlayerCurrentMoney();
        const int stock = table->GetStockCount();
        table->AddFiveCards();
        // Within the cool-down the button does nothing.
        table->AddFiveCards();
        // Measured after both presses: had the second one charged as well, the first entry would
        // exceed 200.
        paid.push_back(before - Money().GetPlayerCurrentMoney());
        // Waits out the cool-down, without which the next round's first press would be ignored
        // too.
        Advance(1.6);
        Settle(table);
        EXPECT_EQ(table->GetStockCount(), stock + 5);
    }
    EXPECT_EQ(paid, (std::vector<float>{200.0f, 300.0f, 400.0f}));
    EXPECT_EQ(table->Add5Times(), 3);
    EXPECT_EQ(status->AddCardTimes, 3);
}

TEST_F(RefillTest, OwnedFivesAreUsedFirstAndTheLastShowsThePriceAgain) {
    LevelManager* table = OpenTable();
    ASSERT_NE(table, nullptr);
    LevelUIManager* ui = table->LvlUIManager.get();
    // Two owned fives cover both presses, so the money stays the same and the price display moves
    // from 100 to 200 when the count reaches 0.
    status->Inventory[ItemType::AddFive] = 2;
    const float money = Money().GetPlayerCurrentMoney();
    table->AddFiveCards();
    Advance(1.6);
    EXPECT_EQ(status->Inventory[ItemType::AddFive], 1);
    EXPECT_FLOAT_EQ(ui->GetAddCardCost(), 100.0f) << "shown free";
    table->AddFiveCards();
    Advance(1.6);
    EXPECT_EQ(status->Inventory[ItemType::AddFive], 0);
    EXPECT_FLOAT_EQ(ui->GetAddCardCost(), 200.0f);
    EXPECT_FLOAT_EQ(Money().GetPlayerCurrentMoney(), money);
}

TEST_F(RefillTest, VideoRefillsBringAWildCardByPoints) {
    LevelManager* table = OpenTable();
    ASSERT_NE(table, nullptr);
    // The score starts from zero so the sums can be followed: the first refill makes it 1 with no
    // wild card, the second raises it to 4 and the wild card takes 2.
    status->Add3CardWildScore = 0;
    status->isFirstAdd3 = true;
    auto wilds = [&] {
        int n = 0;
        for (const auto& c : table->_stock)
            if (auto* s = dynamic_cast<SpecialCard*>(c.get()); s && s->GetCardType() == CardType::WILD) ++n;
        return n;
    };
    table->Add3CardsToStock();
    Settle(table);
    EXPECT_EQ(status->Add3CardWildScore, 1);
    EXPECT_EQ(wilds(), 0);
    table->Add3CardsToStock();
    Settle(table);
    EXPECT_EQ(status->Add3CardWildScore, 2) << "1 + 3, less the 2 the wild card took";
    EXPECT_EQ(wilds(), 1);
    // The first wild card of a video refill is the first card dealt under the stock.
    auto* first = dynamic_cast<SpecialCard*>(table->_stock[2].get());
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isAdWildCard);
    EXPECT_FALSE(status->isFirstAdd3);
    // With the sale flag set, the same call adds five cards instead of three.
    table->addCardVideoSale = true;
    const int stock = table->GetStockCount();
    table->Add3CardsToStock();
    Settle(table);
    EXPECT_EQ(table->GetStockCount(), stock + 5);
}

TEST_F(RefillTest, TheSwapDrawFollowsTheStrategyTable) {
    LevelManager* table = OpenTable();
    ASSERT_NE(table, nullptr);
    FlipFromStockCommand command(table, table->_stock.back().get(), true);
    const float a[] = {0.5f, 0.7f, 0.8f, 0.9f, 0.9f, 0.9f};
    const float b[] = {0.3f, 0.45f, 0.6f, 0.75f, 0.85f, 0.85f};
    for (float strategy : {0.0f, 1.0f, 2.0f}) {
        status->changeHandStrategy = strategy;
        for (int count = 0; count < 8; ++count) {
            // Copying the shared generator reveals its next value without advancing it. The copy
            // has to be taken anew before each call, since the command may draw from the shared
            // one.
            engine::Rng copy = engine::Random::Shared();  // the draw the command is about to make
            float p = 0.0f;
            // Counts 0 and 1 never swap, and neither does strategy 0. From 2 on the count indexes
            // the table, stopping at the last entry: with strategy 1, count 3 gives 0.7 and count
            // 7 still gives 0.9.
            if (count >= 2 && strategy == 1.0f) p = a[std::min(count - 2, 5)];
            if (count >= 2 && strategy == 2.0f) p = b[std::min(count - 2, 5)];
            const bool expected = p > 0.0f && copy.value() < p;
            EXPECT_EQ(command.ChangeCardProbability(count), expected)
                << "strategy " << strategy << " count " << count;
        }
    }
}

TEST_F(RefillTest, AMarkedCardContinuesTheLongestRun) {
    // Uncovered four, five, six and ten (0-based 3, 4, 5, 9): the run keeps 3 or 5.
    LevelManager* table = OpenTable({4, 5, 6, 10});
    ASSERT_NE(table, nullptr);
    std::set<int> made;
    for (int i = 0; i < 60; ++i) {
        NormalCard* card = table->Deck->DrawNormalCard(-1);
        table->ChangeCard(card);
        made.insert(static_cast<int>(card->CardData.Rank));
    }
    // Keeping 3 leads to 2 or 4 and keeping 5 leads to 4 or 6. An 8 or 10 would mean the lone ten
    // had been picked over the run.
    for (int r : made)
        EXPECT_TRUE(r == 2 || r == 4 || r == 6) << r;
    // At least two different ranks in 60 tries shows that the choice varies.
    EXPECT_GE(made.size(), 2u);
}

TEST_F(RefillTest, KingAndAceMakeOneRun) {
    LevelManager* table = OpenTable({13, 1});
    ASSERT_NE(table, nullptr);
    std::set<int> made;
    for (int i = 0; i < 60; ++i) {
        NormalCard* card = table->Deck->DrawNormalCard(-1);
        table->ChangeCard(card);
        made.insert(static_cast<int>(card->CardData.Rank));
    }
    // The run wraps: each end is kept, and the card goes next to it.
    for (int r : made)
        EXPECT_TRUE(r == 11 || r == 12 || r == 0 || r == 1) << r;
}

TEST_F(RefillTest, ExchangingTheNextStockCard) {
    LevelManager* table = OpenTable({4, 5, 6, 10});
    ASSERT_NE(table, nullptr);
    Card* next = table->_stock.back().get();
    ASSERT_FALSE(table->FindAllCardsCouldBeClicked(next, nullptr));
    // The card is changed in place, so the same pointer can be asked again whether it fits.
    EXPECT_TRUE(table->ExchangeHandCard());
    EXPECT_TRUE(table->FindAllCardsCouldBeClicked(next, nullptr)) << "it fits an uncovered card now";
    // A card that already fits is left alone and still counts as success; the log says the next
    // card is already usable. An empty stock is what returns false.
    EXPECT_TRUE(table->ExchangeHandCard());
    EXPECT_TRUE(log().Contains("换牌失败，原因：下一张已经可用"));
    while (!table->_stock.empty())
        table->_stock.pop_back();
    EXPECT_FALSE(table->ExchangeHandCard());
    EXPECT_TRUE(log().Contains("换牌失败，原因：手牌不足"));
}

TEST_F(RefillTest, GenerousMarkingLeavesNoThreeUnmarkedInARow) {
    LevelManager* table = OpenTable();
    ASSERT_NE(table, nullptr);
    for (int i = 0; i < 10; ++i)
        table->AddCardToStock(table->Deck->DrawNormalCard(-1), true, true);
    for (int round = 0; round < 30; ++round) {
        // Clears the marks of the previous round, as a leftover -3 would break up a run that this
        // round left unmarked.
        for (const auto& c : table->_stock)
            c->Index = -1;
        table->easyAddHandChange = true;
        table->ChangeACardToSuit();
        int run = 0;
        for (const auto& c : table->_stock) {
            // Index -3 is a marked card and resets the count. Two unmarked cards followed by a
            // marked one count 1, 2, 0; a third unmarked card in a row would reach 3 and fail.
            run = c->Index == -3 ? 0 : run + 1;
            ASSERT_LT(run, 3);
        }
    }
}

}  // namespace
