// The island's chain of pop-ups on arrival: placement, boat arrival, new stars, then the first
// pop-up that applies, and the move on to the next level once it closes.
#include <algorithm>

#include "Task/DailyTaskManager.h"
#include "UpdateChecker/UpdateChecker.h"
#include "UpdateChecker/UpdateCheckerUI.h"
#include "engine/core/GameObject.h"
#include "engine/locale/Localization.h"
#include "engine/panel/UIButton.h"
#include "engine/util/Clock.h"
#include "engine/util/Log.h"
#include "mScript/Atlantis/AtlantisMananger.h"
#include "mScript/DailyBonus/DailyBonusPanel.h"
#include "mScript/DailyBonus/StarBoxManager.h"
#include "mScript/DownloadManage/DownloadInfoButton.h"
#include "mScript/DownloadManage/DownloadManage.h"
#include "mScript/GamePlay/Character/MainCharacter.h"
#include "mScript/GamePlay/Character/PanScroll.h"
#include "mScript/Level/AreaButtonManager.h"
#include "mScript/Level/AreaManager.h"
#include "mScript/Level/Boat.h"
#include "mScript/Level/IslandInit.h"
#include "mScript/Level/SceneTransitor.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "mScript/Progression/PersistentData.h"
#include "mScript/Shop/SalesPackageManager.h"
#include "mScript/TempVariable.h"
#include "mScript/Tutorial/InMapTutorial.h"
#include "mScript/UI/BottomRightButtons.h"
#include "mScript/UI/CheckListManager.h"
#include "mScript/UI/LevelSelect/LevelSelectUI.h"
#include "mScript/UI/MasterLevel/MasterLevelUI.h"
#include "mScript/UI/Settings/PlayerSettingsUI.h"

namespace {

// Fractions count: 71 hours since FirstOpenAppTime is about 2.96 days and keeps the period
// running, 72 hours is 3.0 and ends it.
constexpr double kNewUserDays = 3.0;
constexpr int kFirstRateUsLevel = 21;
// RateUsCo sets WinTimes back to 0 when it makes the win-based request, so the count starts over.
constexpr int kRateUsWins = 12;

// The first island of a run: the update reward or the update notice; true when one was shown.
bool ShowUpdateOnce() {
    // A pending reward goes ahead of the notice. PrepCharacterCo still has input blocked here and
    // ends on a true result without calling Release, so each branch that shows something must
    // unblock first.
    if (UpdateChecker::HasReward()) {
        InMapTutorial::Block(false);
        UpdateCheckerUI::ShowReward();
        return true;
    }
    const int type = UpdateChecker::GetUpdateType();
    // Only types 1 to 3 have a notice. For 0 or 4 the result is false, input stays blocked and the
    // chain goes on.
    if (type < 1 || type > 3) return false;
    InMapTutorial::Block(false);
    UpdateCheckerUI::ShowUpdate(true, nullptr);
    return true;
}

}  // namespace

// Looks at the level popup alone; the rating or star box window does not count. A null
// _levelSelectUI reads as closed.
bool AreaManager::PopupOpen() const {
    return _levelSelectUI && _levelSelectUI->IsOpen();
}

// Builds the callback a pop-up gets for its closing: WaitSeconds, then OnReturnAction with the
// index captured now. It may be called after this manager is gone, so both lambdas hold a Ref and
// test it before use.
std::function<void()> AreaManager::ReturnStep(int currentLevelIndex) {
    return [self = engine::Ref<AreaManager>(this), currentLevelIndex] {
        if (!self) return;
        self->StartRoutine(self->WaitSeconds(kReturnWait, [self, currentLevelIndex] {
            if (self) self->OnReturnAction(currentLevelIndex);
        }));
    };
}

// Tests jumping only when the delay is over, so a jump started in between keeps input blocked.
void AreaManager::Release() {
    StartRoutine(DelayNull([self = engine::Ref<AreaManager>(this)] {
        if (self && !self->jumping) InMapTutorial::Block(false);
    }));
}

