/*
 * Checks the lottery from the bare table up to the card screen. The table tests seed the random
 * generator and draw directly; the LotteryTest ones boot a game with quick ads, open the lottery
 * canvas with bundles of their own and click cards by index. A pick stores its prize on the card,
 * while the balance is checked after the lottery has finished or the game has restarted. A lottery
 * ends by the ghost bundle, by an empty table or by the last card.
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
#include "tests/game/mScript/Shop/EconomyFixture.h"

namespace {

std::shared_ptr<LotteryItemBundle> Bundle(float weight, int count, std::vector<BundleItemLoot> loot,
                                          BundleType type = BundleType::TypeA, bool end = false) {
    auto b = std::make_shared<LotteryItemBundle>();
    // `count` is how many consuming draws the bundle lasts; at zero the table drops it.
    b->Weight = weight;
    b->Count = count;
    b->bundleType = type;
    b->IsEnd = end;
    b->BundleLootTable.LootItems = std::move(loot);
    return b;
}

BundleItemLoot Loot(std::shared_ptr<LotteryItem> item, float weight = 1.0f) {
    BundleItemLoot l;
    l.item = std::move(item);
    // With the default of 1, all loot in a bundle is equally likely.
    l.ProbabilityWeight = weight;
    return l;
}

// The range is drawn in whole hundreds without its upper end, so CoinPrize(500, 600) always gives
// 500. The tests below use it as a fixed prize.
std::shared_ptr<LotteryItem> CoinPrize(int from, int to) {
    auto m = std::make_shared<MoneyLotteryItem>();
    m->RangeFrom = from;
    m->RangeTo = to;
    return m;
}

std::shared_ptr<LotteryItem> Booster(ItemType type, int count) {
    auto i = std::make_shared<InGameLotteryItem>();
    i->ItemType = type;
    i->Count = count;
    return i;
}

TEST(LotteryTableTest, ConsumingDrawsRemoveABundleAtZeroAndTypedDrawsIgnoreWeights) {
    engine::Random::InitState(7);
    LotteryTable table;
    table.LotteryBundles = {Bundle(1, 1, {}, BundleType::TypeB), Bundle(3, 5, {}, BundleType::TypeC)};
    table.Init();
    EXPECT_FLOAT_EQ(table.LotteryBundles[1]->ProbabilityPercent, 0.75f);
    // Kept as pointers because the removal shifts the indices: `second` moves from place 1 to
    // place 0.
    const auto first = table.LotteryBundles[0];
    const auto second = table.LotteryBundles[1];
    bool removed = false;
    for (int i = 0; i < 200 && !removed; ++i) {
        const auto drawn = table.Roll(true);
        removed = drawn == first;
        // Makes up for the draw just made, so the second bundle stays at 5 and cannot run out
        // before the first is picked.
        if (!removed) second->Count += 1;  // keep the second one in
    }
    ASSERT_TRUE(removed);
    EXPECT_EQ(table.LotteryBundles.size(), 1u);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(table.Roll(false), second);
    const int count = second->Count;
    EXPECT_EQ(table.Roll(BundleType::TypeC), second);
    // Typed draws look only at the type, and unlike Roll(true) they leave the count alone.
    EXPECT_EQ(second->Count, count) << "a typed draw uses up nothing";
    EXPECT_EQ(table.Roll(BundleType::TypeA), nullptr);
}

TEST(LotteryTableTest, WeightlessOrNegativeBundlesAreNeverDrawn) {
    engine::Random::InitState(3);
    LotteryTable table;
    table.LotteryBundles = {Bundle(0, 9, {}), Bundle(-2, 9, {}), Bundle(5, 99, {})};
    table.Init();
    for (int i = 0; i < 300; ++i)
        EXPECT_EQ(table.Roll(false), table.LotteryBundles[2]);
    LotteryTable none;
    none.LotteryBundles = {Bundle(0, 9, {})};
    none.Init();
    EXPECT_EQ(none.Roll(true), nullptr);
}

TEST(LotteryTableTest, PrizesDrawAsTheirKindsSay) {
    engine::Random::InitState(11);
    MoneyLotteryItem small;
    small.RangeFrom = 100;
    small.RangeTo = 150;
    MoneyLotteryItem wide;
    wide.RangeFrom = 500;
    wide.RangeTo = 1000;
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(small.GetCount(), 100);
        const int c = wide.GetCount();
        EXPECT_TRUE(c >= 500 && c <= 900 && c % 100 == 0) << c;
    }
}

class LotteryTest : public EconomyTest {
  protected:
    // Shortens ad loading and playing before the game boots, so that the settings are in place
    // when it starts. The 1 second video is what the double-prize test waits out.
    void BeforeBoot() override {
        platform::PlatformSettings::UpdateSdk([](platform::SdkSettings& s) {
            s.mediationInitSeconds = 0.2f;
            s.rewarded.loadSeconds = 0.2f;
            s.rewarded.videoSeconds = 1.0f;
        });
    }
    json StartingPlayer() const override {
        json p = EconomyTest::StartingPlayer();
        // Past the first lottery, so the tutorial does not appear; the tutorial test sets this
        // back to 0.
        p["LotteryTimes"] = 3;
        return p;
    }
    // A lottery canvas whose table the test gives.
    LotteryManager* Open(std::vector<std::shared_ptr<LotteryItemBundle>> bundles,
                         std::shared_ptr<LotteryItemBundle> ghost, int safe = 5) {
        auto daily = DUtility::AssetBundleManager::Instance().LoadFromFile("daily", false);
        engine::GameObject* canvas = engine::Templates::Instantiate("lotterycanvas");
        // Needed only while the canvas is created, and unloaded before the null check so that a
        // failed open does not leave it loaded.
        if (daily) daily->Unload(false);
        if (canvas == nullptr) return nullptr;
        LotteryManager* m = canvas->GetComponent<LotteryManager>();
        // Bundles, ghost and safe count go in before any frame runs, so the manager starts with
        // them and not with the canvas's own.
        m->LotteryTable.LotteryBundles = std::move(bundles);
        m->EndBundle = std::move(ghost);
        m->SafeTimes = safe;
        m->OnLotteryFinish.Add([this] { ++finished; });
        StepFrames(2);
        return m;
    }
    // Against weights of 1 a million makes the ghost all but certain once it is in the table, so
    // tests can expect it on the very next pick.
    static std::shared_ptr<LotteryItemBundle> Ghost() { return Bundle(1.0e6f, 99, {}, BundleType::TypeA, true); }
    static LotteryCard* Card(LotteryManager* m, int i) { return m->LotteryCards[static_cast<std::size_t>(i)].get(); }
    static void Pick(LotteryManager* m, int i) { Card(m, i)->OnClicked(); }
    static void VideoReady() {
        ASSERT_TRUE(StepUntil([] { return AdManagerWrapper::Instance->CheckIfAdLoaded(AdType::VIDEO); }, 10.0));
    }
    // Runs the lottery to its end, turning the double offer down when a video made it appear.
    bool Finish(LotteryManager* m) {
        const bool done = StepUntil(
            [&] {
                // The wait also acts: the offer to double would hold the lottery open, so it is
                // closed whenever it shows before the end.
                if (finished == 0 && m->DoubleWindow && m->DoubleWindow->IsVisible()) m->CloseDoubleWindow();
                return finished > 0;
            },
            12.0);
        return done;
    }
    int finished = 0;
};

TEST_F(LotteryTest, TheFirstFivePicksAreSafeAndTheSixthCanMeetTheGhost) {
    SetCoins(100000.0f);
    LotteryManager* m = Open({Bundle(1, 99, {Loot(CoinPrize(500, 600))})}, Ghost());
    ASSERT_NE(m, nullptr);
    // Picks 0 to 4 are the five safe ones, in which the ghost cannot be drawn at all.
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
    // 5 x 500 = 2500 on top; the ghost's card adds nothing.
    EXPECT_FLOAT_EQ(Coins(), 100000.0f + 5 * 500.0f) << "each safe pick's prize, once";
}

TEST_F(LotteryTest, CoinsFollowTheMultiplierAndAVideoDoublesEveryPrize) {
    Status().CurrentFinishedLevelIndex = 25;
    Status().CurrentCost = 100;
    SetCoins(2000.0f);  // 20 times the cost: 0.8
    VideoReady();
    auto undo = std::make_shared<RandomLotteryItem>();
    // Set by hand together with the list, so the item draws from the single kind given here.
    undo->initialized = true;
    undo->RandomItems = {ItemType::Undo};
    // Two bundles of one draw each, so two picks take both, in either order. With 99 safe picks
    // the ghost stays out.
    LotteryManager* m = Open({Bundle(1, 1, {Loot(CoinPrize(500, 600))}), Bundle(1, 1, {Loot(undo)})}, Ghost(), 99);
    ASSERT_NE(m, nullptr);
    EXPECT_FLOAT_EQ(m->mutifier, 0.8f);
    const int undos = Count(ItemType::Undo);
    Pick(m, 0);
    Pick(m, 1);
    // Keyed by kind, since which card holds which prize depends on the draw.
    std::map<ItemType, int> shown;
    for (int i : {0, 1})
        shown[Card(m, i)->StoredItemType] = Card(m, i)->StoredCount;
    // The prize of 500 times 0.8. The label on the card shows this amount too.
    EXPECT_EQ(shown[ItemType::Coin], 400);
    EXPECT_EQ(shown[ItemType::Undo], 2) << "a random undo counts 2";
    EXPECT_EQ((Card(m, 0)->StoredItemType == ItemType::Coin ? Card(m, 0) : Card(m, 1))->ItemCount->text(), "400");
    // The third pick finds the table empty: that ends it as the ghost would.
    Pick(m, 2);
    EXPECT_TRUE(m->ended());
    ASSERT_TRUE(StepUntil([&] { return m->DoubleWindow->IsVisible(); }, 5.0));
    m->WatchVideo();
    ASSERT_TRUE(StepUntil([] { return platform::AdOverlay::IsShowing(); }, 3.0));
    // Longer than the 1 second video, so it has played through before it is closed.
    Advance(1.2);
    platform::AdOverlay::Close();
    ASSERT_TRUE(StepUntil([this] { return finished == 1; }, 10.0));
    // Doubling applies to what the cards show: 400 coins become 800, and 2 undos become 4.
    EXPECT_FLOAT_EQ(Coins(), 2000.0f + 800.0f);
    EXPECT_EQ(Count(ItemType::Undo), undos + 4);
}

TEST_F(LotteryTest, TwoCardsOfOneBoosterPayTheirSumAndTheLastCardEndsALotteryWithoutAGhost) {
    // No ghost is given and 99 draws are more than the cards can use, so only running out of cards
    // can end this one.
    LotteryManager* m = Open({Bundle(1, 99, {Loot(Booster(ItemType::Hammer, 2))})}, nullptr, 99);
    ASSERT_NE(m, nullptr);
    const int hammers = Count(ItemType::Hammer);
    // Eleven of the twelve cards, leaving one to show that the lottery is still open.
    for (int i = 0; i < 11; ++i)
        Pick(m, i);
    EXPECT_FALSE(m->ended());
    Pick(m, 11);
    EXPECT_TRUE(m->ended()) << "every card was taken";
    ASSERT_TRUE(Finish(m));
    // 12 cards x 2 hammers. Prizes of one kind add up and do not replace each other.
    EXPECT_EQ(Count(ItemType::Hammer), hammers + 24);
    EXPECT_EQ(log().CountOf("Hammer does not exist"), 0u);
}

TEST_F(LotteryTest, QuittingMidLotteryPaysThePicksSoFarBeforeTheQuitSave) {
    SetCoins(1000.0f);
    LotteryManager* m = Open({Bundle(1, 99, {Loot(CoinPrize(500, 600))})}, Ghost(), 99);
    ASSERT_NE(m, nullptr);
    Pick(m, 0);
    Pick(m, 1);
    // Quits with the lottery unfinished. The two picks, 2 x 500, must be paid before the game
    // saves, or the reloaded balance would still be 1000.
    Restart();
    EXPECT_FLOAT_EQ(Coins(), 2000.0f);
}

TEST_F(LotteryTest, TheFirstLotteryExplainsTheGhostAndLaterOnesDoNot) {
    Status().LotteryTimes = 0;
    LotteryManager* m = Open({Bundle(1, 99, {Loot(CoinPrize(500, 600))})}, Ghost());
    ASSERT_NE(m, nullptr);
    // Opening the lottery counts it at once, before any card is picked.
    EXPECT_EQ(Status().LotteryTimes, 1);
    EXPECT_TRUE(m->SkipTutorialButton->gameObject()->activeSelf());
    EXPECT_TRUE(m->TutorialBanner->IsShown());
    m->SkipTutorialButton->Invoke();
    EXPECT_FALSE(m->SkipTutorialButton->gameObject()->activeSelf());
    engine::GameObject::Destroy(m->gameObject());
    // A step lets the old canvas go before the second one opens.
    Step();
    LotteryManager* again = Open({Bundle(1, 99, {Loot(CoinPrize(500, 600))})}, Ghost());
    EXPECT_FALSE(again->SkipTutorialButton->gameObject()->activeSelf());
    EXPECT_EQ(Status().LotteryTimes, 2);
}

TEST_F(LotteryTest, TheBoxMovesOnFiveToSevenLevelsAndItsPlaceIsSaved) {
    LotteryBoxController& box = Lottery();
    // The step is random, so it is repeated to give each distance from 5 to 7 a chance to come up.
    for (int i = 0; i < 30; ++i) {
        const int before = box.CurrentLotteryIndex;
        box.UpdateNewBox();
        EXPECT_GE(box.CurrentLotteryIndex - before, 5);
        EXPECT_LE(box.CurrentLotteryIndex - before, 7);
    }
    // Copied before the restart, since `box` refers to the controller of the game that is about to
    // end.
    const int at = box.CurrentLotteryIndex;
    Restart();
    // Checked both in the saved file and in the restarted game, so writing and reading back are
    // each covered.
    EXPECT_EQ(ReadEntry("LotteryInfo.data")["CurrentLotteryIndex"], at);
    EXPECT_EQ(Lottery().CurrentLotteryIndex, at);
}

}  // namespace
