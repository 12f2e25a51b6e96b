#include "mScript/GamePlay/GamePlayUI/ItemButton.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/template/TemplateFields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "mScript/DUtility/Events/EventRegister.h"
#include "mScript/Level/SceneTransitor.h"
#include "mScript/PlayerData/InventoryManager.h"
#include "mScript/PlayerData/PlayerStatusData.h"

void ItemButton::OnEnable() {
    DUtility::Events::EventRegister::DEventStartListening<DUtility::Events::ShowItemHintEvent>(this);
}

void ItemButton::OnDisable() {
    DUtility::Events::EventRegister::DEventStopListening<DUtility::Events::ShowItemHintEvent>(this);
}

void ItemButton::SetItem(const ::Item& item) {
    Item = item;
    UpdateUI();
    if (ItemSprite) ItemSprite->SetSprite(item.InGameIcon);
}

void ItemButton::UpdateUI() {
    if (!Item || InventoryManager::Instance == nullptr) return;
    UpdateItemCount(InventoryManager::Instance->GetItemCount(Item->Type));
}

void ItemButton::UpdateItemCount(int count) {
    if (UseSprite) UseSprite->gameObject()->SetActive(count <= 0);
    if (ItemCountSprite) ItemCountSprite->gameObject()->SetActive(count > 0);
    if (count > 0 && ItemCountText) ItemCountText->SetText(std::to_string(count));
}

void ItemButton::AddItemCount(int amount) {
    if (!Item || InventoryManager::Instance == nullptr) return;
    InventoryManager::Instance->ChangeItem(Item->Type, amount);
    UpdateItemCount(InventoryManager::Instance->GetItemCount(Item->Type));
}

void ItemButton::ShowUse(bool on) {
    if (on) ToggleHinting(false);
    if (InUseSprite) InUseSprite->gameObject()->SetActive(on);
    _inUse = on;
}

void ItemButton::ResetButton() {
    _active = true;
    ShowUse(false);
}

bool ItemButton::CanCancel() const {
    const SceneTransitor* t = SceneTransitor::Instance();
    const bool inLevel = t != nullptr && t->CurrentSceneType() == SceneType::LevelType;
    return !inLevel || PlayerStatusData::Instance == nullptr || !PlayerStatusData::Instance->IsInGame;
}

void ItemButton::Cancel() {
    if (!CanCancel() || !_inUse || !Item) return;
    ShowUse(false);
    if (InventoryManager* inventory = InventoryManager::Instance) {
        inventory->ChangeItem(Item->Type, 1);
        inventory->ToggleItemInUse(Item->Type, false);
    }
}

void ItemButton::TriggerCallBack() {
    if (_inUse && _callbackPass && Item) OnItemClick.Invoke(Item->Type);
}

void ItemButton::ToggleHinting(bool on) {
    if (on == _hintTweenOn || _inUse) return;
    _hintTweenOn = on;
    if (!on) transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
}

void ItemButton::OnDEvent(DUtility::Events::ShowItemHintEvent e) {
    if (Item && Item->Type == e.HintType) ToggleHinting(e.OnOff);
}

VI_TEMPLATE_COMPONENT(ItemButton, f.Field("ClickButton", &ItemButton::ClickButton);
                      f.Field("ItemCountText", &ItemButton::ItemCountText);
                      f.Field("ItemCountSprite", &ItemButton::ItemCountSprite);
                      f.Field("UseSprite", &ItemButton::UseSprite);
                      f.Field("InUseSprite", &ItemButton::InUseSprite);
                      f.Field("ItemSprite", &ItemButton::ItemSprite));
