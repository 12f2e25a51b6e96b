// The collection of a finished slot's reward: the confirmation, plain or doubled by a video, the
// payment, the queue of confirmations on the map, and the level-end check with the interstitial rule.
#include <cmath>

#include "Scripts/AdManagerWrapper.h"
#include "Task/DailyTaskManager.h"
#include "Task/DailyTaskUI.h"
#include "Task/TaskNeighbours.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITween.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "mScript/Level/AreaManager.h"
#include "mScript/Level/SceneTransitor.h"
#include "mScript/PlayerData/InventoryManager.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "mScript/UI/AnimationScript/NewCoinBlast.h"
#include "mScript/UI/Settings/PlayerSettingsUI.h"

using engine::Vector3;

namespace {

// Finds a child of the confirmation by path and returns its T component. A missing child and a
// missing component both give null and the same warning, so callers must test the result before
// using it.
template <class T>
T* Part(engine::GameObject* root, const char* path) {
    engine::Transform* t = root->transform()->Find(path);
    T* c = t != nullptr ? t->GetComponent<T>() : nullptr;
    if (c == nullptr) engine::Log::Warning(std::string("ConfirmationCanvas: no ") + path);
    return c;
}

}  // namespace

// The slot set here is only a default: ShowConfirmationWindow replaces it with the front of
// tempList when that queue holds anything. The same goes for slots B and C.
void DailyTaskManager::ColelctRewardA() {
    _userSelection = GeneralDailyTaskType::EasyTask;
    ShowConfirmationWindow();
}

void DailyTaskManager::CollectRewardB() {
    _userSelection = GeneralDailyTaskType::HarderTask;
    ShowConfirmationWindow();
}

void DailyTaskManager::CollectRewardC() {
    _userSelection = GeneralDailyTaskType::PayingTask;
    ShowConfirmationWindow();
}

// Only the first reward entry is shown, although Collect pays them all. A first entry of 50 with a
// task multiplier of 2 shows 100; an empty reward list shows 0.
int DailyTaskManager::ShownAmount(GeneralDailyTaskType type) {
    const ActiveDailyTaskData& task = SlotData(type);
    return task.Rewards.empty() ? 0 : task.Rewards[0].Count * task.multiplier;
}

// True from the moment Collect puts the slot into _paying until it takes it out again, which on
// the map is after the card has turned.
bool DailyTaskManager::IsBeingCollected(GeneralDailyTaskType type) const {
    return _paying.count(type) != 0;
}

// Settles which slot is offered, then opens the confirmation for it. The queue's front wins over
// the slot the caller selected, so confirmations keep the order in which the cards finished.
void DailyTaskManager::ShowConfirmationWindow() {
    if (tempList && !tempList->empty()) _userSelection = tempList->front();
    // A slot whose reward is already being paid is not offered again; the queue goes on without it.
    while (IsBeingCollected(_userSelection)) {
        engine::Log::Warning("Daily task slot " + std::to_string(static_cast<int>(_userSelection)) +
                             " is being collected; no second confirmation");
        // With slots A and B queued and A still being paid, A is dropped, B becomes the selection
        // and the loop tests B in turn. When nothing is left to offer, control falls through to
        // the return below.
        if (tempList && !tempList->empty() && tempList->front() == _userSelection) {
            tempList->erase(tempList->begin());
            if (!tempList->empty()) {
                _userSelection = tempList->front();
                continue;
            }
        }
        // With no confirmation on screen, no later close would unlock the window's close button or
        // drop the queue, so both happen here. A visible confirmation does this itself through
        // CheckTask when it closes.
        if (!ConfirmationUIElement || !ConfirmationUIElement->IsVisible()) {
            if (DailyTaskCloseBtn) DailyTaskCloseBtn->SetInteractable(true);
            tempList.reset();
        }
        return;
    }
    // The daily-task window must stay open under the confirmation; CheckTask makes its close
    // button usable again once the queue is done.
    if (DailyTaskCloseBtn) DailyTaskCloseBtn->SetInteractable(false);
    OpenConfirmation();
}

