/*
 * Drives the reward popup through its open, close and coin flight, and checks what the player's
 * balance and the close callbacks do at each stage. The tests open it with ShowItem or
 * ShowStageReward, call the matching close, and then step time, because a pay-out credits its
 * coins only when the flight lands. Items in the list are for show; a caller that wants them
 * granted does so in its close callback. The popup is one shared instance, so a case has to close
 * it before the next one opens it.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "mScript/UI/RewardCard.h"
#include "tests/app/economy/EconomyFixture.h"

namespace {

class CheckListManagerTest : public EconomyTest {
  protected:
    // Counts by each card's own active flag and skips null references, so unused slots of a panel
    // do not count.
    static int ShownIn(const std::vector<engine::Ref<RewardCard>>& cards) {
        int n = 0;
        for (const auto& c : cards)
            if (c && c->gameObject()->activeSelf()) ++n;
        return n;
    }
    static std::vector<SingleItem> CoinList(int n, int each) {
        return std::vector<SingleItem>(n, SingleItem(ItemType::Coin, each));
    }
};

TEST_F(CheckListManagerTest, RowsAreAQuarterOfAFullRowPerCard) {
    // A quarter of the full 766 is 191.5, so one card gives 191.5, four give 766 and the three in
    // the second row of seven give 574.5. Five entries are the exception: two cards would give
    // 383, yet the row is expected to be 500 wide. With an odd number the first row takes the
    // extra card.
    struct Case {
        int entries;
        bool large;
        float width;  // of the small panel's row, or of the large panel's second row
        int first, second;
    };
    const Case cases[] = {{1, false, 191.5f, 1, 0},
                          {4, false, 766.0f, 4, 0},
                          {5, true, 500.0f, 3, 2},
                          {7, true, 574.5f, 4, 3},
                          {8, true, 766.0f, 4, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entries);
        Popup().ShowItem(CoinList(c.entries, 10), "", "Free Gift", nullptr, false, false, 0);
        EXPECT_EQ(Visible(Popup().Panel8), c.large);
        EXPECT_EQ(Visible(Popup().Panel4), !c.large);
        if (c.large) {
            EXPECT_EQ(Popup().Row3->sizeDelta().x, c.width);
            EXPECT_EQ(ShownIn(Popup().Panel8Cards1), c.first);
            EXPECT_EQ(ShownIn(Popup().Panel8Cards2), c.second);
            EXPECT_EQ(Popup().Description2->text(), "Thanks for purchasing!");
            EXPECT_EQ(Popup().CurrentButton, Popup().Button8);
        } else {
            EXPECT_EQ(Popup().Row1->sizeDelta().x, c.width);
            EXPECT_EQ(ShownIn(Popup().Panel4Cards), c.first);
            EXPECT_EQ(Popup().CurrentButton, Popup().Button4);
        }
        Popup().Close();
        Advance(0.5);
    }
}

TEST_F(CheckListManagerTest, AMixedPayOutCreditsItsCoinsOnceWhenTheFirstCoinArrivesAndGrantsNoItem) {
    // Starting from zero makes the balance equal to whatever the popup has paid.
    SetCoins(0.0f);
    const int hammers = Count(ItemType::Hammer);
    int closed = 0;
    Popup().ShowItem(
        {{ItemType::Coin, 5000}, {ItemType::Hammer, 2}, {ItemType::Coin, 1000}}, "desc", "Free Gift",
        [&] { ++closed; }, true, true, 0);
    EXPECT_EQ(Popup().Panel4Cards[0]->ItemCount->text(), "5,000");
    EXPECT_EQ(Popup().Panel4Cards[1]->ItemCount->text(), "2");
    Popup().Close();
    EXPECT_FLOAT_EQ(Coins(), 0.0f) << "not before the coins land";
    // Neither the callback nor the credit is due yet at 0.9 s. By 3.9 s both coin entries have
    // been paid as one sum, 5,000 + 1,000, and the callback has run once.
    Advance(0.9);
    EXPECT_EQ(closed, 0);
    Advance(3.0);
    EXPECT_FLOAT_EQ(Coins(), 6000.0f);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Count(ItemType::Hammer), hammers) << "the popup never grants items";
    EXPECT_FALSE(Visible(Popup().Panel4));
}

TEST_F(CheckListManagerTest, ClosingWithoutAPayOutRunsEveryCloseActionOnceAtOnce) {
    int first = 0, second = 0;
    Popup().ShowItem(
        {{ItemType::Hammer, 1}}, "", "t", [&] { ++first; }, false, false, 0);
    // This opens while the first list is still up. The new callback joins the earlier one instead
    // of replacing it, and no time is stepped, so one Close must run both before it returns.
    Popup().ShowItem(
        {{ItemType::Axe, 1}}, "", "t", [&] { ++second; }, false, false, 0);
    Popup().Close();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    // A repeated Close finds no callbacks left to run.
    Popup().Close();
    EXPECT_EQ(first + second, 2);
}

TEST_F(CheckListManagerTest, AnEmptyListGoesOnAtOnceAndALongOneShowsEightAndPaysAll) {
    int closed = 0;
    // With nothing to show, the callback runs inside ShowItem itself, even though a pay-out was
    // asked for.
    Popup().ShowItem(
        {}, "", "t", [&] { ++closed; }, true, true, 0);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(Visible(Popup().DarkScreen));
    EXPECT_TRUE(log().Contains("Empty Item List"));

    SetCoins(0.0f);
    // Only eight of the ten entries get a card, but the pay-out adds up the whole list: 10 x 100 =
    // 1,000, not 800.
    Popup().ShowItem(CoinList(10, 100), "", "t", nullptr, true, true, 0);
    EXPECT_EQ(ShownIn(Popup().Panel8Cards1) + ShownIn(Popup().Panel8Cards2), 8);
    Popup().Close();
    Advance(4.0);
    EXPECT_FLOAT_EQ(Coins(), 1000.0f);
}

TEST_F(CheckListManagerTest, ABurstInFlightPaysBeforeTheSaveWhenTheGameGoesToTheBackground) {
    SetCoins(0.0f);
    Popup().ShowItem({{ItemType::Coin, 2500}}, "", "t", nullptr, true, true, 0);
    Popup().Close();
    // One frame is enough to start the flight but not to land it, so the pause below arrives with
    // the coins unpaid.
    Step();
    engine::Engine::SendApplicationPause(true);
    EXPECT_FLOAT_EQ(Coins(), 2500.0f);
    // The order matters here: if the save ran before the credit, the file would still hold 0.
    EXPECT_FLOAT_EQ(SavedCoins(), 2500.0f);
    engine::Engine::SendApplicationPause(false);
    Advance(4.0);
    EXPECT_FLOAT_EQ(Coins(), 2500.0f) << "the landing coin does not pay again";
}

TEST_F(CheckListManagerTest, TheMilestoneGiftShowsItsCoinsAndLevelAndPaysTheCoinsOnClose) {
    SetCoins(0.0f);
    int closed = 0;
    // Two items fill places 0 and 1, so the holder of place 2 must be hidden.
    Popup().ShowStageReward(10000, {{ItemType::FreePlay, 3}, {ItemType::WildCard, 1}}, 20, [&] { ++closed; });
    EXPECT_EQ(Popup().stageRewardCoinText->text(), "10,000");
    EXPECT_EQ(Popup().stageRewardTexts[0]->text(), "x3");
    EXPECT_TRUE(Popup().stageRewardItems[1]->transform()->parent()->gameObject()->activeSelf());
    EXPECT_FALSE(Popup().stageRewardItems[2]->transform()->parent()->gameObject()->activeSelf());
    EXPECT_FALSE(Popup().stageRewardItems_Btn->interactable) << "no input until the entrance ends";
    Advance(6.0);
    EXPECT_TRUE(Popup().stageRewardItems_Btn->interactable);
    EXPECT_EQ(Popup().stageRewardAll->anchoredPosition(), engine::Vector2(0, 0));
    Popup().CloseStageReward();
    Advance(4.0);
    EXPECT_FLOAT_EQ(Coins(), 10000.0f);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Popup().stageRewardAll->anchoredPosition(), engine::Vector2(0, -350))
        << "reset for the next one";
}

TEST_F(CheckListManagerTest, ACardGivenNoItemLogsAndKeepsItsLook) {
    RewardCard* card = Popup().Panel4Cards[0].get();
    card->SetItem(SingleItem(ItemType::Coin, 1234));
    // The null call must leave the text of the call before it untouched.
    card->SetItem(nullptr);
    EXPECT_EQ(card->ItemCount->text(), "1,234");
    EXPECT_TRUE(log().Contains("Null item"));
}

}  // namespace
