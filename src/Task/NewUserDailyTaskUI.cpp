/*
 * Shows one new-user task as a card and acts on its press. SetLook and OnClick both fetch the task
 * through data(), so they work on the manager's live record and not on a copy. Active and the two
 * numbers give three states: finished but unpaid, running, and inactive. A press on a finished
 * card hands the record to the window for payment, while a press on a running one closes the
 * window and leads to the newest level.
 */
#include "Task/NewUserDailyTaskUI.h"

#include "Task/DailyTaskManager.h"
#include "Task/DailyTaskUI.h"
#include "Task/NewUserDailyTaskWindow.h"
#include "Task/TaskNeighbours.h"
#include "engine/core/GameObject.h"
#include "engine/locale/Localization.h"
#include "engine/template/TemplateFields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITween.h"
#include "mScript/Level/SceneTransitor.h"
#include "mScript/Progression/PersistentData.h"
#include "mScript/UI/AnimationScript/SignAnimation.h"

ActiveDailyTaskData* NewUserDailyTaskUI::data() const {
    DailyTaskManager* tasks = DailyTaskManager::Instance;
    if (tasks == nullptr) return nullptr;
    std::vector<ActiveDailyTaskData>* list = nullptr;
    switch (dayIndex) {
        case 1:
            list = &tasks->DataNeedToSave.fisrtDayTasks;
            break;
        case 2:
            list = &tasks->DataNeedToSave.secondDayTasks;
            break;
        case 3:
            list = &tasks->DataNeedToSave.thirdDayTasks;
            break;
        default:
            return nullptr;
    }
    if (index < 0 || index >= static_cast<int>(list->size())) return nullptr;
    // Points into the manager's vector, so it holds only until that list is resized or replaced;
    // fetch it again instead of storing it.
    return &(*list)[static_cast<std::size_t>(index)];
}

std::string NewUserDailyTaskUI::TaskNameOf(const ActiveDailyTaskData& task) {
    const char* term = nullptr;
    // Most terms name the target, but three kinds name their condition instead. With ExtraData1 at
    // 60 and a target of 1, the name says 60 seconds while the progress text counts up to 1.
    int number = task.TargetToMeet;
    switch (task.TaskEventType) {
        case DailyTaskEventType::PlayGame:
            term = "Play {0} Games";
            break;
        case DailyTaskEventType::WinCoin:
            term = "Win {0} Coins";
            break;
        case DailyTaskEventType::CollectStar:
            term = "Collect {0} Stars";
            break;
        case DailyTaskEventType::UseLightning:
            term = "Use {0} Lightning Cards";
            break;
        case DailyTaskEventType::UseSunning:
            term = "Use the Sunning Card {0} time";
            break;
        case DailyTaskEventType::CompleteInTimes:
            term = "Complete the game in {0} seconds";
            number = task.ExtraData1;
            break;
        case DailyTaskEventType::ReachLevel:
            term = "Reach level {0}";
            number = task.ExtraData1;
            break;
        case DailyTaskEventType::CompleteCombos:
            term = "Complete {0} combos";
            number = task.ExtraData1;
            break;
        case DailyTaskEventType::TotalStars:
            term = "Earn a total of {0} stars";
            break;
        case DailyTaskEventType::ThreeStars:
            term = "Earn three stars {0} times";
            break;
        default:
            return {};
    }
    return engine::Text::Format(engine::Localization::Get(term), std::to_string(number));
}

void NewUserDailyTaskUI::Awake() {
    // The card's press is the first button among its children: the one of its live background.
    if (engine::Button* button = GetComponentInChildren<engine::Button>(true))
        button->onClick.Add(this, &NewUserDailyTaskUI::OnClick);
}

void NewUserDailyTaskUI::Badge(bool on) {
    SignAnimation* badge = sign.get();
    if (badge == nullptr) return;
    badge->gameObject()->SetActive(on);
    // SetLook may run many times on a finished card; the status test keeps a badge that is already
    // jumping from being started again.
    if (on && !badge->SequenceStatus()) badge->StartJump();
    if (!on) badge->StopJump();
}