void DailyTaskManager::OpenConfirmation() {
    // A confirmation made this frame shows next frame with the amount of the slot selected then.
    if (_confirmationPending) return;
    // A window that already exists is reused, so its amount has to be written again for the slot
    // now selected.
    if (ConfirmationUIElement) {
        if (CollectTestText) CollectTestText->SetText(std::to_string(ShownAmount(_userSelection)));
        ConfirmationUIElement->Show();
        return;
    }
    // On first need the window is made now and shown a frame later. The pending flag keeps a
    // second call in between from making another one, and lets CloseConfirmationWindow cancel the
    // showing.
    MakeConfirmation();
    _confirmationPending = true;
    StartRoutine(ShowConfirmationNextFrame());
}

// Makes the confirmation and looks up its parts. The button handlers are added here, once per
// window made, because adding them at each opening would run a collection several times per press.
void DailyTaskManager::MakeConfirmation() {
    engine::GameObject* made = engine::Templates::Instantiate(kConfirmationTemplate, transform());
    if (made == nullptr) return;
    ConfirmationUIElement = engine::Ref<engine::UIPanel>(made->GetComponent<engine::UIPanel>());
    CollectTestText = engine::Ref<engine::Text>(Part<engine::Text>(made, "BGTest/Received"));
    if (engine::Button* plain = Part<engine::Button>(made, "BGTest/WithoutAd"))
        plain->onClick.Add(this, &DailyTaskManager::CollectRewardWithoutAd);
    if (engine::Button* doubled = Part<engine::Button>(made, "BGTest/WithAd"))
        doubled->onClick.Add(this, &DailyTaskManager::CollectRewardWithAd);
    videoBtnImg = engine::Ref<engine::Image>(Part<engine::Image>(made, "BGTest/WithAd/BG"));
    x2 = engine::Ref<engine::Image>(Part<engine::Image>(made, "BGTest/x2"));
    const PlayerStatusData* status = PlayerStatusData::Instance;
    if (videoBtnImg && purpleBtnSp != nullptr && status != nullptr && status->videoRewardTest == 4)
        videoBtnImg->SetSprite(purpleBtnSp);
}

engine::Routine DailyTaskManager::ShowConfirmationNextFrame() {
    co_await engine::Wait::Frame();
    if (!_confirmationPending) co_return;  // closed before it came up
    _confirmationPending = false;
    // The amount is read after the wait, so a selection changed during that frame is still shown
    // correctly.
    if (CollectTestText) CollectTestText->SetText(std::to_string(ShownAmount(_userSelection)));
    if (ConfirmationUIElement) ConfirmationUIElement->Show();
}

void DailyTaskManager::CollectRewardWithoutAd() {
    // The first test covers a doubled collection from the video's callback until its payment
    // starts; the second covers a slot whose payment is already running.
    if (_collecting || IsBeingCollected(_userSelection)) return;
    StartRoutine(PreCollectWithAddCallbackCo(false));
}

void DailyTaskManager::CollectRewardWithAd() {
    if (_collecting || IsBeingCollected(_userSelection)) return;
    AdManagerWrapper* ads = AdManagerWrapper::Instance;
    if (ads == nullptr) return;
    // Pressing the button again while no video is available must not register the callback twice.
    // The registration stays until a video pays out or the confirmation closes.
    if (!_registered) {
        // What an earlier window left registered must not run for this video.
        ads->CleanVideoAdCallBack();
        ads->SetVideoAdCallBack(true, nullptr, nullptr, nullptr,
                                AdAction(this, &DailyTaskManager::CollectWithAdCallback));
        _registered = true;
    }
    if (ads->CheckIfAdLoaded(AdType::VIDEO)) {
        ads->ShowVideo(true);
        return;
    }
    // The notice follows the confirmation's pattern: shown at once when it exists, otherwise made
    // now and shown next frame.
    if (NoAdElement) {
        NoAdElement->Show();
        return;
    }
    if (engine::GameObject* made = engine::Templates::Instantiate(kNoAdTemplate, transform()))
        NoAdElement = engine::Ref<engine::UIPanel>(made->GetComponent<engine::UIPanel>());
    StartRoutine(ShowNoAdNextFrame());
}

engine::Routine DailyTaskManager::ShowNoAdNextFrame() {
    co_await engine::Wait::Frame();
    if (NoAdElement) NoAdElement->Show();
}

void DailyTaskManager::CollectWithAdCallback() {
    StartRoutine(CollectWithAdCo());
}

