/*
 * Moves the game between the level scene, the island scene and the world overview, which is shown
 * without a scene load. The Load methods record the scene type and progress first, then start a
 * routine that loads in the background, waits for the door, saves, activates the scene and tells
 * the listeners. The pending load sits in _asyncOperation, and the busy tests keep a second switch
 * from overwriting it. Launch takes its own path from Start, with a progress bar, and ends by
 * clearing IsInit.
 */
#include "mScript/Level/SceneTransitor.h"

#include <algorithm>

#include "DelayManager.h"
#include "Scenes/SceneDoor.h"
#include "UpdateChecker/UpdateChecker.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/util/Clock.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "mScript/AreaInfoManager.h"
#include "mScript/DUtility/ResourcesLoading/AssetBundleManager.h"
#include "mScript/DUtility/SaveManager.h"
#include "mScript/DownloadManage/DownloadManage.h"
#include "mScript/DownloadManage/DownloadPanel.h"
#include "mScript/Level/WorldManager.h"
#include "mScript/PlayerData/PlayerMoneyManager.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "mScript/Progression/PersistentData.h"
#include "platform/PlatformSettings.h"

namespace {

// The loops treat a load as ready for activation at this progress. The launch bar divides by it,
// so a progress of 0.45 counts as half.
constexpr float kHeldProgress = 0.9f;
// Compared with the time since the launch loading loop began, not since the tip appeared.
constexpr float kTipSeconds = 10.0f;
constexpr int kHighLoadingPriority = 4;

// Terms shown by the launch screen; the language tables come with the localisation issue.
std::string Translate(const std::string& term) {
    return term;
}

}  // namespace

SceneTransitor::SceneTransitor() {
    // Raising it never meets an empty list.
    UpdateGlobalSetting.Add([](SceneType) {});
}

// Looks the instance up again whenever the stored reference is empty. The result can still be
// null, so callers test it.
PersistentData* SceneTransitor::Progress() {
    if (!PersistentDataRef) PersistentDataRef = engine::Ref<PersistentData>(PersistentData::Instance());
    return PersistentDataRef.get();
}

void SceneTransitor::SetBar(float fill) {
    // The value is kept even when no image is attached.
    ProgressBar = fill;
    if (ProgressBarImage) ProgressBarImage->SetFillAmount(fill);
}

void SceneTransitor::SetTipTop(const std::string& text) {
    loadingTipTop = text;
    if (loadingTipTopText) loadingTipTopText->SetText(text);
}

void SceneTransitor::ShowFrame(bool show) {
    if (ProgressBarFrame) ProgressBarFrame->SetActive(show);
}

void SceneTransitor::SaveAllFiles() {
    DUtitlity::SaveManager* saver = nullptr;
    // The money manager's save manager comes first; the shared instance is the fallback.
    if (PlayerMoneyManager* money = PlayerMoneyManager::Instance()) saver = money->SaveManagerRef();
    if (saver == nullptr) saver = DUtitlity::SaveManager::Instance();
    if (saver != nullptr) saver->SaveAll();
}

void SceneTransitor::PlayCloseAnimation() {
    // The flag doubles as a guard: while a close is in progress, a second call does not restart
    // the animation.
    if (!_animationFinished) return;
    if (anim && _doorControllerOn) anim->Play("DoorClose");
    _animationFinished = false;
}

void SceneTransitor::PlayOpenAnimation() {
    if (anim && _doorControllerOn) anim->Play("DoorOpen");
}

void SceneTransitor::ActivateScene() {
    if (_asyncOperation) _asyncOperation->SetAllowSceneActivation(true);
}

void SceneTransitor::UpdateGlobalSettings() {
    UpdateGlobalSetting.Invoke(_currentSceneType);
}

void SceneTransitor::BroadCastOnSceneLoaded() {
    if (OnSceneTransition.HasListeners()) OnSceneTransition.Invoke(_currentSceneType);
}

void SceneTransitor::Quit() {
    if (OnQuit.HasListeners()) OnQuit.Invoke();
}

