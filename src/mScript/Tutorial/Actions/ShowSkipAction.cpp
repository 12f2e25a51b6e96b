/*
 * Switches the Skip button on or off with the scripted toggle. Both the level UI and its button
 * must exist, otherwise the step has no effect.
 */
#include "mScript/Tutorial/Actions/ShowSkipAction.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "mScript/GamePlay/GamePlayUI/LevelUIManager.h"
#include "mScript/Level/LevelManager.h"
#include "mScript/Tutorial/TutorialFields.h"

void ShowSkipAction::Execute() {
    LevelUIManager* ui = Display();
    if (ui == nullptr) return;
    if (ui->SkipBtn) ui->SkipBtn->SetActive(toggle);
}

void ShowSkipAction::Read(const nlohmann::json& fields) {
    TutorialFields::Get(fields, "toggle", toggle);
}
