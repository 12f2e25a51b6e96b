/*
 * Blocks player input on the table, lets the guide question run, then fills in and shows the end
 * panel. Everything after the question happens in its callback, and the action ends when ShowPanel
 * reports back, or at once if no panel is found.
 */
#include "mScript/Blackboard/ShowPanelAction.h"

#include "Task/DailyTaskWindowInLevel.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "mScript/GamePlay/GamePlayUI/EndGamePanel.h"
#include "mScript/GamePlay/GamePlayUI/LevelUIManager.h"
#include "mScript/GamePlay/GamePlayUI/TableLink.h"
#include "mScript/Level/SceneTransitor.h"
#include "mScript/PlayerData/PlayerStatusData.h"

void ShowPanelAction::OnExecute() {
    // The callback holds this Ref and resolves it again on use, because it may run well after
    // OnExecute has returned.
    engine::Ref<LevelManager> table = LevelManger;
    if (LevelUIManager* ui = TableLink::Display(table.get())) ui->ToggleBlockUserAction(true);
    TableLink::StartShowGuideAsk(table.get(), agent(), [this, table] {
        EndGamePanel* panel = TableLink::Panel(table.get());
        if (!panel) panel = engine::GameObject::FindObjectOfType<EndGamePanel>();
        if (!panel) {
            EndAction();
            return;
        }
        const bool won = TableLink::GameWon(table.get());
        if (won) panel->TurnOnAllFinishIcon();
        SceneTransitor* transitor = SceneTransitor::Instance();
        if (transitor && transitor->isAtlantisLevel) {
            // Stays empty when the table has no pearl target or its image has no sprite.
            std::string pearl;
            if (engine::Transform* t = TableLink::PearlTarget(table.get())) {
                if (auto* image = t->gameObject()->GetComponentInChildren<engine::Image>(true);
                    image && image->sprite())
                    pearl = image->sprite()->name;
            }
            panel->ChangeForAtlantisLevel(won, TableLink::AtlantisTargetAward(table.get()), pearl);
        } else if (PlayerStatusData::Instance && PlayerStatusData::Instance->ShownDailyTask) {
            if (DailyTaskWindowInLevel* tasks = TableLink::DailyTaskWindow(table.get())) tasks->Show();
        }
        panel->ShowPanel([this] { EndAction(); });
    });
}