// The full switch between scenes: close the door, load, wait for the door, save, activate, notify,
// open. The finsh callback runs at the very end, and not at all when the load could not be
// started.
engine::Routine SceneTransitor::LoadScene(std::string scenename, bool allowActivation,
                                          std::function<void()> finsh) {
    // Raised before the first wait, so it also covers the frames in which _asyncOperation does not
    // exist yet.
    _loadingScene = true;
    co_await engine::Wait::EndOfFrame();
    PlayCloseAnimation();
    co_await engine::Wait::Frame();
    _asyncOperation = engine::SceneManager::LoadAsync(scenename);
    if (!_asyncOperation) {
        // Lowered again, or the failed load would block every later area switch.
        _loadingScene = false;
        co_return;
    }
    _asyncOperation->SetAllowSceneActivation(allowActivation);
    engine::SceneManager::SetBackgroundLoadingPriority(kHighLoadingPriority);
    // Counts loading time and door time together, so a slow load uses up the door's wait.
    float t = 0.0f;
    while (_asyncOperation->progress() < kHeldProgress) {
        t += engine::Time::deltaTime();
        co_await engine::Wait::Frame();
    }
    while (!_animationFinished) {
        t += engine::Time::deltaTime();
        // If AnimationTime were 1 second, a load of 0.3 seconds would wait about 0.7 more, while a
        // load of 1.4 seconds would pass on the first check.
        if (t > AnimationTime) _animationFinished = true;
        co_await engine::Wait::Frame();
    }
    // Both callers here pass allowActivation as false, so progress is saved before the new scene
    // is let in.
    SaveAllFiles();
    if (!_asyncOperation->allowSceneActivation()) _asyncOperation->SetAllowSceneActivation(true);
    co_await engine::Wait::Frame();
    // Settings go out before the transition event, and both are raised before the load is waited
    // on to the end, so listeners cannot assume it has finished.
    UpdateGlobalSettings();
    BroadCastOnSceneLoaded();
    while (!_asyncOperation->isDone())
        co_await engine::Wait::Frame();
    // Lowered before finsh runs, so that the callback does not find the switch still marked as
    // busy.
    _loadingScene = false;
    PlayOpenAnimation();
    _asyncOperation.reset();
    if (finsh) finsh();
}

void SceneTransitor::StartSwitch(const std::string& scene) {
    StartRoutine(LoadScene(scene, false, nullptr));
}

void SceneTransitor::LoadLevel(const LevelInfo* level, int index, bool isMasterLevel) {
    // Comes before the busy test, so tweens are ended even when the request is then refused.
    engine::Tween::KillAll(true);
    if (LoadingScene()) return;
    CurrentLevelInfo = level;
    isAtlantisLevel = false;
    _currentSceneType = SceneType::LevelType;
    PersistentData* progress = Progress();
    PlayerStatusData* status = PlayerStatusData::Instance;
    // Master levels and normal levels keep separate indices. Both branches write isMasterLevel,
    // because LoadNext later reads it to choose the way back.
    if (isMasterLevel) {
        if (progress) progress->SetCurrentMasterLevelIndex(index);
        if (status) status->isMasterLevel = true;
    } else {
        if (progress) progress->SetCurrentLevelIndex(index);
        if (status) {
            status->PlayerClickLevelIndex = index;
            status->isMasterLevel = false;
        }
    }
    StartSwitch("level");
}

// Sets the Atlantis flag and clears the master flag, but leaves the stored level index alone, so
// normal progress is not moved.
void SceneTransitor::LoadAtlantisLevel(const LevelInfo* level) {
    engine::Tween::KillAll(true);
    if (LoadingScene()) return;
    isAtlantisLevel = true;
    if (PlayerStatusData::Instance) PlayerStatusData::Instance->isMasterLevel = false;
    CurrentLevelInfo = level;
    _currentSceneType = SceneType::LevelType;
    StartSwitch("level");
}

// Stores the new area first, because the download sorting and the clicked level index below follow
// the current area.
void SceneTransitor::LoadArea(int areaIndex) {
    if (!FromBoat && SBFromBoat) SBFromBoat = false;
    if (LoadingScene()) return;
    _currentSceneType = SceneType::AreaType;
    PersistentData* progress = Progress();
    if (progress) progress->SetCurrentAreaIndex(areaIndex);
    if (DownloadManage::Instance) DownloadManage::Instance->Sort();
    // The clicked index becomes one less than the area's maximum, so a maximum of 10 gives 9.
    if (progress && PlayerStatusData::Instance)
        PlayerStatusData::Instance->PlayerClickLevelIndex = progress->GetCurrentAreaMaxIndex() - 1;
    // Hands the stored selection back in, so picking an area does not change how the last level
    // was left.
    LoadCurrentArea(_currentPlayerEndGameSelection);
}