void NewUserDailyTaskUI::SetLook() {
    ActiveDailyTaskData* task = data();
    // A card without a task hides itself, so a day may have more cards than tasks.
    if (task == nullptr) {
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetActive(true);
    if (taskNameText) {
        const std::string name = TaskNameOf(*task);
        if (!name.empty()) taskNameText->SetText(name);
    }
    // The cap is written to the record itself: 7 of 5 becomes 5 of 5 for the bar, the text and
    // later comparisons alike.
    if (task->CurrentNumber > task->TargetToMeet) task->CurrentNumber = task->TargetToMeet;
    if (engine::Image* bar = progressIm.get()) {
        // The bar starts at the number last displayed and grows to the current one. With 1
        // displayed, 3 current and a target of 4, it stands at 0.25 for half a second and then
        // moves to 0.75.
        bar->SetFillAmount(DailyTaskUI::Fill(task->DisplayingNumber, task->TargetToMeet));
        engine::UITween::Fill(bar, DailyTaskUI::Fill(task->CurrentNumber, task->TargetToMeet), 0.5f)
            .SetDelay(0.5f);
    }
    // Marks the growth as shown, so the next draw starts from here.
    task->DisplayingNumber = task->CurrentNumber;
    if (progressText)
        progressText->SetText(std::to_string(task->CurrentNumber) + "/" + std::to_string(task->TargetToMeet));
    auto show = [](const engine::Ref<engine::GameObject>& go, bool on) {
        if (go) go->SetActive(on);
    };
    if (task->Active && task->CurrentNumber >= task->TargetToMeet) {
        show(collectText, true);
        show(clickBg, true);
        show(goText, false);
        show(unClickBg, false);
        // Finished cards move to the front of their siblings and inactive ones to the end, which
        // leaves the running ones between them. Among several finished cards, the one drawn last
        // comes first.
        transform()->SetAsFirstSibling();
        Badge(true);
        return;
    }
    if (task->Active) {
        show(goText, true);
        show(collectText, false);
        // Open once its day has come, while the period runs.
        const double d = DailyTaskManager::NewUserDays();
        // Here multiplier is the number of days that must have passed. With 1, the card is closed
        // at 0.5 days, open at 1.5 and closed again from 3.0; at exactly 1.0 it is still closed.
        const bool open = d < 3.0 && d > static_cast<double>(task->multiplier);
        show(clickBg, open);
        show(unClickBg, !open);
    } else {
        // An inactive task keeps the Collect label, but over the greyed background.
        show(collectText, true);
        show(unClickBg, true);
        show(goText, false);
        show(clickBg, false);
        transform()->SetAsLastSibling();
    }
    Badge(false);
}

void NewUserDailyTaskUI::OnClick() {
    ActiveDailyTaskData* task = data();
    if (task == nullptr) return;
    if (task->CurrentNumber >= task->TargetToMeet) {
        // A finished task that is no longer active has been dealt with already, so it cannot be
        // handed over twice.
        if (!task->Active) return;
        if (::NewUserDailyTaskWindow* window = NewUserDailyTaskWindow.get()) window->Collect(task);
        // Greys the card at once without a redraw. Active stays set until the window's Confirm, so
        // a SetLook before that makes the card collectable again.
        if (clickBg) clickBg->SetActive(false);
        if (unClickBg) unClickBg->SetActive(true);
        Badge(false);
        return;
    }
    // Go: the newest level, jumping there when its island is the present one (also under the world
    // overview), else loading its island.
    DailyTaskManager* tasks = DailyTaskManager::Instance;
    int area = 0;
    int level = 0;
    // Without a level to go to, the task window stays open.
    if (tasks == nullptr || !tasks->SetNewestLevel(area, level)) return;
    tasks->CloseNewUserDailyTaskWindow();
    PersistentData* progress = Singleton<PersistentData>::Instance();
    // When the progress data is missing, the island counts as another one and is loaded.
    if (progress != nullptr && area == progress->GetCurrentAreaIndex()) {
        TaskNeighbours::JumpToLevel(level);
    } else if (SceneTransitor* transitor = SceneTransitor::Instance()) {
        transitor->LoadArea(area);
    }
}

VI_TEMPLATE_COMPONENT(NewUserDailyTaskUI, using U = NewUserDailyTaskUI; f.Field("index", &U::index);
                      f.Field("dayIndex", &U::dayIndex); f.Ref("goText", &U::goText);
                      f.Ref("collectText", &U::collectText); f.Ref("clickBg", &U::clickBg);
                      f.Ref("unClickBg", &U::unClickBg); f.Ref("progressText", &U::progressText);
                      f.Ref("progressIm", &U::progressIm); f.Ref("taskNameText", &U::taskNameText);
                      f.Ref("sign", &U::sign); f.Ref("NewUserDailyTaskWindow", &U::NewUserDailyTaskWindow);
                      f.Method("OnClick", &U::OnClick););
