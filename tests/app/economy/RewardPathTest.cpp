/*
 * Follows coins and items from several ways of earning or buying them into the saved player
 * record. Each test completes one route, then calls Restart, which quits and boots again from the
 * files, and only then compares balances and counts. A credit that reached memory but not the save
 * would therefore show up as a loss, and one paid twice as a surplus. Store purchases are pressed
 * through the buttons on screen and awaited until the order is consumed.
 */
#include <gtest/gtest.h>

#include "Scripts/AdManagerWrapper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "mScript/DUtility/ResourcesLoading/AssetBundleManager.h"
#include "mScript/Lottery/LotteryCard.h"
#include "mScript/Lottery/LotteryManager.h"
#include "mScript/Shop/SalesPackage.h"
#include "mScript/Shop/ShopUI.h"
#include "platform/AdOverlay.h"
#include "platform/PlatformSettings.h"
#include "platform/store/StoreButton.h"
#include "tests/app/economy/EconomyFixture.h"

namespace {

// Every way the economy pays, checked on the records a new start reads back from the saves.
class RewardPathTest : public EconomyTest {
  protected:
    // Short ad times let the lottery test load and play its video within its time limits.
    void BeforeBoot() override {
        platform::PlatformSettings::UpdateSdk([](platform::SdkSettings& s) {
            s.mediationInitSeconds = 0.2f;
            s.rewarded.loadSeconds = 0.2f;
            s.rewarded.videoSeconds = 1.0f;
        });
    }
    // Presses the IAPMask child and not the store button itself, so the purchase passes through
    // the guard as a tap would. Only the first button with the id is pressed, and an id without a
    // button is reported as a failure.
    static void PressProduct(const std::string& id) {
        for (auto* b : engine::GameObject::FindObjectsOfType<platform::StoreButton>()) {
            if (b->productId != id) continue;
            engine::Transform* mask = b->transform()->Find("IAPMask");
            ASSERT_NE(mask, nullptr) << id << " has no purchase guard";
            mask->gameObject()->GetComponent<engine::Button>()->Invoke();
            return;
        }
        ADD_FAILURE() << "no button for " << id;
    }
    // Asks for the exact number of orders as well as the state of the last one. While a second
    // order has not been placed, Consumed(2) is false although the first order is already
    // consumed.
    static bool Consumed(std::size_t orders) {
        const auto list = platform::Store::Orders();
        return list.size() == orders && list.back().state == platform::Store::OrderState::Consumed;
    }
};

TEST_F(RewardPathTest, ADialogTier) {
    SetCoins(2000.0f);
    const int axes = Count(ItemType::Axe);
    TheShop().ShowInGamePurchaseInBackPack(ItemType::Axe);
    TheShop().PurchaseCoinItem(1);  // 3 for 1,000
    Advance(1.5);
    Restart();
    // The tier takes 1,000 of the 2,000 coins.
    EXPECT_FLOAT_EQ(Coins(), 1000.0f);
    EXPECT_EQ(Count(ItemType::Axe), axes + 3);
}

TEST_F(RewardPathTest, AStoreCoinBagAndAPack) {
    // Read before the first purchase so that both credits are measured from the same starting
    // balance.
    const float coins = Coins();
    Money().OpenShopByButton();
    ASSERT_TRUE(
        StepUntil([] { return ShopUI::Instance && ShopUI::Instance->ShopUIElement->IsVisible(); }, 2.0));
    PressProduct("coinbag_2");
    // The store answers 1 s after an order, which leaves room within the 3 s limit.
    ASSERT_TRUE(StepUntil([] { return Consumed(1); }, 3.0));
    Popup().Close();
    // The older layout keeps its packs behind "More offers".
    ShopUI::Instance->ShowMore(true);
    Step();
    PressProduct("pack_mega");
    ASSERT_TRUE(StepUntil([] { return Consumed(2); }, 3.0));
    Restart();
    // The coin bag brings 6,500 and the pack 25,000, along with its items.
    EXPECT_FLOAT_EQ(Coins(), coins + 6500.0f + 25000.0f);
    EXPECT_EQ(Count(ItemType::Sunshine), 3);
    EXPECT_EQ(Count(ItemType::FreePlay), 5);
    // Both orders must be on record in the save as granted, beside the goods themselves.
    EXPECT_EQ(SavedPlayer()["GrantedOrders"].size(), 2u);
}

TEST_F(RewardPathTest, ASalesTierOfCoinsAndWildCards) {
    Status().CurrentFinishedLevelIndex = 30;
    // Without tokens these kinds cannot be chosen, so the trigger settles on WildSale, which gets
    // a single token.
    for (SalesType t : {SalesType::LightningSale, SalesType::GoldSale, SalesType::FirstSale})
        Status().Recorder.SetSalesToken(t, 0, true);
    Status().Recorder.SetSalesToken(SalesType::WildSale, 1, true);
    ASSERT_TRUE(Sales().CheckAndShowPackage(nullptr));
    StepFrames(3);
    const float coins = Coins();
    PressProduct("sale_wild_1");
    ASSERT_TRUE(StepUntil([] { return Consumed(1); }, 3.0));
    // The coins were credited with the order. Closing the popup and waiting 3 s gives a second
    // credit time to appear, which would make the gain 6,000.
    Popup().Close();
    Advance(3.0);
    Restart();
    EXPECT_FLOAT_EQ(Coins(), coins + 3000.0f);
    EXPECT_EQ(Count(ItemType::WildCard), 2);
    EXPECT_FALSE(Sales().ActiveSalesPackages.size() > 0 &&
                 Sales().ActiveSalesPackages.front() == SalesType::WildSale)
        << "a bought offer has ended";
}

TEST_F(RewardPathTest, AMapGiftThroughThePopup) {
    SetCoins(100.0f);
    const int free = Count(ItemType::FreePlay);
    // As the island's gift does: the popup pays the coins, the caller adds the items on close.
    Popup().ShowItem(
        {{ItemType::Coin, 20000}, {ItemType::FreePlay, 5}}, "A gift", "Free Gift",
        [] { InventoryManager::Instance->ChangeItem(ItemType::FreePlay, 5); }, true, true, 0);
    // Close only starts the coin flight. The callback that adds the items runs after the landing,
    // so the test waits before it quits.
    Popup().Close();
    Advance(4.0);
    Restart();
    EXPECT_FLOAT_EQ(Coins(), 20100.0f);
    EXPECT_EQ(Count(ItemType::FreePlay), free + 5);
}

TEST_F(RewardPathTest, ADoubledLotteryAndTheBoxThatMovedOn) {
    // With no coins at the start, the final balance is exactly twice the coins won.
    SetCoins(0.0f);
    ASSERT_TRUE(StepUntil([] { return AdManagerWrapper::Instance->CheckIfAdLoaded(AdType::VIDEO); }, 10.0));
    // The box is moved before the lottery is played, and its place must still be the same after
    // the restart.
    Lottery().UpdateNewBox();
    const int box = Lottery().CurrentLotteryIndex;
    auto daily = DUtility::AssetBundleManager::Instance().LoadFromFile("daily", false);
    engine::GameObject* canvas = engine::Templates::Instantiate("lotterycanvas");
    if (daily) daily->Unload(false);
    ASSERT_NE(canvas, nullptr);
    auto* m = canvas->GetComponent<LotteryManager>();
    bool finished = false;
    m->OnLotteryFinish.Add([&] { finished = true; });
    StepFrames(2);
    // This canvas keeps its own table, so the number of picks is open: the loop stops at the ghost
    // or after twelve cards.
    for (int i = 0; i < 12 && !m->ended(); ++i)
        m->LotteryCards[static_cast<std::size_t>(i)]->OnClicked();
    // Several cards can hold the same type, so their counts are added up. The ghost's card has
    // type None and is left out.
    std::map<ItemType, int> won;
    for (const auto& c : m->LotteryCards)
        if (c->Selected && c->StoredItemType != ItemType::None) won[c->StoredItemType] += c->StoredCount;
    // Taken after the picks but before the double offer is answered, when nothing has been
    // credited yet.
    std::map<ItemType, int> before;
    for (const auto& [type, n] : won)
        before[type] = type == ItemType::Coin ? 0 : Count(type);
    ASSERT_TRUE(StepUntil([&] { return m->DoubleWindow->IsVisible(); }, 5.0));
    m->WatchVideo();
    ASSERT_TRUE(StepUntil([] { return platform::AdOverlay::IsShowing(); }, 3.0));
    // Longer than the 1 s video, so closing the overlay earns the reward.
    Advance(1.2);
    platform::AdOverlay::Close();
    ASSERT_TRUE(StepUntil([&] { return finished; }, 10.0));
    Restart();
    for (const auto& [type, n] : won) {
        SCOPED_TRACE(ItemTypeName(type));
        // A type won as 2 and 1 on two cards counts as n = 3 and must raise the saved count by 6.
        if (type == ItemType::Coin)
            EXPECT_FLOAT_EQ(Coins(), static_cast<float>(2 * n));
        else
            EXPECT_EQ(Count(type), before[type] + 2 * n);
    }
    EXPECT_EQ(ReadEntry("LotteryInfo.data")["CurrentLotteryIndex"], box);
}

}  // namespace
