#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "mScript/PlayerData/ItemType.h"

struct LevelInfo;
class ItemButton;

// A row of three booster buttons, in the level display and in the level-begin popup.
class ItemButtonController : public engine::Component {
  public:
    std::vector<engine::Ref<ItemButton>> ItemButtons;
    float TriggerCallbackInterval = 2.0f;

    void SetButtons(const LevelInfo* levelInfo, bool isMasterLevel, bool isLevelSelect);
    void SetCallback(std::function<void(ItemType)> callback);
    int GetItemIndex(ItemType type) const;
    bool GetIfButtonInUse(ItemType type) const;
    void UseSpecificButton(ItemType type);
    void ResetButton(ItemType type);
    void CancelButtons();
    void ToggleButtonsActive(bool on);
    void ToggleButtonCallback(bool on);
    // Fires each in-use booster but the level's free one, an interval apart, then the callback.
    engine::Routine TriggerCallback(std::function<void()> callback);

  private:
    ItemButton* ButtonOf(ItemType type) const;
};