void SceneTransitor::LoadCurrentArea(PlayerEndGameSelection type) {
    // A switch that has begun but not yet started its load must not take a new type or selection.
    if (LoadingScene()) return;
    _currentPlayerEndGameSelection = type;
    _currentSceneType = SceneType::AreaType;
    PersistentData* progress = Progress();
    const std::string world = progress ? progress->GetCurrentWorldName() : std::string();
    const std::string area = progress ? progress->GetCurrentAreaName() : std::string();
    LoadSceneFromBundle(world, area);
}

void SceneTransitor::LoadSceneFromBundle(const std::string& worldName, const std::string& sceneName) {
    // Every area is shown in the one island scene, which builds itself from the area's bundle.
    (void)worldName;
    (void)sceneName;
    if (_loadingScene) return;
    // Closes the door at once, without waiting for the routine's first frame. LoadScene makes the
    // same call, which then does nothing because the close is already in progress.
    PlayCloseAnimation();
    StartRoutine(LoadScene("island", false, [] {}));
}

// Progression decides the way on just for a normal level left with Next. Master levels, Atlantis
// levels, other selections and a missing progress record go back to the current area with the
// given type.
void SceneTransitor::LoadNext(PlayerEndGameSelection type) {
    PlayerStatusData* status = PlayerStatusData::Instance;
    const bool master = status != nullptr && status->isMasterLevel;
    PersistentData* progress = Progress();
    if (!master && !isAtlantisLevel && type == PlayerEndGameSelection::Next && progress != nullptr) {
        switch (progress->playerProgresionData.GetNextOperation(false)) {
            case NextOperation::GoToNextLevel:
            // With the whole game finished there is no further area, so it is handled like a next
            // level.
            case NextOperation::FinishTheWholeGame:
                LoadCurrentArea(PlayerEndGameSelection::Next);
                break;
            case NextOperation::GoToNextArea:
                // With SBFromBoat set, the move to the next area skips the world overview and
                // loads the area scene directly. Otherwise the selection is stored and the
                // overview is shown.
                if (SBFromBoat) {
                    RealSBFromBoat = true;
                    LoadCurrentArea(PlayerEndGameSelection::Next);
                } else {
                    _currentPlayerEndGameSelection = PlayerEndGameSelection::Next;
                    StartRoutine(LoadCurrentWorldCo());
                }
                break;
            case NextOperation::DoNothing:
                break;
        }
        return;
    }
    LoadCurrentArea(type);
}

// Shows the world overview, creating it from its bundle when no instance exists and reusing the
// present one otherwise.
engine::Routine SceneTransitor::LoadCurrentWorldCo() {
    _currentSceneType = SceneType::WorldType;
    if (WorldManager::Instance == nullptr) {
        auto bundle = DUtility::AssetBundleManager::Instance().LoadFromFile("worldmanager", false);
        if (bundle) {
            engine::Templates::Instantiate("worldmanager");
            bundle->Unload(false);
        }
    }
    co_await engine::Wait::Frame();
    // Tested again after the wait, since the bundle may have been missing or may not have produced
    // an instance.
    if (WorldManager::Instance != nullptr) {
        WorldManager::Instance->Show();
    } else {
        engine::Log::Warning("World overview is not available");
    }
}

void SceneTransitor::LoadCurrentWorld(PlayerEndGameSelection type) {
    _currentPlayerEndGameSelection = type;
    StartRoutine(LoadCurrentWorldCo());
}

void SceneTransitor::LoadWorld(int worldIndex) {
    _currentSceneType = SceneType::WorldType;
    if (PersistentData* progress = Progress()) progress->SetCurrentWorldIndex(worldIndex);
    // Choosing a world directly resets the selection, whereas LoadCurrentWorld stores the one it
    // is given.
    _currentPlayerEndGameSelection = PlayerEndGameSelection::Normal;
    StartRoutine(LoadCurrentWorldCo());
}

// ---- launch ----

