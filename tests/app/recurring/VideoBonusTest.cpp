/*
 * Tests the video bonus, where watched videos fill a five-step bar and pay a card pick or, at the
 * fifth, a Wild card. Bar and Slots are two variants that share the VideoBonusPick helpers and
 * save their progress in VideoBarCount. A rewarded video opens the pick window, and a card click
 * draws a prize from the bundle table and starts the reveal that pays it. Several tests swap that
 * table for bundles of known coins, and saved tokens limit the Wild card and the no-video gift.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "mScript/DailyBonus/VideoBonusCard.h"
#include "mScript/DailyBonus/VideoBonusItem.h"
#include "mScript/Lottery/InGameLotteryItem.h"
#include "tests/app/recurring/RecurringFixture.h"

namespace {

// A bundle of fixed coin prizes.
std::shared_ptr<LotteryItemBundle> CoinBundle(BundleType type, float weight, std::vector<int> amounts) {
    auto b = std::make_shared<LotteryItemBundle>();
    b->Weight = weight;
    b->Count = 1000;
    b->bundleType = type;
    for (int n : amounts) {
        auto item = std::make_shared<InGameLotteryItem>();
        item->ItemType = ItemType::Coin;
        item->Count = n;
        BundleItemLoot loot;
        loot.item = item;
        // Equal weights give the amounts the same chance within a bundle. The bundle's own Weight
        // sets its chance against the other bundles, and 0 rules it out of a normal draw.
        loot.ProbabilityWeight = 1.0f;
        b->BundleLootTable.LootItems.push_back(loot);
    }
    return b;
}

class VideoBonusTest : public RecurringTest {
  protected:
    static VideoBonusCard& Card(VideoBonusPick& v, int i) {
        return *v.VideoBonusCards[static_cast<std::size_t>(i)];
    }
    static bool PickOpen() { return Panel().VideoLottery->GetComponent<engine::UIPanel>()->IsVisible(); }
    static void Table(VideoBonusPick& v, std::vector<std::shared_ptr<LotteryItemBundle>> bundles) {
        v.LotteryTable.LotteryBundles = std::move(bundles);
        // The odds come from the bundles, so they are worked out again after the swap.
        v.LotteryTable.CalculatePossibility(true);
    }
    // Picks the first card and waits for the reveal to end.
    static int PickAndLeave(VideoBonusPick& v) {
        Card(v, 0).OnClicked();
        // The prize is settled at the click, so it can be read before the reveal has ended.
        const int amount = v.pickedAmount();
        EXPECT_TRUE(StepUntil([&] { return v.ExitButtons1->IsVisible(); }, 5.0));
        v.ExitPickCardWindow();
        // Leaves time for the coins to land before the caller compares balances.
        Advance(2.0);
        return amount;
    }
};

TEST_F(VideoBonusTest, FiveVideosFillTheBarAndTheFifthPaysAWildCardInsteadOfAPick) {
    VideoReady();
    // A token of 1 leaves today's Wild card open; the fifth video spends it.
    Recorder().ChangeToken(TimeToken::DailyWild, 1);
    const int wilds = Count(ItemType::WildCard);
    Panel().Show();
    // Progress wraps to 0 with the fifth video.
    const int saved[] = {1, 2, 3, 4, 0};
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE(k);
        const float before = Coins();
        // Asks for the advertisement; the fixture's WatchVideo on the next line plays and closes
        // it.
        Bar().WatchVideo(false);
        WatchVideo();
        Advance(0.6);
        EXPECT_EQ(Status().VideoBarCount, saved[k - 1]);
        // The first four videos each open a pick, which is left before the next video is asked
        // for. After the third the bar stands at 3 / 5 = 0.6.
        if (k < 5) {
            EXPECT_TRUE(PickOpen());
            EXPECT_NEAR(Bar().FilledImage->fillAmount(), k / 5.0f, 1e-4);
            EXPECT_EQ(Active(Bar().DescriptionWild), k == 4) << "the Wild caption comes one video before";
            const int amount = PickAndLeave(Bar());
            EXPECT_FLOAT_EQ(Coins(), before + static_cast<float>(amount));
        } else {
            EXPECT_FALSE(PickOpen()) << "the fifth pays the Wild card and no pick";
            EXPECT_TRUE(Bar().WildWindow->IsVisible());
        }
    }
    EXPECT_EQ(Count(ItemType::WildCard), wilds + 1);
    EXPECT_EQ(Recorder().GetToken(TimeToken::DailyWild, 0), 0);
    RestartGame();
    EXPECT_EQ(Count(ItemType::WildCard), wilds + 1);
    EXPECT_EQ(Status().VideoBarCount, 0);
    EXPECT_EQ(Recorder().GetToken(TimeToken::DailyWild, 0), 0);
    EXPECT_FALSE(Bar().showWild()) << "no second Wild card on the same day";
}

TEST_F(VideoBonusTest, AfterSixDrawsFromOtherBundlesTheSeventhComesFromTypeA) {
    // TypeA has weight 0, so 111 cannot come from a normal draw and seeing it proves the forced
    // one.
    Table(Bar(), {CoinBundle(BundleType::TypeA, 0.0f, {111}), CoinBundle(BundleType::TypeB, 1.0f, {222}),
                  CoinBundle(BundleType::TypeC, 1.0f, {333})});
    for (int draw = 1; draw <= 7; ++draw) {
        SCOPED_TRACE(draw);
        Bar().ShowPickCardWindow();
        Card(Bar(), 0).OnClicked();
        if (draw <= 6) {
            // Counts the draws in a row from other types; the forced draw after six sets it back
            // to 0.
            EXPECT_EQ(Bar().currentBCTime(), draw);
            EXPECT_NE(Bar().pickedAmount(), 111);
        } else {
            EXPECT_EQ(Bar().pickedAmount(), 111) << "forced TypeA draw";
            EXPECT_EQ(Bar().currentBCTime(), 0);
        }
        // Lets the reveal end before the window is shown again.
        Advance(3.0);
    }
}

TEST_F(VideoBonusTest, ThePlus20BonusOnA500CardPays100MoreAndCountsTheTextTo600) {
    // A single prize makes the draw certain: 500 plus 20% is 600.
    Table(Bar(), {CoinBundle(BundleType::TypeA, 1.0f, {500})});
    Bar().SetIsAdd20Percent(true);
    SetCoins(0.0f);
    Bar().ShowPickCardWindow();
    Card(Bar(), 1).OnClicked();
    // The window is not left here, so the payment must come with the reveal and not with the exit.
    Advance(6.0);
    EXPECT_FLOAT_EQ(Coins(), 600.0f);
    EXPECT_EQ(TextOf(Card(Bar(), 1).ItemCount), "600");
    for (int i : {0, 2})
        EXPECT_TRUE(Card(Bar(), i).FaceUp()) << "the other cards are revealed";
}

class NoVideoTest : public VideoBonusTest {
  protected:
    bool VideosFill() const override { return false; }
};

TEST_F(NoVideoTest, EveryThirdFailureInARowGivesTheGiftWhileGiftsAreLeft) {
    Recorder().ChangeToken(TimeToken::NoVideoGift, 6);
    for (int k = 1; k <= 3; ++k) {
        Bar().WatchVideo(false);
        Step();
        EXPECT_EQ(Bar().NoVideo3TimesWindow->IsVisible(), k == 3) << k;
        EXPECT_EQ(Bar().PopUpWindow->IsVisible(), k < 3) << k;
        // Hidden at once, so the next round sees a pop-up that its own failure opened.
        Bar().PopUpWindow->Hide(true);
    }
    EXPECT_EQ(Recorder().GetToken(TimeToken::NoVideoGift, 0), 5);
    EXPECT_FALSE(Status().PlayOk);
    SetCoins(0.0f);
    // The token was spent when the window opened; the 1000 coins come with this call, which also
    // closes the window.
    Panel().VideoBonusGift();
    Advance(1.5);
    EXPECT_FLOAT_EQ(Coins(), 1000.0f);
    EXPECT_FALSE(Bar().NoVideo3TimesWindow->IsVisible());

    Recorder().ChangeToken(TimeToken::NoVideoGift, 0);
    // Four rounds go past the third failure, where the gift would come if one were left.
    for (int k = 1; k <= 4; ++k) {
        Bar().WatchVideo(false);
        Step();
        EXPECT_FALSE(Bar().NoVideo3TimesWindow->IsVisible()) << "none left: the plain pop-up every time";
        EXPECT_TRUE(Bar().PopUpWindow->IsVisible());
    }
}

class FiveSlotTest : public VideoBonusTest {
  protected:
    // Changes the starting save, so the five-slot variant is already chosen when the game has
    // booted.
    json StartingPlayer() const override {
        json p = VideoBonusTest::StartingPlayer();
        p["BonusVideoTest"] = 2;
        return p;
    }
};

TEST_F(FiveSlotTest, PicksFillTheSlotsTheFifthWinsTheWildAndTheGiftPaysHereToo) {
    VideoReady();
    EXPECT_FALSE(Bar().gameObject()->activeSelf()) << "only the five-slot variant shows";
    EXPECT_FLOAT_EQ(Pot().transform()->localPosition().x, -602.0f);
    Recorder().ChangeToken(TimeToken::DailyWild, 1);
    Panel().Show();
    std::vector<int> picked;
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE(k);
        Slots().WatchVideo(false);
        WatchVideo();
        Advance(0.6);
        // The remainder gives 1, 2, 3, 4 and then 0, as the fifth video empties the count.
        EXPECT_EQ(Status().VideoBarCount, k % 5);
        if (k < 5) {
            picked.push_back(PickAndLeave(Slots()));
            // Pick k goes into slot k - 1, both in the save and on the slot's text.
            EXPECT_EQ(Status().VideoBarCoinCounts[static_cast<std::size_t>(k - 1)], picked.back());
            EXPECT_EQ(TextOf(Slots().videoBonusItems[static_cast<std::size_t>(k - 1)]->getCount),
                      std::to_string(picked.back()));
        }
    }
    EXPECT_TRUE(Slots().WildWindow->IsVisible());
    // The count is back at 0 by now, yet the slots must still show as won.
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(Active(Slots().videoBonusItems[static_cast<std::size_t>(i)]->getShow)) << "all five won";
    // The gift window's button reaches the variant on show.
    SetCoins(0.0f);
    Panel().VideoBonusGift();
    Advance(1.5);
    EXPECT_FLOAT_EQ(Coins(), 1000.0f);
}

TEST_F(FiveSlotTest, APickNotCountedOverwritesTheLastCountedSlot) {
    VideoReady();
    Recorder().ChangeToken(TimeToken::DailyWild, 1);
    Status().VideoBarCount = 2;
    // A count of 2 means slots 0 and 1 are filled, so the last counted slot is index 1.
    Status().VideoBarCoinCounts = {100, 200, 0, 0, 0};
    // A prize unlike the stored amounts shows which slot was written.
    Table(Slots(), {CoinBundle(BundleType::TypeA, 1.0f, {777})});
    // The inbox's coin video, with the panel closed.
    InBoxManager::Instance->WatchCoinVideo();
    WatchVideo();
    Advance(0.6);
    ASSERT_TRUE(PickOpen());
    PickAndLeave(Slots());
    EXPECT_EQ(Status().VideoBarCount, 2) << "not counted";
    // The 200 at index 1 gives way to 777, and slot 2 stays free for the next counted video.
    EXPECT_EQ(Status().VideoBarCoinCounts, (std::vector<int>{100, 777, 0, 0, 0}));
    EXPECT_EQ(Slots().from, 1);
}

}  // namespace
