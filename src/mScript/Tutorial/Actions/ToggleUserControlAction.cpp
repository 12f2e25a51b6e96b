/*
 * Gives or takes away the player's input through the level UI.
 */
#include "mScript/Tutorial/Actions/ToggleUserControlAction.h"

#include <nlohmann/json.hpp>

#include "mScript/GamePlay/GamePlayUI/LevelUIManager.h"
#include "mScript/Level/LevelManager.h"
#include "mScript/Tutorial/TutorialFields.h"

void ToggleUserControlAction::Execute() {
    LevelUIManager* ui = Display();
    if (ui == nullptr) return;
    // OnOff goes in without being inverted: despite the word Block in the callee's name, true lets
    // the user act.
    ui->ToggleBlockUserAction(OnOff);
}

void ToggleUserControlAction::Read(const nlohmann::json& fields) {
    TutorialFields::Get(fields, "OnOff", OnOff);
}
