/*
 * Hands the amount read from the script to the level UI, which does the adding; with no UI present
 * the step ends without effect.
 */
#include "mScript/Tutorial/Actions/AddTutorialItemAction.h"

#include <nlohmann/json.hpp>

#include "mScript/GamePlay/GamePlayUI/LevelUIManager.h"
#include "mScript/Level/LevelManager.h"
#include "mScript/Tutorial/TutorialFields.h"

void AddTutorialItemAction::Execute() {
    LevelUIManager* ui = Display();
    if (ui == nullptr) return;
    ui->AddTutorialItem(amount);
}

void AddTutorialItemAction::Read(const nlohmann::json& fields) {
    TutorialFields::Get(fields, "amount", amount);
}
