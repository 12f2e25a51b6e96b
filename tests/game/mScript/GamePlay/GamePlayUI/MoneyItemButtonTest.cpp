/*
 * Tests a button that sells an in-level item, first alone for its labels and prices, then on a
 * real table for what a press costs. SetItem fixes the item and its price; a press is covered by
 * free time, an owned unit or coins, is reported through OnItemClick, and keeps the button in use
 * until OnItemFinish. The press tests therefore call OnItemFinish between presses that should
 * count, and compare money and uses around each one.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "mScript/GamePlay/GamePlayUI/MoneyItemButton.h"
#include "tests/support/Harness.h"

namespace {

using engine::GameObject;
using engine::RectTransform;

// A lone button under the plain engine harness, enough for SetItem, Price and ShortCoins, as
// nothing is pressed here.
class MoneyItemButtonTest : public engine::test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* go = GameObject::Create<RectTransform>("Wild");
        button = go->AddComponent<MoneyItemButton>();
        auto label = [go](const char* name) {
            return engine::Ref<engine::Text>(
                GameObject::Create<RectTransform>(name, go->transform())->AddComponent<engine::Text>());
        };
        button->CoinCostText = label("Cost");
        button->CostSaleText = label("Sale");
        button->Line =
            GameObject::Create<RectTransform>("Line", go->transform())->AddComponent<engine::Image>();
    }
    MoneyItemButton* button = nullptr;
};

// The multiplier depends on the item: 3 for the wild card, 5 for chain lightning (5 x 400 = 2000).
// On sale the cut applies to the single cost before multiplying, so 120 becomes 96 and then 288.
// Price() keeps the full number even where the label is shortened to 2K.
TEST_F(MoneyItemButtonTest, PricesAndTheirShortForm) {
    // Cost 120 on sale: 360 struck through, 3 x 96 = 288 charged.
    button->SetItem(ItemType::WildCard, 120, true);
    EXPECT_EQ(button->CoinCostText->text(), "360");
    EXPECT_EQ(button->CostSaleText->text(), "288");
    EXPECT_TRUE(button->Line->gameObject()->activeSelf());
    EXPECT_EQ(button->Price(), 288);
    // Cost 400, chain lightning: 2K and 2000 coins.
    button->SetItem(ItemType::ChainLightning, 400, false);
    EXPECT_EQ(button->CoinCostText->text(), "2K");
    EXPECT_FALSE(button->Line->gameObject()->activeSelf());
    EXPECT_EQ(button->Price(), 2000);
    // ShortCoins multiplies before it shortens: 800 x 3 = 2400 gives 2.4K, while 333 x 3 = 999
    // stays below a thousand and is written out.
    EXPECT_EQ(MoneyItemButton::ShortCoins(800, 3), "2.4K");
    EXPECT_EQ(MoneyItemButton::ShortCoins(333, 3), "999");
}

}  // namespace

#include "mScript/GamePlay/MainGamePlay/InGameTimer.h"
#include "mScript/PlayerData/InventoryManager.h"
#include "tests/game/mScript/Level/TableFixture.h"

namespace {

// The wild-card button of the real level screen.
class MoneyItemButtonPressTest : public TableTest {
  protected:
    void SetUp() override {
        TableTest::SetUp();
        table =
            Open(Level({At(0, 300, 300, 0, {}, 5, "h")}, std::vector<StockCard>(8, StockCard{"n", 12, "c"})));
        ASSERT_NE(table, nullptr);
        wild = table->LvlUIManager->WildCardButton.get();
        ASSERT_NE(wild, nullptr);
        // The counter listens beside the table, so a press still has its effect there, such as the
        // wild card that later reaches the waste.
        wild->OnItemClick.Add(table, [this](ItemType) { ++uses; });
        // The table's own check (no wild card on the waste yet) is its business: every press here
        // may use one.
        wild->SetUpValidation(nullptr);
        inventory = InventoryManager::Instance;
        // Empties the stock one unit at a time, so a press costs coins unless the test adds a unit
        // or free time.
        while (inventory->GetItemCount(ItemType::WildCard) > 0)
            inventory->ChangeItem(ItemType::WildCard, -1);
    }
    LevelManager* table = nullptr;
    MoneyItemButton* wild = nullptr;
    InventoryManager* inventory = nullptr;
    int uses = 0;
};

TEST_F(MoneyItemButtonPressTest, OwnedUnitsFirstThenCoinsAndTooFewCoinsChangeNothing) {
    wild->SetItem(ItemType::WildCard, 120, true);
    // An owned unit: used without coins.
    inventory->ChangeItem(ItemType::WildCard, 1);
    const float money = Money().GetPlayerCurrentMoney();
    wild->OnClick();
    EXPECT_EQ(uses, 1);
    EXPECT_EQ(inventory->GetItemCount(ItemType::WildCard), 0);
    EXPECT_FLOAT_EQ(Money().GetPlayerCurrentMoney(), money);
    // In use: ignored until the table reports the card finished.
    wild->OnClick();
    EXPECT_EQ(uses, 1);
    wild->OnItemFinish(ItemType::WildCard);
    // No unit: 3 x floor(0.8 x 120) = 288 coins.
    Money().AddMoney(1000.0f);
    const float rich = Money().GetPlayerCurrentMoney();
    wild->OnClick();
    EXPECT_EQ(uses, 2);
    EXPECT_FLOAT_EQ(Money().GetPlayerCurrentMoney(), rich - 288.0f);
    // The bought wild card reaches the waste.
    ASSERT_TRUE(RunUntil(
        [&] {
            Card* top = table->PeekStack();
            return top && top->GetCardData() && top->GetCardData()->GetCardType() == CardType::WILD;
        },
        64 * 3));
    wild->OnItemFinish(ItemType::WildCard);
    // Too few coins: the coin pop-up, nothing used, the button idle.
    Money().AddMoney(-Money().GetPlayerCurrentMoney() + 100.0f);
    wild->OnClick();
    EXPECT_EQ(uses, 2);
    // A refused press starts no card, so no finish report would come to release a button left in
    // use.
    EXPECT_FALSE(wild->inUse());
    EXPECT_FLOAT_EQ(Money().GetPlayerCurrentMoney(), 100.0f);
    // While a chain lightning runs, nothing.
    table->inLighting = true;
    // With a unit in stock the low balance cannot be what stops the press; only inLighting is left
    // to block it.
    inventory->ChangeItem(ItemType::WildCard, 1);
    wild->OnClick();
    EXPECT_EQ(uses, 2);
    table->inLighting = false;
}

// Free time stays at 20 through three idle seconds and starts to fall with the first press. After
// 5.05 s it is at 15, the extra 0.05 s making sure the fifth second has been counted. It holds at
// 15 while the table's timer is paused, and the 16 s after resuming outlast the rest.
TEST_F(MoneyItemButtonPressTest, FreeTimeCostsNothingStartsWithTheFirstUseAndPausesWithTheTimer) {
    wild->SetItem(ItemType::WildCard, 100, false);
    wild->SetFreeTime(20);
    EXPECT_TRUE(wild->FreeImg->gameObject()->activeSelf());
    EXPECT_EQ(wild->FreeText->text(), "FREE 0:20");
    Advance(3.0);
    EXPECT_EQ(wild->freeTime, 20);
    const float money = Money().GetPlayerCurrentMoney();
    wild->OnClick();
    // Without this the second press would be ignored as still in use, and uses would stay at 1.
    wild->OnItemFinish(ItemType::WildCard);
    wild->OnClick();
    EXPECT_EQ(uses, 2);
    EXPECT_FLOAT_EQ(Money().GetPlayerCurrentMoney(), money);
    Advance(5.05);
    EXPECT_EQ(wild->freeTime, 15);
    table->Timer->PauseTimer();
    Advance(4.0);
    EXPECT_EQ(wild->freeTime, 15);
    table->Timer->ContinueTimer();
    Advance(16.0);
    EXPECT_EQ(wild->freeTime, 0);
    EXPECT_FALSE(wild->FreeImg->gameObject()->activeSelf());
}

}  // namespace
