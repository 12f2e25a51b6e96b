#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "mScript/PlayerData/Item.h"
#include "mScript/PlayerData/ItemType.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class InventoryManager;
class LevelManager;
class PlayerMoneyManager;

// A coin-priced special-card button of the level display (wild card, chain lightning).
class MoneyItemButton : public engine::Component {
  public:
    using CheckCouldUse = std::function<bool()>;

    engine::Ref<engine::Button> ClickButton;
    engine::Ref<engine::Text> CostText;
    engine::Ref<engine::Text> CostSaleText;
    engine::Ref<engine::Text> CountText;
    engine::Ref<engine::Image> CountImg;
    engine::Ref<engine::Image> Line;
    engine::Ref<engine::Text> FreeText;
    engine::Ref<engine::Image> FreeImg;
    int freeTime = 0;
    bool freeTimeRun = false;
    engine::Ref<engine::Image> CoinCostImg;
    engine::Ref<engine::Text> CoinCostText;
    // Raised for each use; the table subscribes its booster handler.
    engine::Event<ItemType> OnItemClick;
    int Para = 1;

    std::optional<Item> _item;
    engine::Ref<InventoryManager> _inventoryManagerRef;
    engine::Ref<PlayerMoneyManager> playerMoneyManager;
    engine::Ref<LevelManager> levelManager;

    void SetItem(ItemType itemType, int LevelCost, bool sale);
    void SetUpValidation(CheckCouldUse check) { _check = std::move(check); }
    void OnItemFinish(ItemType type);
    void SetFreeTime(int seconds);
    void OnClick();
    void OnItemChange(ItemType type);
    // The free-time countdown text: FREE m:ss.
    void UpdateForFreeTime();
    // The owned-count or the coin-price badge.
    void UpdateItemCount();
    // A coin amount a x b: whole below 1000, else thousands in the shortest decimal and "K".
    static std::string ShortCoins(int a, int b);
    ItemType itemType() const { return _itemType; }
    bool inUse() const { return _inUse; }
    // The coins one use costs.
    int Price() const { return _levelCost * Para; }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    engine::Routine FreeTimeCo();
    void Use();
    InventoryManager* Inventory() const;

    std::uint64_t _changeListener = 0;
    engine::Tween _freePulse;
    ItemType _itemType = ItemType::None;
    CheckCouldUse _check;
    bool _inUse = false;
    int _levelCost = 0;
};