// Runs once the video has called back. The registration is taken back first, so a later video
// cannot pay this slot again, and _collecting is set before the one-second wait so that both
// collect buttons are ignored during it.
engine::Routine DailyTaskManager::CollectWithAdCo() {
    if (AdManagerWrapper* ads = AdManagerWrapper::Instance)
        ads->SetVideoAdCallBack(false, nullptr, nullptr, nullptr,
                                AdAction(this, &DailyTaskManager::CollectWithAdCallback));
    _registered = false;
    _collecting = true;
    co_await engine::Wait::Seconds(1.0f);
    StartRoutine(PreCollectWithAddCallbackCo(true));
}

// Plays the collection's visible part around the payment. The plain path has no wait before
// paying, while the doubled one first animates the mark and the amount. The total is worked out at
// the start because Collect may put a new task with other rewards into the slot.
engine::Routine DailyTaskManager::PreCollectWithAddCallbackCo(bool withAd) {
    const int money = ShownAmount(_userSelection) * (withAd ? 2 : 1);
    if (withAd) {
        engine::Tween grow;
        if (engine::Image* mark = x2.get()) {
            engine::UITween::Fade(mark, 1.0f, 0.5f).SetEase(engine::Ease::Linear);
            grow = engine::Tween::Scale(mark->transform(), 1.5f, 0.5f).SetEase(engine::Ease::Linear);
        }
        co_await grow.UntilDone();
        co_await engine::Wait::Seconds(0.5f);
        // The count-up from the plain amount to the doubled one.
        float shown = static_cast<float>(money / 2);
        float t = 0.0f;
        // Every step adds a random amount between 1 and half of what is missing. For a total of
        // 100 the text starts at 50 and the first step adds up to 25. Such steps need not end on
        // the total, so the exact number is written after the loop.
        while (t < 0.5f) {
            t += 0.05f;
            shown += engine::Random::Range(1.0f, (static_cast<float>(money) - shown) * 0.5f);
            if (CollectTestText)
                CollectTestText->SetText(std::to_string(static_cast<int>(std::lround(shown))));
            co_await engine::Wait::Seconds(0.05f);
        }
        if (CollectTestText) CollectTestText->SetText(std::to_string(money));
        co_await engine::Wait::Seconds(0.2f);
    }
    if (CoinBannerText) CoinBannerText->SetText(std::to_string(money));
    // CollectRewardInConfirmation sends the banner upwards, so its resting place is noted
    // beforehand and restored after it is hidden. Otherwise each collection would start higher
    // than the last.
    const Vector3 rest = CoinBanner ? CoinBanner->localPosition() : Vector3::zero();
    if (CoinBanner) CoinBanner->gameObject()->SetActive(true);
    CollectRewardInConfirmation(withAd);
    co_await engine::Wait::Seconds(0.8f);
    if (engine::Transform* banner = CoinBanner.get()) {
        banner->gameObject()->SetActive(false);
        banner->SetLocalPosition(rest);
    }
    // Makes the mark large and transparent again, so that the next doubled collection can fade it
    // in while it shrinks from 10 to 1.5.
    if (engine::Image* mark = x2.get()) {
        mark->transform()->SetLocalScale(Vector3(10.0f, 10.0f, 10.0f));
        mark->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
    }
}

// Starts the payment for the selected slot, passing the slot by value because closing the
// confirmation can move the queue, and the selection, on to another one. The video mark set here
// also makes ApplyInterstitialRule skip its ad.
void DailyTaskManager::CollectRewardInConfirmation(bool withAd) {
    if (withAd) TaskNeighbours::SetShowVideo();
    StartRoutine(Collect(_userSelection, withAd ? 2 : 1));
    if (engine::Transform* banner = CoinBanner.get())
        engine::Tween::LocalMoveY(banner, banner->localPosition().y + 150.0f, 0.8f);
    CloseConfirmationWindow();
    _collecting = false;
}

