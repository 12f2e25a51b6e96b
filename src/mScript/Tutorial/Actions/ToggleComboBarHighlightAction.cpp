/*
 * Forwards the scripted OnOff to the level UI's combo-bar highlight. With no level UI the step is
 * dropped, and nothing is kept for later.
 */
#include "mScript/Tutorial/Actions/ToggleComboBarHighlightAction.h"

#include <nlohmann/json.hpp>

#include "mScript/GamePlay/GamePlayUI/LevelUIManager.h"
#include "mScript/Level/LevelManager.h"
#include "mScript/Tutorial/TutorialFields.h"

void ToggleComboBarHighlightAction::Execute() {
    LevelUIManager* ui = Display();
    if (ui == nullptr) return;
    ui->ToggleComboBarHightlight(OnOff);
}

void ToggleComboBarHighlightAction::Read(const nlohmann::json& fields) {
    TutorialFields::Get(fields, "OnOff", OnOff);
}
