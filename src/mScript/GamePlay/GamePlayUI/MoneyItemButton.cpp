#include "mScript/GamePlay/GamePlayUI/MoneyItemButton.h"

#include <cmath>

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