// Pays one slot and moves it on to its next task. The slot is in _paying for the whole run, and
// its record is cleared before the payment so the same task cannot be collected twice.
engine::Routine DailyTaskManager::Collect(GeneralDailyTaskType type, int multiplier) {
    ActiveDailyTaskData& task = SlotData(type);
    _paying.insert(type);
    if (DailyTaskUI* card = SlotUI(type); card != nullptr && card->CollectButton)
        card->CollectButton->gameObject()->SetActive(false);
    // What is paid is fixed now: the next task drawn into the slot must not be paid instead.
    std::vector<SingleItem> rewards = task.Rewards;
    // The two multipliers combine: a reward of 50 with a task multiplier of 2, doubled by a video,
    // is paid 4 times, giving the 200 that the confirmation counted up to.
    const int times = multiplier * task.multiplier;
    // Collected from now on, though the card turns only in a second: a quit before then must not
    // offer the task again (the burst pays what is still flying when the game quits).
    task.Active = false;
    task.NeedChange = false;
    task.CurrentNumber = 0;
    task.DisplayingNumber = 0;
    NewCoinBlast* blast =
        PlayerSettingsUI::Instance ? PlayerSettingsUI::Instance->newCoinBlast.get() : nullptr;
    if (blast != nullptr && type == GeneralDailyTaskType::EasyTask)
        blast->transform()->SetLocalPosition(Vector3::zero());
    // Holds its own copies of the rewards and the factor, since the burst may call it after this
    // slot's record has been rewritten.
    auto pay = [rewards, times] {
        InventoryManager* inventory = InventoryManager::Instance;
        if (inventory == nullptr) return;
        for (const SingleItem& entry : rewards)
            inventory->ChangeItem(entry.ItemType, entry.Count * times);
    };
    if (blast != nullptr) {
        blast->Play(pay);
    } else {
        pay();  // no burst to wait for
    }
    // In a level no card is turned, so the next task is drawn at once. An empty pool leaves the
    // record as cleared above, with Active false, and then the player record must also say that
    // the slot has no task.
    if (InlevelCheck) {
        SetNewTask(type);
        if (!task.Active) SetHasTask(type, false);
        _paying.erase(type);
        co_return;
    }
    co_await engine::Wait::Seconds(1.0f);
    // The card's turn is awaited before the slot leaves _paying, so a new collection cannot begin
    // on a card that is still changing.
    engine::RoutineHandle turning = StartRoutine(SwapOrHideTask(type, false));
    co_await turning;
    task.NeedChange = false;
    _paying.erase(type);
}

// Used after a collection and for closing without one. A callback still registered is taken back,
// or a video watched later for something else would pay this slot. CheckTask then decides what
// follows.
void DailyTaskManager::CloseConfirmationWindow() {
    if (_registered) {
        if (AdManagerWrapper* ads = AdManagerWrapper::Instance)
            ads->SetVideoAdCallBack(false, nullptr, nullptr, nullptr,
                                    AdAction(this, &DailyTaskManager::CollectWithAdCallback));
        _registered = false;
    }
    _confirmationPending = false;
    if (ConfirmationUIElement) ConfirmationUIElement->Hide();
    StartRoutine(CheckTask());
}

engine::Routine DailyTaskManager::CheckTask() {
    // Clearing the flag releases CheakRewadinLevel, which waits on it each frame. The two seconds
    // keep the next confirmation or the scene change from following immediately.
    if (InlevelCheck) {
        co_await engine::Wait::Seconds(2.0f);
        InlevelCheck = false;
        co_return;
    }
    // The front is the slot just handled, so more than one entry means another is waiting. With A
    // and C queued, A is removed and C is offered; after C closes, one entry is left and the queue
    // is dropped below.
    if (tempList && tempList->size() > 1) {
        co_await engine::Wait::Seconds(0.5f);
        // The queue is tested again because it may have been reset during the wait.
        if (tempList && !tempList->empty()) tempList->erase(tempList->begin());
        co_await engine::Wait::Frame();
        ShowConfirmationWindow();
        co_return;
    }
    if (DailyTaskCloseBtn) DailyTaskCloseBtn->SetInteractable(true);
    tempList.reset();
}

bool DailyTaskManager::IsUIShow(GeneralDailyTaskType generalDailyTask) const {
    if (!DailyTasWindowElement) return false;
    const DailyTaskUI* card = SlotUI(generalDailyTask);
    return card != nullptr && card->IsShown();
}

// Only records where to go; CloseReally uses the selection once, after the rewards and any
// interstitial.
void DailyTaskManager::SetAfterClose(PlayerEndGameSelection selection) {
    _endSelection = selection;
    _endSelectionSet = true;
}

