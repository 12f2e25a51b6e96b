/*
 * Switches the wild-card and lightning-card buttons through the level UI. One value serves both,
 * so this step cannot set them apart.
 */
#include "mScript/Tutorial/Actions/ToggleMoneyItem.h"

#include <nlohmann/json.hpp>

#include "mScript/GamePlay/GamePlayUI/LevelUIManager.h"
#include "mScript/Level/LevelManager.h"
#include "mScript/Tutorial/TutorialFields.h"

void ToggleMoneyItem::Execute() {
    LevelUIManager* ui = Display();
    if (ui == nullptr) return;
    ui->ToggleWildCardElement(Toggle);
    ui->ToggleLightningCardElement(Toggle);
}

// The script key is spelt with a capital T here, while several other steps use "toggle".
void ToggleMoneyItem::Read(const nlohmann::json& fields) {
    TutorialFields::Get(fields, "Toggle", Toggle);
}
