// The end panel's three choices, the double-coins offer, the interstitial gates, the update check
// before every destination, and the guide question before the panel.
#include <algorithm>

#include "Scripts/AdManagerWrapper.h"
#include "Task/DailyTaskManager.h"
#include "Task/DailyTaskWindowInLevel.h"
#include "UpdateChecker/UpdateChecker.h"
#include "UpdateChecker/UpdateCheckerUI.h"
#include "engine/core/Time.h"
#include "engine/panel/UIPanel.h"
#include "engine/tween/Tween.h"
#include "mScript/AreaInfoManager.h"
#include "mScript/GamePlay/GamePlayUI/EndGamePanel.h"
#include "mScript/GamePlay/GamePlayUI/LevelUIManager.h"
#include "mScript/Level/BounceCardManager.h"
#include "mScript/Level/LevelInfo.h"
#include "mScript/Level/LevelManager.h"
#include "mScript/Level/SceneTransitor.h"
#include "mScript/PlayerData/PlayerMoneyManager.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "mScript/Shop/SalesPackageManager.h"
#include "mScript/Statistic/StatReporter.h"

namespace {
// The Atlantis track ends with this level.
constexpr int kLastAtlantisLevel = 3400;

// Both answers go out under one event name and differ in the click field; without a reporter the
// answer is dropped.
void ReportGuideAnswer(const char* answer) {
    if (StatReporter* reporter = StatReporter::Instance) {
        StatFields fields;
        fields.click = answer;
        reporter->EventLog("enjoy-class", fields);
    }
}
}  // namespace

// Works out whether a full-screen ad is due before leaving the level, under which placement, and
// which counter to zero for it. It changes nothing itself: GatedGo acts on the result. Without a
// player record the default Gate is returned.
LevelManager::Gate LevelManager::GateFor(bool atlantis, bool master, bool won) const {
    Gate gate;
    PlayerStatusData* s = PlayerStatusData::Instance;
    if (s == nullptr) return gate;
    if (atlantis) {
        gate.holds = s->atlantisCountForAd >= 5;
        gate.placement = "atlantis-level";
        gate.counter = &s->atlantisCountForAd;
    } else if (master) {
        // Master levels are gated from level 21 on, after 2 counted wins or 4 counted losses.
        const bool late = s->CurrentMasterLevel > 20;
        gate.holds = late && (won ? s->masterWinCountForAd >= 2 : s->masterLostCountForAd >= 4);
        gate.placement = won ? "master-level-win" : "master-level-fail";
        gate.counter = won ? &s->masterWinCountForAd : &s->masterLostCountForAd;
    } else {
        const int index = s->CurrentFinishedLevelIndex;
        const bool late = index >= 200;
        // Up to index 40 the gate stays open. From 41 to 199 it takes 2 wins or 4 losses to hold,
        // and from 200 on 1 win or 2 losses. One counted win thus holds at index 200 but not at
        // 199.
        gate.holds =
            index > 40 && (won ? (s->levelWinCountForAd >= 2 || (late && s->levelWinCountForAd == 1))
                               : (s->levelLostCountForAd >= 4 || (late && s->levelLostCountForAd >= 2)));
        gate.placement = won ? "levels-win" : "levels-fail";
        gate.counter = won ? &s->levelWinCountForAd : &s->levelLostCountForAd;
    }
    return gate;
}

// Runs the destination through the ad, if the gate holds, and then through the update check. A
// missing task manager counts as no ad, so the player still moves on. The first callback continues
// to the destination; the second zeroes the counter that made the gate hold.
void LevelManager::GatedGo(const Gate& gate, std::function<void()> destination) {
    DailyTaskManager* tasks = DailyTaskManager::Instance;
    if (!gate.holds || tasks == nullptr) {
        CheckGameUpdate(std::move(destination));
        return;
    }
    int* counter = gate.counter;
    engine::Ref<LevelManager> self(this);
    tasks->ShowFullScreenAd(
        gate.placement,
        [self, destination] {
            if (AdManagerWrapper* ads = AdManagerWrapper::Instance) ads->CleanFullScreenAdCallBack();
            if (DailyTaskManager* t = DailyTaskManager::Instance) t->CloseQuanPinAD();
            if (self) self->CheckGameUpdate(destination);
        },
        [counter] {
            // The counter lives in the player record, which outlives the table.
            if (counter != nullptr && PlayerStatusData::Instance) *counter = 0;
        });
}

