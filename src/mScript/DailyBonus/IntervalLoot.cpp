/*
 * Turns the seconds since the last gift into a countdown, a growing coin figure and the state of
 * the collect buttons. OnShow reads the recorder's clock and either offers the collection or
 * starts the StartTimer loop. A plain collection runs from CollectCoin to AddMoney; a video runs
 * from OnVideoClick through OnVideoDismissed to CollectCoin_x2, which ends in AddMoney, or in
 * CollectCoin when no reward was earned. These paths share _totalSecLeft and _timerRunning, so the
 * order in which they touch them matters.
 */
#include "mScript/DailyBonus/IntervalLoot.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/template/TemplateFields.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UITween.h"
#include "mScript/DailyBonus/DailyBonusPanel.h"
#include "mScript/DailyBonus/NotCoinWindow.h"
#include "mScript/DailyBonus/RewardPayout.h"
#include "mScript/PlayerData/PlayerMoneyManager.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "mScript/Statistic/StatReporter.h"
#include "mScript/UI/AnimationScript/JACKPOT.h"

namespace {

void SetActive(const engine::Ref<engine::GameObject>& o, bool on) {
    if (engine::GameObject* g = o.get()) g->SetActive(on);
}
template <class T>
void SetActive(const engine::Ref<T>& c, bool on) {
    if (T* t = c.get()) t->gameObject()->SetActive(on);
}
void Report(const std::string& name) {
    if (StatReporter::Instance) StatReporter::Instance->EventLog(name);
}

}  // namespace

// A gift 450 s ago leaves 150, one 700 s ago gives -100. Without a player record the pot counts as
// just emptied.
int IntervalLoot::TotalSecLeft() {
    PlayerStatusData* status = PlayerStatusData::Instance;
    if (status == nullptr) return MaxSec;
    return MaxSec - status->Recorder.GetSecBeforeLastRecevieGift();
}

int IntervalLoot::PotCoins(int secLeft) {
    // Negative means overdue and pays the full pot. A value above MaxSec, which a negative count
    // of elapsed seconds would give, is treated as full too.
    if (secLeft < 0 || secLeft > MaxSec) return MaxMoney;
    // Multiplies before dividing because this is integer arithmetic: 150 s left gives 450 * 1000 /
    // 600 = 750, while 450 / 600 first would give 0.
    return (MaxSec - secLeft) * MaxMoney / MaxSec;
}

// Pads only the seconds: 65 becomes "1:05" and 600 becomes "10:00". Expects a value of 0 or more.
std::string IntervalLoot::TimeString(int secLeft) {
    const int minutes = secLeft / 60;
    const int seconds = secLeft % 60;
    return std::to_string(minutes) + ":" + (seconds <= 9 ? "0" : "") + std::to_string(seconds);
}

void IntervalLoot::Start() {
    PlayerStatusData* status = PlayerStatusData::Instance;
    if (status != nullptr && status->videoRewardTest == 4 && purpleBtnSp != nullptr)
        if (engine::Image* bg = BtnBg.get()) bg->SetSprite(purpleBtnSp);
}

// More than a query: it overwrites _totalSecLeft with the recorder's value, which also corrects
// any drift of the local countdown.
bool IntervalLoot::CanCollect() {
    _totalSecLeft = TotalSecLeft();
    return _totalSecLeft <= 0;
}

void IntervalLoot::SyncTimer() {
    _totalSecLeft = TotalSecLeft();
    UpdateTimerText();
}

void IntervalLoot::UpdateTimerText() {
    if (engine::Text* t = TimeText.get()) t->SetText(TimeString(_totalSecLeft));
}

void IntervalLoot::UpdateCoinText() {
    if (engine::Text* t = MoneyText.get()) t->SetText(std::to_string(PotCoins(_totalSecLeft)));
}

void IntervalLoot::OnShow() {
    SyncTimer();
    // Must come before ToggleCollectButton(true), which sets _totalSecLeft back to 600; the coin
    // text would then read 0 instead of 1000.
    UpdateCoinText();
    // Cleared before StartTimer runs, since the loop ends as soon as it finds _hidden set.
    _hidden = false;
    if (CanCollect()) {
        ToggleCollectButton(true);
        return;
    }
    ToggleCollectButton(false);
    StartRoutine(StartTimer());
}

void IntervalLoot::SetButtonsInteractable(bool on) {
    for (const auto& b : {CollectButton_JACKPOT, videoButton_JACKPOT})
        if (engine::Button* button = b.get()) button->SetInteractable(on);
}

