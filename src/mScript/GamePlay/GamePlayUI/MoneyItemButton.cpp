/*
 * Runs a button that sells or spends one booster. SetItem fixes the item and its price, and
 * OnClick picks how a use is paid: free time first, then an owned item, then coins. A use raises
 * OnItemClick and sets _inUse, which blocks further clicks until OnItemFinish arrives for the same
 * type. SetFreeTime starts a countdown routine that takes over the badges until freeTime reaches
 * zero; outside it, inventory changes refresh them.
 */
#include "mScript/GamePlay/GamePlayUI/MoneyItemButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/locale/Localization.h"
#include "engine/template/TemplateFields.h"
#include "engine/ui/UITween.h"
#include "mScript/GamePlay/MainGamePlay/InGameTimer.h"
#include "mScript/Level/LevelManager.h"
#include "mScript/Level/SceneTransitor.h"
#include "mScript/PlayerData/InventoryManager.h"
#include "mScript/PlayerData/PlayerMoneyManager.h"
#include "mScript/Shop/Shop.h"

InventoryManager* MoneyItemButton::Inventory() const {
    // The singleton stands in while the reference is empty, as it is before Awake.
    return _inventoryManagerRef ? _inventoryManagerRef.get() : InventoryManager::Instance;
}

void MoneyItemButton::Awake() {
    _inventoryManagerRef = engine::Ref<InventoryManager>(InventoryManager::Instance);
    playerMoneyManager = engine::Ref<PlayerMoneyManager>(PlayerMoneyManager::Instance());
    if (InventoryManager* inventory = _inventoryManagerRef.get())
        _changeListener = inventory->DataChanged.Add(this, [this](ItemType t) { OnItemChange(t); });
    if (ClickButton) ClickButton->onClick.Add(this, &MoneyItemButton::OnClick);
    levelManager = engine::Ref<LevelManager>(engine::GameObject::FindObjectOfType<LevelManager>());
}

void MoneyItemButton::OnDestroy() {
    // Listener id 0 means nothing is registered, so Remove is skipped.
    if (InventoryManager* inventory = _inventoryManagerRef.get(); inventory && _changeListener != 0)
        inventory->DataChanged.Remove(_changeListener);
    _changeListener = 0;
}

void MoneyItemButton::SetItem(ItemType itemType, int LevelCost, bool sale) {
    _itemType = itemType;
    const bool atlantis = SceneTransitor::Instance() && SceneTransitor::Instance()->isAtlantisLevel;
    int base = LevelCost;
    if (itemType == ItemType::WildCard) {
        // Para is how many level costs one use takes: at LevelCost 500 a wild card costs 1500
        // coins. On an Atlantis level a fixed base replaces LevelCost.
        Para = 3;
        if (atlantis) base = 1000;
    } else if (itemType == ItemType::ChainLightning) {
        Para = 5;
        if (atlantis) base = 2000;
    }
    // The discount is rounded down before Para multiplies it: a base of 333 gives 266, and a wild
    // card then costs 798, not 799.
    _levelCost = sale ? static_cast<int>(std::floor(0.8 * base)) : base;
    if (InventoryManager* inventory = Inventory()) {
        if (const Item* item = inventory->GetItem(itemType)) _item = *item;
    }
    // This label keeps the full price during a sale; CostSaleText carries the reduced one.
    if (CoinCostText) CoinCostText->SetText(ShortCoins(base, Para));
    if (CostText && _item) {
        char money[32];
        std::snprintf(money, sizeof money, "US$%g", static_cast<double>(_item->MoneyCost));
        CostText->SetText(money);
    }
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
    // Widened first so that the product can't overflow an int.
    const long long v = static_cast<long long>(a) * b;
    if (v < 1000) return std::to_string(v);
    char buf[32];
    // The shortest decimal: 3000 reads 3K, 2400 reads 2.4K.
    std::snprintf(buf, sizeof buf, "%gK", a / 1000.0 * b);
    return buf;
}

void MoneyItemButton::UpdateItemCount() {
    // SetFreeTime has hidden both badges; an inventory change during free time must not bring them
    // back.
    if (freeTime > 0) return;
    InventoryManager* inventory = Inventory();
    const int count = inventory ? inventory->GetItemCount(_itemType) : 0;
    const bool owned = count > 0;
    if (CountImg) CountImg->gameObject()->SetActive(owned);
    if (owned && CountText) CountText->SetText(std::to_string(count));
    if (CoinCostImg) CoinCostImg->gameObject()->SetActive(!owned);
}

void MoneyItemButton::OnItemFinish(ItemType type) {
    if (type == _itemType) _inUse = false;
}

void MoneyItemButton::OnItemChange(ItemType type) {
    if (type == _itemType) UpdateItemCount();
}

