/*
 * Buys items through the shop dialog with coins, pearls, a rewarded video and the platform store,
 * then checks balances, item counts, what is visible and what was logged. A typical test sets the
 * balance and the price tiers, opens the dialog for one item, calls a purchase, and steps the game
 * time before it reads the result. How the dialog was opened matters: from a level one bought unit
 * is put to use at once, from the bag all of them are kept. The second fixture changes the ad
 * settings before the game boots, because its test needs a video that is ready.
 */
#include <gtest/gtest.h>

#include "Scripts/AdManagerWrapper.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "mScript/DailyBonus/DailyBonusPanel.h"
#include "mScript/DailyBonus/VideoBonus.h"
#include "mScript/Statistic/StatReporter.h"
#include "platform/AdOverlay.h"
#include "platform/PlatformSettings.h"
#include "platform/store/StoreButton.h"
#include "tests/app/economy/EconomyFixture.h"

namespace {

// Listening is opt-in: a test that counts events calls Listen() before it opens the dialog,
// otherwise both counters stay at zero. The handlers capture the fixture, so they must not run
// after it is gone.
class ShopTest : public EconomyTest {
  protected:
    // Counts the shop's open and close events, as the level timer follows them.
    void Listen() {
        TheShop().OnShopOpen.Add([this] { ++opens; });
        TheShop().OnShopClose.Add([this] { ++closes; });
    }
    int opens = 0;
    int closes = 0;
};

TEST_F(ShopTest, CoinTiersChargeTheWholeCoinsAndGrantTheirCountInALevelOrFromTheBag) {
    struct Case {
        const char* name;
        float price;
        int count;
        float balance;
        bool inLevel;
        bool bought;
        float coinsAfter;
        int hammersAfter;
        bool inUse;
    };
    // Read before the loop, since the 499-coin case is expected to set this flag.
    EXPECT_FALSE(Status().FirstInsufficientCoin);
    const Case cases[] = {
        {"99.9 costs 99", 99.9f, 1, 100.0f, false, true, 1.0f, 1, false},
        {"an exact balance buys", 500.0f, 1, 500.0f, false, true, 0.0f, 1, false},
        {"one coin short", 500.0f, 1, 499.0f, false, false, 499.0f, 0, false},
        {"count 3 in a level: one used at once", 300.0f, 3, 1000.0f, true, true, 700.0f, 2, true},
        {"count 3 from the bag", 300.0f, 3, 1000.0f, false, true, 700.0f, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from zero hammers and none in use. The zero also keeps an entry for the
        // item in the map; without an entry the grant is refused, as the Axe test below shows.
        Status().Inventory[ItemType::Hammer] = 0;
        Status().InUseInventory[ItemType::Hammer] = false;
        SetCoins(c.balance);
        // One tier at index 0, the index bought below. The fraction of a price is dropped: 99.9
        // takes 99 from 100 and leaves 1.
        TheShop().CoinItems = {{ItemType::None, c.count, c.price, ""}};
        if (c.inLevel)
            TheShop().ShowInGamePurchaseUI(ItemType::Hammer);
        else
            TheShop().ShowInGamePurchaseInBackPack(ItemType::Hammer);
        ASSERT_TRUE(Visible(TheShop().CoinPurchaseUI));
        TheShop().PurchaseCoinItem(0);
        // The balance and the dialog are read only after the purchase has had time to finish.
        Advance(1.5);
        EXPECT_FLOAT_EQ(Coins(), c.coinsAfter);
        EXPECT_EQ(Count(ItemType::Hammer), c.hammersAfter);
        EXPECT_EQ(Inventory().IsItemInUse(ItemType::Hammer), c.inUse);
        EXPECT_EQ(Visible(TheShop().CoinPurchaseUI), false) << "bought or sent on, the dialog closes";
        // Only the 499-coin case gets here: nothing is charged or granted, yet its dialog closes
        // like the others.
        if (!c.bought) {
            EXPECT_TRUE(Status().FirstInsufficientCoin);
        }
    }
    // The statistic runs across all five cases. Four of them buy, but only the in-level one uses a
    // hammer, so 1 shows that buying for the bag does not count as use.
    EXPECT_EQ(StatReporter::Instance->currentFinishStat.UsedItemDic["Hammer"], 1);
}

TEST_F(ShopTest, ThePhotoscopeCostsTenThousandCoinsOrAThousandPearlsOrAVideo) {
    TheShop().ShowInGamePurchaseInBackPack(ItemType::Photoscope);
    // The Photoscope has its own set of buttons, and the default set must be off while it is
    // shown.
    EXPECT_TRUE(TheShop().periscopeBtn->activeSelf());
    EXPECT_FALSE(TheShop().defaultBtn->activeSelf());

    SetCoins(10000.0f);
    // If this tier were used, the purchase would leave 9999 coins and 9 units instead of 0 and 1.
    TheShop().CoinItems = {{ItemType::None, 9, 1.0f, ""}};  // the tiers do not apply
    TheShop().PurchaseCoinPhotoscope();
    Advance(1.5);
    EXPECT_FLOAT_EQ(Coins(), 0.0f);
    EXPECT_EQ(Count(ItemType::Photoscope), 1);

    TheShop().ShowInGamePurchaseInBackPack(ItemType::Photoscope);
    // One pearl short: 999 against a price of 1000 brings up the notice and takes nothing.
    Status().CurrentPear = 999;
    TheShop().PurchasePearlPhotoscope();
    EXPECT_TRUE(Visible(TheShop().NotPearlsElement));
    EXPECT_EQ(Status().CurrentPear, 999);
    EXPECT_TRUE(Visible(TheShop().CoinPurchaseUI)) << "a notice leaves the dialog open";
    // Exactly the price is enough, and the dialog that stayed open takes the second try without
    // being opened again.
    Status().CurrentPear = 1000;
    TheShop().PurchasePearlPhotoscope();
    // No time is stepped here, so the pearl charge and the grant must both be done when the call
    // returns.
    EXPECT_EQ(Status().CurrentPear, 0);
    EXPECT_EQ(Count(ItemType::Photoscope), 2);

    // No rewarded video is ready in a fresh game.
    TheShop().ShowInGamePurchaseInBackPack(ItemType::Photoscope);
    TheShop().WatchVideoPhotoscope();
    EXPECT_TRUE(Visible(TheShop().NotAdElement));
    EXPECT_TRUE(Visible(TheShop().CoinPurchaseUI));
    EXPECT_EQ(Count(ItemType::Photoscope), 2);
}

TEST_F(ShopTest, AGrantTheInventoryRefusesGivesThePriceBackAndSkipsSuccessAndUse) {
    // The missing entry is what makes the grant fail. A count of zero would not do, as the first
    // test buys hammers from zero.
    Status().Inventory.erase(ItemType::Axe);
    SetCoins(1000.0f);
    TheShop().CoinItems = {{ItemType::None, 1, 400.0f, ""}};
    Listen();
    TheShop().ShowInGamePurchaseUI(ItemType::Axe);
    TheShop().PurchaseCoinItem(0);
    Advance(1.5);
    // The 400 coins are affordable, so the full 1000 at the end means the failed grant cost the
    // player nothing.
    EXPECT_FLOAT_EQ(Coins(), 1000.0f);
    EXPECT_FALSE(Inventory().IsItemInUse(ItemType::Axe));
    EXPECT_TRUE(Visible(TheShop().CoinPurchaseUI)) << "nothing was bought: the dialog stays";
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(log().Contains("Axe does not exist"));
}

TEST_F(ShopTest, BadRequestsLogAndChangeNothing) {
    SetCoins(1000.0f);
    Listen();
    TheShop().ShowInGamePurchaseInBackPack(ItemType::None);
    EXPECT_FALSE(Visible(TheShop().CoinPurchaseUI)) << "no item asset: the dialog stays shut";
    EXPECT_EQ(opens, 0);
    TheShop().ShowInGamePurchaseInBackPack(ItemType::Hammer);
    // One index past the tiers and one below zero, so both ends of the range check are covered.
    TheShop().PurchaseCoinItem(7);
    TheShop().PurchaseCoinItem(-1);
    // A null item must report neither success nor failure, so either callback fails the test.
    TheShop().PurchaseWithCoin(
        nullptr, [] { ADD_FAILURE(); }, [] { ADD_FAILURE(); });
    TheShop().PurchaseWithMoney(nullptr);
    // Gives a delayed charge the time to show up before the balance is read.
    Advance(1.0);
    EXPECT_FLOAT_EQ(Coins(), 1000.0f);
    EXPECT_TRUE(log().Contains("Empty Item"));
    EXPECT_TRUE(log().Contains("Null ShopItemBundle"));
    EXPECT_TRUE(log().Contains("No price tier 7"));
}

TEST_F(ShopTest, AHiddenDialogOwesItsCloseUntilTheNotEnoughCoinsWindowCloses) {
    Listen();
    TheShop().ShowInGamePurchaseUI(ItemType::Hammer);
    ASSERT_EQ(opens, 1);
    // Without the window the close comes at once.
    TheShop().ShowMoneyPopUp();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(Visible(TheShop().CoinPurchaseUI));

    // With it, once, when the player leaves it.
    auto* host = engine::GameObject::Create("DailyBonusPanel");
    // The panel is created only now, because the first half needs a game without it. Its window is
    // set by hand, and the close event is put off until that window goes.
    auto* panel = host->AddComponent<DailyBonusPanel>();
    panel->NotCoinWindow =
        engine::GameObject::Create("NotCoinWindow", host->transform())->AddComponent<engine::UIPanel>();
    TheShop().ShowInGamePurchaseUI(ItemType::Hammer);
    TheShop().ShowMoneyPopUp();
    // The dialog is gone but the count is still 1: the second close is owed, not yet sent.
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(panel->NotCoinWindow->IsVisible());
    panel->ShowNotCoinWindow(false);
    EXPECT_EQ(closes, 2);
    // The debt was paid by the first hide, so hiding the window again must not send another close.
    panel->ShowNotCoinWindow(false);
    EXPECT_EQ(closes, 2);
    // A money pop-up with no dialog open owes nothing.
    TheShop().ShowMoneyPopUp();
    panel->ShowNotCoinWindow(false);
    EXPECT_EQ(closes, 2);
}

TEST_F(ShopTest, TheMoneyTabArmsTheLastChanceOfferAndTheVideoBonus) {
    auto* host = engine::GameObject::Create("DailyBonusPanel");
    auto* panel = host->AddComponent<DailyBonusPanel>();
    // The column has to be in place before the shop opens, as opening the money tab is what
    // switches on its 20 percent bonus.
    panel->VideoColumn = host->AddComponent<VideoBonus>();
    TheShop().OpenShopUIWithMoneyTab();
    EXPECT_TRUE(Sales().needShowDontGiveup);
    EXPECT_TRUE(panel->VideoColumn->IsAdd20Percent());
}

TEST_F(ShopTest, TheGuardRefusesOfflineAndTheSpinnerGoesAt3sWhenTheStoreHangs) {
    // The store never answers, so only the time limit can take the spinner away.
    StoreScript({platform::Store::Outcome::Hang});
    auto* go = engine::GameObject::Create<engine::RectTransform>("Buy");
    auto* store = go->AddComponent<platform::StoreButton>();
    store->productId = "coinbag_1";
    go->AddComponent<engine::Button>()->onClick.Add(store, &platform::StoreButton::PurchaseProduct);
    // SetIAP lays a child with its own button over the buy button. Presses go to that child, which
    // decides whether the purchase may go on.
    TheShop().SetIAP(store);
    engine::Transform* mask = go->transform()->Find("IAPMask");
    ASSERT_NE(mask, nullptr);
    auto* maskRect = static_cast<engine::RectTransform*>(mask);
    // Anchors from 0,0 to 1,1 with no size difference stretch the mask over its whole parent, so
    // no edge of the buy button is left uncovered.
    EXPECT_EQ(maskRect->anchorMin(), engine::Vector2(0, 0));
    EXPECT_EQ(maskRect->anchorMax(), engine::Vector2(1, 1));
    EXPECT_EQ(maskRect->sizeDelta(), engine::Vector2(0, 0));

    platform::PlatformSettings::SetNetworkReachable(false);
    mask->gameObject()->GetComponent<engine::Button>()->Invoke();
    EXPECT_TRUE(Visible(TheShop().NotNetworkElement));
    EXPECT_FALSE(TheShop().OnPurchasing->activeSelf());
    EXPECT_TRUE(platform::Store::Orders().empty()) << "never reaches the store";

    platform::PlatformSettings::SetNetworkReachable(true);
    // The same press, now online, gets through: the spinner shows and exactly one order exists.
    mask->gameObject()->GetComponent<engine::Button>()->Invoke();
    EXPECT_TRUE(TheShop().OnPurchasing->activeSelf());
    EXPECT_EQ(platform::Store::Orders().size(), 1u);
    // The two steps bracket the limit: still spinning at 2.9 seconds, gone at 3.1.
    Advance(2.9);
    EXPECT_TRUE(TheShop().OnPurchasing->activeSelf());
    Advance(0.2);
    EXPECT_FALSE(TheShop().OnPurchasing->activeSelf());
}

TEST_F(ShopTest, AStoreAnswerHidesTheSpinnerAtOnce) {
    StoreScript({platform::Store::Outcome::Cancel});
    auto* go = engine::GameObject::Create<engine::RectTransform>("Buy");
    auto* store = go->AddComponent<platform::StoreButton>();
    store->productId = "coinbag_1";
    TheShop().SetIAP(store);
    go->transform()->Find("IAPMask")->gameObject()->GetComponent<engine::Button>()->Invoke();
    ASSERT_TRUE(TheShop().OnPurchasing->activeSelf());
    // Well short of the 3 second limit, so it is the store's cancel that hides the spinner and not
    // the timeout.
    Advance(1.1);
    EXPECT_FALSE(TheShop().OnPurchasing->activeSelf());
}

}  // namespace

namespace {

// With rewarded videos that load at once and play for a second.
class ShopVideoTest : public EconomyTest {
  protected:
    void BeforeBoot() override {
        platform::PlatformSettings::UpdateSdk([](platform::SdkSettings& s) {
            s.mediationInitSeconds = 0.2f;
            s.rewarded.loadSeconds = 0.2f;
            s.rewarded.videoSeconds = 1.0f;
        });
    }
};

TEST_F(ShopVideoTest, APhotoscopeVideoDropsOldCallbacksTakesNoInputWhileItPlaysAndUsesTheUnitInALevel) {
    // Without a loaded video the request would end in the no-ad notice, as in the Photoscope test
    // above.
    ASSERT_TRUE(StepUntil([] { return AdManagerWrapper::Instance->CheckIfAdLoaded(AdType::VIDEO); }, 10.0));
    int stale = 0;
    auto* other = engine::GameObject::Create("OtherWindow");
    // Leaves a reward callback of another window registered. The shop's own request must replace
    // it, or the counter would rise when this video pays out.
    AdManagerWrapper::Instance->SetVideoAdCallBack(true, nullptr, nullptr, nullptr,
                                                   AdAction(other, [&] { ++stale; }));
    const int before = Count(ItemType::Photoscope);
    TheShop().ShowInGamePurchaseUI(ItemType::Photoscope);
    TheShop().WatchVideoPhotoscope();
    auto* group = TheShop().CoinPurchaseUI->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    // With both flags off the dialog takes no taps, so a second purchase cannot be started from it
    // during the video.
    EXPECT_FALSE(group->interactable);
    EXPECT_FALSE(group->blocksRaycasts);
    ASSERT_TRUE(StepUntil([] { return platform::AdOverlay::IsShowing(); }, 3.0));
    // Runs past the one-second video before closing, so the reward has been earned by then.
    Advance(1.2);
    platform::AdOverlay::Close();
    Advance(0.5);
    EXPECT_EQ(stale, 0) << "another window's reward never runs for this video";
    // One unit is added and one used, so the count ends where it began; the in-use flag is what
    // proves the grant.
    EXPECT_EQ(Count(ItemType::Photoscope), before) << "granted, then used at once in the level";
    EXPECT_TRUE(Inventory().IsItemInUse(ItemType::Photoscope));
    EXPECT_FALSE(Visible(TheShop().CoinPurchaseUI));
}

}  // namespace
