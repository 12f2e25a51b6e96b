/*
 * Sends the level-finish report and then plays the stars on the end panel. ComboGoal serves both,
 * so the reported third star matches the shown one; ShowStarScoreAction reuses these two helpers.
 */
#include "mScript/Blackboard/ShowStarAction.h"

#include "engine/core/GameObject.h"
#include "mScript/GamePlay/GamePlayUI/EndGamePanel.h"
#include "mScript/GamePlay/GamePlayUI/TableLink.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "mScript/Statistic/StatReporter.h"

bool ShowStarAction::ComboGoal(const LevelManager* table) {
    const bool master = PlayerStatusData::Instance && PlayerStatusData::Instance->isMasterLevel;
    return master ? TableLink::MasterComplete(table) : TableLink::ComboFinished(table);
}

void ShowStarAction::Report(LevelManager* table, const EndGamePanel* panel) {
    StatReporter* reporter = StatReporter::Instance;
    if (!reporter) return;
    LevelFinishStat& stat = reporter->currentFinishStat;
    // Each star has its own bit: 1 for the win, 2 for time left, 4 for the combo goal. A win in
    // time without the combo adds 3; all of them add 7.
    stat.starCount += (TableLink::GameWon(table) ? 1 : 0) + (TableLink::TimerEnded(table) ? 0 : 2) +
                      (ComboGoal(table) ? 4 : 0);
    stat.duration = TableLink::TimerCurrentTime(table);
    if (panel)
        stat.earn = static_cast<int>(panel->TotalCompletionMoney + panel->TotalTimeMoney + panel->TotalStreakMoney);
    reporter->SendLevelFinishEvent(TableLink::Add3Times(table), TableLink::Add5Times(table));
}

void ShowStarAction::OnExecute() {
    ::LevelManager* table = levelManager.get();
    EndGamePanel* panel = TableLink::Panel(table);
    if (!panel) panel = engine::GameObject::FindObjectOfType<EndGamePanel>();
    // Comes before the panel check, so the report is sent even when there is no panel to show
    // stars on.
    Report(table, panel);
    if (!panel) {
        EndAction();
        return;
    }
    panel->StartRoutine(panel->ShowCo(TableLink::GameWon(table), !TableLink::TimerEnded(table),
                                      ComboGoal(table), [this] { EndAction(); }));
}
