/*
 * Runs the master levels window and the map button that leads to it. Normal progress decides how
 * many pages are open, RefreshUI fills the ten slots from the saved records of the current page,
 * and a tap on a slot goes through IntoMasterLevel and OpenInPopup to the level popup. On the way,
 * a tenth slot that holds the treasure box first plays the lottery. CurrentMaxPage and
 * PreCurrentMaxPage work as a pair: while the second lags behind, there are new pages the player
 * has not seen, and CheckSign shows the sign. The object outlives scene changes, so each new scene
 * hands its camera to the canvas again.
 */
#include "mScript/UI/MasterLevel/MasterLevelUI.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Templates.h"
#include "engine/locale/Localization.h"
#include "engine/panel/UIButton.h"
#include "engine/panel/UIPanel.h"
#include "engine/render/Camera.h"
#include "engine/template/TemplateFields.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "mScript/AreaInfoManager.h"
#include "mScript/DUtility/ResourcesLoading/AssetBundleManager.h"
#include "mScript/Level/AreaInfo.h"
#include "mScript/Level/AreaManager.h"
#include "mScript/Level/LevelInfo.h"
#include "mScript/Level/SceneTransitor.h"
#include "mScript/Lottery/LotteryManager.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "mScript/Progression/PersistentData.h"
#include "mScript/Tutorial/InMapTutorial.h"
#include "mScript/UI/AnimationScript/SignAnimation.h"
#include "mScript/UI/LevelSelect/LevelSelectUI.h"
#include "mScript/UI/MasterLevel/StarImages.h"
#include "mScript/UI/Settings/PlayerSettingsUI.h"

MasterLevelUI* MasterLevelUI::Instance = nullptr;

namespace {
engine::StaticReset::Registrar s_reset{[] { MasterLevelUI::ResetStatics(); }};

void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
template <class G>
void SetGraphicActive(const engine::Ref<G>& g, bool on) {
    if (g) g->gameObject()->SetActive(on);
}
// The search resumes behind the inserted text, so replacing "15" with "150" ends instead of
// matching its own result again. The text to find must not be empty, as an empty one would match
// forever.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}
}  // namespace

void MasterLevelUI::ResetStatics() {
    Instance = nullptr;
}

// The integer division comes first and rounds down to full blocks of 20: 19 finished levels give 2
// pages, 20 give 4, and 45 give 45 / 20 * 2 + 2 = 6 pages, that is 60 master levels.
int MasterLevelUI::OpenPages(int finishedLevels) {
    return finishedLevels / 20 * 2 + 2;
}

int MasterLevelUI::FinishedLevels() const {
    return PlayerStatusData::Instance ? PlayerStatusData::Instance->CurrentFinishedLevelIndex : 0;
}

void MasterLevelUI::Awake() {
    // Done before the duplicate test, so the flag is cleared even when this object is about to be
    // destroyed.
    if (PlayerStatusData::Instance) PlayerStatusData::Instance->isMasterLevel = false;
    if (Instance != nullptr && Instance != this) {
        engine::Log::Warning("Duplicate MasterLevelUI");
        engine::GameObject::Destroy(gameObject());
        return;
    }
    Instance = this;
    if (!_currentCanvas) _currentCanvas = engine::Ref<engine::Canvas>(GetComponent<engine::Canvas>());
    engine::GameObject::DontDestroyOnLoad(gameObject());
}

void MasterLevelUI::OnDestroy() {
    // A destroyed duplicate must not clear the pointer to the instance that stays.
    if (Instance == this) Instance = nullptr;
}

void MasterLevelUI::Start() {
    PlayerStatusData* status = PlayerStatusData::Instance;
    if (status && !status->ShowMasterLevel && MasterLevelUIButton)
        MasterLevelUIButton->onClick.Add(this, [] {
            if (InMapTutorial::Instance) InMapTutorial::Instance->HideTutorial(nullptr);
        });
    if (SceneTransitor* t = SceneTransitor::Instance())
        t->OnSceneTransition.Add(this, &MasterLevelUI::HandleSceneChange);
    if (MasterLevelWindowElement) MasterLevelWindowElement->onShowStart.Add(this, &MasterLevelUI::PreShow);
    _persistentDataRef = engine::Ref<PersistentData>(PersistentData::Instance());
    // Ten levels make a page, counted from zero: 37 won levels open page 3, which holds levels 31
    // to 40.
    CurrentPages = status ? status->CurrentMasterLevel / 10 : 0;
    // Both counts start equal, so pages that were already open at launch are not announced as new.
    // The cap is one above MaxPage, which lets RefreshUI tell the true end from a page still
    // waiting for progress.
    CurrentMaxPage = PreCurrentMaxPage = std::min(MaxPage + 1, OpenPages(FinishedLevels()));
    RefreshUI();
    CheckSign();
    StartRoutine(CheckSignCo());
}

