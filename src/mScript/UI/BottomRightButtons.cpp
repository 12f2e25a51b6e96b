/*
 * Drives a button bar that outlives scene loads. The scene transitor's event calls OnSceneChange,
 * which shows or hides the panels and refreshes the Atlantis and new-user buttons for the kind of
 * scene entered. Clicks arrive through the methods registered with the template at the end; those
 * that open a world, window or bag first clear the new user's first-click flag. Most references
 * are checked before use, so a template may leave parts of the bar out.
 */
#include "mScript/UI/BottomRightButtons.h"

#include "Task/DailyTaskManager.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Templates.h"
#include "engine/locale/Localization.h"
#include "engine/template/TemplateFields.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "mScript/Atlantis/AtlantisMananger.h"
#include "mScript/Backpack/Backpack.h"
#include "mScript/DUtility/ResourcesLoading/AssetBundleManager.h"
#include "mScript/DailyBonus/DailyBonusPanel.h"
#include "mScript/Level/SceneTransitor.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "mScript/Progression/PersistentData.h"
#include "mScript/UI/AnimationScript/SignAnimation.h"
#include "mScript/UI/Settings/PlayerSettingsUI.h"

BottomRightButtons* BottomRightButtons::Instance = nullptr;

namespace {
engine::StaticReset::Registrar s_reset{[] { BottomRightButtons::ResetStatics(); }};

// A missing panel is skipped, so callers need no check of their own.
void Panel(const engine::Ref<engine::UIPanel>& panel, bool show, bool instant) {
    if (!panel) return;
    if (show)
        panel->Show(instant);
    else
        panel->Hide(instant);
}
}  // namespace

void BottomRightButtons::ResetStatics() {
    Instance = nullptr;
}

// The first bar to wake takes Instance and is kept across scenes. A later one returns before
// either step, so Instance does not change hands.
void BottomRightButtons::Awake() {
    if (Instance != nullptr && Instance != this) {
        // The old bar stays the one everybody reaches.
        engine::Log::Warning("Duplicate BottomRightButtons");
        return;
    }
    Instance = this;
    engine::GameObject::DontDestroyOnLoad(gameObject());
}

void BottomRightButtons::Start() {
    if (SceneTransitor* t = SceneTransitorRef())
        t->UpdateGlobalSetting.Add(this, &BottomRightButtons::OnSceneChange);
    // The gift timer's event carries the bool that ToggleBonusSign takes, so the sign follows the
    // timer with no polling here.
    if (PlayerStatusData::Instance)
        PlayerStatusData::Instance->Recorder.OnGiftFinishTicking.Add(this,
                                                                     &BottomRightButtons::ToggleBonusSign);
}

void BottomRightButtons::OnDestroy() {
    // Reads the cached reference rather than calling SceneTransitorRef, so teardown does not look
    // up a transitor that was not in use.
    if (_sceneTransitor)
        _sceneTransitor->UpdateGlobalSetting.Remove(this, &BottomRightButtons::OnSceneChange);
    // A duplicate bar being destroyed must not clear the pointer to the one in use.
    if (Instance == this) Instance = nullptr;
}

// Looks the transitor up on first use and again whenever the cached reference has become empty.
// The result can still be null, so callers check it.
SceneTransitor* BottomRightButtons::SceneTransitorRef() {
    if (!_sceneTransitor) _sceneTransitor = engine::Ref<SceneTransitor>(SceneTransitor::Instance());
    return _sceneTransitor.get();
}

// Ends the new user's first-click state on a bar click outside a level. Inside a level, or with no
// transitor or player status, the flag stays as it is.
void BottomRightButtons::ClearFirstClick() {
    SceneTransitor* t = SceneTransitorRef();
    PlayerStatusData* status = PlayerStatusData::Instance;
    if (t && status && t->CurrentSceneType() != SceneType::LevelType && status->NewUserFristClick)
        status->NewUserFristClick = false;
}

void BottomRightButtons::OpenCurrentWorld() {
    ClearFirstClick();
    if (SceneTransitor* t = SceneTransitorRef()) t->LoadCurrentWorld(PlayerEndGameSelection::Normal);
}