// Lets the daily tasks take over the exit. The selection is stored before the routine starts, so
// it is in place when the routine needs it. Without a task manager the player goes to the map by
// way of the update check.
void LevelManager::HandOver(PlayerEndGameSelection selection) {
    if (DailyTaskManager* tasks = DailyTaskManager::Instance) {
        tasks->SetAfterClose(selection);
        StartRoutine(tasks->CheakRewadinLevel());
    } else {
        GoToMap(selection);
    }
    if (DailyTaskWindowInLevel* window = dailyTaskWindow.get()) window->Hide();
}

// Returns the step without taking it, so it can wait behind an ad or an update prompt. The
// transitor is looked up when the step runs, not when it is built.
std::function<void()> LevelManager::ToMap(PlayerEndGameSelection selection) {
    return [selection] {
        if (SceneTransitor* transitor = SceneTransitor::Instance()) transitor->LoadNext(selection);
    };
}

void LevelManager::GoToMap(PlayerEndGameSelection selection) {
    CheckGameUpdate(ToMap(selection));
}

// The closure holds the UI by reference and does not touch the table, so it can run late; if the
// UI is gone it does nothing.
std::function<void()> LevelManager::ToLevelSelect() {
    engine::Ref<LevelUIManager> ui = LvlUIManager;
    return [ui] {
        if (ui) ui->ShowLevelSelectUI();
    };
}

// The level is chosen now and loaded when the closure runs. With next false it is the current
// level again. With next true, index 3400 or a missing current level leads to the map instead.
std::function<void()> LevelManager::ToAtlantisLevel(bool next) {
    SceneTransitor* transitor = _sceneTransitorCache.get();
    const LevelInfo* current = transitor ? transitor->CurrentLevelInfo : nullptr;
    const LevelInfo* level = current;
    if (next) {
        level = current && current->levelIndex < kLastAtlantisLevel
                    ? AreaInfoManager::GetLevelInfo(current->levelIndex)
                    : nullptr;
        // Past the last Atlantis level the map is the only way on.
        if (level == nullptr) return ToMap(PlayerEndGameSelection::Normal);
    }
    return [level] {
        if (SceneTransitor* t = SceneTransitor::Instance(); t && level) t->LoadAtlantisLevel(level);
    };
}

// Adds the completion, time and streak money shown on the panel, or gives 0 without one. The three
// choices store the result in _levelTotal, and AdMoneyCo pays from that copy.
float LevelManager::LevelTotal() const {
    const ::EndGamePanel* panel = EndGamePanel.get();
    return panel ? panel->TotalCompletionMoney + panel->TotalTimeMoney + panel->TotalStreakMoney : 0.0f;
}

bool LevelManager::PanelOffersDouble() const {
    return EndGamePanel && EndGamePanel->SetVideo;
}

void LevelManager::StopCelebration() {
    if (BounceCardManager* cards = bcM.get()) cards->StopJumpCard();
}

void LevelManager::HidePanel() {
    if (::EndGamePanel* panel = EndGamePanel.get()) panel->HidePanel();
}

bool LevelManager::DailyTasksTakePart() {
    return PlayerStatusData::Instance && PlayerStatusData::Instance->ShownDailyTask;
}

// The forward choice. Nexting is the latch shared by the three choices and the countdown:
// whichever sets it first wins, and OnBack reopens it. An Atlantis level leaves before the double
// and the daily tasks are considered.
void LevelManager::Next() {
    if (Nexting) return;
    Nexting = true;
    // OnBack sets reChoose, so this is the second round after a double offer; the total, the offer
    // and the ad gate are not gone through again.
    if (reChoose) {
        if (DailyTasksTakePart()) {
            HandOver(PlayerEndGameSelection::Next);
        } else {
            GoToMap(PlayerEndGameSelection::Next);
        }
        return;
    }
    StopCelebration();
    engine::Tween::KillAll();
    // Taken before the offer, since AdMoneyCo reads this copy a frame or more later.
    _levelTotal = LevelTotal();
    PlayerStatusData* status = PlayerStatusData::Instance;
    if (IsAtlantisLevel()) {
        HidePanel();
        GatedGo(GateFor(true, false, GameWon), ToAtlantisLevel(true));
        return;
    }
    const bool master = IsMasterLevel();
    if (master && status) status->MasterLevelIndexForJump = GetCurrentLevelIndex();
    // The panel is left up on this path because OnBack puts it into its second round of choices.
    if (PanelOffersDouble()) {
        OfferDouble();
        return;
    }
    HidePanel();
    // The daily tasks replace the ad gate here: neither the placement nor the counter is
    // consulted.
    if (DailyTasksTakePart()) {
        HandOver(PlayerEndGameSelection::Next);
        return;
    }
    GatedGo(GateFor(false, master, GameWon), ToMap(PlayerEndGameSelection::Next));
}