// The sign depends on plain fields that several methods change without notice, so it is polled
// twice a second. Start makes the first check itself, because this loop waits before checking.
engine::Routine MasterLevelUI::CheckSignCo() {
    while (true) {
        co_await engine::Wait::Seconds(0.5f);
        CheckSign();
    }
}

void MasterLevelUI::HandleSceneChange(SceneType newSceneType) {
    const PlayerStatusData* status = PlayerStatusData::Instance;
    if (newSceneType == SceneType::AreaType) {
        const bool unlocked =
            status && (status->ShowMasterLevel || status->CurrentFinishedLevelIndex >= NewStartingLevel);
        // OpenMasterLevelWindow relies on this stored answer, which is worked out only on arrival
        // in an area and stays unchanged during a level.
        realUnlock = unlocked;
        // PreCurrentMaxPage is left alone on purpose. When the finished count goes from 79 to 80,
        // the pages go from 8 to 10, and the gap keeps the sign up until PreShow closes it.
        if (unlocked) CurrentMaxPage = std::min(MaxPage + 1, OpenPages(FinishedLevels()));
        // The button appears for a locked window too, under the lock image, because tapping it
        // then explains what unlocks it.
        ToggleMasterLevelUIButton(true);
        SetActive(DailyTaskLockImage, !unlocked);
        if (unlocked) RefreshUI();
    } else {
        ToggleMasterLevelUIButton(false);
    }
    StartRoutine(AttachCamera());
}

// The canvas survives the scene but its camera may not, so this waits, a frame at a time, until
// there is a main camera and the transitor is no longer in its init state. Without a transitor
// only the camera counts.
engine::Routine MasterLevelUI::AttachCamera() {
    while (true) {
        const SceneTransitor* t = SceneTransitor::Instance();
        if (engine::Camera::main() != nullptr && (t == nullptr || !t->IsInit)) break;
        co_await engine::Wait::Frame();
    }
    if (_currentCanvas) _currentCanvas->SetWorldCamera(engine::Camera::main());
}

void MasterLevelUI::ToggleMasterLevelUIButton(bool Toggle) {
    if (!MasterLevelUIButton) return;
    if (!Toggle) {
        MasterLevelUIButton->gameObject()->SetActive(false);
        return;
    }
    // With two or fewer finished levels the button is not hidden here, it just keeps its present
    // state.
    if (FinishedLevels() > 2) MasterLevelUIButton->gameObject()->SetActive(true);
}

bool MasterLevelUI::windowShown() const {
    return MasterLevelWindowElement && MasterLevelWindowElement->IsVisible();
}

void MasterLevelUI::OpenMasterLevelWindow(bool needOpenLevel) {
    PlayerStatusData* status = PlayerStatusData::Instance;
    const SceneTransitor* t = SceneTransitor::Instance();
    const bool inLevel = t != nullptr && t->CurrentSceneType() == SceneType::LevelType;
    if (!inLevel && status && status->NewUserFristClick) status->NewUserFristClick = false;
    if (!realUnlock) {
        // The translated sentence carries the number 15 as a placeholder, which is exchanged for
        // NewStartingLevel, 70 by default. A translation without "15" would be shown unchanged.
        PlayerSettingsUI::NeedUnlock(ReplaceAll(engine::Localization::Get("Pass level 15 to unlock MASTER!"),
                                                "15", std::to_string(NewStartingLevel)));
        return;
    }
    if (MasterLevelWindowElement) MasterLevelWindowElement->Show();
    if (DarkScreenElement) DarkScreenElement->Show();
    // A jump number of zero or less means that no level is waiting to be opened.
    if (!needOpenLevel || status == nullptr || status->MasterLevelIndexForJump <= 0) return;
    CloseMasterWindow();
    // The jump counts levels from one, the lottery position from zero: position 19 belongs to
    // level 20.
    if (status->MasterLevelIndexForJump == status->MasterLevelLottery + 1) {
        StartRoutine(TreasureBox(10));
        return;
    }
    // Copied before the field is cleared, so that the same jump is not taken again at the next
    // opening.
    const int jump = status->MasterLevelIndexForJump;
    status->MasterLevelIndexForJump = 0;
    // A jump beyond the open pages lands on the last open level: with 6 pages, 75 becomes 60.
    OpenInPopup(std::min(CurrentMaxPage * 10, jump));
}

