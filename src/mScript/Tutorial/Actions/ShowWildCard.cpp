/*
 * Asks the UI's wild-card panel to show itself; the step has no script fields, so it needs no
 * Read.
 */
#include "mScript/Tutorial/Actions/ShowWildCard.h"

#include "engine/panel/UIPanel.h"
#include "mScript/GamePlay/GamePlayUI/LevelUIManager.h"
#include "mScript/Level/LevelManager.h"

void ShowWildCard::Execute() {
    LevelUIManager* ui = Display();
    if (ui == nullptr) return;
    if (ui->WildCardElement) ui->WildCardElement->Show(true);
}
