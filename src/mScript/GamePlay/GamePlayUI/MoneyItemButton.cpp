#include "mScript/GamePlay/GamePlayUI/MoneyItemButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/template/TemplateFields.h"
#include "mScript/Level/SceneTransitor.h"
#include "mScript/PlayerData/InventoryManager.h"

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
    if (CoinCostText) CoinCostText->SetText(ShortCoins(base, Para));
    if (Line) Line->gameObject()->SetActive(sale);
    if (CostSaleText) {
        CostSaleText->SetText(ShortCoins(_levelCost, Para));
        CostSaleText->gameObject()->SetActive(sale);
    }
    if (sale && CoinCostImg)
        if (auto* rt = CoinCostImg->rectTransform()) rt->SetSizeDelta({200.0f, rt->sizeDelta().y});
    UpdateItemCount();
}

std::string MoneyItemButton::ShortCoins(int a, int b) {
    const long long v = static_cast<long long>(a) * b;
    if (v < 1000) return std::to_string(v);
    char buf[32];
    // The shortest decimal: 3000 reads 3K, 2400 reads 2.4K.
    std::snprintf(buf, sizeof buf, "%gK", a / 1000.0 * b);
    return buf;
}

void MoneyItemButton::UpdateItemCount() {
    if (freeTime > 0) return;
    const int count = InventoryManager::Instance ? InventoryManager::Instance->GetItemCount(_itemType) : 0;
    const bool owned = count > 0;
    if (CountImg) CountImg->gameObject()->SetActive(owned);
    if (owned && CountText) CountText->SetText(std::to_string(count));
    if (CoinCostImg) CoinCostImg->gameObject()->SetActive(!owned);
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
