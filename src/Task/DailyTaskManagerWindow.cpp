// The map's daily-task window and button: opening and closing, each card's refresh and turn-over,
// Go, the button's lock and badge, and what a scene change does to them.
#include <memory>

#include "Task/DailyTaskManager.h"
#include "Task/DailyTaskUI.h"
#include "Task/TaskNeighbours.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/locale/Localization.h"
#include "engine/panel/UIButton.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/util/Clock.h"
#include "engine/util/Log.h"
#include "mScript/Level/SceneTransitor.h"
#include "mScript/PlayerData/PlayerMoneyManager.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "mScript/Progression/PersistentData.h"
#include "mScript/UI/AnimationScript/NewCoinBlast.h"
#include "mScript/UI/AnimationScript/SignAnimation.h"
#include "mScript/UI/Settings/PlayerSettingsUI.h"

namespace {

// The closing, refresh and reset loops walk this list, so a slot left out of it would keep its old
// card and glow.
constexpr GeneralDailyTaskType kSlots[] = {GeneralDailyTaskType::EasyTask, GeneralDailyTaskType::HarderTask,
                                           GeneralDailyTaskType::PayingTask};

// A missing status counts as level 0, which also keeps the button from being shown, since
// ToggleDailyTaskUIButton wants more than 2.
int FinishedLevel() {
    const PlayerStatusData* status = PlayerStatusData::Instance;
    return status != nullptr ? status->CurrentFinishedLevelIndex : 0;
}

// An empty panel reference is skipped, so callers may pass windows that have not been built yet.
void ShowPanel(const engine::Ref<engine::UIPanel>& panel, bool show, bool instant = false) {
    if (engine::UIPanel* p = panel.get()) show ? p->Show(instant) : p->Hide(instant);
}

}  // namespace

void DailyTaskManager::OnDailyTaskButton() {
    const PlayerStatusData* status = PlayerStatusData::Instance;
    if (status == nullptr || status->ShownDailyTask || !DailyTaskUIButton) return;
    // Until the introduction has been shown, the button is what its tutorial points at.
    DailyTaskUIButton->onClick.Add(this, [] { TaskNeighbours::HideMapTutorial(); });
}

void DailyTaskManager::OpenDailyTaskWindow() {
    // The test includes StartingLevel itself: a player who has finished exactly that level still
    // gets the notice. HandleSceneChange uses the same comparison for the lock image, so the two
    // must change together.
    if (FinishedLevel() <= StartingLevel) {
        TaskNeighbours::ShowNeedUnlockWindow(engine::Localization::Get("Pass level 9 to unlock QUEST!"));
        return;
    }
    // A window that exists is reused, so the handlers below are added once per window and a click
    // does not run them twice.
    if (DailyTasWindowElement) {
        ShowPanel(DailyTasWindowElement, true);
        ShowPanel(DarkScreenElement, true);
        return;
    }
    engine::GameObject* made = engine::Templates::Instantiate(kDailyTaskWindowTemplate, transform());
    if (made == nullptr) return;
    DailyTasWindowElement = engine::Ref<engine::UIPanel>(made->GetComponent<engine::UIPanel>());
    // The refresh hangs on the panel's shown event, so reopening the window needs no refresh call
    // of its own.
    if (engine::UIPanel* window = DailyTasWindowElement.get())
        window->onShown.Add(this, [this] { OnShow(false); });
    if (engine::Transform* close = made->transform()->Find("BG/Button")) {
        DailyTaskCloseBtn = engine::Ref<engine::Button>(close->GetComponent<engine::Button>());
        if (DailyTaskCloseBtn) DailyTaskCloseBtn->onClick.Add(this, &DailyTaskManager::CloseDailyTaskWindow);
    }
    // A missing card is logged and gives an empty reference. The window still opens with the other
    // cards, which is why each use below checks its card first.
    auto card = [made](const char* path) {
        engine::Transform* t = made->transform()->Find(std::string("BG/BGImage/Tasks/Contents/") + path);
        DailyTaskUI* ui = t != nullptr ? t->GetComponent<DailyTaskUI>() : nullptr;
        if (ui == nullptr) engine::Log::Warning(std::string("DailyTaskWindow: no card ") + path);
        return engine::Ref<DailyTaskUI>(ui);
    };
    TypeAUI = card("TypeATaskUI");
    TypeBUI = card("TypeBTaskUI");
    TypeCUI = card("TypeCTaskUI");
    if (TypeAUI && TypeAUI->CollectButton)
        TypeAUI->CollectButton->onClick.Add(this, &DailyTaskManager::ColelctRewardA);
    if (TypeBUI && TypeBUI->CollectButton)
        TypeBUI->CollectButton->onClick.Add(this, &DailyTaskManager::CollectRewardB);
    if (TypeCUI && TypeCUI->CollectButton)
        TypeCUI->CollectButton->onClick.Add(this, &DailyTaskManager::CollectRewardC);
    for (const engine::Ref<DailyTaskUI>& ui : {TypeAUI, TypeBUI, TypeCUI})
        if (ui && ui->GoButton) ui->GoButton->onClick.Add(this, &DailyTaskManager::GoToNewesetLevel);
    // The card references and click handlers are in place before the panel is first shown, because
    // OnShow reads those references.
    StartRoutine(OpenDailyTaskWindowNextFrame());
}

