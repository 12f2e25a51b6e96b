/*
 * Offers IntervalLoot's pot in a window of its own, with the same static clock and coin formulas,
 * so both draw on one last-gift time. Show picks between the collect buttons and the countdown,
 * which Timer keeps current. CollectCoin pays the plain amount; VideoCollect spins the jackpot
 * first, or falls back to CollectCoin when the video earned nothing. Both end in PayOut, which
 * closes the window after the coins are paid.
 */
#include "mScript/DailyBonus/NotCoinWindow.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/template/TemplateFields.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UITween.h"
#include "mScript/DailyBonus/DailyBonusPanel.h"
#include "mScript/DailyBonus/IntervalLoot.h"
#include "mScript/DailyBonus/RewardPayout.h"
#include "mScript/DailyBonus/VideoBonus.h"
#include "mScript/DailyBonus/VideoBonusColum.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "mScript/Shop/SalesPackageManager.h"
#include "mScript/Shop/Shop.h"
#include "mScript/Statistic/StatReporter.h"
#include "mScript/UI/AnimationScript/JACKPOT.h"

namespace {

void SetActive(const engine::Ref<engine::GameObject>& o, bool on) {
    if (engine::GameObject* g = o.get()) g->SetActive(on);
}
void Report(const std::string& name) {
    if (StatReporter::Instance) StatReporter::Instance->EventLog(name);
}
IntervalLoot* Pot() {
    return DailyBonusPanel::Instance ? DailyBonusPanel::Instance->IntervalLoot.get() : nullptr;
}

}  // namespace

// A panel already assigned is kept; otherwise the one on this object is used.
void NotCoinWindow::Awake() {
    if (!uIElement) uIElement = engine::Ref<engine::UIPanel>(GetComponent<engine::UIPanel>());
}

void NotCoinWindow::Start() {
    PlayerStatusData* status = PlayerStatusData::Instance;
    if (status != nullptr && status->videoRewardTest == 4 && purpleBtnSp != nullptr)
        if (engine::Image* bg = BtnBg.get()) bg->SetSprite(purpleBtnSp);
}

// The first picture belongs to a multiplier of 2, so 5 takes index 3. Values outside the list take
// the nearest end: with four pictures, 9 shows the last. An empty list gives null.
const engine::Sprite* NotCoinWindow::Badge(int m) const {
    if (counts.empty()) return nullptr;
    const int i = std::clamp(m - 2, 0, static_cast<int>(counts.size()) - 1);
    return counts[static_cast<std::size_t>(i)];
}

void NotCoinWindow::UpdateCoinText(int left) {
    if (engine::Text* t = MoneyText.get()) t->SetText(std::to_string(IntervalLoot::PotCoins(left)));
}

void NotCoinWindow::UpdateTimerText(int left) {
    if (engine::Text* t = TimeText.get()) t->SetText(IntervalLoot::TimeString(left));
}

void NotCoinWindow::ShowCollectButtons() {
    PlayerStatusData* status = PlayerStatusData::Instance;
    // lockFreeCoin becomes 2 in PayOut, so the first collection is offered without a video.
    // Exactly one of the two collect buttons is switched on.
    const bool video = status != nullptr && status->lockFreeCoin == 2 && reward_payout::VideoReady();
    SetActive(IntervalVideoButton, video);
    SetActive(IntervalButton, !video);
    SetActive(IntervalDisabledButton, false);
}

// Sets the starting pose for VideoCollect, which fades the badge in while shrinking it from 10 to
// 1.5.
void NotCoinWindow::ResetBadge() {
    if (engine::CanvasGroup* x = XImage.get()) {
        x->SetAlpha(0.0f);
        x->transform()->SetLocalScale({10.0f, 10.0f, 0.0f});
    }
}

void NotCoinWindow::SetInput(bool on) {
    engine::CanvasGroup* g = GetComponent<engine::CanvasGroup>();
    // Adds the group on first use, so the window works without one set up beforehand.
    if (g == nullptr) g = gameObject()->AddComponent<engine::CanvasGroup>();
    g->interactable = on;
    g->blocksRaycasts = on;
}

void NotCoinWindow::Show() {
    // Ends a countdown left from an earlier opening, so two Timer loops never write the same
    // texts.
    StopAllRoutines();
    const int left = IntervalLoot::TotalSecLeft();
    Report("not-coin-window-show");
    if (left <= 0) {
        ShowCollectButtons();
        // A zero or negative value gives the full 1000. The other branch needs no such call,
        // because Timer writes both texts on its first pass.
        UpdateCoinText(left);
    } else {
        SetActive(IntervalButton, false);
        SetActive(IntervalVideoButton, false);
        SetActive(IntervalDisabledButton, true);
        StartRoutine(Timer());
    }
    ResetBadge();
    // The window takes input again at every opening; a collect switched it off.
    SetInput(true);
    if (engine::UIPanel* p = uIElement.get()) p->Show();
}

