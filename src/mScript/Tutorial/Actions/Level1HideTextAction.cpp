/*
 * Runs the base hide step only when the player status exists and its level1RemoveBox is 1.
 */
#include "mScript/Tutorial/Actions/Level1HideTextAction.h"

#include "mScript/GamePlay/GamePlayUI/LevelUIManager.h"
#include "mScript/Level/LevelManager.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "mScript/Tutorial/Actions/HideTextAction.h"

void Level1HideTextAction::Execute() {
    PlayerStatusData* status = PlayerStatusData::Instance;
    // The qualified name picks the base version; a plain Execute() would call this method again
    // without end.
    if (status != nullptr && status->level1RemoveBox == 1) HideTextAction::Execute();
}
