/*
 * Changes the inventory count of one item by a scripted amount, then sets a player-status flag
 * when the current level index is 5. The two halves are independent, so a missing inventory does
 * not stop the flag.
 */
#include "mScript/Tutorial/Actions/AddItemAction.h"

#include <nlohmann/json.hpp>

#include "mScript/GamePlay/GamePlayUI/LevelUIManager.h"
#include "mScript/Level/LevelManager.h"
#include "mScript/PlayerData/InventoryManager.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "mScript/Tutorial/TutorialFields.h"

void AddItemAction::Execute() {
    if (InventoryManager* inventory = InventoryManager::Instance) inventory->ChangeItem(ItemType, amount);
    LevelManager* table = Table();
    PlayerStatusData* status = PlayerStatusData::Instance;
    // Neither ItemType nor amount is tested, so an item step of any kind run at level index 5 sets
    // the flag.
    if (table != nullptr && status != nullptr && table->GetCurrentLevelIndex() == 5)
        status->GetTwoWildCards = true;
}

void AddItemAction::Read(const nlohmann::json& fields) {
    TutorialFields::Get(fields, "ItemType", ItemType);
    TutorialFields::Get(fields, "amount", amount);
}