// Waits only when the end-game selection is not Normal and no level popup is open; otherwise the
// callback runs without a pause. Input is blocked during the wait and released before the
// callback.
engine::Routine AreaManager::WaitSeconds(float time, std::function<void()> callback) {
    const bool waits = !PopupOpen() && _sceneTransitorRef &&
                       _sceneTransitorRef->CurrentPlayerEndGameSelection() != PlayerEndGameSelection::Normal;
    if (waits) {
        InMapTutorial::Block(true);
        co_await engine::Wait::Seconds(time);
        InMapTutorial::Block(false);
    }
    if (callback) callback();
}

void AreaManager::OnReturnAction(int currentLevelIndex) {
    // WaitSeconds tests PopupOpen only before its wait, and some callers skip WaitSeconds, so it
    // is tested here too. An open level popup cancels the move.
    if (PopupOpen()) return;
    SceneTransitor* transitor = _sceneTransitorRef.get();
    PersistentData* progress = _persistentDataRef.get();
    PlayerStatusData* status = PlayerStatusData::Instance;
    if (transitor == nullptr || progress == nullptr) return;
    // The Atlantis return goes ahead of the end-game selection, which it leaves untouched.
    if (transitor->isAtlantisLevel) {
        transitor->isAtlantisLevel = false;
        AtlantisMananger::ShowMenu();
        return;
    }
    // Records that GetNextOperation(true) was called, so that each path past the Atlantis check
    // calls it exactly once.
    bool read = false;
    NextOperation op = NextOperation::DoNothing;
    if (transitor->CurrentPlayerEndGameSelection() == PlayerEndGameSelection::Next) {
        // A master level advances its own index and opens its own window; the character stays on
        // its button. op is still unread then, so the finish check below fetches it.
        if (status != nullptr && status->isMasterLevel) {
            status->MasterLevelIndexForJump += 1;
            if (MasterLevelUI::Instance) MasterLevelUI::Instance->OpenMasterLevelWindow(true);
            status->isMasterLevel = false;
        } else {
            op = progress->playerProgresionData.GetNextOperation(true);
            read = true;
            // For a move to the next area the jump targets the current button itself, not the one
            // after it.
            if (op == NextOperation::GoToNextArea) {
                JumpToLevel(currentLevelIndex);
                transitor->ResetEndGameSelection();
            } else if (currentLevelIndex + 1 < ButtonCount()) {
                // The jump needs a button to land on: with 20 buttons, index 18 jumps to 19, but
                // 19 does not jump. The reset after it keeps one Next from moving the character
                // twice.
                JumpToLevel(currentLevelIndex + 1);
                transitor->ResetEndGameSelection();
            }
        }
    }
    if (!read) op = progress->playerProgresionData.GetNextOperation(true);
    if (op == NextOperation::FinishTheWholeGame) PlayerSettingsUI::FinishAllLevels();
}

void AreaManager::RateUs(bool first, int currentLevelIndex) {
    StartRoutine(RateUsCo(first, currentLevelIndex));
}

// Updates the status record before it looks for the window, so the request counts as made even
// when there is no window to show.
engine::Routine AreaManager::RateUsCo(bool first, int currentLevelIndex) {
    PlayerSettingsUI* settings = PlayerSettingsUI::Instance;
    engine::UIPanel* window = settings ? settings->RateUsWindow() : nullptr;
    // Listeners left from an earlier request would otherwise run their own return step next to the
    // new one when the window closes.
    if (window) window->onHidden.RemoveAll();
    co_await engine::Wait::Frame();
    const std::function<void()> back = ReturnStep(currentLevelIndex);
    PlayerStatusData* status = PlayerStatusData::Instance;
    if (status != nullptr) {
        // hasFirstRateUs limits the first request and WinTimes the later ones. Both clear
        // CanRateUs, which the win-based test in PrepCharacterCo requires.
        if (first) {
            status->hasFirstRateUs = true;
            status->CanRateUs = false;
            status->TotalRateUsTimes -= 1;
        } else {
            status->CanRateUs = false;
            status->WinTimes = 0;
        }
    }
    // Looked up again because the settings object may have changed during the wait. A non-null
    // window also proves that settings is non-null, which the DarkScreen line relies on.
    settings = PlayerSettingsUI::Instance;
    window = settings ? settings->RateUsWindow() : nullptr;
    if (window == nullptr) {
        // No rating window yet: it closes at once.
        back();
        co_return;
    }
    window->onHidden.Add(this, [back] { back(); });
    window->Show(true);
    if (settings->DarkScreen) settings->DarkScreen->Show();
}

