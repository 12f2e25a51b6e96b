/*
 * Brings the three task rows up to date and then shows the panel that holds them. Each row is
 * paired with one slot record of the manager, and CheckAndRefresh decides from that record's state
 * whether the row grows, turns over or first needs a new task.
 */
#include "Task/DailyTaskWindowInLevel.h"

#include "Task/DailyTaskManager.h"
#include "Task/DailyTaskUIInLevel.h"
#include "engine/panel/UIPanel.h"
#include "engine/template/TemplateFields.h"
#include "engine/util/Clock.h"

void DailyTaskWindowInLevel::Awake() {
    // A panel wired by the template is kept; the component lookup only fills the gap.
    if (!uIElement) uIElement = engine::Ref<engine::UIPanel>(GetComponent<engine::UIPanel>());
}

void DailyTaskWindowInLevel::Show() {
    if (DailyTaskManager* tasks = DailyTaskManager::Instance) {
        ::DataNeedToSave& data = tasks->DataNeedToSave;
        CheckAndRefresh(taskA.get(), data.TypeATaskData);
        CheckAndRefresh(taskB.get(), data.TypeBTaskData);
        CheckAndRefresh(taskC.get(), data.TypeCTaskData);
    }
    if (uIElement) uIElement->Show();
    // The map window's cards are drawn afresh at its next opening.
    if (DailyTaskManager* tasks = DailyTaskManager::Instance) tasks->ResetUI();
}

void DailyTaskWindowInLevel::Hide() {
    if (uIElement) uIElement->Hide();
}

bool DailyTaskWindowInLevel::IsVisible() const {
    return uIElement && uIElement->IsVisible();
}

void DailyTaskWindowInLevel::CheckAndRefresh(DailyTaskUIInLevel* ui, ActiveDailyTaskData& taskData) {
    DailyTaskManager* tasks = DailyTaskManager::Instance;
    if (ui == nullptr || tasks == nullptr) return;
    const GeneralDailyTaskType slot = taskData.GeneralTaskType;
    if (taskData.TargetToMeet > 0) {
        // Tested before the deadline, so a task that was met but has since run out of time still
        // ends with its check mark. An inactive task counts here as well while IsUIShow holds for
        // its slot.
        if ((taskData.Active || tasks->IsUIShow(slot)) && taskData.CurrentNumber >= taskData.TargetToMeet) {
            ui->SetLook(taskData);
            ui->GrowTo(taskData);
            return;
        }
        // Only records with a target above 0 get here, so a blank record is not taken for an
        // expired one.
        if ((taskData.TargetTime - engine::Clock::Now()).Ticks() < 0) {
            ui->SetLook(taskData);
            ui->SwapOrHide(taskData);
            taskData.NeedChange = false;
            return;
        }
    }
    if (taskData.Active) {
        ui->SetLook(taskData);
        ui->GrowTo(taskData);
        return;
    }
    // An idle slot asks for a task; the row is left untouched when none comes.
    tasks->SetNewTask(slot);
    if (taskData.Active) ui->SetLook(taskData);
}

VI_TEMPLATE_COMPONENT(DailyTaskWindowInLevel, f.Ref("taskA", &DailyTaskWindowInLevel::taskA);
                      f.Ref("taskB", &DailyTaskWindowInLevel::taskB);
                      f.Ref("taskC", &DailyTaskWindowInLevel::taskC);
                      f.Ref("uIElement", &DailyTaskWindowInLevel::uIElement);
                      // The name the level screen's first form gave it.
                      f.Ref("uiElement", &DailyTaskWindowInLevel::uIElement););
