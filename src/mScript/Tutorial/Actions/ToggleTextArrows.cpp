/*
 * Hands the scripted toggle to the level UI, which shows or hides the arrows of the tutorial text;
 * without a UI nothing happens.
 */
#include "mScript/Tutorial/Actions/ToggleTextArrows.h"

#include <nlohmann/json.hpp>

#include "mScript/GamePlay/GamePlayUI/LevelUIManager.h"
#include "mScript/Level/LevelManager.h"
#include "mScript/Tutorial/TutorialFields.h"

void ToggleTextArrows::Execute() {
    LevelUIManager* ui = Display();
    if (ui == nullptr) return;
    ui->ShowTutorialTextArrows(toggle);
}

void ToggleTextArrows::Read(const nlohmann::json& fields) {
    TutorialFields::Get(fields, "toggle", toggle);
}
