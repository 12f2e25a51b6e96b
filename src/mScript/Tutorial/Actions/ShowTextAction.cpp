/*
 * Translates a scripted text key and gives the result to the level UI together with the scripted
 * position.
 */
#include "mScript/Tutorial/Actions/ShowTextAction.h"

#include <nlohmann/json.hpp>

#include "engine/locale/Localization.h"
#include "mScript/GamePlay/GamePlayUI/LevelUIManager.h"
#include "mScript/Level/LevelManager.h"
#include "mScript/Tutorial/TutorialFields.h"

void ShowTextAction::Execute() {
    LevelUIManager* ui = Display();
    if (ui == nullptr) return;
    // TextToShow is a localization key, looked up each time the step runs.
    ui->ShowTutorialText(engine::Localization::Get(TextToShow), pos);
}

void ShowTextAction::Read(const nlohmann::json& fields) {
    TutorialFields::Get(fields, "TextToShow", TextToShow);
    TutorialFields::Get(fields, "pos", pos);
}