void MoneyItemButton::OnClick() {
    LevelManager* table = levelManager.get();
    // A missing table or inventory does not block the click; a present one can refuse it.
    if (table != nullptr && (table->inLighting || !table->CanBeControlled())) return;
    InventoryManager* inventory = Inventory();
    if (inventory != nullptr && !inventory->CanUseItem) return;
    if (_check && !_check()) return;
    if (_inUse) return;
    if (freeTime > 0) {
        // Free time: every use costs nothing.
        freeTimeRun = true;
        OnItemClick.Invoke(_itemType);
        _inUse = true;
        return;
    }
    if (inventory != nullptr && inventory->GetItemCount(_itemType) > 0) {
        OnItemClick.Invoke(_itemType);
        inventory->ChangeItem(_itemType, -1);
        // The count is read again after the item is taken, so using the last one swaps the count
        // badge for the price.
        UpdateItemCount();
        _inUse = true;
        return;
    }
    PlayerMoneyManager* money =
        playerMoneyManager ? playerMoneyManager.get() : PlayerMoneyManager::Instance();
    if (money == nullptr) return;
    // The success callback tests this reference, so a button gone by the time of payment is left
    // alone.
    engine::Ref<MoneyItemButton> self(this);
    // The first callback carries out the use once it is paid; the second opens the shop's money
    // pop-up.
    money->Pay(
        Price(),
        [self] {
            MoneyItemButton* b = self.get();
            if (b == nullptr) return;
            b->OnItemClick.Invoke(b->_itemType);
            b->UpdateItemCount();
            b->_inUse = true;
        },
        [] {
            if (Shop::Instance) Shop::Instance->ShowMoneyPopUp();
        });
}

void MoneyItemButton::SetFreeTime(int seconds) {
    // Set before the routine starts, because the routine and UpdateItemCount both read it.
    freeTime = seconds;
    if (FreeImg) FreeImg->gameObject()->SetActive(true);
    if (CountImg) CountImg->gameObject()->SetActive(false);
    if (CoinCostImg) CoinCostImg->gameObject()->SetActive(false);
    StartRoutine(FreeTimeCo());
}

void MoneyItemButton::UpdateForFreeTime() {
    // 125 seconds reads 2:05; a negative time reads 0:00.
    const int t = freeTime > 0 ? freeTime : 0;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d:%02d", t / 60, t % 60);
    if (FreeText) FreeText->SetText(engine::Localization::Get("FREE") + " " + buf);
}

engine::Routine MoneyItemButton::FreeTimeCo() {
    // Shows the full time while the routine waits for the first use.
    UpdateForFreeTime();
    // The clock starts with the first free use.
    co_await engine::Wait::Until(freeTimeRun);
    if (FreeText) {
        _freePulse = engine::UITween::Fade(FreeText.get(), 0.5f, 0.5f)
                         .SetEase(engine::Ease::Linear)
                         .SetLoops(-1, engine::LoopType::Yoyo)
                         .SetTarget(this);
    }
    while (freeTime > 0) {
        co_await engine::Wait::Seconds(1.0f);
        // A paused level timer pauses the free time.
        LevelManager* table = levelManager.get();
        // A tick takes one second off while the level timer counts; without a table or timer the
        // time stands still.
        if (table != nullptr && table->Timer && table->Timer->Counting()) {
            --freeTime;
            UpdateForFreeTime();
        }
    }
    if (FreeImg) FreeImg->gameObject()->SetActive(false);
    // The fade loops without end, so it has to be killed here. It may stop at a half-faded moment,
    // which is why the alpha is then put back to 1.
    _freePulse.Kill();
    if (FreeText) {
        engine::Color c = FreeText->color();
        c.a = 1.0f;
        FreeText->SetColor(c);
    }
    // freeTime has run out, so this call passes the early return and shows the count or the price
    // again.
    UpdateItemCount();
}

VI_TEMPLATE_COMPONENT(
    MoneyItemButton, f.Field("ClickButton", &MoneyItemButton::ClickButton);
    f.Field("CostText", &MoneyItemButton::CostText); f.Field("CostSaleText", &MoneyItemButton::CostSaleText);
    f.Field("CountText", &MoneyItemButton::CountText); f.Field("CountImg", &MoneyItemButton::CountImg);
    f.Field("Line", &MoneyItemButton::Line); f.Field("FreeText", &MoneyItemButton::FreeText);
    f.Field("FreeImg", &MoneyItemButton::FreeImg); f.Field("CoinCostImg", &MoneyItemButton::CoinCostImg);
    f.Field("CoinCostText", &MoneyItemButton::CoinCostText); f.Method("OnClick", &MoneyItemButton::OnClick));