void LevelManager::OfferDouble() {
    AdManagerWrapper* ads = AdManagerWrapper::Instance;
    // _registered keeps the two handlers from being added twice. AdMoneyCo and OnBack clear it
    // when they call SetVideoAdCallBack with false, so a later offer registers again.
    if (!_registered && ads != nullptr) {
        ads->SetVideoAdCallBack(true, nullptr, nullptr, AdAction(this, &LevelManager::OnBack),
                                AdAction(this, &LevelManager::OnVideoSuccess));
        _registered = true;
    }
    if (ads != nullptr && ads->CheckIfAdLoaded(AdType::VIDEO)) {
        if (SalesPackageManager* sales = SalesPackageManager::Instance) sales->needShowSale = false;
        ShowVideo = true;
        ads->ShowVideo(true);
        return;
    }
    // No video ready: the double is granted all the same.
    ShowVideo = true;
    // The two video handlers are run by hand, the payout first and then the return to the choices.
    OnVideoSuccess();
    OnBack();
}

void LevelManager::OnVideoSuccess() {
    isVideoSucces = true;
    StartRoutine(AdMoneyCo());
}

// Pays the stored level total once more and counts the payment in doublePaid. The wait puts the
// payout a frame after the callback, outside the ad's own call. The money is added even if the
// panel is gone; just the animation needs it.
engine::Routine LevelManager::AdMoneyCo() {
    if (AdManagerWrapper* ads = AdManagerWrapper::Instance)
        ads->SetVideoAdCallBack(false, nullptr, nullptr, nullptr,
                                AdAction(this, &LevelManager::OnVideoSuccess));
    _registered = false;
    co_await engine::Wait::Frame();
    const float total = _levelTotal;
    if (PlayerMoneyManager* money = _playerMoneyManagerRef.get()) money->AddMoney(total);
    ++doublePaid;
    if (::EndGamePanel* panel = EndGamePanel.get())
        panel->AdAddMoneyAni(
            total, [] {}, girlJump.get());
}

// Starts the second round: the latch is released so the buttons work again, reChoose sends them
// down their short paths, and a countdown moves on if nobody chooses.
void LevelManager::OnBack() {
    if (AdManagerWrapper* ads = AdManagerWrapper::Instance)
        ads->SetVideoAdCallBack(false, nullptr, nullptr, AdAction(this, &LevelManager::OnBack),
                                AdAction(this, &LevelManager::OnVideoSuccess));
    _registered = false;
    Nexting = false;
    reChoose = true;
    if (::EndGamePanel* panel = EndGamePanel.get()) panel->SetReChoose();
    StartRoutine(TheFirstClassFiveStarsSolidGoldTemp());
}

// Waits three seconds for a choice and then goes on as Next would.
engine::Routine LevelManager::TheFirstClassFiveStarsSolidGoldTemp() {
    float left = 3.0f;
    while (true) {
        // Tested before the time, so a choice made in the frame where the countdown runs out still
        // wins.
        if (Nexting) co_return;
        if (left <= 0.0f) break;
        co_await engine::Wait::Frame();
        left -= engine::Time::deltaTime();
    }
    // Takes the same latch as the buttons, so a click after this point is ignored.
    Nexting = true;
    HidePanel();
    if (DailyTasksTakePart()) {
        HandOver(PlayerEndGameSelection::Next);
    } else {
        GoToMap(PlayerEndGameSelection::Next);
    }
}