// Offers the finished slots one after another at the end of a level, then hands over to the
// interstitial rule. It opens the confirmation directly, without the map's queue.
engine::Routine DailyTaskManager::CheakRewadinLevel() {
    for (GeneralDailyTaskType slot : {GeneralDailyTaskType::EasyTask, GeneralDailyTaskType::HarderTask,
                                      GeneralDailyTaskType::PayingTask}) {
        InlevelCheck = true;
        const ActiveDailyTaskData& task = SlotData(slot);
        // The target must be above 0, since an empty record with 0 of 0 would otherwise count as
        // finished. A task at 10 of 10 qualifies; one at 9 of 10 does not.
        const bool qualifies = (task.Active || IsUIShow(slot)) && task.TargetToMeet > 0 &&
                               task.CurrentNumber >= task.TargetToMeet && !IsBeingCollected(slot);
        if (!qualifies) {
            InlevelCheck = false;
            continue;
        }
        _userSelection = slot;
        OpenConfirmation();
        // Closing the confirmation, with or without collecting, starts CheckTask, which ends this
        // wait.
        while (InlevelCheck)
            co_await engine::Wait::Frame();
    }
    ApplyInterstitialRule();
}

void DailyTaskManager::ApplyInterstitialRule() {
    PlayerStatusData* status = PlayerStatusData::Instance;
    if (status == nullptr || !TaskNeighbours::Exists()) {
        CloseReally();
        return;
    }
    // The values index kWhere below, so both must keep the same order.
    enum class Counter { None, MasterWin, MasterLost, LevelWin, LevelLost };
    const bool won = TaskNeighbours::GameWon();
    const bool video = TaskNeighbours::ShowVideo();
    Counter due = Counter::None;
    // Master levels have their own rule and never fall back on the ordinary one: above master
    // level 20, an ad is due at 2 wins or 4 losses.
    if (status->isMasterLevel) {
        if (status->CurrentMasterLevel > 20 && !video) {
            if (won && status->masterWinCountForAd >= 2) due = Counter::MasterWin;
            if (!won && status->masterLostCountForAd >= 4) due = Counter::MasterLost;
        }
    } else if (status->CurrentFinishedLevelIndex > 40 && !video) {
        // Up to finished level 199 an ad needs 2 wins or 4 losses; from 200 on, 1 win or 2 losses
        // are enough. At level 40 or below none is due.
        const bool late = status->CurrentFinishedLevelIndex >= 200;
        if (won && (status->levelWinCountForAd > 1 || (late && status->levelWinCountForAd == 1)))
            due = Counter::LevelWin;
        if (!won && (status->levelLostCountForAd > 3 || (late && status->levelLostCountForAd >= 2)))
            due = Counter::LevelLost;
    }
    if (due == Counter::None) {
        CloseReally();
        return;
    }
    static constexpr const char* kWhere[] = {"", "master-level-win", "master-level-fail", "levels-win",
                                             "levels-fail"};
    // The counter that called for the ad starts again once one is really shown.
    auto reset = [due] {
        PlayerStatusData* s = PlayerStatusData::Instance;
        if (s == nullptr) return;
        switch (due) {
            case Counter::MasterWin:
                s->masterWinCountForAd = 0;
                break;
            case Counter::MasterLost:
                s->masterLostCountForAd = 0;
                break;
            case Counter::LevelWin:
                s->levelWinCountForAd = 0;
                break;
            case Counter::LevelLost:
                s->levelLostCountForAd = 0;
                break;
            case Counter::None:
                break;
        }
    };
    // The reset is passed as the succeed callback, so when no ad can be shown the counter keeps
    // its value and still calls for one next time. CloseReally runs in either case.
    StartRoutine(ShowQuanPinAD(
        kWhere[static_cast<int>(due)], [this] { CloseReally(); }, reset));
}

// The last step of the level-end check, reached with or without an interstitial. It clears the ad
// callbacks and the overlay before leaving the level.
void DailyTaskManager::CloseReally() {
    if (AdManagerWrapper* ads = AdManagerWrapper::Instance) ads->CleanFullScreenAdCallBack();
    CloseQuanPinAD();
    if (_endSelectionSet) {
        // Cleared before loading, so one SetAfterClose leads to one scene load; without a recorded
        // selection no scene is loaded.
        _endSelectionSet = false;
        const PlayerEndGameSelection selection = _endSelection;
        auto load = [selection] {
            if (SceneTransitor* transitor = SceneTransitor::Instance()) transitor->LoadNext(selection);
        };
        if (TaskNeighbours::Exists()) {
            TaskNeighbours::CheckGameUpdate(load);
        } else {
            load();
        }
    }
    if (AreaManager::Instance != nullptr && NeedCheckFreeGifts) {
        // Reset first, so the check that was held back runs once.
        NeedCheckFreeGifts = false;
        TaskNeighbours::CheckFreeGifts();
    }
}
