/*
 * Decides which exit row the panel shows and ends within the same call, even when there is no
 * panel.
 */
#include "mScript/Blackboard/ShowButtonAction.h"

#include "mScript/GamePlay/GamePlayUI/EndGamePanel.h"
#include "mScript/GamePlay/GamePlayUI/TableLink.h"
#include "mScript/Level/SceneTransitor.h"
#include "mScript/Progression/PersistentData.h"

void ShowButtonAction::OnExecute() {
    ::LevelManager* table = LevelManager.get();
    SceneTransitor* transitor = SceneTransitor::Instance();
    bool won = false;
    if (transitor && transitor->isAtlantisLevel) {
        // Next when the next Atlantis level is open.
        PersistentData* progress = PersistentData::Instance();
        // On level index 4 the progress value must be at least 5; without progress data the answer
        // stays false.
        won = progress && progress->playerProgresionData.GetAtlantisLevelMaxShowLevel() >=
                              TableLink::CurrentLevelIndex(table) + 1;
    } else {
        // A lost level still counts here if it was finished before.
        won = WonGame || TableLink::FinishedThisLevelBefore(table);
    }
    if (EndGamepanel) EndGamepanel->ShowExit(won);
    EndAction();
}