void MasterLevelUI::OpenMasterLevelWindowWithAction(std::function<void()> onClose) {
    OnClose = std::move(onClose);
    OpenMasterLevelWindow(false);
}

// Also called on the way into a level, so a stored close action runs then too, and not only when
// the player dismisses the window.
void MasterLevelUI::CloseMasterWindow() {
    if (BreathStripe) engine::Tween::Kill(BreathStripe.get());
    if (MasterLevelWindowElement) MasterLevelWindowElement->Hide();
    if (DarkScreenElement) DarkScreenElement->Hide();
    if (OnClose) {
        // Moved out and cleared before the call, so the action runs once and may itself store a
        // new one by reopening the window, without that being wiped afterwards.
        std::function<void()> run = std::move(OnClose);
        OnClose = nullptr;
        run();
    }
}

// Runs as the window starts to show. It recounts the open pages, returns to the page of current
// progress and decides whether to announce new levels.
void MasterLevelUI::PreShow() {
    const PlayerStatusData* status = PlayerStatusData::Instance;
    const int won = status ? status->CurrentMasterLevel : 0;
    CurrentMaxPage = std::min(MaxPage + 1, OpenPages(FinishedLevels()));
    if (ProcessText)
        ProcessText->SetText(engine::Localization::Get("COMPLETED") + " " + std::to_string(won) + "/" +
                             std::to_string(CurrentMaxPage * 10));
    CurrentPages = won / 10;
    // Must be compared before PreCurrentMaxPage catches up below, or the difference would be lost
    // and the stripe and text would not appear. Catching up also ends the page reason for the
    // sign.
    haveUnlockLevel = PreCurrentMaxPage < CurrentMaxPage;
    SetGraphicActive(BreathStripe, haveUnlockLevel);
    SetGraphicActive(NewLevelText, haveUnlockLevel);
    PreCurrentMaxPage = CurrentMaxPage;
    RefreshUI();
}

// Draws the page in CurrentPages and may correct that field. Valid pages run from 0 to
// CurrentMaxPage - 1; the value CurrentMaxPage itself stands for the notice that tells which
// normal level opens more. Nothing changes without an AreaManager.
void MasterLevelUI::RefreshUI() {
    const AreaManager* island = AreaManager::Instance;
    if (island == nullptr) return;
    if (CurrentPages == CurrentMaxPage) {
        if (CurrentPages != MaxPage) {
            SetActive(LevelsObject, false);
            if (UnlockByLevelText) {
                UnlockByLevelText->gameObject()->SetActive(true);
                // The number follows from OpenPages: 6 pages are open for 40 to 59 finished
                // levels, and level 60, at index 59, brings the next two.
                const LevelInfo* gate = AreaInfoManager::GetLevelInfo(CurrentMaxPage * 10 - 1);
                UnlockByLevelText->SetText(engine::Text::Format(
                    engine::Localization::Get(
                        "Complete Level {0} in {1} to unlock the following Master Levels."),
                    CurrentMaxPage * 10, gate ? engine::Localization::Get(gate->IslandName) : std::string()));
            }
            return;
        }
        // No levels exist beyond this point, so instead of a notice the last real page is shown.
        // The branch below does the same when the open count has passed MaxPage.
        --CurrentPages;
    } else if (CurrentPages == MaxPage) {
        --CurrentPages;
    }
    SetActive(LevelsObject, true);
    SetGraphicActive(UnlockByLevelText, false);
    PersistentData* data = _persistentDataRef.get();
    const int masterLevels =
        data ? static_cast<int>(data->playerProgresionData.MasterArea.levelProgressionDatas.size()) : 0;
    for (int i = 0; i < 10; ++i) {
        const auto s = static_cast<std::size_t>(i);
        // Position in the whole list, counted from zero: slot 4 on page 3 is 34, labelled 35.
        const int idx = CurrentPages * 10 + i;
        // A position without a saved record gives null and is treated as locked, so a short or
        // absent save cannot be read out of range.
        const LevelProgressionData* record =
            data && idx >= 0 && idx < masterLevels ? &data->GetMasterLevelProgressionWithIndex(idx) : nullptr;
        const bool locked = record == nullptr || record->Locked;
        if (s < OpenLevel.size()) SetActive(OpenLevel[s], !locked);
        if (s < CloseLevel.size()) SetActive(CloseLevel[s], locked);
        if (s < Levels.size() && Levels[s]) Levels[s]->SetInteractable(!locked);
        SetLotteryBox(i, idx, locked);
        if (s < Stars.size() && Stars[s]) {
            StarImages* marks = Stars[s].get();
            // A level never won shows no stars, whatever its record holds.
            const int count = record && record->WinningTimes > 0 ? record->GetCurrentStarCount() : 0;
            // The same slots serve each page and SetStars only switches marks on, so the previous
            // page's stars have to go first.
            marks->CloseAllStars();
            for (int k = 0; k < count && k < 3; ++k)
                marks->SetStars(k);
        }
        if (s < OpenText.size() && OpenText[s]) OpenText[s]->SetText(std::to_string(idx + 1));
        if (s < LockText.size() && LockText[s]) LockText[s]->SetText(std::to_string(idx + 1));
    }
}