engine::Routine DailyTaskManager::OpenDailyTaskWindowNextFrame() {
    co_await engine::Wait::Frame();
    ShowPanel(DailyTasWindowElement, true);
    ShowPanel(DarkScreenElement, true);
}

// The action is kept until CloseDailyTaskWindow runs it. A second call before then replaces the
// first action.
void DailyTaskManager::OpenDailyTaskWindowWithAction(std::function<void()> onClose) {
    OnClose = std::move(onClose);
    OpenDailyTaskWindow();
}

void DailyTaskManager::CloseDailyTaskWindow() {
    ShowPanel(DailyTasWindowElement, false);
    ShowPanel(DarkScreenElement, false);
    // CollectIssue lights this glow and SwapTask puts it out after the turn. Closing clears it for
    // cards that have not turned over.
    for (GeneralDailyTaskType slot : kSlots)
        if (DailyTaskUI* ui = SlotUI(slot); ui != nullptr && ui->guang) ui->guang->SetActive(false);
    // The action is moved out and the member cleared before the call. It runs once, and an action
    // that opens the window again with a new OnClose does not have that one wiped on return.
    if (OnClose) {
        std::function<void()> onClose = std::move(OnClose);
        OnClose = nullptr;
        onClose();
    }
}

// Each card gets its own routine, so their half-second waits overlap instead of adding up.
void DailyTaskManager::OnShow(bool istest) {
    RePopularList();
    for (GeneralDailyTaskType slot : kSlots)
        if (DailyTaskUI* ui = SlotUI(slot)) StartRoutine(CheckAndRefresh(ui, slot, istest));
}

