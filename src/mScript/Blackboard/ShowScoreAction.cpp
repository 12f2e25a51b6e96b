/*
 * Sets the level's streak coins on the panel and starts its coin display, which ends the action
 * when done. ShowStarScoreAction uses the same StreakMoney, so both variants of the step agree.
 */
#include "mScript/Blackboard/ShowScoreAction.h"

#include "mScript/GamePlay/GamePlayUI/EndGamePanel.h"
#include "mScript/GamePlay/GamePlayUI/TableLink.h"
#include "mScript/PlayerData/PlayerStatusData.h"

float ShowScoreAction::StreakMoney(const ::LevelManager* table) {
    const bool master = PlayerStatusData::Instance && PlayerStatusData::Instance->isMasterLevel;
    if (master)
        return TableLink::MasterComplete(table) ? static_cast<float>(TableLink::MasterTotalMoney(table))
                                                : 0.0f;
    return TableLink::ComboTotalMoney(table);
}

void ShowScoreAction::OnExecute() {
    ::EndGamePanel* panel = EndGamePanel.get();
    if (!panel) {
        EndAction();
        return;
    }
    // Stored before ShowScore starts, so the panel has the new figure from the beginning.
    panel->TotalStreakMoney = StreakMoney(LevelManager.get());
    panel->ShowScore([this] { EndAction(); }, static_cast<float>(TableLink::LevelCost(LevelManager.get())));
}
