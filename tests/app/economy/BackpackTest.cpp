/*
 * Drives the bag through its static Open and its buttons' purchase pages, on top of the economy
 * fixture's shop and inventory. SetUp creates the Backpack and runs a frame before a test opens
 * it. The tests then follow the window's appearance, the counts on its buttons, and which purchase
 * window a booster leads to.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "mScript/Backpack/Backpack.h"
#include "mScript/Backpack/BackpackButton.h"
#include "mScript/Shop/ShopUI.h"
#include "tests/app/economy/EconomyFixture.h"

namespace {

class BackpackTest : public EconomyTest {
  protected:
    void SetUp() override {
        EconomyTest::SetUp();
        bag = engine::GameObject::Create("BagButton")->AddComponent<Backpack>();
        Step();
    }
    // Skips empty entries and returns null when no button has the type; the tests use the result
    // unchecked, so the type must be in the bag.
    BackpackButton* ButtonOf(ItemType type) const {
        for (const auto& b : bag->backPackButtons)
            if (b && b->itemType == type) return b.get();
        return nullptr;
    }
    Backpack* bag = nullptr;
};

TEST_F(BackpackTest, TheFirstOpeningShowsTheWindowAFrameLaterAndLaterOnesAtOnce) {
    Status().NewUserFristClick = true;
    Status().Inventory[ItemType::Axe] = 4;
    Backpack::Open();
    EXPECT_FALSE(Status().NewUserFristClick);
    // The panel may not exist yet at this point, so it is tested before being asked.
    EXPECT_FALSE(bag->backpackPanel && bag->backpackPanel->IsVisible());
    Step();
    ASSERT_TRUE(bag->backpackPanel);
    EXPECT_TRUE(bag->backpackPanel->IsVisible());
    EXPECT_TRUE(bag->darkScreen->IsVisible());
    EXPECT_EQ(bag->backPackButtons.size(), 12u);
    EXPECT_EQ(ButtonOf(ItemType::Axe)->itemCountText->text(), "4");
    bag->backpackPanel->Hide();
    EXPECT_FALSE(bag->darkScreen->IsVisible()) << "the backdrop goes with the window";
    Advance(0.5);
    Backpack::Open();
    EXPECT_TRUE(bag->backpackPanel->IsVisible());
}

TEST_F(BackpackTest, CountsFollowTheInventoryWhileTheBagIsOpen) {
    Backpack::Open();
    Step();
    const int hammers = Count(ItemType::Hammer);
    SetCoins(10000.0f);
    // One tier of two items for 500 coins, which the 10000 cover; index 0 below buys it.
    TheShop().CoinItems = {{ItemType::None, 2, 500.0f, ""}};
    ButtonOf(ItemType::Hammer)->OpenPurchasePage();
    EXPECT_TRUE(Visible(TheShop().CoinPurchaseUI));
    EXPECT_FALSE(TheShop().consumeItem()) << "bought from the bag, not used";
    TheShop().PurchaseCoinItem(0);
    // Read without another frame or a reopening: with 3 hammers before, the label must already say
    // 5.
    EXPECT_EQ(ButtonOf(ItemType::Hammer)->itemCountText->text(), std::to_string(hammers + 2));
    EXPECT_FALSE(Inventory().IsItemInUse(ItemType::Hammer));
}

TEST_F(BackpackTest, StoreBoostersOpenTheStoreAndTheOthersTheCoinDialog) {
    Backpack::Open();
    Step();
    ButtonOf(ItemType::RevealAll)->OpenPurchasePage();
    EXPECT_TRUE(Visible(TheShop().CoinPurchaseUI));
    EXPECT_EQ(TheShop().currentCoinPurchaseType(), ItemType::RevealAll);
    // Closed here, or the coin dialog left from the first half would fail the last check.
    TheShop().CloseInGameUI();
    ButtonOf(ItemType::FreePlay)->OpenPurchasePage();
    // The store is waited for, up to 2 seconds, and its Instance is tested first because it may
    // not exist yet.
    ASSERT_TRUE(
        StepUntil([] { return ShopUI::Instance && ShopUI::Instance->ShopUIElement->IsVisible(); }, 2.0));
    EXPECT_FALSE(Visible(TheShop().CoinPurchaseUI));
}

}  // namespace