// Brings one card in line with its slot record. A card already on display is animated from its old
// state: it grows, or turns over when its time is up. A hidden card is drawn whole. With isTest
// set, a finished card on display is marked but not grown, so its collection does not start.
engine::Routine DailyTaskManager::CheckAndRefresh(DailyTaskUI* ui, GeneralDailyTaskType slot, bool isTest) {
    // The card can be destroyed during a wait, so it is tested through this reference after each
    // one; the raw pointer would not show that.
    engine::Ref<DailyTaskUI> card(ui);
    ActiveDailyTaskData& task = SlotData(slot);
    if (ui->IsShown()) {
        co_await engine::Wait::Seconds(0.5f);
        if (!card) co_return;
        // A card whose reward is being paid stays as it is until it turns over.
        if (IsBeingCollected(slot)) co_return;
        // Completion is tested before time. A task at 5 of 5 whose time has also run out still
        // counts as finished and is not swapped away.
        if (task.CurrentNumber >= task.TargetToMeet) {
            task.Active = true;
            task.NeedChange = false;
            if (!isTest) GrowTo(card.get(), task);
        } else if ((task.TargetTime - engine::Clock::Now()).Ticks() < 0) {
            // The swap runs as a separate routine and is not awaited. Clearing NeedChange stops
            // CheckSignStatus from counting the slot as overdue.
            StartRoutine(SwapOrHideTask(slot, true));
            task.NeedChange = false;
        } else {
            GrowTo(card.get(), task);
        }
        co_return;
    }
    // SetLook ignores a task that is not Active, which is why the overdue branch calls DrawTask
    // directly.
    if (task.Active) {
        ui->Show(true);
        ui->SetLook(task);
    } else if (task.NeedChange) {
        // The old task shows its "Time's Up" before it turns over.
        ui->DrawTask(task);
        ui->SetTimer(task.TargetTime - engine::Clock::Now());
        co_await engine::Wait::Seconds(0.5f);
        if (!card) co_return;
        StartRoutine(SwapOrHideTask(slot, true));
        task.NeedChange = false;
    } else {
        // Neither active nor due for change, so the slot gets a task now. If the record is still
        // inactive afterwards, SetLook draws nothing.
        SetNewTask(slot);
        ui->SetLook(task);
    }
}

// Growth starts only when the number on display lags behind. Showing 3 with a count of 7 animates;
// showing 7 with 7 does nothing, so reopening the window does not start CollectIssue again for a
// finished card already drawn in full.
void DailyTaskManager::GrowTo(DailyTaskUI* ui, ActiveDailyTaskData& taskData) {
    if (ui != nullptr && taskData.DisplayingNumber != taskData.CurrentNumber) ui->GrowToNewAmount(taskData);
}

// Gives the slot its next task, or retires the slot when its pool is empty. The record is updated
// even when the card is missing or hidden; only the animation depends on the card.
engine::Routine DailyTaskManager::SwapOrHideTask(GeneralDailyTaskType taskType, bool shake) {
    ActiveDailyTaskData& task = SlotData(taskType);
    DailyTaskUI* ui = SlotUI(taskType);
    if (SlotPool(taskType).empty()) {
        SetHasTask(taskType, false);
        task.Active = false;
        // The animation runs as a routine of the card itself, so the card has to be active to
        // carry it.
        if (ui != nullptr && ui->isActiveAndEnabled()) {
            engine::RoutineHandle dismissing = ui->StartRoutine(ui->DimissTask(nullptr, shake));
            co_await dismissing;
        }
        co_return;
    }
    if (ui == nullptr || !ui->isActiveAndEnabled()) {
        SetNewTask(taskType);
        co_return;
    }
    // The flag is shared because the callback lives in the card's routine, apart from this one. It
    // tells whether the turn got as far as drawing the new task, so SetNewTask is neither skipped
    // nor run twice.
    auto drawn = std::make_shared<bool>(false);
    engine::RoutineHandle swapping = ui->StartRoutine(ui->SwapTask(
        &task,
        [this, taskType, drawn] {
            SetNewTask(taskType);
            *drawn = true;
        },
        shake));
    co_await swapping;
    // A card hidden on the way (a scene change) still gets its slot's new task.
    if (!*drawn) SetNewTask(taskType);
}

// Finds the furthest open level and also stores it as that area's CurrentLevelIndex. With areas
// open, open, locked, the loop stops at 2 and picks area 1; if that area's first locked level is
// 5, the level is 4. On false both outputs are left untouched.
bool DailyTaskManager::SetNewestLevel(int& areaIndex, int& levelIndex) {
    PersistentData* progress = Singleton<PersistentData>::Instance();
    if (progress == nullptr) return false;
    std::vector<AreaLocationInfo>& areas = progress->playerProgresionData.areaList;
    if (areas.empty()) return false;
    // The last area before the first locked one, and the last level before its first locked one.
    std::size_t newest = areas.size() - 1;
    for (std::size_t i = 0; i < areas.size(); ++i) {
        if (areas[i].Locked) {
            // When the very first area is locked, 0 is used, because i - 1 would wrap round to a
            // huge unsigned index.
            newest = i == 0 ? 0 : i - 1;
            break;
        }
    }
    AreaLocationInfo& area = areas[newest];
    // Starting from the full count covers an area with no locked level: 20 open levels give index
    // 19.
    int n = static_cast<int>(area.levelProgressionDatas.size());
    for (std::size_t j = 0; j < area.levelProgressionDatas.size(); ++j) {
        if (area.levelProgressionDatas[j].Locked) {
            n = static_cast<int>(j);
            break;
        }
    }
    // An empty level list, or a locked first level, leaves n at 0; the clamp turns the resulting
    // -1 into 0.
    area.CurrentLevelIndex = std::max(n - 1, 0);
    areaIndex = static_cast<int>(newest);
    levelIndex = area.CurrentLevelIndex;
    return true;
}

