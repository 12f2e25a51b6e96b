#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "mScript/DUtility/Events/DeventListener.h"
#include "mScript/DUtility/Events/ShowItemHintEvent.h"
#include "mScript/PlayerData/Item.h"

namespace engine {
class Animation;
class Button;
class Image;
class Text;
}  // namespace engine
class InventoryManager;

// One booster button of a booster row: in a level a press uses an owned booster at once; in the
// level-begin popup it marks (or gives back) a booster chosen for the coming level.
class ItemButton : public engine::Component,
                   public DUtility::Events::DeventListener<DUtility::Events::ShowItemHintEvent> {
  public:
    engine::Ref<engine::Button> ClickButton;
    engine::Ref<engine::Text> ItemCountText;
    engine::Ref<engine::Image> ItemCountSprite;
    engine::Ref<engine::Image> UseSprite;
    engine::Ref<engine::Image> InUseSprite;
    engine::Ref<engine::Image> ItemSprite;
    engine::Ref<InventoryManager> _inventoryManagerRef;
    // None while the inventory lacks the kind: the button then ignores presses and events.
    std::optional<::Item> Item;
    engine::Event<ItemType> OnItemClick;
    // Holds the "Hint" clip.
    engine::Ref<engine::Animation> HintAnimation;

    void SetInventoryManager(InventoryManager* inventory);
    void SetItem(const ::Item& item);
    void UpdateUI();
    void UpdateItemCount(int count);
    void AddItemCount(int amount);
    void ChangeItemSprite(const std::string& sprite);
    bool InUse() const { return _inUse; }
    // Outside a level, or once the level has ended, a chosen booster may be given back.
    bool CanCancel() const;
    void ShowUse(bool on);
    void Cancel();
    void ResetButton();
    void ToggleButtonActive(bool on) { _active = on; }
    void ToggleButtonCallback(bool on) { _callbackPass = on; }
    void TriggerCallBack();
    void ToggleHinting(bool on);
    bool Hinting() const { return _hintTweenOn; }
    void OnClick();

    void OnItemChange(ItemType type);
    void OnItemInUse(ItemType type);
    void OnDEvent(DUtility::Events::ShowItemHintEvent e) override;

  protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    InventoryManager* Inventory() const;

    bool _inUse = false;
    bool _active = true;
    bool _callbackPass = true;
    bool _hintTweenOn = false;
    std::uint64_t _changeListener = 0;
    std::uint64_t _inUseListener = 0;
};