void SceneTransitor::Start() {
    DelayManager::DontDestroy();
    UpdateChecker::SetLanguage("en");
    UpdateChecker::Init(false);
    UpdateChecker::SetUpdateRewardDefault(true);
    SetTipTop(Translate("LOADING..."));
    // The launch work below belongs to the scene with build index 0; in any other scene Start
    // stops after the basic setup.
    if (engine::SceneManager::activeSceneBuildIndex() != 0) return;

    const std::string country = platform::PlatformSettings::DeviceCountry();
    engine::Log::Info("获取到的国家地区代码为：" + country);
    PlayerStatusData* status = PlayerStatusData::Instance;
    if (status == nullptr) return;
    // A player who has finished the first level goes to the island; anyone else goes on to the new
    // player setup and the first level.
    if (status->FinishedFirstLevel) {
        // Fills in 2 just when nothing is stored, while the new player path below always writes 1.
        if (status->lockFreeCoin == 0) status->lockFreeCoin = 2;
        StartRoutine(LoadStart());
        return;
    }
    status->lockFreeCoin = 1;
    DrawTestGroups(country);
    status->CurrentCardThemeIndex = 0;
    if (status->FreeBoosterTest == 0) status->FreeBoosterTest = 3;
    // Either flag keeps the first open time from being stamped again on a later launch.
    if (!status->newUserTask && !status->newUserTaskOver) {
        status->FirstOpenAppTime = engine::Clock::Now();
        status->newUserTask = true;
    }
    StartRoutine(LoadFirstLevel());
}

// Assigns test groups by country. A value of 0 means not assigned yet, so a group that already has
// a number is left alone when this runs again.
void SceneTransitor::DrawTestGroups(const std::string& country) {
    PlayerStatusData* status = PlayerStatusData::Instance;
    if (status == nullptr) return;
    const auto in = [&](std::initializer_list<const char*> list) {
        return std::any_of(list.begin(), list.end(), [&](const char* c) { return country == c; });
    };
    // Passes low and low + 2 as the bounds, so pair(1) calls Range(1, 3).
    const auto pair = [](int low) { return engine::Random::Range(low, low + 2); };
    // Has no fallback value, so outside the listed country it stays 0. For "DE" with nothing
    // assigned, videoRewardTest and MasterTest are drawn, shopMode, level1RemoveBox and
    // BonusVideoTest become 3, and UserType remains 0.
    if (status->UserType == 0 && in({"US"})) status->UserType = pair(1);
    if (status->shopMode == 0) status->shopMode = in({"US"}) ? pair(1) : 3;
    if (status->videoRewardTest == 0) status->videoRewardTest = in({"DE", "PL"}) ? pair(3) : 7;
    if (status->level1RemoveBox == 0) status->level1RemoveBox = in({"ES", "GB"}) ? pair(1) : 3;
    if (status->BonusVideoTest == 0) status->BonusVideoTest = in({"CZ", "HU"}) ? pair(1) : 3;
    if (status->MasterTest == 0) status->MasterTest = in({"DE", "ES"}) ? pair(1) : 3;
    if (status->FreeBoosterTest == 0) status->FreeBoosterTest = 3;
}

// Launch path for a new player. It bypasses LoadScene, so there is no door closing and no save,
// and the progress bar is driven here.
engine::Routine SceneTransitor::LoadFirstLevel() {
    if (PlayerStatusData::Instance && PlayerStatusData::Instance->isMasterLevel)
        PlayerStatusData::Instance->isMasterLevel = false;
    co_await engine::Wait::Frame();
    _currentSceneType = SceneType::LevelType;
    _asyncOperation = engine::SceneManager::LoadAsync("level");
    if (!_asyncOperation) co_return;
    // Holds the finished load back until the minimum display time has passed as well.
    _asyncOperation->SetAllowSceneActivation(false);
    if (PersistentData* progress = Progress()) {
        progress->SetCurrentLevelIndex(0);
        progress->SetCurrentAreaIndex(0);
    }
    CurrentLevelInfo = FirstLevelInfo;
    float t = 0.0f;
    // Goes on until the load is ready and the minimum time has passed. The bar shows the smaller
    // share: a load at 0.45 counts as 0.5, so with three quarters of the time gone the bar stands
    // at 0.5.
    while (_asyncOperation->progress() < kHeldProgress || t < LeastTimeInFisrtScene) {
        const float p = std::clamp(_asyncOperation->progress() / kHeldProgress, 0.0f, 1.0f);
        SetBar(std::min(p, t / LeastTimeInFisrtScene));
        t += engine::Time::deltaTime();
        co_await engine::Wait::Frame();
    }
    ShowFrame(false);
    // Settings are applied before activation, while the transition event below waits until the
    // scene is done.
    UpdateGlobalSetting.Invoke(SceneType::LevelType);
    PlayOpenAnimation();
    _asyncOperation->SetAllowSceneActivation(true);
    while (!_asyncOperation->isDone())
        co_await engine::Wait::Frame();
    ShowFrame(false);
    PlayOpenAnimation();
    if (OnSceneTransition.HasListeners()) OnSceneTransition.Invoke(SceneType::LevelType);
    _asyncOperation.reset();
    // Ends the launch phase; from here on LoadArea() without an index returns at once.
    IsInit = false;
}