// The play-again choice. It leads to the level select, except on an Atlantis level, which is
// loaded again, and on a won level with a double on offer, which goes on as Next.
void LevelManager::Replay() {
    if (Nexting) return;
    Nexting = true;
    if (reChoose) {
        HidePanel();
        // ToLevelSelect returns a closure; the second pair of parentheses runs it at once, with no
        // ad and no update check.
        ToLevelSelect()();
        return;
    }
    engine::Tween::KillAll();
    StopCelebration();
    HidePanel();
    _levelTotal = LevelTotal();
    if (IsAtlantisLevel()) {
        GatedGo(GateFor(true, false, GameWon), ToAtlantisLevel(false));
        return;
    }
    const bool master = IsMasterLevel();
    if (master)
        if (PlayerStatusData* status = PlayerStatusData::Instance)
            status->MasterLevelIndexForJump = GetCurrentLevelIndex();
    // Skipping the double on a won level goes on as Next.
    if (GameWon && PanelOffersDouble()) {
        if (DailyTasksTakePart()) {
            HandOver(PlayerEndGameSelection::Next);
            return;
        }
        GatedGo(GateFor(false, master, true), ToMap(PlayerEndGameSelection::Next));
        return;
    }
    // Unlike Next and Quit, this way out does not pass through the daily tasks.
    GatedGo(GateFor(false, master, GameWon), ToLevelSelect());
}

// The way back to the map. It follows the order of Next but makes no double offer, and it passes
// Normal rather than Next as the selection.
void LevelManager::Quit() {
    if (Nexting) return;
    Nexting = true;
    if (reChoose) {
        HidePanel();
        if (DailyTasksTakePart()) {
            HandOver(PlayerEndGameSelection::Normal);
        } else {
            GoToMap(PlayerEndGameSelection::Normal);
        }
        return;
    }
    engine::Tween::KillAll();
    StopCelebration();
    HidePanel();
    _levelTotal = LevelTotal();
    if (IsAtlantisLevel()) {
        GatedGo(GateFor(true, false, GameWon), ToMap(PlayerEndGameSelection::Normal));
        return;
    }
    if (DailyTasksTakePart()) {
        HandOver(PlayerEndGameSelection::Normal);
        return;
    }
    GatedGo(GateFor(false, IsMasterLevel(), GameWon), ToMap(PlayerEndGameSelection::Normal));
}

// The last stop before most destinations. Type 3 prompts each time, type 2 by the interval, and
// other types go straight on. When a prompt is shown, the destination is handed to it instead of
// being run here.
void LevelManager::CheckGameUpdate(std::function<void()> end) {
    const int type = UpdateChecker::GetUpdateType();
    const int interval = UpdateChecker::GetInterval();
    if (type == 3) {
        UpdateCheckerUI::ShowUpdate(false, std::move(end));
        return;
    }
    if (type == 2) {
        SceneTransitor* transitor = SceneTransitor::Instance();
        // Each pass counts one game. With an interval of 3, a count of 3 or 6 prompts and a count
        // of 4 goes on.
        const int count = transitor ? ++transitor->gameCount : 0;
        // An interval of 0 never prompts; -1 prompts every time.
        const bool due = interval == -1 || (interval > 0 && count % interval == 0);
        if (due) {
            UpdateCheckerUI::ShowUpdate(false, std::move(end));
            return;
        }
    }
    if (end) end();
}

// ---- the guide question ----

engine::Routine LevelManager::ShowGuideAsk(std::function<void()> callback) {
    if (isGuideAsk && GameWon)
        if (LevelUIManager* ui = LvlUIManager.get())
            if (ui->GuideAsk) ui->GuideAsk->Show();
    // Polls until GuideAskYes or GuideAskNo clears isGuideAsk. A lost level, or one with no
    // question pending, falls straight through to the callback.
    while (isGuideAsk && GameWon)
        co_await engine::Wait::Frame();
    if (callback) callback();
    // A won level's cards bounce behind the panel.
    if (GameWon)
        if (BounceCardManager* cards = bcM.get()) cards->JumpCard();
}

void LevelManager::GuideAskYes() {
    if (LevelUIManager* ui = LvlUIManager.get())
        if (ui->GuideAsk) ui->GuideAsk->Hide();
    // Clearing this flag is what lets ShowGuideAsk go on, so it happens even when there is no UI
    // to hide.
    isGuideAsk = false;
    ReportGuideAnswer("yes");
}

void LevelManager::GuideAskNo() {
    if (LevelUIManager* ui = LvlUIManager.get())
        if (ui->GuideAsk) ui->GuideAsk->Hide();
    isGuideAsk = false;
    // A no also turns the skill guide off in the player record; a yes leaves that setting as it
    // is.
    if (PlayerStatusData* status = PlayerStatusData::Instance) status->ShowSkillGuide = false;
    ReportGuideAnswer("no");
}