void IntervalLoot::ToggleCollectButton(bool toggle) {
    PlayerStatusData* status = PlayerStatusData::Instance;
    if (toggle) {
        // The video layout needs an earlier collection, as AddMoney sets lockFreeCoin to 2, and a
        // video that is ready now. Otherwise the plain button is shown.
        const bool jackpot = status != nullptr && status->lockFreeCoin == 2 && reward_payout::VideoReady();
        SetActive(maxText, !jackpot);
        SetActive(CollectButton, !jackpot);
        SetActive(CollectButton_JACKPOT, jackpot);
        SetActive(videoButton_JACKPOT, jackpot);
        SetActive(BonusSign, !jackpot);
        SetButtonsInteractable(true);
        if (engine::Button* b = CollectButton.get()) b->SetInteractable(true);
        SetActive(DisabledImage, false);
        // StartTimer tests this at the top of each pass, so clearing it lets the loop end.
        _timerRunning = false;
        // Puts the clock text at 10:00 for the next round. The coin text is left alone and keeps
        // the full amount on show.
        _totalSecLeft = MaxSec;
        UpdateTimerText();
    } else {
        SetActive(maxText, true);
        SetActive(CollectButton, true);
        SetActive(CollectButton_JACKPOT, false);
        SetActive(videoButton_JACKPOT, false);
        SetActive(BonusSign, false);
        if (engine::Button* b = CollectButton.get()) b->SetInteractable(false);
        SetActive(DisabledImage, true);
        _timerRunning = true;
    }
    if (engine::CanvasGroup* x = XImage.get()) {
        // Invisible and ten times its size: the starting pose from which CollectCoin_x2 fades the
        // badge in and shrinks it to 1.5.
        x->SetAlpha(0.0f);
        x->transform()->SetLocalScale({10.0f, 10.0f, 0.0f});
    }
}

engine::Routine IntervalLoot::StartTimer() {
    while (true) {
        if (!_timerRunning) co_return;
        // A local step for the display; CanCollect below replaces it with the recorder's value
        // before the next pass.
        --_totalSecLeft;
        UpdateTimerText();
        UpdateCoinText();
        if (CanCollect()) ToggleCollectButton(true);
        // Tested after the tick, so a hidden panel leaves the loop without another wait. OnShow
        // starts a new one.
        if (_hidden) co_return;
        co_await engine::Wait::Seconds(1.0f);
    }
}

void IntervalLoot::CollectCoin(bool videoFail) {
    (void)videoFail;
    SetButtonsInteractable(false);
    if (DailyBonusPanel* panel = DailyBonusPanel::Instance) panel->CanCollect = false;
    const bool canX = videoButton_JACKPOT && videoButton_JACKPOT->gameObject()->activeSelf();
    // Disables the plain button before the payment starts and sets _timerRunning, which the
    // StartTimer call at the end of AddMoney relies on.
    ToggleCollectButton(false);
    StartRoutine(AddMoney(false, canX, false));
}

engine::Routine IntervalLoot::AddMoney(bool X2, bool canX, bool videoFail) {
    (void)canX;
    (void)videoFail;
    PlayerStatusData* status = PlayerStatusData::Instance;
    if (status != nullptr) {
        status->lockFreeCoin = 2;
        // Stamped before any wait: a panel closed or a game quit mid-pay-out leaves an empty pot.
        status->Recorder.UpdateLastGiftTime();
    }
    if (X2) {
        co_await engine::Wait::Seconds(1.0f);
        // The plain path already did this in CollectCoin. Here it waits a second so the badge and
        // the multiplied figure stay visible, and it must happen before StartTimer, which would
        // otherwise find _timerRunning false and stop.
        ToggleCollectButton(false);
    }
    // A multiplier of 7 pays 7000; the plain collection pays 1000 whatever multiple_JACKPOT still
    // holds from an earlier spin.
    const float amount = static_cast<float>(MaxMoney * (X2 ? multiple_JACKPOT : 1));
    reward_payout::CoinsFrom(BoxImage ? BoxImage->transform() : transform(), amount);
    co_await engine::Wait::Seconds(1.0f);
    Report("free-coins-collect");
    StartRoutine(StartTimer());
}

void IntervalLoot::OnVideoClick() {
    // With no video ready only the notice opens; the gift time is not touched, so the pot stays
    // full.
    if (!reward_payout::VideoReady()) {
        if (engine::UIPanel* p = PopUpWindow.get()) p->Show();
        if (engine::UIPanel* d = DarkScreenElement.get()) d->Show();
        return;
    }
    SetButtonsInteractable(false);
    if (DailyBonusPanel* panel = DailyBonusPanel::Instance) panel->CanCollect = false;
    // Cleared for each video, or a reward from an earlier one would count for this one.
    _rewarded = false;
    reward_payout::ShowVideo(AdAction(this, &IntervalLoot::OnVideoDismissed),
                             AdAction(this, &IntervalLoot::OnVideoRewarded));
}

