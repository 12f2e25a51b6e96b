/*
 * Drives the level UI's totem highlight, supplying the hint manager and the stack's top card from
 * the table.
 */
#include "mScript/Tutorial/Actions/ToggleTotemdHighlightAction.h"

#include <nlohmann/json.hpp>

#include "mScript/GamePlay/GamePlayUI/LevelUIManager.h"
#include "mScript/Level/LevelManager.h"
#include "mScript/Tutorial/TutorialFields.h"

void ToggleTotemdHighlightAction::Execute() {
    LevelManager* table = Table();
    if (table == nullptr) return;
    // PeekStack is read when the step runs, so the UI gets the card on top at that moment.
    if (LevelUIManager* ui = Display())
        ui->ToggleTotemHightlight(toggle, table->CardHintMangerRef(), table->PeekStack());
}

void ToggleTotemdHighlightAction::Read(const nlohmann::json& fields) {
    TutorialFields::Get(fields, "toggle", toggle);
}