// Only the last slot of a page can hold the box. A locked slot changes just the images and leaves
// haveLotteryBox as it was; an unlocked one sets it for the page on display.
void MasterLevelUI::SetLotteryBox(int index, int currentLevel, bool isLocked) {
    if (index != 9) return;
    if (isLocked) {
        SetGraphicActive(DimBox, true);
        SetGraphicActive(LightBox, false);
        return;
    }
    SetGraphicActive(DimBox, false);
    const PlayerStatusData* status = PlayerStatusData::Instance;
    // Both sides count from zero: a lottery position of 19 lights the box on the page with levels
    // 11 to 20.
    haveLotteryBox = status != nullptr && currentLevel == status->MasterLevelLottery;
    SetGraphicActive(LightBox, haveLotteryBox);
}

// Takes the slot from 1 to 10, not the level number. Slot 5 on page 3 opens level 5 + 3 * 10 = 35.
void MasterLevelUI::IntoMasterLevel(int index) {
    CloseMasterWindow();
    if (index == 10 && haveLotteryBox) {
        StartRoutine(TreasureBox(10));
        return;
    }
    OpenInPopup(index + CurrentPages * 10);
}

void MasterLevelUI::OpenInPopup(int n) {
    AreaManager* island = AreaManager::Instance;
    PersistentData* data = PersistentData::Instance();
    if (island == nullptr || island->MasterAreaInfo == nullptr || data == nullptr || !island->_levelSelectUI)
        return;
    const auto& infos = island->MasterAreaInfo->LevelInfos;
    const int records = static_cast<int>(data->playerProgresionData.MasterArea.levelProgressionDatas.size());
    // Level infos and progress records are separate lists that can differ in length, so n must fit
    // both, and the info itself must be present, before n - 1 is used as an index.
    if (n < 1 || n > static_cast<int>(infos.size()) || n > records ||
        !infos[static_cast<std::size_t>(n - 1)]) {
        engine::Log::Warning("No master level " + std::to_string(n));
        return;
    }
    island->_levelSelectUI->Open(infos[static_cast<std::size_t>(n - 1)].get(), n,
                                 &data->GetMasterLevelProgressionWithIndex(n - 1), true);
}

// Plays the lottery, then opens the level in the given slot.
engine::Routine MasterLevelUI::TreasureBox(int slot) {
    // Has to be cleared before IntoMasterLevel is called again with slot 10, which would otherwise
    // start another box instead of the level.
    haveLotteryBox = false;
    // Moves the box one page on, to the same slot: from 19 to 29.
    if (PlayerStatusData* status = PlayerStatusData::Instance) status->MasterLevelLottery += 10;
    auto bundle = DUtility::AssetBundleManager::Instance().LoadFromFile("daily", false);
    if (bundle) engine::Templates::Instantiate("lotterycanvas");
    co_await engine::Wait::Frame();
    // Searched for one frame after the canvas is created. If no manager turns up, for instance
    // because the bundle failed to load, the level opens directly and the player is not stuck.
    _lotteryManager = engine::Ref<LotteryManager>(engine::GameObject::FindObjectOfType<LotteryManager>());
    if (_lotteryManager)
        _lotteryManager->OnLotteryFinish.Add(this, [this, slot] { IntoMasterLevel(slot); });
    else
        IntoMasterLevel(slot);
    if (bundle) bundle->Unload(false);
}

void MasterLevelUI::ChangePages(int num) {
    if ((num < 0 && CurrentPages == 0) || (num > 0 && CurrentPages == MaxPage)) return;
    // The upper bound is included so that the notice page can be reached: with 6 open pages, ten
    // forward from page 3 stops at 6, and ten back stops at 0.
    CurrentPages = std::clamp(CurrentPages + num, 0, CurrentMaxPage);
    RefreshUI();
}