void NotCoinWindow::Hide() {
    StopAllRoutines();
    if (engine::UIPanel* p = uIElement.get()) p->Hide();
}

engine::Routine NotCoinWindow::Timer() {
    while (true) {
        // Reads the recorder's clock on every pass instead of counting down, so late wake-ups do
        // not add up.
        const int left = IntervalLoot::TotalSecLeft();
        UpdateCoinText(left);
        UpdateTimerText(left);
        if (left <= 0) {
            ShowCollectButtons();
            co_return;
        }
        co_await engine::Wait::Seconds(1.0f);
    }
}

void NotCoinWindow::CollectCoin() {
    // Input goes off first, so a second tap cannot collect again while the payment runs.
    SetInput(false);
    // Must come before Timer starts: with the old time Timer would find the pot full, bring the
    // collect buttons back and end.
    if (PlayerStatusData* status = PlayerStatusData::Instance) status->Recorder.UpdateLastGiftTime();
    SetActive(IntervalDisabledButton, true);
    StartRoutine(Timer());
    StartRoutine(PayOut(false));
}

void NotCoinWindow::OnVideoClick() {
    if (!reward_payout::VideoReady()) {
        // The notice about a missing video belongs to the pot on the panel, so it is borrowed from
        // there.
        if (IntervalLoot* pot = Pot()) {
            if (engine::UIPanel* p = pot->PopUpWindow.get()) p->Show();
            if (engine::UIPanel* d = pot->DarkScreenElement.get()) d->Show();
        }
        return;
    }
    SetInput(false);
    // Only a reward from the video about to start may count.
    _rewarded = false;
    reward_payout::ShowVideo(AdAction(this, &NotCoinWindow::OnVideoDismissed),
                             AdAction(this, &NotCoinWindow::OnVideoRewarded));
}

engine::Routine NotCoinWindow::VideoCollect(bool rewarded) {
    co_await engine::Wait::Seconds(0.5f);
    reward_payout::ClearVideoCallbacks();
    if (!rewarded) {
        CollectCoin();
        co_return;
    }
    IntervalLoot* pot = Pot();
    if (pot != nullptr) {
        if (engine::UIPanel* d = pot->DarkScreenElement.get()) d->Show();
        if (engine::UIPanel* j = pot->JACKPOTElement.get()) j->Show();
    }
    PlayerStatusData* status = PlayerStatusData::Instance;
    // Without a player record the multiplier is 2; a stored 15 is cut to 10 and pays 10000.
    multiple_JACKPOT = std::clamp(status != nullptr ? status->MULTIPLE_JACKPOT() : 2, 2, 10);
    // Has to precede the reel's Show, whose callback sets it. Without a reel the flag is set
    // directly, so the wait cannot hang.
    _spun = false;
    ::JACKPOT* reel = pot != nullptr ? pot->JACKPOT.get() : nullptr;
    if (reel != nullptr)
        reel->Show(multiple_JACKPOT, [self = engine::Ref<NotCoinWindow>(this)] {
            if (NotCoinWindow* w = self.get()) w->_spun = true;
        });
    else
        _spun = true;
    co_await engine::Wait::Until(_spun);
    // Looked up again because the panel may have changed during the spin, and the pointer from
    // before the wait may no longer be valid.
    pot = Pot();
    if (pot != nullptr) {
        if (engine::UIPanel* d = pot->DarkScreenElement.get()) d->Hide();
        if (engine::UIPanel* j = pot->JACKPOTElement.get()) j->Hide();
    }
    if (engine::Image* count = XCount.get()) count->SetSprite(Badge(multiple_JACKPOT));
    if (engine::CanvasGroup* x = XImage.get()) {
        // Runs alongside the scaling and is as long, so waiting for the scaling covers both.
        engine::UITween::Fade(x, 1.0f, 0.5f).SetEase(engine::Ease::Linear);
        engine::Tween grow = engine::Tween::Scale(x->transform(), 1.5f, 0.5f).SetEase(engine::Ease::Linear);
        co_await grow.UntilDone();
    }
    if (engine::Text* money = MoneyText.get()) {
        money->SetText(std::to_string(IntervalLoot::MaxMoney * multiple_JACKPOT));
        const engine::Vector3 rest = money->transform()->localScale();
        engine::Tween pulse =
            engine::Tween::Scale(money->transform(), rest * 1.2f, 0.25f).SetLoops(8, engine::LoopType::Yoyo);
        co_await pulse.UntilDone();
        // Returns the text to its exact scale from before the pulse.
        money->transform()->SetLocalScale(rest);
    }
    StartRoutine(PayOut(true));
}

