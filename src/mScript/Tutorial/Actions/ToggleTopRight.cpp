/*
 * Passes the scripted Toggle to the level UI's item element, so true shows the booster panel;
 * without a UI the step ends.
 */
#include "mScript/Tutorial/Actions/ToggleTopRight.h"

#include <nlohmann/json.hpp>

#include "mScript/GamePlay/GamePlayUI/LevelUIManager.h"
#include "mScript/Level/LevelManager.h"
#include "mScript/Tutorial/TutorialFields.h"

void ToggleTopRight::Execute() {
    LevelUIManager* ui = Display();
    if (ui == nullptr) return;
    ui->ToggleItemElement(Toggle);
}

void ToggleTopRight::Read(const nlohmann::json& fields) {
    TutorialFields::Get(fields, "Toggle", Toggle);
}
