/*
 * Makes the level UI's screen button active or inactive as the script says; a missing UI or button
 * leaves things as they are.
 */
#include "mScript/Tutorial/Actions/ShowScreenButtonAction.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "mScript/GamePlay/GamePlayUI/LevelUIManager.h"
#include "mScript/Level/LevelManager.h"
#include "mScript/Tutorial/TutorialFields.h"

void ShowScreenButtonAction::Execute() {
    LevelUIManager* ui = Display();
    if (ui == nullptr) return;
    // The switch is made on the button's game object, not on the button itself.
    if (ui->ScreenButton) ui->ScreenButton->gameObject()->SetActive(toggle);
}

void ShowScreenButtonAction::Read(const nlohmann::json& fields) {
    TutorialFields::Get(fields, "toggle", toggle);
}
