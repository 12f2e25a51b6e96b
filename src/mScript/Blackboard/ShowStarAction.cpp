#include "mScript/Blackboard/ShowStarAction.h"

#include "engine/core/GameObject.h"
#include "mScript/GamePlay/GamePlayUI/EndGamePanel.h"
#include "mScript/GamePlay/GamePlayUI/TableLink.h"
#include "mScript/PlayerData/PlayerStatusData.h"

bool ShowStarAction::ComboGoal(const LevelManager* table) {
    const bool master = PlayerStatusData::Instance && PlayerStatusData::Instance->isMasterLevel;
    return master ? TableLink::MasterComplete(table) : TableLink::ComboFinished(table);
}

void ShowStarAction::OnExecute() {
    ::LevelManager* table = levelManager.get();
    EndGamePanel* panel = TableLink::Panel(table);
    if (!panel) panel = engine::GameObject::FindObjectOfType<EndGamePanel>();
    if (!panel) {
        EndAction();
        return;
    }
    panel->StartRoutine(panel->ShowCo(TableLink::GameWon(table), !TableLink::TimerEnded(table),
                                      ComboGoal(table), [this] { EndAction(); }));
}
