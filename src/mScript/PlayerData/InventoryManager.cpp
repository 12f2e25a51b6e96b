/*
 * Changes and reads the item counts and in-use switches held in the player record, while coins are
 * passed on to the money manager. Awake claims the shared Instance and a duplicate destroys its
 * own object. The methods reach the record through StatusData, which looks it up on demand, and
 * they have a fallback for when there is none.
 */
#include "mScript/PlayerData/InventoryManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"
#include "engine/template/TemplateFields.h"
#include "engine/util/Log.h"
#include "mScript/PlayerData/ItemBundle.h"
#include "mScript/PlayerData/PlayerMoneyManager.h"
#include "mScript/PlayerData/PlayerStatusData.h"

InventoryManager* InventoryManager::Instance = nullptr;

// The inventory's records are set from window data too; registered here so every program with an
// inventory knows them.
VI_TEMPLATE_RECORD(SingleItem, f.Field("Count", &SingleItem::Count);
                   f.Field("ItemType", &SingleItem::ItemType);
                   f.Field("multipleCost", &SingleItem::multipleCost););
VI_TEMPLATE_RECORD(ItemBundle, f.Field("Items", &ItemBundle::Items););

namespace {
// The initialiser runs at program start, which registers the reset without anyone calling for it.
const bool kRegistered = (engine::StaticReset::Register(&InventoryManager::ResetStatics), true);
}

void InventoryManager::ResetStatics() {
    Instance = nullptr;
}

void InventoryManager::Awake() {
    if (Instance != nullptr && Instance != this) {
        engine::Log::Info("Duplicate Inventory Manager, Destroying ...");
        engine::GameObject::Destroy(gameObject());
        return;
    }
    Instance = this;
}

void InventoryManager::Start() {
    _playerStatusDataRef = PlayerStatusData::Instance;
}

void InventoryManager::OnDestroy() {
    // A duplicate on its way out must not clear the pointer to the manager that stays.
    if (Instance == this) Instance = nullptr;
}

// Calls made before the first frame still reach the record.
PlayerStatusData* InventoryManager::StatusData() {
    if (!_playerStatusDataRef) _playerStatusDataRef = PlayerStatusData::Instance;
    return _playerStatusDataRef.get();
}

bool InventoryManager::ChangeItem(ItemType itemType, int amount) {
    if (amount == 0 || !CanUseItem) return false;
    // Coins have no part in Inventory or DataChanged here; the money manager raises its own change
    // event.
    if (itemType == ItemType::Coin) {
        if (PlayerMoneyManager* money = Singleton<PlayerMoneyManager>::Instance())
            money->AddMoney(static_cast<float>(amount));
        return true;
    }
    PlayerStatusData* status = StatusData();
    if (status == nullptr) return false;
    auto it = status->Inventory.find(itemType);
    // Only types that already have an entry can change; no entry is created here.
    if (it == status->Inventory.end()) {
        engine::Log::Info(ItemTypeName(itemType) + " does not exist");
        return false;
    }
    // With 2 in stock, -3 is refused and the count stays 2, while -2 leaves an entry of 0.
    if (amount < 0 && it->second < -amount) return false;
    it->second += amount;
    if (DataChanged.HasListeners()) DataChanged.Invoke(itemType);
    return true;
}

bool InventoryManager::ChangeItem(const Item& item, int amount) {
    return ChangeItem(item.Type, amount);
}

// Returns -1 for a type without an entry, which differs from 0 for one that has run out, so check
// the sign before doing sums with it.
int InventoryManager::GetItemCount(ItemType type) {
    if (PlayerStatusData* status = StatusData()) {
        auto it = status->Inventory.find(type);
        if (it != status->Inventory.end()) return it->second;
    }
    engine::Log::Info("No such item " + ItemTypeName(type));
    return -1;
}

void InventoryManager::ToggleItemInUse(ItemType type, bool inUse) {
    // Listeners are called before the switch is written, so IsItemInUse still gives them the old
    // state.
    if (inUse && OnItemInUse.HasListeners()) OnItemInUse.Invoke(type);
    PlayerStatusData* status = StatusData();
    if (status == nullptr) return;
    status->InUseInventory[type] = inUse;
    status->UseBoosterCount += 1;
}

// A type that never had an entry is not in use.
bool InventoryManager::IsItemInUse(ItemType type) {
    PlayerStatusData* status = StatusData();
    if (status == nullptr) return false;
    auto it = status->InUseInventory.find(type);
    return it != status->InUseInventory.end() && it->second;
}

const Item* InventoryManager::GetItem(ItemType type) const {
    for (const Item& item : Items) {
        // The pointer leads into Items and is good only until that vector changes.
        if (item.Type == type) return &item;
    }
    engine::Log::Warning(ItemTypeName(type) + " item not found");
    return nullptr;
}