void DailyTaskManager::GoToNewesetLevel() {
    SceneTransitor* transitor = SceneTransitor::Instance();
    // Inside a level, Go just closes the window, and OnClose runs as with the close button.
    if (transitor != nullptr && transitor->CurrentSceneType() == SceneType::LevelType) {
        CloseDailyTaskWindow();
        return;
    }
    int area = 0;
    int level = 0;
    if (!SetNewestLevel(area, level)) return;
    ShowPanel(DailyTasWindowElement, false, true);
    ShowPanel(DarkScreenElement, false, true);
    // SetNewestLevel returns false without this object, so it is used below with no further null
    // check.
    PersistentData* progress = Singleton<PersistentData>::Instance();
    if (transitor != nullptr && transitor->CurrentSceneType() == SceneType::AreaType &&
        area == progress->GetCurrentAreaIndex()) {
        TaskNeighbours::JumpToLevel(level);
    } else if (transitor != nullptr) {
        // Only the area is passed on; the level was already stored in the area's CurrentLevelIndex
        // by SetNewestLevel.
        transitor->LoadArea(area);
    }
}

// Hiding is unconditional, showing is not: 2 finished levels are too few, 3 are enough. When the
// conditions fail, the button keeps its present state rather than being hidden.
void DailyTaskManager::ToggleDailyTaskUIButton(bool Toggle) {
    if (!DailyTaskUIButton) return;
    if (!Toggle) {
        DailyTaskUIButton->gameObject()->SetActive(false);
        return;
    }
    if (!InNewUserPeriod() && FinishedLevel() > 2) DailyTaskUIButton->gameObject()->SetActive(true);
}

// True for a slot that wants attention. 5 of 5 counts at once; 3 of 5 counts only when the time
// has passed and NeedChange is still set.
bool DailyTaskManager::CheckSignStatus(const ActiveDailyTaskData& taskData) const {
    if (taskData.CurrentNumber >= taskData.TargetToMeet) return true;
    return (taskData.TargetTime - engine::Clock::Now()).Ticks() < 0 && taskData.NeedChange;
}

void DailyTaskManager::ChangeTheSign() {
    const PlayerStatusData* status = PlayerStatusData::Instance;
    if (status == nullptr || !status->ShownDailyTask) return;
    const bool due = (CheckSignStatus(DataNeedToSave.TypeATaskData) && status->hasATask) ||
                     (CheckSignStatus(DataNeedToSave.TypeBTaskData) && status->hasBTask) ||
                     (CheckSignStatus(DataNeedToSave.TypeCTaskData) && status->hasCTask);
    if (SignImage) SignImage->gameObject()->SetActive(due);
    if (SignAnimation* sign = signAnimation.get()) {
        // BadgeRefresh comes here every three seconds, so the jump is started only if it is not
        // already running.
        if (due && !sign->SequenceStatus()) sign->StartJump();
        if (!due) sign->StopJump();
    }
}

// The wait comes first, so the first update falls three seconds after the start. The loop has no
// exit of its own.
engine::Routine DailyTaskManager::BadgeRefresh() {
    while (true) {
        co_await engine::Wait::Seconds(3.0f);
        ChangeTheSign();
    }
}

