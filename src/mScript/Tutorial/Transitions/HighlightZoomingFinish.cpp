/*
 * Waits for the highlight's zoom to finish, inward when InOrOut is true and outward when false;
 * without a level display it does not pass.
 */
#include "mScript/Tutorial/Transitions/HighlightZoomingFinish.h"

#include <nlohmann/json.hpp>

#include "mScript/GamePlay/GamePlayUI/LevelUIManager.h"
#include "mScript/Level/LevelManager.h"
#include "mScript/Tutorial/TutorialFields.h"

bool HighlightZoomingFinish::Check() {
    LevelUIManager* ui = Display();
    if (ui == nullptr) return false;
    return InOrOut ? ui->ZoomInFinished : ui->ZoomOutFinished;
}

void HighlightZoomingFinish::Read(const nlohmann::json& fields) {
    TutorialFields::Get(fields, "InOrOut", InOrOut);
}