// Launch path for a returning player. It loads the island without activating it, gives a priority
// download time to finish, then lets LoadArea() complete the switch.
engine::Routine SceneTransitor::LoadStart() {
    co_await engine::Wait::Seconds(0.1f);
    float t = 0.0f;
    _currentSceneType = SceneType::WorldType;
    PersistentData* progress = Progress();
    if (progress && PlayerStatusData::Instance)
        PlayerStatusData::Instance->PlayerClickLevelIndex = progress->GetCurrentAreaMaxIndex() - 1;
    if (DownloadManage::Instance != nullptr) {
        const ::AreaInfo* area = AreaInfoManager::AreaInfo();
        // The check uses the first island name of the area, so an empty list has to be ruled out
        // first.
        if (area != nullptr && !area->islandInfoNames.empty())
            DownloadManage::Instance->CheakRes(area->islandInfoNames[0], true,
                                               progress ? progress->GetCurrentAreaIndex() : 0);
    }
    _asyncOperation = engine::SceneManager::LoadAsync("island");
    if (!_asyncOperation) co_return;
    // Stays off through the whole routine; LoadArea() is what turns activation on.
    _asyncOperation->SetAllowSceneActivation(false);
    while (_asyncOperation->progress() < kHeldProgress || t < LeastTimeInFisrtScene) {
        const float p = std::clamp(_asyncOperation->progress() / kHeldProgress, 0.0f, 1.0f);
        SetBar(std::min(p, t / LeastTimeInFisrtScene));
        t += engine::Time::deltaTime();
        co_await engine::Wait::Frame();
    }
    SetBar(1.0f);
    co_await engine::Wait::Frame();
    // Asked again before every use, because the task can end during any wait. It also confirms
    // that the manager exists before the loops read its progress.
    const auto priority = [] {
        return DownloadManage::Instance != nullptr && DownloadManage::Instance->IsPriorityTask();
    };
    if (priority()) {
        if (loadingTip) loadingTip->SetActive(true);
        SetTipTop(Translate("Loading your progress"));
    }
    // The timer carries on from the loading loop: if that took 4 seconds, the tip phase lasts at
    // most about 6 more.
    while (priority() && t < kTipSeconds) {
        t += engine::Time::deltaTime();
        SetBar(DownloadManage::Instance->priorityTaskProgress());
        co_await engine::Wait::Frame();
    }
    bool windowTookOver = false;
    // The task is still running after the tip phase. From here this routine just updates the bar
    // and does not call LoadArea() itself, so the island stays pending until that method is called
    // from elsewhere.
    if (priority()) {
        if (DownloadPanel::Instance != nullptr) DownloadPanel::Instance->ShowDownLoading(true, true);
        windowTookOver = true;
    }
    while (priority()) {
        SetBar(DownloadManage::Instance->priorityTaskProgress());
        co_await engine::Wait::Frame();
    }
    if (!windowTookOver) LoadArea();
}

void SceneTransitor::LoadArea() {
    // Only the pending launch load may be finished; a later call must not activate anything.
    if (!_asyncOperation || !IsInit) return;
    _currentSceneType = SceneType::AreaType;
    ShowFrame(false);
    UpdateGlobalSetting.Invoke(SceneType::AreaType);
    PlayOpenAnimation();
    // Door animations are skipped while this is off, so listeners that ask for one during the
    // transition event do not replay it over the opening just started.
    _doorControllerOn = false;
    _asyncOperation->SetAllowSceneActivation(true);
    if (OnSceneTransition.HasListeners()) OnSceneTransition.Invoke(SceneType::AreaType);
    _doorControllerOn = true;
    // Dropping the load and clearing IsInit makes a repeated call stop at the guard above.
    _asyncOperation.reset();
    IsInit = false;
}