void MasterLevelUI::CheckSign() {
    // The sign has two reasons, a waiting box or unseen pages, and goes away only when neither
    // holds.
    if (!haveLotteryBox && PreCurrentMaxPage >= CurrentMaxPage) {
        if (signAnimation) signAnimation->StopJump();
        SetActive(Sign, false);
        return;
    }
    SetActive(Sign, true);
    // This runs every half second, so a jump already in progress is left to play and not started
    // afresh.
    if (signAnimation && !signAnimation->SequenceStatus()) signAnimation->StartJump();
}

// Connects fields and button actions to the template by name, so a renamed string must be changed
// in the template as well. Slots and page steps get a wrapper each because these actions pass no
// argument.
VI_TEMPLATE_COMPONENT(
    MasterLevelUI, f.Field("NewStartingLevel", &MasterLevelUI::NewStartingLevel);
    f.Ref("MasterLevelWindowElement", &MasterLevelUI::MasterLevelWindowElement);
    f.Ref("DarkScreenElement", &MasterLevelUI::DarkScreenElement);
    f.Ref("MasterLevelUIButton", &MasterLevelUI::MasterLevelUIButton);
    f.Ref("DailyTaskLockImage", &MasterLevelUI::DailyTaskLockImage);
    f.Ref("RightButton", &MasterLevelUI::RightButton); f.Ref("RightButton10", &MasterLevelUI::RightButton10);
    f.Ref("LeftButton", &MasterLevelUI::LeftButton); f.Ref("LeftButton10", &MasterLevelUI::LeftButton10);
    f.Ref("ProcessText", &MasterLevelUI::ProcessText); f.Ref("LevelsObject", &MasterLevelUI::LevelsObject);
    f.Ref("UnlockByLevelText", &MasterLevelUI::UnlockByLevelText); f.Field("Levels", &MasterLevelUI::Levels);
    f.Ref("LightBox", &MasterLevelUI::LightBox); f.Ref("DimBox", &MasterLevelUI::DimBox);
    f.Ref("BreathStripe", &MasterLevelUI::BreathStripe); f.Ref("NewLevelText", &MasterLevelUI::NewLevelText);
    f.Field("OpenText", &MasterLevelUI::OpenText); f.Field("LockText", &MasterLevelUI::LockText);
    f.Field("OpenLevel", &MasterLevelUI::OpenLevel); f.Field("CloseLevel", &MasterLevelUI::CloseLevel);
    f.Field("Stars", &MasterLevelUI::Stars); f.Ref("Sign", &MasterLevelUI::Sign);
    f.Ref("signAnimation", &MasterLevelUI::signAnimation); f.Field("MaxPage", &MasterLevelUI::MaxPage);
    f.Field("CurrentMaxPage", &MasterLevelUI::CurrentMaxPage);
    f.Field("PreCurrentMaxPage", &MasterLevelUI::PreCurrentMaxPage);
    f.Method("OpenMasterLevelWindow", [](MasterLevelUI& t) { t.OpenMasterLevelWindow(false); });
    f.Method("CloseMasterWindow", &MasterLevelUI::CloseMasterWindow);
    f.Method("IntoMasterLevel1", [](MasterLevelUI& t) { t.IntoMasterLevel(1); });
    f.Method("IntoMasterLevel2", [](MasterLevelUI& t) { t.IntoMasterLevel(2); });
    f.Method("IntoMasterLevel3", [](MasterLevelUI& t) { t.IntoMasterLevel(3); });
    f.Method("IntoMasterLevel4", [](MasterLevelUI& t) { t.IntoMasterLevel(4); });
    f.Method("IntoMasterLevel5", [](MasterLevelUI& t) { t.IntoMasterLevel(5); });
    f.Method("IntoMasterLevel6", [](MasterLevelUI& t) { t.IntoMasterLevel(6); });
    f.Method("IntoMasterLevel7", [](MasterLevelUI& t) { t.IntoMasterLevel(7); });
    f.Method("IntoMasterLevel8", [](MasterLevelUI& t) { t.IntoMasterLevel(8); });
    f.Method("IntoMasterLevel9", [](MasterLevelUI& t) { t.IntoMasterLevel(9); });
    f.Method("IntoMasterLevel10", [](MasterLevelUI& t) { t.IntoMasterLevel(10); });
    f.Method("PageBack10", [](MasterLevelUI& t) { t.ChangePages(-10); });
    f.Method("PageBack", [](MasterLevelUI& t) { t.ChangePages(-1); });
    f.Method("PageForward", [](MasterLevelUI& t) { t.ChangePages(1); });
    f.Method("PageForward10", [](MasterLevelUI& t) { t.ChangePages(10); }););
