#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "mScript/PlayerData/ItemType.h"

struct LevelInfo;
class InventoryManager;
class ItemButton;
class Shop;

// A row of three booster buttons, in the level display and in the level-begin popup.
class ItemButtonController : public engine::Component {
  public:
    std::vector<engine::Ref<ItemButton>> ItemButtons;
    float TriggerCallbackInterval = 2.0f;
    engine::Ref<InventoryManager> _inventoryManagerRef;
    engine::Ref<::Shop> _shopRef;

    void SetButtons(const LevelInfo* levelInfo, bool isMasterLevel, bool isLevelSelect);
    void SetCallback(std::function<void(ItemType)> callback);
    int GetItemIndex(ItemType type) const;
    bool GetIfButtonInUse(ItemType type) const;
    void UseSpecificButton(ItemType type);
    void ResetButton(ItemType type);
    void ToggleButtonsActive(bool on);
    void ToggleButtonCallback(bool on);
    // Gives every chosen booster back (the popup closing outside a level).
    void CancelButtons();
    // Fires each in-use booster but the level's free one, an interval apart, then the callback.
    engine::Routine TriggerCallback(std::function<void()> callback);

  protected:
    void Awake() override;

  private:
    ItemButton* ButtonOf(ItemType type) const;
    ItemButton* Button(int i) const;
    // Puts the item of `type` on button i; `markInUse` shows the player record's chosen mark.
    void Put(int i, ItemType type, bool markInUse);
    void ShowButton(int i, bool on);
    // The popup's buttons 1 and 2 slide in from beside button 0 when it is hidden.
    void CustomStarts(bool on);
};
