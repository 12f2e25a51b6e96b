/*
 * Looks an item up in the inventory and opens the level UI's give-props panel with it and a count.
 * The UI, the inventory, the item and the panel are each checked, and if one is missing nothing
 * opens.
 */
#include "mScript/Tutorial/Actions/ShowGivePropsPanelAction.h"

#include <nlohmann/json.hpp>

#include "mScript/GamePlay/GamePlayUI/GivePropsPanel.h"
#include "mScript/GamePlay/GamePlayUI/LevelUIManager.h"
#include "mScript/Level/LevelManager.h"
#include "mScript/PlayerData/InventoryManager.h"
#include "mScript/Tutorial/TutorialFields.h"

void ShowGivePropsPanelAction::Execute() {
    LevelUIManager* ui = Display();
    if (ui == nullptr) return;
    InventoryManager* inventory = InventoryManager::Instance;
    const Item* data = inventory ? inventory->GetItem(item) : nullptr;
    if (data != nullptr && ui->GivePropsPanel) ui->GivePropsPanel->ShowPanel(*data, count);
}

void ShowGivePropsPanelAction::Read(const nlohmann::json& fields) {
    TutorialFields::Get(fields, "item", item);
    TutorialFields::Get(fields, "count", count);
}
