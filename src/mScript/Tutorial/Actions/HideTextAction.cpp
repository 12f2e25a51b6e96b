/*
 * Takes the tutorial message down through the level UI, or does nothing without one.
 */
#include "mScript/Tutorial/Actions/HideTextAction.h"

#include "mScript/GamePlay/GamePlayUI/LevelUIManager.h"
#include "mScript/Level/LevelManager.h"

void HideTextAction::Execute() {
    LevelUIManager* ui = Display();
    if (ui == nullptr) return;
    ui->HideTutorialMessage();
}
