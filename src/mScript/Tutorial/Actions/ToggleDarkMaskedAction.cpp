/*
 * Passes the scripted toggle unchanged to the level UI's dark mask, so true shows it; without a
 * level UI nothing happens.
 */
#include "mScript/Tutorial/Actions/ToggleDarkMaskedAction.h"

#include <nlohmann/json.hpp>

#include "mScript/GamePlay/GamePlayUI/LevelUIManager.h"
#include "mScript/Level/LevelManager.h"
#include "mScript/Tutorial/TutorialFields.h"

void ToggleDarkMaskedAction::Execute() {
    LevelUIManager* ui = Display();
    if (ui == nullptr) return;
    ui->ShowDarkMasked(toggle);
}

void ToggleDarkMaskedAction::Read(const nlohmann::json& fields) {
    TutorialFields::Get(fields, "toggle", toggle);
}
