#include "mScript/GamePlay/GamePlayUI/MoneyItemButton.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/template/TemplateFields.h"
#include "mScript/Level/SceneTransitor.h"

void MoneyItemButton::SetItem(ItemType itemType, int LevelCost, bool sale) {
    _itemType = itemType;
    const bool atlantis = SceneTransitor::Instance() && SceneTransitor::Instance()->isAtlantisLevel;
    int base = LevelCost;
    if (itemType == ItemType::WildCard) {
        Para = 3;
        if (atlantis) base = 1000;
    } else if (itemType == ItemType::ChainLightning) {
        Para = 5;
        if (atlantis) base = 2000;
    }
    _levelCost = sale ? static_cast<int>(std::floor(0.8 * base)) : base;
}

void MoneyItemButton::OnItemFinish(ItemType type) {
    if (type == _itemType) _inUse = false;
}

void MoneyItemButton::SetFreeTime(int seconds) {
    freeTime = seconds;
}

VI_TEMPLATE_COMPONENT(
    MoneyItemButton, f.Field("ClickButton", &MoneyItemButton::ClickButton);
    f.Field("CostText", &MoneyItemButton::CostText); f.Field("CostSaleText", &MoneyItemButton::CostSaleText);
    f.Field("CountText", &MoneyItemButton::CountText); f.Field("CountImg", &MoneyItemButton::CountImg);
    f.Field("Line", &MoneyItemButton::Line); f.Field("FreeText", &MoneyItemButton::FreeText);
    f.Field("FreeImg", &MoneyItemButton::FreeImg); f.Field("CoinCostImg", &MoneyItemButton::CoinCostImg);
    f.Field("CoinCostText", &MoneyItemButton::CoinCostText));
