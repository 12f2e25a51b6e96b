/*
 * Fills a row of booster buttons for a level and passes row-wide commands to them. SetButtons
 * chooses the layout from the level's needed boosters and from the Atlantis or master mode; Put
 * then copies each item out of the inventory onto a button. The other calls find a button by the
 * type of item it holds, so they have an effect after SetButtons has filled the row.
 * TriggerCallback walks the same row over time and fires the chosen boosters one after another.
 */
#include "mScript/GamePlay/GamePlayUI/ItemButtonController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/panel/UIPanel.h"
#include "engine/template/TemplateFields.h"
#include "engine/util/Log.h"
#include "mScript/GamePlay/GamePlayUI/ItemButton.h"
#include "mScript/Level/LevelInfo.h"
#include "mScript/Level/SceneTransitor.h"
#include "mScript/PlayerData/InventoryManager.h"
#include "mScript/Shop/Shop.h"

void ItemButtonController::Awake() {
    // The inventory is handed to each button here, so the row and its buttons work on the same
    // one.
    _inventoryManagerRef = engine::Ref<InventoryManager>(InventoryManager::Instance);
    _shopRef = engine::Ref<::Shop>(Shop::Instance);
    for (const auto& b : ItemButtons)
        if (b) b->SetInventoryManager(_inventoryManagerRef.get());
}

ItemButton* ItemButtonController::Button(int i) const {
    // An index outside the row gives null. Put, ShowButton and CustomStarts test for that, which
    // lets SetButtons name buttons 1 and 2 even on a shorter row.
    if (i < 0 || i >= static_cast<int>(ItemButtons.size())) return nullptr;
    return ItemButtons[static_cast<std::size_t>(i)].get();
}

void ItemButtonController::Put(int i, ItemType type, bool markInUse) {
    ItemButton* b = Button(i);
    if (b == nullptr) return;
    // Falls back to the global inventory because SetButtons may be called before this component's
    // own Awake, for instance from LevelUIManager::Awake.
    InventoryManager* inventory =
        _inventoryManagerRef ? _inventoryManagerRef.get() : InventoryManager::Instance;
    const Item* item = inventory ? inventory->GetItem(type) : nullptr;
    if (item == nullptr) {
        // A kind the inventory lacks: the button holds nothing and ignores presses.
        b->Item.reset();
        return;
    }
    b->SetItem(*item);
    // The mark goes on after SetItem, so it describes the new item. With markInUse false the
    // button's mark is left as SetItem leaves it.
    if (markInUse) b->ShowUse(inventory->IsItemInUse(type));
}

void ItemButtonController::ShowButton(int i, bool on) {
    if (ItemButton* b = Button(i)) b->gameObject()->SetActive(on);
}

// Start positions apply to the panel on the button's parent, not on the button itself: xs[0] =
// -160 goes to button 1 and xs[1] = -93 to button 2. Switching off clears the slide.
void ItemButtonController::CustomStarts(bool on) {
    const float xs[] = {-160.0f, -93.0f};
    for (int i = 1; i <= 2; ++i) {
        ItemButton* b = Button(i);
        engine::Transform* holder = b ? b->transform()->parent() : nullptr;
        auto* panel = holder ? holder->gameObject()->GetComponent<engine::UIPanel>() : nullptr;
        if (panel == nullptr) continue;
        if (on) {
            panel->SetCustomStartPosition({xs[i - 1], 0.0f});
        } else {
            panel->slide = engine::UIPanel::Slide::None;
        }
    }
}

void ItemButtonController::SetButtons(const LevelInfo* levelInfo, bool isMasterLevel, bool isLevelSelect) {
    if (levelInfo == nullptr) return;
    const SceneTransitor* transitor = SceneTransitor::Instance();
    const bool atlantis = transitor != nullptr && transitor->isAtlantisLevel;
    const std::vector<ItemType>& needed = levelInfo->ItemNeeded;
    const int n = static_cast<int>(needed.size());
    // Rejected before any button is touched, so a level with too many needed boosters leaves the
    // row as it was.
    if (n > 3) {
        engine::Log::Warning("Invalid Item Count of " + std::to_string(n) + " in level Level" +
                             std::to_string(levelInfo->levelIndex));
        return;
    }
    const int buttons = static_cast<int>(ItemButtons.size());
    for (int i = 0; i < n; ++i)
        Put(i, needed[static_cast<std::size_t>(i)], true);
    // The Atlantis row tops up the needed boosters to three: with one needed, button 0 keeps it
    // and buttons 1 and 2 get Photoscope and RevealAll. With none needed, button 0 is filled but
    // hidden. Three needed fill the row already.
    if (atlantis) {
        // No chosen marks for what the Atlantis row puts in.
        switch (n) {
            case 2:
                Put(2, ItemType::Photoscope, false);
                break;
            case 1:
                Put(1, ItemType::Photoscope, false);
                Put(2, ItemType::RevealAll, false);
                break;
            case 0:
                Put(0, ItemType::DoubleCombo, false);
                ShowButton(0, false);
                Put(1, ItemType::Photoscope, false);
                Put(2, ItemType::RevealAll, false);
                break;
            default:
                break;
        }
        return;
    }
    if (isMasterLevel) {
        // Buttons 1 and 2 are overwritten here even if the loop above put needed boosters on them.
        ShowButton(0, false);
        Put(1, Item::Ranking[1], true);
        Put(2, Item::Ranking[2], true);
        if (isLevelSelect) CustomStarts(true);
        return;
    }
    ShowButton(0, true);
    // The ranking starts at its first entry on the first free button. With one needed booster, i
    // runs from 1 and r from 0, so button 1 gets Ranking[0] and button 2 gets Ranking[1].
    for (int i = n, r = 0; i < buttons && r < static_cast<int>(Item::Ranking.size()); ++i, ++r)
        Put(i, Item::Ranking[static_cast<std::size_t>(r)], true);
    if (isLevelSelect) CustomStarts(false);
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

// The result is a position in ItemButtons, or -1 when no button holds the type.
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
    // Goes on after a match, unlike ButtonOf, so two buttons holding the same type are both reset.
    for (const auto& b : ItemButtons) {
        if (b && b->Item && b->Item->Type == type) b->ResetButton();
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

void ItemButtonController::CancelButtons() {
    for (const auto& b : ItemButtons) {
        if (b) b->Cancel();
    }
}

// The wait of the first step is only made: the first chosen booster fires at once, each next one
// an interval later, and the callback an interval after the last.
engine::Routine ItemButtonController::TriggerCallback(std::function<void()> callback) {
    const ItemType free =
        InventoryManager::Instance ? InventoryManager::Instance->randomItem : ItemType::None;
    for (std::size_t i = 0; i < ItemButtons.size(); ++i) {
        // Indexing and a fresh Ref on each turn keep the walk valid if the row or a button changes
        // during the wait.
        engine::Ref<ItemButton> b = ItemButtons[i];
        if (!b || !b->InUse() || !b->Item || b->Item->Type == free) continue;
        b->TriggerCallBack();
        // With the default interval of 2 seconds and two chosen boosters, they fire at 0 and 2
        // seconds and the callback runs at 4. With none chosen there is no wait at all.
        co_await engine::Wait::Seconds(TriggerCallbackInterval);
    }
    if (callback) callback();
}

VI_TEMPLATE_COMPONENT(ItemButtonController, f.Field("ItemButtons", &ItemButtonController::ItemButtons);
                      f.Field("TriggerCallbackInterval", &ItemButtonController::TriggerCallbackInterval));
