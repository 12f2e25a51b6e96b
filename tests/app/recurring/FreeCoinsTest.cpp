/*
 * Drives the timed free-coins pot and the not-enough-coins window through a booted game and checks
 * countdown texts, buttons, pay-outs and saved state. A test puts the last gift some seconds into
 * the past, then opens the panel or window, which reads that stamp against the clock. The pot
 * fills evenly to 1000 coins over 600 s, and a watched video can multiply it. Coins land with a
 * delay, so tests advance time before they read the balance.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "mScript/UI/AnimationScript/JACKPOT.h"
#include "tests/app/recurring/RecurringFixture.h"

namespace {

class FreeCoinsTest : public RecurringTest {
  protected:
    // A missing button reads as not interactable, so a null reference fails an EXPECT_TRUE without
    // a crash.
    static bool Interactable(const engine::Ref<engine::Button>& b) { return b && b->interactable(); }
    // The next jackpot multiplier: a bag of more than eight gives its first entry as it is.
    static void NextMultiplier(int m) { Status().JACKPOT_Multiples = {m, 1, 1, 1, 1, 1, 2, 2, 3}; }
};

TEST_F(FreeCoinsTest, ThePotCountsFromTheLastGiftAndItsFirstTickRunsAtOnce) {
    EXPECT_EQ(IntervalLoot::TimeString(590), "9:50");
    // With 590 s left, 10 s have passed: 1000 x 10 / 600 = 16.67, cut to 16.
    EXPECT_EQ(IntervalLoot::PotCoins(590), 16);
    LastGiftAgo(10);
    Panel().Show();
    // The opening draws 9:50 and 16, and the immediate first tick moves on in the same frame.
    EXPECT_EQ(TextOf(Pot().TimeText), "9:49");
    // One second on, 1000 x 11 / 600 = 18.33 is cut to 18.
    EXPECT_EQ(TextOf(Pot().MoneyText), "18");
    Pass(1.0);
    // The opening tick ran a second ahead of the clock, so reaching 589 s left changes no text;
    // the next second does.
    EXPECT_EQ(TextOf(Pot().TimeText), "9:49");
    Pass(1.0);
    EXPECT_EQ(TextOf(Pot().TimeText), "9:48");
    EXPECT_FALSE(Interactable(Pot().CollectButton));
    EXPECT_TRUE(Active(Pot().DisabledImage));
}

TEST_F(FreeCoinsTest, At599sTheTickShowsAFullPotWithoutTheFullLookUntilTheNextSecond) {
    // One second short of full: the texts are drawn a second ahead, while the button still waits
    // for the clock.
    LastGiftAgo(599);
    Panel().Show();
    EXPECT_EQ(TextOf(Pot().TimeText), "0:00");
    EXPECT_EQ(TextOf(Pot().MoneyText), "1000");
    EXPECT_FALSE(Interactable(Pot().CollectButton));
    Pass(1.0);
    EXPECT_EQ(TextOf(Pot().TimeText), "10:00");
    EXPECT_TRUE(Interactable(Pot().CollectButton));
    EXPECT_FALSE(Active(Pot().DisabledImage));
}

TEST_F(FreeCoinsTest, ANewPlayersFirstPotIsPlainAndTheNextOffersTheJackpot) {
    VideoReady();
    // The value 1 is a player before the first collection, which moves it to 2 and lets the
    // jackpot buttons show.
    Status().lockFreeCoin = 1;
    LastGiftAgo(700);
    SetCoins(100.0f);
    Panel().Show();
    EXPECT_TRUE(Active(Pot().CollectButton));
    EXPECT_FALSE(Active(Pot().videoButton_JACKPOT)) << "no jackpot before the first collection";
    Pot().CollectCoinClick();
    Advance(3.0);
    EXPECT_FLOAT_EQ(Coins(), 1100.0f);
    EXPECT_EQ(Status().lockFreeCoin, 2);
    // Collecting restarts the countdown from 600 s; 597 allows for the 3 s advanced above.
    EXPECT_GE(IntervalLoot::TotalSecLeft(), 597);
    Panel().Hide();
    LastGiftAgo(700);
    Panel().Show();
    EXPECT_TRUE(Active(Pot().videoButton_JACKPOT));
    EXPECT_TRUE(Active(Pot().CollectButton_JACKPOT));
    EXPECT_FALSE(Active(Pot().CollectButton));
}

TEST_F(FreeCoinsTest, JackpotSevenPaysSevenThousandWithTheSixthBadge) {
    VideoReady();
    Status().lockFreeCoin = 2;
    LastGiftAgo(700);
    SetCoins(0.0f);
    // Fixes the draw, so the pay-out is 1000 x 7.
    NextMultiplier(7);
    Panel().Show();
    Pot().OnVideoClick();
    WatchVideo();
    ASSERT_TRUE(StepUntil([] { return Coins() > 0.0f; }, 15.0));
    EXPECT_FLOAT_EQ(Coins(), 7000.0f);
    EXPECT_EQ(Pot().multiple(), 7);
    // The badge index is the multiplier minus two: 7 gives counts[5], as 5 gives counts[3] in the
    // window test below.
    EXPECT_EQ(Pot().XCount->sprite(), NotCoin().counts[5]);
}

TEST_F(FreeCoinsTest, AVideoClosedEarlyStillPaysThePlainPotOnce) {
    VideoReady();
    Status().lockFreeCoin = 2;
    LastGiftAgo(700);
    SetCoins(0.0f);
    Panel().Show();
    Pot().OnVideoClick();
    SkipVideo();
    // Four seconds give a second pay-out time to appear; it would raise the balance to 2000.
    Advance(4.0);
    EXPECT_FLOAT_EQ(Coins(), 1000.0f);
}

TEST_F(FreeCoinsTest, AQuitDuringThePayOutNeverLeavesAFullPotToPayAgain) {
    LastGiftAgo(700);
    SetCoins(0.0f);
    Panel().Show();
    Pot().CollectCoinClick();
    // One frame starts the pay-out but leaves its coins in the air when the game restarts.
    Step();
    RestartGame();
    EXPECT_FLOAT_EQ(Coins(), 1000.0f) << "the burst in flight pays before the quit's save";
    EXPECT_GT(IntervalLoot::TotalSecLeft(), 590) << "the pot was stamped empty when its pay-out started";
}

TEST_F(FreeCoinsTest, TheNotEnoughCoinsWindowShowsThePotAndItsTime) {
    struct Case {
        int left;
        const char* coins;
        const char* time;
    };
    // Coins follow from the seconds passed: 61 left means 539 passed, and 1000 x 539 / 600 =
    // 898.33 shows as 898.
    const Case cases[] = {{300, "500", "5:00"}, {61, "898", "1:01"}, {9, "985", "0:09"}};
    SetCoins(10.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        LastGiftAgo(IntervalLoot::MaxSec - c.left);
        // Every failed payment ends in the window.
        Money().Pay(5000, nullptr, [] { Shop::Instance->ShowMoneyPopUp(); });
        Step();
        EXPECT_TRUE(NotCoin().uIElement->IsVisible());
        EXPECT_EQ(TextOf(NotCoin().MoneyText), c.coins);
        EXPECT_EQ(TextOf(NotCoin().TimeText), c.time);
        EXPECT_TRUE(Active(NotCoin().IntervalDisabledButton));
        EXPECT_FALSE(Active(NotCoin().IntervalButton));
        // Closes the window and lets it finish, so the next case opens it afresh with its own
        // time.
        Panel().ShowNotCoinWindow(false);
        Advance(0.5);
    }
}

TEST_F(FreeCoinsTest, TheWindowsCollectWithMultiplierFivePaysAfterThePulseAndClosesTwoSecondsLater) {
    VideoReady();
    Status().lockFreeCoin = 2;
    LastGiftAgo(700);
    SetCoins(0.0f);
    NextMultiplier(5);
    Panel().ShowNotCoinWindow(true);
    EXPECT_TRUE(Active(NotCoin().IntervalVideoButton));
    NotCoin().OnVideoClick();
    WatchVideo();
    // The badge turning opaque is the zero point of the timing below.
    ASSERT_TRUE(StepUntil([] { return NotCoin().XImage->alpha() >= 1.0f; }, 10.0));
    const double badge = engine::Time::unscaledTimeAsDouble();
    EXPECT_EQ(NotCoin().XCount->sprite(), NotCoin().counts[3]);
    EXPECT_EQ(TextOf(NotCoin().MoneyText), "5000");
    EXPECT_FLOAT_EQ(Coins(), 0.0f) << "nothing before the pulse";
    ASSERT_TRUE(StepUntil([] { return !NotCoin().uIElement->IsVisible(); }, 8.0));
    // The pulse (2 s), the pay-out's second, then two more before the window closes.
    EXPECT_NEAR(engine::Time::unscaledTimeAsDouble() - badge, 5.0, 0.1);
    // The window's closing and the coins' landing are separate, so the coins may still be in
    // flight here.
    ASSERT_TRUE(StepUntil([] { return Coins() > 0.0f; }, 3.0)) << "the burst's coins land";
    EXPECT_FLOAT_EQ(Coins(), 5000.0f);
    EXPECT_GT(IntervalLoot::TotalSecLeft(), 590);
}

TEST_F(FreeCoinsTest, ClosingTheWindowOpensTheStoreArmsTheLastChanceOfferAndThePlus20) {
    SetCoins(10.0f);
    int closes = 0;
    TheShop().OnShopClose.Add([&] { ++closes; });
    TheShop().ShowInGamePurchaseUI(ItemType::Hammer);
    // The coin window takes the place of the purchase dialog, whose close event is held back until
    // this window goes.
    TheShop().ShowMoneyPopUp();
    Step();
    NotCoin().Close();
    EXPECT_EQ(closes, 1) << "the hidden dialog's close is raised when the window goes";
    EXPECT_TRUE(Sales().needShowDontGiveup);
    // Both bonus variants get the extra 20%, whichever of them is on show.
    EXPECT_TRUE(Bar().IsAdd20Percent());
    EXPECT_TRUE(Slots().IsAdd20Percent());
}

}  // namespace