// The panels are hidden directly and not through CloseDailyTaskWindow, so a stored OnClose is not
// run by a scene change.
void DailyTaskManager::HandleSceneChange(SceneType newSceneType) {
    ShowPanel(DailyTasWindowElement, false, true);
    ShowPanel(DarkScreenElement, false, true);
    if (newSceneType == SceneType::AreaType) {
        ToggleDailyTaskUIButton(true);
        if (DailyTaskLockImage) DailyTaskLockImage->gameObject()->SetActive(FinishedLevel() <= StartingLevel);
    } else {
        ToggleDailyTaskUIButton(false);
    }
    StartRoutine(AttachCameraCo());
}

engine::Routine DailyTaskManager::AttachCameraCo() {
    // Both objects are looked up again each frame, since either can change while scenes are being
    // swapped. Without the wait the canvas could be handed a null camera.
    auto waiting = [] {
        SceneTransitor* transitor = SceneTransitor::Instance();
        return engine::Camera::main() == nullptr || (transitor != nullptr && transitor->IsInit);
    };
    while (waiting())
        co_await engine::Wait::Frame();
    if (engine::Canvas* canvas = _currentCanvas.get()) canvas->SetWorldCamera(engine::Camera::main());
}

// Hiding the cards sends CheckAndRefresh down its hidden-card path next time, so they are redrawn
// from the records instead of animated.
void DailyTaskManager::ResetUI() {
    for (GeneralDailyTaskType slot : kSlots)
        if (DailyTaskUI* ui = SlotUI(slot)) ui->Show(false);
}

// ---- the new-user window ----

void DailyTaskManager::OpenNewUserDailyTaskWindow() {
    if (NewUserDailyTasWindowElement) {
        ShowPanel(NewUserDailyTasWindowElement, true);
        ShowPanel(DarkScreenElement, true);
        return;
    }
    engine::GameObject* made = engine::Templates::Instantiate(kNewUserWindowTemplate, transform());
    if (made == nullptr) return;
    NewUserDailyTasWindowElement = engine::Ref<engine::UIPanel>(made->GetComponent<engine::UIPanel>());
    if (engine::Transform* close = made->transform()->Find("Panel/Button"))
        if (engine::Button* button = close->GetComponent<engine::Button>())
            button->onClick.Add(this, &DailyTaskManager::CloseNewUserDailyTaskWindowClick);
    StartRoutine(OpenNewUserWindowNextFrame());
}

engine::Routine DailyTaskManager::OpenNewUserWindowNextFrame() {
    co_await engine::Wait::Frame();
    ShowPanel(NewUserDailyTasWindowElement, true);
    ShowPanel(DarkScreenElement, true);
}

void DailyTaskManager::CloseNewUserDailyTaskWindowClick() {
    CloseNewUserDailyTaskWindow();
}

// Shares the dark screen with the regular window but leaves OnClose alone, which belongs to that
// window.
void DailyTaskManager::CloseNewUserDailyTaskWindow() {
    ShowPanel(NewUserDailyTasWindowElement, false);
    ShowPanel(DarkScreenElement, false);
}

// The money is added by pay alone: directly when there is no blast, otherwise by the callback
// handed to Play. The amount is captured by value, so the callback does not depend on this call's
// locals.
void DailyTaskManager::PayCoinsFrom(engine::Transform* from, int coins) {
    auto pay = [coins] {
        if (PlayerMoneyManager* money = Singleton<PlayerMoneyManager>::Instance())
            money->AddMoney(static_cast<float>(coins));
    };
    NewCoinBlast* blast =
        PlayerSettingsUI::Instance ? PlayerSettingsUI::Instance->newCoinBlast.get() : nullptr;
    if (blast == nullptr) {
        pay();
        return;
    }
    if (from != nullptr) {
        // Only x and y follow the source; the blast keeps its own depth. A source at (3, 4, 0) and
        // a blast at z 10 give (3, 4, 10).
        const engine::Vector3 at = from->position();
        blast->transform()->SetPosition(engine::Vector3(at.x, at.y, blast->transform()->position().z));
    }
    blast->Play(pay);
}
