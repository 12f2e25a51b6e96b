/*
 * Passes once the panel is not visible; a missing display or panel passes too, so the script moves
 * on.
 */
#include "mScript/Tutorial/Transitions/GivePropsPanelClick.h"

#include "mScript/GamePlay/GamePlayUI/GivePropsPanel.h"
#include "mScript/GamePlay/GamePlayUI/LevelUIManager.h"
#include "mScript/Level/LevelManager.h"

bool GivePropsPanelClick::Check() {
    LevelUIManager* ui = Display();
    return ui == nullptr || !ui->GivePropsPanel || !ui->GivePropsPanel->IsVisible();
}
