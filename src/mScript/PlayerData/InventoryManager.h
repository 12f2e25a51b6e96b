#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "mScript/PlayerData/Item.h"
#include "mScript/PlayerData/ItemType.h"

class PlayerStatusData;

// Item counts and in-use switches, kept in the player record.
class InventoryManager : public engine::Component {
  public:
    static InventoryManager* Instance;

    std::vector<Item> Items;
    bool CanUseItem = true;
    engine::Event<ItemType> DataChanged;
    engine::Event<ItemType> OnItemInUse;
    // The free booster drawn for the level about to be played.
    ItemType randomItem = ItemType::None;

    bool ChangeItem(ItemType itemType, int amount);
    bool ChangeItem(const Item& item, int amount);
    int GetItemCount(ItemType type);
    void ToggleItemInUse(ItemType type, bool inUse);
    bool IsItemInUse(ItemType type);
    const Item* GetItem(ItemType type) const;

    static void ResetStatics();

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    PlayerStatusData* StatusData();
    engine::Ref<PlayerStatusData> _playerStatusDataRef;
};