void IntervalLoot::OnVideoDismissed() {
    StartRoutine(CollectCoin_x2(_rewarded));
}

// Takes the reward flag as it stood at dismissal. An unrewarded video still pays the plain 1000
// through CollectCoin.
engine::Routine IntervalLoot::CollectCoin_x2(bool isFinish) {
    co_await engine::Wait::Seconds(0.5f);
    reward_payout::ClearVideoCallbacks();
    if (!isFinish) {
        CollectCoin(true);
        co_return;
    }
    if (engine::UIPanel* d = DarkScreenElement.get()) d->Show();
    if (engine::UIPanel* j = JACKPOTElement.get()) j->Show();
    PlayerStatusData* status = PlayerStatusData::Instance;
    // A saved bag may hold anything; the pictures and the payment know 2 to 10.
    multiple_JACKPOT = std::clamp(status != nullptr ? status->MULTIPLE_JACKPOT() : 2, 2, 10);
    // Cleared before the reel starts, so that a callback made straight from Show is not wiped out.
    // With no reel it is set at once and the wait below passes.
    _spun = false;
    if (::JACKPOT* reel = JACKPOT.get())
        reel->Show(multiple_JACKPOT, [self = engine::Ref<IntervalLoot>(this)] {
            if (IntervalLoot* loot = self.get()) loot->_spun = true;
        });
    else
        _spun = true;
    co_await engine::Wait::Until(_spun);
    if (engine::UIPanel* d = DarkScreenElement.get()) d->Hide();
    if (engine::UIPanel* j = JACKPOTElement.get()) j->Hide();
    // The badge pictures are held by NotCoinWindow, so the sprite is fetched from there; without
    // panel or window the old sprite stays.
    if (engine::Image* count = XCount.get())
        if (DailyBonusPanel* panel = DailyBonusPanel::Instance)
            if (::NotCoinWindow* w = panel->NotCoinWindow.get()) count->SetSprite(w->Badge(multiple_JACKPOT));
    if (engine::CanvasGroup* x = XImage.get()) {
        // Not awaited itself: it lasts the same half second as the scaling, whose end is awaited.
        engine::UITween::Fade(x, 1.0f, 0.5f).SetEase(engine::Ease::Linear);
        engine::Tween grow = engine::Tween::Scale(x->transform(), 1.5f, 0.5f).SetEase(engine::Ease::Linear);
        co_await grow.UntilDone();
    }
    if (engine::Text* money = MoneyText.get()) {
        money->SetText(std::to_string(MaxMoney * multiple_JACKPOT));
        // The resting scale is kept and written back after the pulse, so repeated collections
        // cannot leave the text slightly larger or smaller.
        const engine::Vector3 rest = money->transform()->localScale();
        engine::Tween pulse =
            engine::Tween::Scale(money->transform(), rest * 1.2f, 0.25f).SetLoops(8, engine::LoopType::Yoyo);
        co_await pulse.UntilDone();
        money->transform()->SetLocalScale(rest);
    }
    StartRoutine(AddMoney(true, false, false));
}

// The strings are the names by which a template reaches these members, so renaming one here means
// changing the templates too.
VI_TEMPLATE_COMPONENT(
    IntervalLoot, f.Ref("BoxImage", &IntervalLoot::BoxImage);
    f.Ref("DisabledImage", &IntervalLoot::DisabledImage);
    f.Ref("CollectButton", &IntervalLoot::CollectButton); f.Ref("TimeText", &IntervalLoot::TimeText);
    f.Ref("MoneyText", &IntervalLoot::MoneyText); f.Ref("BonusSign", &IntervalLoot::BonusSign);
    f.Ref("PopUpWindow", &IntervalLoot::PopUpWindow);
    f.Ref("DarkScreenElement", &IntervalLoot::DarkScreenElement);
    f.Ref("JACKPOTElement", &IntervalLoot::JACKPOTElement); f.Ref("JACKPOT", &IntervalLoot::JACKPOT);
    f.Ref("CollectButton_JACKPOT", &IntervalLoot::CollectButton_JACKPOT);
    f.Ref("videoButton_JACKPOT", &IntervalLoot::videoButton_JACKPOT);
    f.Field("purpleBtnSp", &IntervalLoot::purpleBtnSp); f.Ref("BtnBg", &IntervalLoot::BtnBg);
    f.Ref("XImage", &IntervalLoot::XImage); f.Ref("XCount", &IntervalLoot::XCount);
    f.Ref("maxText", &IntervalLoot::maxText); f.Method("CollectCoinClick", &IntervalLoot::CollectCoinClick);
    f.Method("OnVideoClick", &IntervalLoot::OnVideoClick); f.Method("OnFocus", &IntervalLoot::OnFocus););