engine::Routine NotCoinWindow::PayOut(bool X2) {
    PlayerStatusData* status = PlayerStatusData::Instance;
    // From the next full pot on, ShowCollectButtons may offer the video.
    if (status != nullptr) status->lockFreeCoin = 2;
    if (X2) {
        // Stamped before the wait: a quit now leaves the pot empty, not full for a second pay-out.
        if (status != nullptr) status->Recorder.UpdateLastGiftTime();
        // Holds the multiplied figure for a second; the Timer started below overwrites it with the
        // refilling amount.
        co_await engine::Wait::Seconds(1.0f);
        SetActive(IntervalButton, false);
        SetActive(IntervalVideoButton, false);
        SetActive(IntervalDisabledButton, true);
        // Hides the badge here because the countdown is about to take over the window.
        ResetBadge();
        StartRoutine(Timer());
    }
    // A multiplier of 4 gives 4000; the plain path ignores multiple_JACKPOT and gives 1000.
    const float amount = static_cast<float>(IntervalLoot::MaxMoney * (X2 ? multiple_JACKPOT : 1));
    reward_payout::CoinsFrom(MoneyText ? MoneyText->transform() : transform(), amount);
    Report("not-coin-window-collect");
    co_await engine::Wait::Seconds(2.0f);
    CloseWindow();
}

// Goes through the panel when there is one, so that the panel handles the closing; the direct Hide
// is for a window without a panel.
void NotCoinWindow::CloseWindow() {
    if (DailyBonusPanel* panel = DailyBonusPanel::Instance)
        panel->ShowNotCoinWindow(false);
    else
        Hide();
}

void NotCoinWindow::WatchVideo() {
    Report("not-coin-window-video");
    // The window stays open if no video is ready, but the column below is asked to play in either
    // case.
    if (reward_payout::VideoReady()) CloseWindow();
    DailyBonusPanel* panel = DailyBonusPanel::Instance;
    if (panel == nullptr) return;
    PlayerStatusData* status = PlayerStatusData::Instance;
    // Test group 2 uses a different video column; the return keeps the other one from starting as
    // well.
    if (status != nullptr && status->BonusVideoTest == 2) {
        if (::VideoBonusColum* v = panel->VideoBonusColum.get()) {
            v->from = 2;
            v->WatchVideo(false);
        }
        return;
    }
    if (VideoBonus* v = panel->VideoColumn.get()) {
        // Set before WatchVideo, so the value is in place when that call runs.
        v->from = 2;
        v->WatchVideo(false);
    }
}

void NotCoinWindow::OpenShop() {
    Report("not-coin-window-shop");
    CloseWindow();
    if (SalesPackageManager* sales = SalesPackageManager::Instance) sales->OpenShop(ItemType::None);
}

// Closing also leads on to the shop's money tab, unlike CloseWindow, which only puts the window
// away.
void NotCoinWindow::Close() {
    Report("not-coin-window-close");
    CloseWindow();
    if (Shop* shop = Shop::Instance) shop->OpenShopUIWithMoneyTab();
}

// The order of counts matters: Badge expects the picture for a multiplier of 2 first and the
// others in rising order.
VI_TEMPLATE_COMPONENT(NotCoinWindow, f.Ref("TimeText", &NotCoinWindow::TimeText);
                      f.Ref("IntervalButton", &NotCoinWindow::IntervalButton);
                      f.Ref("IntervalVideoButton", &NotCoinWindow::IntervalVideoButton);
                      f.Ref("IntervalDisabledButton", &NotCoinWindow::IntervalDisabledButton);
                      f.Ref("MoneyText", &NotCoinWindow::MoneyText); f.Ref("BtnBg", &NotCoinWindow::BtnBg);
                      f.Field("purpleBtnSp", &NotCoinWindow::purpleBtnSp);
                      f.Ref("XImage", &NotCoinWindow::XImage); f.Ref("XCount", &NotCoinWindow::XCount);
                      f.Field("counts", &NotCoinWindow::counts);
                      f.Method("CollectCoin", &NotCoinWindow::CollectCoin);
                      f.Method("OnVideoClick", &NotCoinWindow::OnVideoClick);
                      f.Method("WatchVideo", &NotCoinWindow::WatchVideo);
                      f.Method("OpenShop", &NotCoinWindow::OpenShop);
                      f.Method("Close", &NotCoinWindow::Close););