// Creates the daily panel on first use, then shows it. With an Instance already present, the load
// and the frame's wait are both skipped and the panel shows at once.
engine::Routine BottomRightButtons::OpenDaily() {
    ClearFirstClick();
    if (DailyBonusPanel::Instance == nullptr) {
        auto bundle = DUtility::AssetBundleManager::Instance().LoadFromFile("boot", false);
        if (bundle) {
            engine::Templates::Instantiate("dailypanel");
            bundle->Unload(false);
        }
        // Instance is read again after this frame, which gives the new panel time to register
        // itself. If the bundle did not load, Instance is still null and the click does nothing
        // more.
        co_await engine::Wait::Frame();
    }
    if (DailyBonusPanel::Instance) DailyBonusPanel::Instance->Show();
}

void BottomRightButtons::OpenNewUserTask() {
    ClearFirstClick();
    if (DailyTaskManager::Instance) DailyTaskManager::Instance->OpenNewUserDailyTaskWindow();
}

void BottomRightButtons::OpenBag() {
    ClearFirstClick();
    Backpack::Open();
}

void BottomRightButtons::AtlantisBtnClick() {
    // The lock object's active state is the test, set by ShowAtlantisBtn; a bar without a lock
    // object counts as unlocked.
    if (!atlantisLevelLock || !atlantisLevelLock->activeSelf()) {
        AtlantisMananger::ShowMenu();
        return;
    }
    // The 48 shown to the player repeats kAtlantisLevel, which ShowAtlantisBtn compares against,
    // so the two must change together.
    const std::string text =
        engine::Text::Format(engine::Localization::Get("Pass level {0} to unlock ATLANTIS"), "48");
    if (PlayerSettingsUI::Instance)
        PlayerSettingsUI::Instance->ShowNeedUnlockWindow(text);
    else
        engine::Log::Info(text);
}

void BottomRightButtons::ToggleAllButons(bool Toggle) {
    Panel(ButtonUI, Toggle, true);
}

void BottomRightButtons::ToggleBagAndIsland(bool onOff) {
    Panel(BagAndIsland, onOff, false);
}

engine::Routine BottomRightButtons::HideBagAndIsland() {
    Panel(BagAndIsland, false, false);
    co_await engine::Wait::Seconds(0.5f);
    if (IslandButton) IslandButton->SetActive(true);
}

// Gives the object a canvas of its own when it has none, so it can be sorted apart from its
// parent. Lowering it switches the override off but keeps the canvas for the next lift.
void BottomRightButtons::Lift(engine::GameObject* go, bool onOff) {
    if (go == nullptr) return;
    auto* canvas = go->GetComponent<engine::Canvas>();
    if (canvas == nullptr) canvas = go->AddComponent<engine::Canvas>();
    canvas->SetOverrideSorting(onOff);
    if (onOff) {
        canvas->SetSortingLayerName("Default");
        canvas->SetSortingOrder(kLiftOrder);
    }
}

void BottomRightButtons::LiftCanvas(bool onOff) {
    Lift(gameObject(), onOff);
}

void BottomRightButtons::JustLiftCanvas(bool onOff) {
    if (BagAndIsland) Lift(BagAndIsland->gameObject(), onOff);
}

// Showing needs a player with new-user tasks that are not over; otherwise the call returns with
// nothing changed. Hiding has no such condition.
void BottomRightButtons::ToggleNewUserTaskBtn(bool b) {
    PlayerStatusData* status = PlayerStatusData::Instance;
    if (b) {
        if (status == nullptr || !status->newUserTask || status->newUserTaskOver) return;
        isNewUserTask = true;
        if (newUserTaskBtn) newUserTaskBtn->SetActive(true);
        DailyTaskManager* tasks = DailyTaskManager::Instance;
        if (tasks && tasks->HaveNewUserReward()) {
            if (newUserTasksignAnimation) {
                newUserTasksignAnimation->gameObject()->SetActive(true);
                // StartJump kills and rebuilds a running wiggle, so a badge already jumping is
                // left alone to avoid a visible restart.
                if (!newUserTasksignAnimation->SequenceStatus()) newUserTasksignAnimation->StartJump();
            }
        } else if (newUserTasksignAnimation) {
            newUserTasksignAnimation->StopJump();
        }
        return;
    }
    isNewUserTask = false;
    if (newUserTaskBtn) newUserTaskBtn->SetActive(false);
    if (newUserTasksignAnimation) newUserTasksignAnimation->StopJump();
}

