/*
 * Plays stars and coins in one panel routine, whose callback ends the action. It combines the work
 * of ShowStarAction and ShowScoreAction by calling their static helpers, so a branch should hold
 * either this step or that pair; with both, the finish report would be sent twice.
 */
#include "mScript/Blackboard/ShowStarScoreAction.h"

#include "mScript/Blackboard/ShowScoreAction.h"
#include "mScript/Blackboard/ShowStarAction.h"
#include "mScript/GamePlay/GamePlayUI/EndGamePanel.h"
#include "mScript/GamePlay/GamePlayUI/TableLink.h"
#include "mScript/Level/SceneTransitor.h"

void ShowStarScoreAction::OnExecute() {
    ::EndGamePanel* panel = EndGamePanel.get();
    ::LevelManager* table = levelManager.get();
    if (!panel) {
        EndAction();
        return;
    }
    const bool finished = ShowStarAction::ComboGoal(table);
    SceneTransitor* transitor = SceneTransitor::Instance();
    bool second = false;
    if (transitor && transitor->isAtlantisLevel) {
        // The second shell: the level had been passed before.
        second = TableLink::AtlantisTargetAward(table) == 1;
    } else {
        // Atlantis levels send no finish report here and leave the panel's streak coins untouched.
        ShowStarAction::Report(table, panel);
        panel->TotalStreakMoney = ShowScoreAction::StreakMoney(table);
        second = !TableLink::TimerEnded(table);
    }
    panel->StartRoutine(panel->ShowStarScoreCo(TableLink::GameWon(table), second, finished,
                                               static_cast<float>(TableLink::LevelCost(table)),
                                               [this] { EndAction(); }));
}
