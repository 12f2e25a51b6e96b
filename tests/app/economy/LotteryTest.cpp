/*
 * Plays the lottery canvas with small prize tables made by the test, and checks which picks can
 * meet the ghost, what is paid, and how the lottery box moves along the levels. Open instantiates
 * the canvas and swaps in the table, the ghost and the number of safe picks; Pick clicks cards,
 * and Finish steps time until the finish callback has run. Prizes are collected on the cards first
 * and credited at the end of the lottery, or on a quit in the middle of it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Scripts/AdManagerWrapper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/util/Random.h"
#include "mScript/DUtility/ResourcesLoading/AssetBundleManager.h"
#include "mScript/Lottery/InGameLotteryItem.h"
#include "mScript/Lottery/LotteryCard.h"
#include "mScript/Lottery/LotteryManager.h"
#include "mScript/Lottery/LotteryTable.h"
#include "mScript/Lottery/MoneyLotteryItem.h"
#include "mScript/Lottery/RandomLotteryItem.h"
#include "mScript/Tutorial/TutorialBannerAni.h"
#include "platform/AdOverlay.h"
#include "platform/PlatformSettings.h"
#include "platform/sdk/NativeSdk.h"
#include "tests/app/economy/EconomyFixture.h"
#include "tests/game/mScript/Lottery/LotteryBuilders.h"

namespace {

using namespace lottery_test;

class LotteryTest : public EconomyTest {
  protected:
    // Set before the boot so that the ad service starts with these times. A video lasts 1 s, which
    // the double test outwaits with 1.2 s.
    void BeforeBoot() override {
        platform::PlatformSettings::UpdateSdk([](platform::SdkSettings& s) {
            s.mediationInitSeconds = 0.2f;
            s.rewarded.loadSeconds = 0.2f;
            s.rewarded.videoSeconds = 1.0f;
        });
    }
    // A player with earlier lotteries gets no tutorial, which would otherwise show in each test.
    // The tutorial test sets the count back to 0.
    json StartingPlayer() const override {
        json p = EconomyTest::StartingPlayer();
        p["LotteryTimes"] = 3;
        return p;
    }
    // A lottery canvas whose table the test gives.
    LotteryManager* Open(std::vector<std::shared_ptr<LotteryItemBundle>> bundles,
                         std::shared_ptr<LotteryItemBundle> ghost, int safe = 5) {
        // The bundle is open while the canvas is instantiated and is released right after; passing
        // false keeps the objects already made from it.
        auto daily = DUtility::AssetBundleManager::Instance().LoadFromFile("daily", false);
        engine::GameObject* canvas = engine::Templates::Instantiate("lotterycanvas");
        if (daily) daily->Unload(false);
        if (canvas == nullptr) return nullptr;
        LotteryManager* m = canvas->GetComponent<LotteryManager>();
        // Table, ghost, safe count and callback are all in place before the first frames of the
        // canvas run.
        m->LotteryTable.LotteryBundles = std::move(bundles);
        m->EndBundle = std::move(ghost);
        m->SafeTimes = safe;
        m->OnLotteryFinish.Add([this] { ++finished; });
        StepFrames(2);
        return m;
    }
    // Its weight of a million against the 1 of a prize bundle makes it a near certain draw as soon
    // as it may be drawn, so a test can name the pick that meets it.
    static std::shared_ptr<LotteryItemBundle> Ghost() {
        return Bundle(1.0e6f, 99, {}, BundleType::TypeA, true);
    }
    static LotteryCard* Card(LotteryManager* m, int i) {
        return m->LotteryCards[static_cast<std::size_t>(i)].get();
    }
    static void Pick(LotteryManager* m, int i) { Card(m, i)->OnClicked(); }
    static void VideoReady() {
        ASSERT_TRUE(
            StepUntil([] { return AdManagerWrapper::Instance->CheckIfAdLoaded(AdType::VIDEO); }, 10.0));
    }
    // Runs the lottery to its end, turning the double offer down when a video made it appear.
    bool Finish(LotteryManager* m) {
        // An offer to double waits for an answer and would hold up the end, so it is closed
        // whenever it is seen. The result is false when 12 s pass without the finish callback.
        const bool done = StepUntil(
            [&] {
                if (finished == 0 && m->DoubleWindow && m->DoubleWindow->IsVisible()) m->CloseDoubleWindow();
                return finished > 0;
            },
            12.0);
        return done;
    }
    // Raised by the callback of each lottery opened in the test and never set back.
    int finished = 0;
};

TEST_F(LotteryTest, TheFirstFivePicksAreSafeAndTheSixthCanMeetTheGhost) {
    SetCoins(100000.0f);
    LotteryManager* m = Open({Bundle(1, 99, {Loot(CoinPrize(500, 600))})}, Ghost());
    ASSERT_NE(m, nullptr);
    for (int i = 0; i < 5; ++i) {
        Pick(m, i);
        EXPECT_NE(Card(m, i)->StoredItemType, ItemType::None) << "pick " << i + 1;
    }
    EXPECT_FALSE(m->ended());
    Pick(m, 5);
    EXPECT_EQ(Card(m, 5)->StoredItemType, ItemType::None) << "the ghost joins after the safe picks";
    EXPECT_TRUE(m->ended());
    EXPECT_FALSE(Card(m, 6)->FirstClick) << "no more picks";
    ASSERT_TRUE(Finish(m));
    // Five prizes of 500 give 102,500; the ghost's card adds nothing.
    EXPECT_FLOAT_EQ(Coins(), 100000.0f + 5 * 500.0f) << "each safe pick's prize, once";
}

TEST_F(LotteryTest, CoinsFollowTheMultiplierAndAVideoDoublesEveryPrize) {
    Status().CurrentFinishedLevelIndex = 25;
    Status().CurrentCost = 100;
    SetCoins(2000.0f);  // 20 times the cost: 0.8
    VideoReady();
    auto undo = std::make_shared<RandomLotteryItem>();
    // Marked as initialized with a list of one, so the random item can only turn out as Undo.
    undo->initialized = true;
    undo->RandomItems = {ItemType::Undo};
    // Each bundle can be drawn once, so two picks empty the table. The ghost is kept out by the 99
    // safe picks.
    LotteryManager* m =
        Open({Bundle(1, 1, {Loot(CoinPrize(500, 600))}), Bundle(1, 1, {Loot(undo)})}, Ghost(), 99);
    ASSERT_NE(m, nullptr);
    // The coin prize of 500 becomes 500 x 0.8 = 400.
    EXPECT_FLOAT_EQ(m->mutifier, 0.8f);
    const int undos = Count(ItemType::Undo);
    Pick(m, 0);
    Pick(m, 1);
    // Either bundle may come first, so the results are looked up by type and not by card.
    std::map<ItemType, int> shown;
    for (int i : {0, 1})
        shown[Card(m, i)->StoredItemType] = Card(m, i)->StoredCount;
    EXPECT_EQ(shown[ItemType::Coin], 400);
    EXPECT_EQ(shown[ItemType::Undo], 2) << "a random undo counts 2";
    EXPECT_EQ((Card(m, 0)->StoredItemType == ItemType::Coin ? Card(m, 0) : Card(m, 1))->ItemCount->text(),
              "400");
    // The third pick finds the table empty: that ends it as the ghost would.
    Pick(m, 2);
    EXPECT_TRUE(m->ended());
    // Another window leaves its own reward callback registered. Watching the video for the double
    // has to replace it, otherwise this counter would rise.
    int stale = 0;
    auto* other = engine::GameObject::Create("OtherWindow");
    AdManagerWrapper::Instance->SetVideoAdCallBack(true, nullptr, nullptr, nullptr,
                                                   AdAction(other, [&] { ++stale; }));
    ASSERT_TRUE(StepUntil([&] { return m->DoubleWindow->IsVisible(); }, 5.0));
    m->WatchVideo();
    ASSERT_TRUE(StepUntil([] { return platform::AdOverlay::IsShowing(); }, 3.0));
    // Lets the 1 s video run out before the overlay is closed, so that the reward is earned.
    Advance(1.2);
    platform::AdOverlay::Close();
    ASSERT_TRUE(StepUntil([this] { return finished == 1; }, 10.0));
    // The 400 coins and 2 undos are each doubled, to 800 and 4, and credited once.
    EXPECT_FLOAT_EQ(Coins(), 2000.0f + 800.0f);
    EXPECT_EQ(Count(ItemType::Undo), undos + 4);
    EXPECT_EQ(stale, 0) << "another window's reward never runs for the double";
}

TEST_F(LotteryTest, TwoCardsOfOneBoosterPayTheirSumAndTheLastCardEndsALotteryWithoutAGhost) {
    // Without a ghost and with a table that does not run dry, only the last of the twelve cards
    // can end the lottery. Twelve cards of 2 make 24 hammers.
    LotteryManager* m = Open({Bundle(1, 99, {Loot(Booster(ItemType::Hammer, 2))})}, nullptr, 99);
    ASSERT_NE(m, nullptr);
    const int hammers = Count(ItemType::Hammer);
    for (int i = 0; i < 11; ++i)
        Pick(m, i);
    EXPECT_FALSE(m->ended());
    Pick(m, 11);
    EXPECT_TRUE(m->ended()) << "every card was taken";
    ASSERT_TRUE(Finish(m));
    EXPECT_EQ(Count(ItemType::Hammer), hammers + 24);
    EXPECT_EQ(log().CountOf("Hammer does not exist"), 0u);
}

TEST_F(LotteryTest, QuittingMidLotteryPaysThePicksSoFarBeforeTheQuitSave) {
    SetCoins(1000.0f);
    LotteryManager* m = Open({Bundle(1, 99, {Loot(CoinPrize(500, 600))})}, Ghost(), 99);
    ASSERT_NE(m, nullptr);
    Pick(m, 0);
    Pick(m, 1);
    // Finish is not called, so only the quit can pay. The balance read back is 1,000 + 2 x 500.
    Restart();
    EXPECT_FLOAT_EQ(Coins(), 2000.0f);
}

TEST_F(LotteryTest, TheFirstLotteryExplainsTheGhostAndLaterOnesDoNot) {
    Status().LotteryTimes = 0;
    LotteryManager* m = Open({Bundle(1, 99, {Loot(CoinPrize(500, 600))})}, Ghost());
    ASSERT_NE(m, nullptr);
    // The count goes up when the canvas opens, not when a lottery finishes: neither lottery here
    // is played, yet the second makes it 2.
    EXPECT_EQ(Status().LotteryTimes, 1);
    EXPECT_TRUE(m->SkipTutorialButton->gameObject()->activeSelf());
    EXPECT_TRUE(m->TutorialBanner->IsShown());
    m->SkipTutorialButton->Invoke();
    EXPECT_FALSE(m->SkipTutorialButton->gameObject()->activeSelf());
    engine::GameObject::Destroy(m->gameObject());
    Step();
    LotteryManager* again = Open({Bundle(1, 99, {Loot(CoinPrize(500, 600))})}, Ghost());
    EXPECT_FALSE(again->SkipTutorialButton->gameObject()->activeSelf());
    EXPECT_EQ(Status().LotteryTimes, 2);
}

TEST_F(LotteryTest, TheBoxMovesOnFiveToSevenLevelsAndItsPlaceIsSaved) {
    LotteryBoxController& box = Lottery();
    // The step is random, so one move would prove little; thirty are checked against both bounds.
    for (int i = 0; i < 30; ++i) {
        const int before = box.CurrentLotteryIndex;
        box.UpdateNewBox();
        EXPECT_GE(box.CurrentLotteryIndex - before, 5);
        EXPECT_LE(box.CurrentLotteryIndex - before, 7);
    }
    // Copied before the restart, which replaces the managers; afterwards the controller has to be
    // asked for again through Lottery().
    const int at = box.CurrentLotteryIndex;
    Restart();
    EXPECT_EQ(ReadEntry("LotteryInfo.data")["CurrentLotteryIndex"], at);
    EXPECT_EQ(Lottery().CurrentLotteryIndex, at);
}

}  // namespace
