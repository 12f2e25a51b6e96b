/*
 * Sends the scripted toggle and the table's hint manager to the level UI's wild-card highlight.
 * Without a table the step stops first, since the manager comes from there.
 */
#include "mScript/Tutorial/Actions/ToggleWildCardHighlightAction.h"

#include <nlohmann/json.hpp>

#include "mScript/GamePlay/GamePlayUI/LevelUIManager.h"
#include "mScript/Level/LevelManager.h"
#include "mScript/Tutorial/TutorialFields.h"

void ToggleWildCardHighlightAction::Execute() {
    LevelManager* table = Table();
    if (table == nullptr) return;
    if (LevelUIManager* ui = Display()) ui->ToggleWildCardItemHighlight(toggle, table->CardHintMangerRef());
}

void ToggleWildCardHighlightAction::Read(const nlohmann::json& fields) {
    TutorialFields::Get(fields, "toggle", toggle);
}
