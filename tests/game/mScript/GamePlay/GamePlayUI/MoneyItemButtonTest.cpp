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
    EXPECT_EQ(MoneyItemButton::ShortCoins(800, 3), "2.4K");
    EXPECT_EQ(MoneyItemButton::ShortCoins(333, 3), "999");
}

}  // namespace
