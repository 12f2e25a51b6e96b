/*
 * Runs the real store screen against a scripted store and follows each order from the press to the
 * grant. An order is first confirmed, then its contents are granted and saved together with its
 * order id, and then it is consumed. The restart tests break that path at different points and
 * check that the player is paid exactly once. The other tests cover the row layout at several
 * screen widths and the offers that follow when the store is left.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "mScript/DailyBonus/DailyBonusPanel.h"
#include "mScript/Shop/SalesPackage.h"
#include "mScript/Shop/ShopUI.h"
#include "mScript/UI/RewardCard.h"
#include "platform/store/StoreButton.h"
#include "tests/app/economy/EconomyFixture.h"

namespace {

using platform::Store;

class ShopUITest : public EconomyTest {
  protected:
    // Opens the store as the coin bar's button does, and waits until it is up.
    void OpenStore() {
        Money().OpenShopByButton();
        // The instance is tested first because the screen may not exist yet in the first frames
        // after the press.
        ASSERT_TRUE(
            StepUntil([] { return ShopUI::Instance && ShopUI::Instance->ShopUIElement->IsVisible(); }, 2.0));
        Advance(2.0);
        // The older layout keeps its packs behind "More offers".
        ShopUI::Instance->ShowMore(true);
        Step();
    }
    static platform::StoreButton* Product(const std::string& id) {
        // Gives the first button with this id, or null when the open store has none, which Press
        // reports as a failure.
        for (auto* b : engine::GameObject::FindObjectsOfType<platform::StoreButton>())
            if (b->productId == id) return b;
        return nullptr;
    }
    // A press on the product's button, through its purchase guard.
    static void Press(const std::string& id) {
        platform::StoreButton* b = Product(id);
        ASSERT_NE(b, nullptr) << id;
        b->transform()->Find("IAPMask")->gameObject()->GetComponent<engine::Button>()->Invoke();
    }
    // Needs at least one order, so the waits below test the order list before they call this.
    static Store::OrderState LastOrder() { return Store::Orders().back().state; }
    static std::vector<RewardCard*> ShownCards() {
        std::vector<RewardCard*> out;
        // Empty and inactive slots are skipped, so the result holds just the cards the player sees
        // in the four-card panel.
        for (const auto& c : Popup().Panel4Cards)
            if (c && c->gameObject()->activeSelf()) out.push_back(c.get());
        return out;
    }
};

TEST_F(ShopUITest, TheProductRowsFollowTheScreenWidth) {
    struct Case {
        int width;
        float rowWidth;
        float iconX;
        float textX;
    };
    OpenStore();
    ShopUI& ui = *ShopUI::Instance;
    ASSERT_FALSE(ui.layoutElements.empty());
    ASSERT_FALSE(ui.needMoveItemIcon.empty());
    ASSERT_FALSE(ui.NeedMoveText.empty());
    // The starting values are read from the layout itself, as the 1080 case must leave them alone.
    const float rowBefore = ui.layoutElements[0]->preferredWidth;
    const float iconBefore = ui.needMoveItemIcon[0]->anchoredPosition().x;
    const float textBefore = ui.NeedMoveText[0]->anchoredPosition().x;
    // The height stays at 1080, so the width alone sets the shape of the screen. The order
    // matters: 2160 expects the text at its starting place, so it runs before 1920 and 2560, which
    // move it to 220.
    const Case cases[] = {{1080, rowBefore, iconBefore, textBefore},
                          {2160, 879.0f, -120.0f, textBefore},
                          {1920, 786.0f, -120.0f, 220.0f},
                          {2560, 786.0f, -120.0f, 220.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        engine::Screen::SetResolution(c.width, 1080);
        // Shown again after each change, so that the rows are laid out for the new width.
        ui.Show(false, ItemType::None);
        EXPECT_EQ(ui.layoutElements[0]->preferredWidth, c.rowWidth);
        EXPECT_EQ(ui.needMoveItemIcon[0]->anchoredPosition().x, c.iconX);
        EXPECT_EQ(ui.NeedMoveText[0]->anchoredPosition().x, c.textX);
    }
}

TEST_F(ShopUITest, AConfirmedCoinBagIsGrantedSavedWithItsOrderAndConsumedOnce) {
    OpenStore();
    const float before = Coins();
    Press("coinbag_3");
    // Waits for the last state, by which time the grant and the save must both be done.
    ASSERT_TRUE(StepUntil(
        [] { return Store::Orders().size() == 1 && LastOrder() == Store::OrderState::Consumed; }, 3.0));
    EXPECT_FLOAT_EQ(Coins(), before + 14000.0f);
    EXPECT_FLOAT_EQ(SavedCoins(), before + 14000.0f) << "a store grant is saved at once";
    const json saved = SavedPlayer();
    // The saved order id is what lets a later start recognise this order as already paid.
    ASSERT_EQ(saved["GrantedOrders"].size(), 1u);
    EXPECT_EQ(saved["GrantedOrders"][0], Store::Orders()[0].orderId);
    // The popup shows the bag as one coin card and pays nothing more on close.
    ASSERT_TRUE(Visible(Popup().Panel4));
    auto cards = ShownCards();
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0]->ItemCount->text(), "14,000");
    EXPECT_EQ(Popup().Row4Title->text(), "Purchase Success");
    EXPECT_EQ(Popup().Description1->text(), "Thanks for purchasing!");
    // Closing the popup is the moment a second payment could slip in, so the coins are compared
    // again afterwards.
    Popup().Close();
    Advance(2.0);
    EXPECT_FLOAT_EQ(Coins(), before + 14000.0f);
    EXPECT_FALSE(log().Contains(Store::Orders()[0].orderId)) << "order ids stay out of the log";
    EXPECT_FALSE(log().Contains(Store::Orders()[0].transactionId)) << "receipts stay out of the log";
}

TEST_F(ShopUITest, APackGrantsEveryLineAndFailuresGrantNothing) {
    OpenStore();
    const float before = Coins();
    // One outcome for each press, in this order. Only the third confirms, so the totals below must
    // equal a single pack.
    StoreScript({Store::Outcome::Declined, Store::Outcome::Cancel, Store::Outcome::Confirm});
    for (int i = 0; i < 3; ++i) {
        Press("pack_starter");
        // Lets each order finish before the next press.
        Advance(1.5);
    }
    EXPECT_FLOAT_EQ(Coins(), before + 3000.0f);
    EXPECT_EQ(Count(ItemType::WildCard), 2);
    EXPECT_EQ(Count(ItemType::ChainLightning), 1);
    EXPECT_EQ(Count(ItemType::FreePlay), 2);
    EXPECT_EQ(SavedCount(ItemType::WildCard), 2);
    auto cards = ShownCards();
    // One card for the coins and one for each of the three items.
    EXPECT_EQ(cards.size(), 4u);
}

TEST_F(ShopUITest, AnOrderConfirmedDuringAQuitIsGrantedAtTheNextStartAndOnlyThen) {
    OpenStore();
    const float before = Coins();
    Press("pack_booster");
    // Stops at confirmed, one step before consumed: the money is taken but nothing has been
    // granted yet.
    ASSERT_TRUE(StepUntil(
        [] { return !Store::Orders().empty() && LastOrder() == Store::OrderState::Confirmed; }, 3.0));
    // The game quits before the answer reaches the button.
    Restart();
    // The new start finds the open order, grants it and consumes it without a press.
    Advance(1.0);
    EXPECT_FLOAT_EQ(Coins(), before + 8000.0f);
    EXPECT_EQ(Count(ItemType::Undo), 3);
    EXPECT_EQ(LastOrder(), Store::OrderState::Consumed);
    EXPECT_TRUE(Visible(Popup().Panel8)) << "five lines: the large panel";
    // The order is consumed by now, so a further start must add nothing.
    Restart();
    Advance(1.0);
    EXPECT_FLOAT_EQ(Coins(), before + 8000.0f);
    EXPECT_EQ(Count(ItemType::Undo), 3);
}

TEST_F(ShopUITest, AGrantedOrderConfirmedAgainIsConsumedWithoutASecondGrant) {
    OpenStore();
    Press("coinbag_1");
    ASSERT_TRUE(StepUntil(
        [] { return !Store::Orders().empty() && LastOrder() == Store::OrderState::Consumed; }, 3.0));
    const float after = Coins();
    const Store::OrderRecord order = Store::Orders()[0];
    // The save with the grant happened; the consume was lost.
    json log = json::object();
    // Puts the order back to confirmed under its own ids, while the player's save still lists it
    // as granted. With another order id it would count as a new purchase.
    log["orders"] = json::array({{{"orderId", order.orderId},
                                  {"transactionId", order.transactionId},
                                  {"productId", "coinbag_1"},
                                  {"state", "confirmed"}}});
    ASSERT_TRUE(engine::Files::WriteAllText(Store::OrderLogPath(), log.dump()));
    Restart();
    Advance(1.0);
    // The order is closed but the coins do not move: the saved id has blocked a second grant.
    EXPECT_FLOAT_EQ(Coins(), after);
    EXPECT_EQ(LastOrder(), Store::OrderState::Consumed);
}

TEST_F(ShopUITest, ClosingTheStoreInALevelNeverShowsAnOffer) {
    // An empty table stands in for the level.
    engine::SceneManager::RegisterScene("level", 2, [] {});
    engine::SceneManager::LoadScene("level");
    StepFrames(2);
    ASSERT_EQ(engine::SceneManager::activeSceneName(), "level");
    // Set by hand, so that only being in a level can hold the offer back.
    Sales().needShowDontGiveup = true;
    OpenStore();
    ShopUI::Instance->Hide();
    Advance(1.0);
    EXPECT_FALSE(Sales().ActiveDontgiveup);
    // The token is still 1, so the offer was not spent; the next test sees it drop to 0 once the
    // offer is shown.
    EXPECT_EQ(Status().Recorder.GetSalesToken(SalesType::dontgiveup), 1);
    EXPECT_TRUE(Sales().needShowDontGiveup) << "the flag waits for the map";
}

TEST_F(ShopUITest, LeavingTheStoreSentFromTheCoinWindowOffersTheLastChanceThenTheDailyBonus) {
    auto* host = engine::GameObject::Create("DailyBonusPanel");
    auto* panel = host->AddComponent<DailyBonusPanel>();
    // This way of opening the store arms the last-chance offer, which opening it from the coin bar
    // in the test above did not need to do.
    TheShop().OpenShopUIWithMoneyTab();
    ASSERT_TRUE(
        StepUntil([] { return ShopUI::Instance && ShopUI::Instance->ShopUIElement->IsVisible(); }, 2.0));
    ShopUI::Instance->Hide();
    ASSERT_TRUE(StepUntil([] { return Sales().ActiveDontgiveup; }, 2.0));
    EXPECT_EQ(Status().Recorder.GetSalesToken(SalesType::dontgiveup), 0);
    // The two must not overlap: the daily bonus waits until the offer page is closed.
    EXPECT_FALSE(panel->shown());
    SalesPackage* page = nullptr;
    // Found by its type, since other sales pages may exist in the scene.
    for (auto* p : engine::GameObject::FindObjectsOfType<SalesPackage>())
        if (p->SalesType == SalesType::dontgiveup) page = p;
    ASSERT_NE(page, nullptr);
    page->Close();
    EXPECT_TRUE(panel->shown());
    // The flag is used up, so leaving the store again does not find the offer armed.
    EXPECT_FALSE(Sales().needShowDontGiveup);
}

}  // namespace
