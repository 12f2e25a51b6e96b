/*
 * Gives the scripted OnOff and the table's hint manager to the level UI's item highlight. Table
 * and UI must both exist, as the manager comes from the table.
 */
#include "mScript/Tutorial/Actions/ToggleItemHighlightAction.h"

#include <nlohmann/json.hpp>

#include "mScript/GamePlay/GamePlayUI/LevelUIManager.h"
#include "mScript/Level/LevelManager.h"
#include "mScript/Tutorial/TutorialFields.h"

void ToggleItemHighlightAction::Execute() {
    LevelManager* table = Table();
    if (table == nullptr) return;
    if (LevelUIManager* ui = Display()) ui->ToggleItemHighlight(OnOff, table->CardHintMangerRef());
}

void ToggleItemHighlightAction::Read(const nlohmann::json& fields) {
    TutorialFields::Get(fields, "OnOff", OnOff);
}
