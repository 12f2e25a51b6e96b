#include "mScript/GamePlay/GamePlayUI/ItemButtonController.h"

#include "engine/template/TemplateFields.h"
#include "mScript/GamePlay/GamePlayUI/ItemButton.h"
#include "mScript/Level/LevelInfo.h"
#include "mScript/PlayerData/InventoryManager.h"

void ItemButtonController::SetButtons(const LevelInfo* levelInfo, bool isMasterLevel, bool isLevelSelect) {
    (void)levelInfo;
    (void)isMasterLevel;
    (void)isLevelSelect;
}

void ItemButtonController::SetCallback(std::function<void(ItemType)> callback) {
    if (!callback) return;
    for (const auto& b : ItemButtons) {
        if (b) b->OnItemClick.Add(this, callback);
    }
}

ItemButton* ItemButtonController::ButtonOf(ItemType type) const {
    for (const auto& b : ItemButtons) {
        if (b && b->Item && b->Item->Type == type) return b.get();
    }
    return nullptr;
}

int ItemButtonController::GetItemIndex(ItemType type) const {
    for (std::size_t i = 0; i < ItemButtons.size(); ++i) {
        const auto& b = ItemButtons[i];
        if (b && b->Item && b->Item->Type == type) return static_cast<int>(i);
    }
    return -1;
}

bool ItemButtonController::GetIfButtonInUse(ItemType type) const {
    ItemButton* b = ButtonOf(type);
    return b != nullptr && b->InUse();
}

void ItemButtonController::UseSpecificButton(ItemType type) {
    if (ItemButton* b = ButtonOf(type)) b->ShowUse(true);
}

void ItemButtonController::ResetButton(ItemType type) {
    for (const auto& b : ItemButtons) {
        if (b && b->Item && b->Item->Type == type) b->ResetButton();
    }
}

void ItemButtonController::CancelButtons() {
    for (const auto& b : ItemButtons) {
        if (b) b->Cancel();
    }
}

void ItemButtonController::ToggleButtonsActive(bool on) {
    for (const auto& b : ItemButtons) {
        if (b) b->ToggleButtonActive(on);
    }
}

void ItemButtonController::ToggleButtonCallback(bool on) {
    for (const auto& b : ItemButtons) {
        if (b) b->ToggleButtonCallback(on);
    }
}

engine::Routine ItemButtonController::TriggerCallback(std::function<void()> callback) {
    const ItemType free =
        InventoryManager::Instance ? InventoryManager::Instance->randomItem : ItemType::None;
    for (std::size_t i = 0; i < ItemButtons.size(); ++i) {
        engine::Ref<ItemButton> b = ItemButtons[i];
        if (!b || !b->InUse() || !b->Item || b->Item->Type == free) continue;
        b->TriggerCallBack();
        co_await engine::Wait::Seconds(TriggerCallbackInterval);
    }
    if (callback) callback();
}

VI_TEMPLATE_COMPONENT(ItemButtonController, f.Field("ItemButtons", &ItemButtonController::ItemButtons);
                      f.Field("TriggerCallbackInterval", &ItemButtonController::TriggerCallbackInterval));
