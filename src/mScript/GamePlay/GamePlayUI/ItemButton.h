#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "mScript/DUtility/Events/DeventListener.h"
#include "mScript/DUtility/Events/ShowItemHintEvent.h"
#include "mScript/PlayerData/Item.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
class InventoryManager;

// One booster button of a booster row: uses (or, in the level-begin popup, chooses) an owned booster.
class ItemButton : public engine::Component,
                   public DUtility::Events::DeventListener<DUtility::Events::ShowItemHintEvent> {
  public:
    engine::Ref<engine::Button> ClickButton;
    engine::Ref<engine::Text> ItemCountText;
    engine::Ref<engine::Image> ItemCountSprite;
    engine::Ref<engine::Image> UseSprite;
    engine::Ref<engine::Image> InUseSprite;
    engine::Ref<engine::Image> ItemSprite;
    std::optional<::Item> Item;
    engine::Event<ItemType> OnItemClick;

    void SetItem(const ::Item& item);
    void UpdateUI();
    void UpdateItemCount(int count);
    void AddItemCount(int amount);
    bool InUse() const { return _inUse; }
    void ShowUse(bool on);
    void ResetButton();
    // Off the table (or after the level): a chosen booster goes back to the inventory.
    bool CanCancel() const;
    void Cancel();
    void ToggleButtonActive(bool on) { _active = on; }
    void ToggleButtonCallback(bool on) { _callbackPass = on; }
    void TriggerCallBack();
    void ToggleHinting(bool on);
    bool Hinting() const { return _hintTweenOn; }

    void OnDEvent(DUtility::Events::ShowItemHintEvent e) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    bool _inUse = false;
    bool _active = true;
    bool _callbackPass = true;
    bool _hintTweenOn = false;
};