// The order of the tests is their priority: a branch that applies ends the routine, so the ones
// after it keep their flags and can get their turn on a later arrival.
engine::Routine AreaManager::PrepCharacterCo() {
    SceneTransitor* transitor = _sceneTransitorRef.get();
    PersistentData* progress = _persistentDataRef.get();
    PlayerStatusData* status = PlayerStatusData::Instance;
    if (transitor == nullptr || progress == nullptr || status == nullptr) co_return;
    const int buttons = ButtonCount();

    // Placement.
    int currentLevelIndex = progress->GetCurrentLevelIndex();
    engine::Vector3 newPos;
    if (buttons > 0) {
        // A negative saved index is taken as the first button.
        int i = std::max(0, status->PlayerClickLevelIndex);
        // With 15 buttons, a saved 20 becomes 14. If button 14 is locked, the character goes to
        // the current level instead, say 6. Index 0 also gives way to the current level.
        if (i >= buttons) i = buttons - 1;
        status->PlayerClickLevelIndex = i;
        const bool locked = progress->GetLevelProgressionOfCurrentAreaWithIndex(i).Locked;
        int p = (i == 0 || locked) ? currentLevelIndex : i;
        // The current level index is clamped as well, because it is saved and later used to index
        // the button list.
        p = std::clamp(p, 0, buttons - 1);
        progress->SetCurrentLevelIndex(p);
        currentLevelIndex = p;
        _currentCharacterLevelIndex = p;
        newPos = ButtonPosition(p);
    }
    // An arrival by boat needs an active boat; without one the character is put straight on its
    // button. The local copy below keeps the answer after the flag is cleared.
    transitor->FromBoat = transitor->FromBoat && boat && boat->gameObject()->activeInHierarchy();
    const bool fromBoat = transitor->FromBoat;
    const engine::Vector3 stand{0.0f, MainCharacter::kStandHeight, 0.0f};
    if (MainCharacter) {
        if (fromBoat) {
            boat->Hide();
            MainCharacter->transform()->SetPosition(boat->pos);
        } else if (buttons > 0) {
            MainCharacter->Fade(1.0f, 0.0f);
            MainCharacter->transform()->SetPosition(newPos + stand);
        }
    }
    // The wait gives the virtual camera one frame switched on after Snap; without it, on and off
    // would fall in the same frame.
    ToggleVCam(true);
    if (Vcam) Vcam->Snap();
    co_await engine::Wait::Frame();
    ToggleVCam(false);
    if (PanScroll) PanScroll->PanEnabled = false;
    co_await engine::Wait::Frame();
    // The boot records outlive the scene, but nothing is held across a wait.
    transitor = _sceneTransitorRef.get();
    progress = _persistentDataRef.get();
    status = PlayerStatusData::Instance;
    if (transitor == nullptr || progress == nullptr || status == nullptr) co_return;
    if (PanScroll) PanScroll->LockIn();
    ShowWelfareTime();
    if (DownloadManage* dm = DownloadManage::Instance) {
        // With no priority task running, priorityIndex 4 on area 2 counts as waiting and is kept,
        // while on area 4 it is reset to 0.
        const bool waiting = dm->IsPriorityTask() ||
                             (dm->priorityIndex > 0 && dm->priorityIndex != progress->GetCurrentAreaIndex());
        if (DownloadInfoButton::Instance) DownloadInfoButton::Instance->Show(waiting, !waiting);
        if (!waiting) dm->priorityIndex = 0;
    }
    const int newStar = TempVariable::Get("newStar", 0);
    // New stars are not animated when the next operation is the move to the next area, unless
    // RealSBFromBoat is set.
    const bool startAni = newStar != 0 && (progress->playerProgresionData.GetNextOperation(false) !=
                                               NextOperation::GoToNextArea ||
                                           transitor->RealSBFromBoat);
    // Input is held through the boat arrival and the star animations; ShowUpdateOnce and Release
    // lift it further down.
    InMapTutorial::Block(true);
    if (fromBoat && boat) {
        transitor->FromBoat = false;
        // Set before WavesToShow is called: if the callback ran at once and the flag were set
        // afterwards, the loop below would never end.
        _arriving = true;
        boat->WavesToShow([self = engine::Ref<AreaManager>(this), newPos, stand] {
            if (!self) return;
            // Without a character there is no jump whose end could clear _arriving, so it is
            // cleared here to let the loop finish.
            if (!self->MainCharacter) {
                self->_arriving = false;
                return;
            }
            self->MainCharacter->DoJump(newPos + stand, [self] {
                if (self) self->_arriving = false;
            });
        });
        while (_arriving) {
            CameraFollow();
            co_await engine::Wait::Frame();
        }
    }
    transitor = _sceneTransitorRef.get();
    progress = _persistentDataRef.get();
    status = PlayerStatusData::Instance;
    if (transitor == nullptr || progress == nullptr || status == nullptr) co_return;

    // New stars.
    if (startAni && buttons > 0 && AreaButtonManager) {
        AreaButton* button = AreaButtonManager->buttons[static_cast<std::size_t>(currentLevelIndex)].get();
        if (button != nullptr) {
            // Awaited, so no pop-up is tested until the animation ends. The index is in range
            // because placement clamped it to 0..buttons - 1.
            auto h = button->StartRoutine(button->ShowStarAni(newStar));
            co_await h;
        }
    }
    // Cleared even when the animation was skipped, so the same stars do not play on the next
    // arrival.
    TempVariable::Set("newStar", 0);
    const int finished = status->CurrentFinishedLevelIndex;
    if (finished > 3) {
        if (StarBoxManager* starBox = StarBoxManager::Instance) {
            starBox->isHide = false;
            starBox->SetBg();
        }
        if (status->NewStarNum > 0) {
            // The flight takes 0.5 + 1.9 = 2.4 seconds of waiting, which is why the pointers are
            // fetched again before the star total is tested below.
            if (startAni && StarBoxManager::Instance) {
                co_await engine::Wait::Seconds(0.5f);
                if (StarBoxManager::Instance) StarBoxManager::Instance->StarFlyFrom(newPos);
                co_await engine::Wait::Seconds(1.9f);
                transitor = _sceneTransitorRef.get();
                progress = _persistentDataRef.get();
                status = PlayerStatusData::Instance;
                if (transitor == nullptr || progress == nullptr || status == nullptr) co_return;
            } else {
                // With no flight the stars are added directly: 15 collected and 3 new become 18
                // and 0. Zeroing NewStarNum keeps them from being counted twice.
                status->CollectStarNum += status->NewStarNum;
                status->NewStarNum = 0;
                if (StarBoxManager::Instance) StarBoxManager::Instance->SetBg();
            }
        }
    }
    // Nothing waits from here to the end of the routine, so this pointer is fetched once and used
    // for the rest of the pass.
    StarBoxManager* starBox = StarBoxManager::Instance;

    // The first pop-up that applies.
    if (transitor->RealSBFromBoat) {
        if (IslandInit* island = engine::GameObject::FindObjectOfType<IslandInit>()) island->BoatClick();
        transitor->RealSBFromBoat = false;
        co_return;
    }
    if (transitor->checkUpdate) {
        // Cleared before the test, so the check is used up even when there is nothing to show.
        transitor->checkUpdate = false;
        if (ShowUpdateOnce()) co_return;
    }
    const bool newUserPeriod = status->newUserTask && !status->newUserTaskOver;
    const bool periodEnds =
        newUserPeriod && (engine::Clock::Now() - status->FirstOpenAppTime).TotalDays() >= kNewUserDays;
    if (periodEnds) {
        // Makes the period end only once, and lets the reward test below apply in this same pass.
        status->newUserTaskOver = true;
        if (BottomRightButtons::Instance) BottomRightButtons::Instance->ToggleNewUserTaskBtn(false);
        if (DailyTaskManager::Instance) DailyTaskManager::Instance->ToggleDailyTaskUIButton(true);
    }
    // The period's unpaid tasks are offered until their panel pays them (a quit before its Confirm
    // offers them again).
    if (status->newUserTask && status->newUserTaskOver) {
        if (DailyTaskManager::Instance && DailyTaskManager::Instance->HaveNewUserReward()) {
            if (CheckListManager::Instance) CheckListManager::Instance->ShowDailyAllReward();
            Release();
            co_return;
        }
    }
    if (CheckListManager* popup = CheckListManager::Instance) {
        if (popup->compBackReward && popup->compBackReward->Check()) {
            Release();
            co_return;
        }
    }
    // The star box branch below returns before the general Release and needs finished >= 4, so its
    // release is started here.
    if (finished >= 4) Release();
    InMapTutorial* tutorial = InMapTutorial::Instance;
    if (finished >= 4 && !status->ShownStarBox) {
        haveTaskTutorial = true;
        const std::function<void()> back = ReturnStep(currentLevelIndex);
        // With no tutorial or nothing to point at, the return step runs directly, so the move to
        // the next level is not lost. ShownStarBox is set either way.
        if (tutorial && starBox && starBox->FullBg) {
            tutorial->ShowTutorial(starBox->FullBg.get(),
                                   engine::Localization::Get(
                                       "Collect stars to win awesome treasure! More stars, quicker rewards!"),
                                   {0.0f, 0.0f}, 2.0f, 180.0f, false, back, 1.0f);
        } else {
            back();
        }
        status->ShownStarBox = true;
        co_return;
    }
    Release();
    DailyTaskManager* tasks = DailyTaskManager::Instance;
    // The comparison is strict: with a StartingLevel of 8, the first value that qualifies is 9. A
    // new-user period that is still running holds this back.
    if (!(status->newUserTask && !status->newUserTaskOver) && !status->ShownDailyTask && tasks != nullptr &&
        finished > tasks->StartingLevel) {
        haveTaskTutorial = true;
        engine::Log::Info("Showing Daily Task Tutorial");
        const std::function<void()> back = ReturnStep(currentLevelIndex);
        // Handed to the tutorial to run later, so it looks the manager up again and falls back to
        // the return step if there is none.
        auto open = [back] {
            if (DailyTaskManager::Instance)
                DailyTaskManager::Instance->OpenDailyTaskWindowWithAction(back);
            else
                back();
        };
        if (tutorial && tasks->DailyTaskUIButton) {
            tutorial->ShowTutorial(
                tasks->DailyTaskUIButton->transform(),
                engine::Localization::Get("Congratulations! Daily Quest is unlocked! Complete quests "
                                          "to earn a large number of rewards!"),
                {0.0f, 0.0f}, 1.0f, 0.0f, false, open, 0.0f);
        } else {
            open();
        }
        status->ShownDailyTask = true;
        co_return;
    }
    MasterLevelUI* master = MasterLevelUI::Instance;
    // The class constant stands in when there is no instance. Unlike the daily task test, this
    // threshold is inclusive.
    const int masterFrom = master ? master->NewStartingLevel : MasterLevelUI::kNewStartingLevel;
    if (!status->ShowMasterLevel && finished >= masterFrom) {
        const std::function<void()> back = ReturnStep(currentLevelIndex);
        auto open = [back] {
            if (MasterLevelUI::Instance)
                MasterLevelUI::Instance->OpenMasterLevelWindowWithAction(back);
            else
                back();
        };
        if (tutorial && master && master->MasterLevelUIButton) {
            tutorial->ShowTutorial(
                master->MasterLevelUIButton->transform(),
                engine::Localization::Get("Congratulations! MASTER is unlocked! These levels are "
                                          "more challenging but more fun. Note that these levels "
                                          "take no coins!"),
                {0.0f, 0.0f}, 1.0f, 0.0f, false, open, 0.0f);
        } else {
            open();
        }
        status->ShowMasterLevel = true;
        co_return;
    }
    // While haveTaskTutorial is set, CheckFreeGifts is not even called. The flag is then cleared,
    // so it skips the check once.
    const bool gift = !haveTaskTutorial && CheckFreeGifts();
    haveTaskTutorial = false;
    if (gift) co_return;
    DailyBonusPanel::ToggleDailySignButton(status->SignTimeCount <= 0.0f && finished >= 3);
    if (DailyBonusPanel::CanSignIn() && status->FirstSignIn && status->SignTimeCount <= 0.0f &&
        finished >= 3) {
        // Uses up this early slot until FirstSignIn is set again. The sales step can still offer
        // the page, as it does not test the flag.
        status->FirstSignIn = false;
        DailyBonusPanel::CreateSignInPage(ReturnStep(currentLevelIndex));
        co_return;
    }
    // Without a star box the threshold is 20: 19 collected stars go on to the next test, 20 stop
    // here and run the return step.
    const int needStars = starBox ? starBox->NeedStarNum : 20;
    if (status->CollectStarNum >= needStars) {
        if (starBox)
            starBox->OpenStarBoxWindowWithAction(ReturnStep(currentLevelIndex));
        else
            ReturnStep(currentLevelIndex)();
        co_return;
    }
    if (CheckWelfareTime(finished)) {
        if (PlayerSettingsUI::Instance)
            PlayerSettingsUI::Instance->ShowWelfareTimeWindow(ReturnStep(currentLevelIndex));
        else
            ReturnStep(currentLevelIndex)();
        // The earlier call came before CheckWelfareTime, so the banner is brought up to date after
        // it.
        ShowWelfareTime();
        co_return;
    }
    if (!status->hasFirstRateUs && finished >= kFirstRateUsLevel) {
        RateUs(true, currentLevelIndex);
        co_return;
    }
    if (!status->hasRateUs && status->WinTimes >= kRateUsWins && status->CanRateUs) {
        RateUs(false, currentLevelIndex);
        co_return;
    }

    // The sales step.
    SalesPackageManager* sales = SalesPackageManager::Instance;
    if (transitor->CurrentLevelInfo != nullptr) {
        // The first two bodies are empty because the call in the condition shows the package and
        // takes the return step. If no offer applies, OnReturnAction is called directly, without
        // the kReturnWait pause.
        if (sales && sales->CheckAndShowPackage(ReturnStep(currentLevelIndex))) {
        } else if (sales && sales->needShowSale && sales->ShowActivePackage(ReturnStep(currentLevelIndex))) {
        } else if (DailyBonusPanel::CanSignIn() && status->SignTimeCount <= 0.0f && finished >= 3) {
            DailyBonusPanel::CreateSignInPage(ReturnStep(currentLevelIndex));
        } else {
            OnReturnAction(currentLevelIndex);
        }
    } else if (sales != nullptr) {
        // The active package is tried only while fistShowSale is false; the move follows here only
        // if that try shows nothing.
        if (!sales->fistShowSale && !sales->ShowActivePackage(ReturnStep(currentLevelIndex)))
            OnReturnAction(currentLevelIndex);
        sales->fistShowSale = true;
        sales->needShowSale = false;
    } else {
        OnReturnAction(currentLevelIndex);
    }
    // Cleared only when the chain gets this far; an earlier pop-up leaves the flag set.
    if (sales) sales->needShowDontGiveup = false;
}