// Below area 2 the button is hidden altogether. From area 2 it shows, with the lock on until level
// 48 is finished: index 47 keeps it locked, 48 opens it. Unknown player status counts as locked.
void BottomRightButtons::ShowAtlantisBtn() {
    PersistentData* progress = PersistentData::Instance();
    PlayerStatusData* status = PlayerStatusData::Instance;
    if (!atlantisLevelBtn || progress == nullptr) return;
    if (progress->MaxArea() < 2) {
        atlantisLevelBtn->SetActive(false);
        return;
    }
    atlantisLevelBtn->SetActive(true);
    if (atlantisLevelLock)
        atlantisLevelLock->SetActive(status == nullptr || status->CurrentFinishedLevelIndex < kAtlantisLevel);
}

void BottomRightButtons::ToggleBonusSign(bool toggle) {
    if (BonusSign) BonusSign->gameObject()->SetActive(toggle);
    if (!signAnimation) return;
    if (!toggle)
        signAnimation->StopJump();
    else if (!signAnimation->SequenceStatus())
        signAnimation->StartJump();
}

// Outside levels the buttons are brought up to date before the panels are shown, both without
// animation. Entering a level takes down the task button and hides ButtonUI at once.
void BottomRightButtons::OnSceneChange(SceneType type) {
    if (type != SceneType::LevelType) {
        ShowAtlantisBtn();
        ToggleNewUserTaskBtn(true);
        Panel(ButtonUI, true, true);
        Panel(BagAndIsland, true, true);
        return;
    }
    ToggleNewUserTaskBtn(false);
    Panel(ButtonUI, false, true);
}

// Templates find fields and click methods by these strings, so a renamed string needs the same
// change in the templates. "OpenDaily" maps to the wrapper, which starts the routine; the bare
// routine would need a caller to run it.
VI_TEMPLATE_COMPONENT(BottomRightButtons, f.Ref("ButtonUI", &BottomRightButtons::ButtonUI);
                      f.Ref("BagAndIsland", &BottomRightButtons::BagAndIsland);
                      f.Ref("BagButton", &BottomRightButtons::BagButton);
                      f.Ref("IslandButton", &BottomRightButtons::IslandButton);
                      f.Ref("BonusButtonPos", &BottomRightButtons::BonusButtonPos);
                      f.Ref("BonusSign", &BottomRightButtons::BonusSign);
                      f.Ref("signAnimation", &BottomRightButtons::signAnimation);
                      f.Ref("bousTimerText", &BottomRightButtons::bousTimerText);
                      f.Ref("bousIconDefault", &BottomRightButtons::bousIconDefault);
                      f.Ref("newUserTaskBtn", &BottomRightButtons::newUserTaskBtn);
                      f.Ref("newUserTasksignAnimation", &BottomRightButtons::newUserTasksignAnimation);
                      f.Ref("atlantisLevelBtn", &BottomRightButtons::atlantisLevelBtn);
                      f.Ref("atlantisLevelLock", &BottomRightButtons::atlantisLevelLock);
                      f.Method("OpenCurrentWorld", &BottomRightButtons::OpenCurrentWorld);
                      f.Method("OpenDaily", &BottomRightButtons::OpenDailyButton);
                      f.Method("OpenNewUserTask", &BottomRightButtons::OpenNewUserTask);
                      f.Method("AtlantisBtnClick", &BottomRightButtons::AtlantisBtnClick);
                      f.Method("OpenBag", &BottomRightButtons::OpenBag););
