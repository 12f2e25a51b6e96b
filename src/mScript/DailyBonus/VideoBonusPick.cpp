/*
 * Carries a player from a video request to a paid card pick. WatchVideo asks for an ad and hands
 * success to the variant's OnVideoSuccess; when no video is ready it counts the miss and opens a
 * popup or a gift window instead. A card click goes to HandleClick, which draws the amount and
 * starts EndAll to pay it and turn the other cards, plus Add20Monery while the 20% flag is on.
 * Those two routines run side by side and keep their order only through waits scaled by
 * AfterClickWaitTime. Panels and cards are held by Ref and checked again after waits, since they
 * may be gone by then.
 */
#include "mScript/DailyBonus/VideoBonusPick.h"

#include "Scripts/AdManagerWrapper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/template/TemplateFields.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "mScript/DailyBonus/RewardPayout.h"
#include "mScript/DailyBonus/VideoBonusCard.h"
#include "mScript/Lottery/LotteryItem.h"
#include "mScript/PlayerData/PlayerMoneyManager.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "mScript/Statistic/StatReporter.h"

namespace {

void Report(const std::string& name) {
    if (StatReporter::Instance) StatReporter::Instance->EventLog(name);
}
void ShowPanel(const engine::Ref<engine::UIPanel>& p, bool instant = false) {
    if (engine::UIPanel* panel = p.get()) panel->Show(instant);
}
void HidePanel(const engine::Ref<engine::UIPanel>& p, bool instant = false) {
    if (engine::UIPanel* panel = p.get()) panel->Hide(instant);
}
void AddMoney(float amount) {
    if (PlayerMoneyManager* money = PlayerMoneyManager::Instance()) money->AddMoney(amount);
}

constexpr float kCoinBurstDepth = -250.0f;
constexpr float kGiftCoins = 1000.0f;
constexpr float kBannerRise = 150.0f;
// Used for both the banner's rise and the wait that follows it, so the banner is hidden just as
// the rise ends.
constexpr float kBannerTime = 0.8f;

}  // namespace

// The cards can be shared with the other variant, so each variant adds its own listener and
// HandleClick decides which one acts.
void VideoBonusPick::Start() {
    for (const auto& c : VideoBonusCards)
        if (VideoBonusCard* card = c.get()) card->OnClick.Add(this, &VideoBonusPick::HandleClick);
    LotteryTable.CalculatePossibility(true);
}

// HandleClick reads the flag to start the bonus and EndAll reads it again later to time the exit
// buttons, so it should stay unchanged during a pick.
void VideoBonusPick::SetIsAdd20Percent(bool value) {
    isAdd20Percent = value;
    if (engine::GameObject* badge = add20Percent.get()) badge->SetActive(value);
}

void VideoBonusPick::WatchVideoFrom(int f) {
    from = f;
    WatchVideo(false);
}

// Counts requests that found no video ready, and clears the count once a video is requested,
// whether or not that video is watched to the end.
void VideoBonusPick::WatchVideo(bool rewatch) {
    reWatch = rewatch;
    PlayerStatusData* status = PlayerStatusData::Instance;
    if (!reward_payout::VideoReady()) {
        if (status != nullptr) status->PlayOk = false;
        ++noVideoTimes;
        // A count of 0 reads the token without spending it. Misses one and two open PopUpWindow;
        // the third opens the gift window if a token is left. Without a token the count keeps
        // growing, so the first miss after a token returns gives the gift.
        const bool gift = status != nullptr && status->Recorder.GetToken(TimeToken::NoVideoGift, 0) >= 1 &&
                          noVideoTimes >= 3;
        if (gift) {
            noVideoTimes = 0;
            // The token is spent when the window opens, not when the gift is collected;
            // NoVideoGift makes no check of its own.
            status->Recorder.GetToken(TimeToken::NoVideoGift, -1);
            ShowPanel(NoVideo3TimesWindow);
        } else {
            ShowPanel(PopUpWindow);
        }
        ShowPanel(DarkScreenElement);
        Report("video-bonus-no-video");
        return;
    }
    if (status != nullptr) status->PlayOk = true;
    Report("video-bonus-request");
    reward_payout::ShowVideo(AdAction(this, &VideoBonusPick::OnBack),
                             AdAction(this, &VideoBonusPick::OnVideoSuccess));
    noVideoTimes = 0;
}

void VideoBonusPick::OnBack() {
    reward_payout::ClearVideoCallbacks();
}

void VideoBonusPick::ResetVideoCards() {
    for (const auto& c : VideoBonusCards)
        if (VideoBonusCard* card = c.get()) card->Reset();
}

void VideoBonusPick::ShowPickCardWindow() {
    // Reset before showing, so the panel doesn't open with the cards of the last pick.
    ResetVideoCards();
    ShowPanel(PickCardPanel);
}

void VideoBonusPick::ExitPickCardWindow() {
    HidePanel(PickCardPanel);
    ToggleExitButton(false);
}

void VideoBonusPick::ToggleExitButton(bool toggle) {
    for (const auto& p : {ExitButtons1, ExitButtons2}) {
        if (toggle)
            ShowPanel(p);
        else
            HidePanel(p);
    }
}

void VideoBonusPick::ReWatchVideo() {
    Report("video-bonus-rewatch");
    StartRewatch();
}

// Kept apart from ReWatchVideo so that an override can start the rewatch without sending this
// class's event.
void VideoBonusPick::StartRewatch() {
    StartRoutine(Rewatch());
}

// The panel is hidden instantly and the cards are reset before the frame's wait, so the old pick
// is off screen when the next video is requested.
engine::Routine VideoBonusPick::Rewatch() {
    ToggleExitButton(false);
    HidePanel(PickCardPanel, true);
    ResetVideoCards();
    co_await engine::Wait::Frame();
    WatchVideo(true);
}

// Draws in two stages, first the bundle and then one loot from its table. A missing bundle, loot
// or item counts as 0. EndAll uses it for cards that are shown but not paid.
int VideoBonusPick::DrawCount(const std::shared_ptr<LotteryItemBundle>& bundle) {
    if (!bundle) return 0;
    const BundleItemLoot* loot = bundle->BundleLootTable.PickRandomLoot();
    if (loot == nullptr || !loot->item) return 0;
    return loot->item->GetCount();
}

void VideoBonusPick::HandleClick(VideoBonusCard* card) {
    // Both variants hear the shared cards; only the one on show picks.
    if (card == nullptr || !gameObject()->activeInHierarchy()) return;
    // The counter holds the picks since the last TypeA bundle. With MaxBCTime at 5, six picks in a
    // row without one bring it to 6, and the seventh pick asks for TypeA outright.
    std::shared_ptr<LotteryItemBundle> bundle =
        _currentBCTime > MaxBCTime ? LotteryTable.Roll(BundleType::TypeA) : LotteryTable.Roll(false);
    // Judged by what was really drawn, so a lucky ordinary roll restarts the count, and a roll
    // that gives nothing still adds to it.
    if (bundle && bundle->bundleType == BundleType::TypeA)
        _currentBCTime = 0;
    else
        ++_currentBCTime;
    // Stays 0 if the draw gives no item; the pick then still runs to its end and shows 0.
    // DrawCount isn't used here because the card also has to keep the item.
    int amount = 0;
    if (bundle) {
        if (const BundleItemLoot* loot = bundle->BundleLootTable.PickRandomLoot(); loot && loot->item) {
            card->Item = loot->item;
            amount = loot->item->GetCount();
        }
    }
    // Stored before the routines start, so an OnPicked override can already read picked() and
    // pickedAmount().
    _picked = engine::Ref<VideoBonusCard>(card);
    _pickedAmount = amount;
    SetLook(card, amount);
    StartRoutine(EndAll(card, amount));
    if (IsAdd20Percent()) StartRoutine(Add20Monery(card, amount));
}

void VideoBonusPick::SetLook(VideoBonusCard* card, int count) {
    if (card == nullptr) return;
    card->ChangeItemCount(std::to_string(count));
    const float c = static_cast<float>(count);
    // A count equal to a limit belongs to the higher tier. With the default limits 300 and 1000,
    // 299 gets the first sprite, 300 the second and 1000 the third.
    card->ChangeIconSprite(c < CointTier1   ? CoinTier1Sprite
                           : c < CointTier2 ? CoinTier2Sprite
                                            : CoinTier3Sprite);
}

// Times from the click with AfterClickWaitTime at 0.5: coins at once, the other cards at 1.0 s,
// the exit buttons at 1.5 s, or at 2.0 s with the 20% bonus.
engine::Routine VideoBonusPick::EndAll(VideoBonusCard* pickedCard, int amount) {
    engine::Ref<VideoBonusCard> card(pickedCard);
    for (const auto& c : VideoBonusCards)
        if (VideoBonusCard* other = c.get()) other->FirstClick = false;
    Report("video-bonus-pick");
    // Bursts from this object instead if the card is already gone. The base amount is paid here
    // and the bonus separately in Add20Monery.
    reward_payout::CoinsFrom(card ? card->transform() : transform(), static_cast<float>(amount),
                             kCoinBurstDepth);
    OnPicked(amount);
    co_await engine::Wait::Seconds(2.0f * AfterClickWaitTime);
    bool first = true;
    for (const auto& c : VideoBonusCards) {
        VideoBonusCard* other = c.get();
        if (other == nullptr || other == card.get()) continue;
        // Shown only: nothing is paid for the cards not picked.
        SetLook(other, DrawCount(LotteryTable.Roll(first ? BundleType::TypeA : BundleType::TypeC)));
        first = false;
        other->Flip();
    }
    co_await engine::Wait::Seconds((IsAdd20Percent() ? 2.0f : 1.0f) * AfterClickWaitTime);
    ToggleExitButton(true);
}

// Starts after three waits, one later than the turn of the other cards in EndAll.
engine::Routine VideoBonusPick::Add20Monery(VideoBonusCard* pickedCard, int moneyCount) {
    engine::Ref<VideoBonusCard> card(pickedCard);
    co_await engine::Wait::Seconds(3.0f * AfterClickWaitTime);
    if (card) card->ShowAdd20();
    co_await engine::Wait::Seconds((card ? card->flipTime : 0.5f) + 0.5f);
    // Integer division rounds down: 333 coins give 66, and fewer than 5 give nothing.
    const int bonus = moneyCount / 5;
    // Paid before the count-up, which is display only, so losing the card during the animation
    // costs no coins.
    AddMoney(static_cast<float>(bonus));
    float elapsed = 0.0f;
    // The factor 2 * elapsed runs from 0 to 1 over half a second. With 300 coins and a bonus of
    // 60, the card reads 330 at 0.25 s.
    while (elapsed < 0.5f) {
        if (VideoBonusCard* c = card.get())
            c->ChangeItemCount(std::to_string(static_cast<int>(moneyCount + 2.0f * elapsed * bonus)));
        co_await engine::Wait::Frame();
        elapsed += engine::Time::deltaTime();
    }
    // The last frame of the loop falls short of the full sum, so the exact total is written here.
    if (VideoBonusCard* c = card.get()) c->ChangeItemCount(std::to_string(moneyCount + bonus));
}

void VideoBonusPick::GetNoVideoGift() {
    StartRoutine(NoVideoGift());
}

engine::Routine VideoBonusPick::NoVideoGift() {
    engine::Button* ok = nullptr;
    if (engine::UIPanel* w = NoVideo3TimesWindow.get())
        if (engine::Transform* t = w->transform()->Find("BG/OkButton"))
            ok = t->gameObject()->GetComponent<engine::Button>();
    engine::Ref<engine::Button> okRef(ok);
    // Disabled before paying, because a second tap during the banner would start this routine
    // again and pay twice.
    if (ok != nullptr) ok->SetInteractable(false);
    AddMoney(kGiftCoins);
    Report("video-bonus-gift");
    engine::Ref<engine::Transform> banner = NoVideo3TimesBanner;
    engine::Vector3 rest;
    if (engine::Transform* b = banner.get()) {
        // The resting place is put back after the rise; otherwise the next gift's banner would
        // start 150 units higher.
        rest = b->localPosition();
        b->gameObject()->SetActive(true);
        engine::Tween::LocalMoveY(b, rest.y + kBannerRise, kBannerTime);
    }
    co_await engine::Wait::Seconds(kBannerTime);
    if (engine::Transform* b = banner.get()) {
        b->gameObject()->SetActive(false);
        b->SetLocalPosition(rest);
    }
    if (AdManagerWrapper* ads = AdManagerWrapper::Instance)
        if (ads->CheckIfAdLoaded(AdType::FULLSCREEN)) ads->ShowFS();
    HidePanel(NoVideo3TimesWindow);
    // Enabled again only after the window is told to hide, so the button works the next time the
    // window opens.
    if (engine::Button* b = okRef.get()) b->SetInteractable(true);
    HidePanel(DarkScreenElement);
}

void VideoBonusPick::CloseWildWindow() {
    HidePanel(WildWindow);
}

// Ties each member to the name used for it in template data. The strings are separate from the
// member names, so renaming a member need not change its string.
VI_TEMPLATE_COMPONENT(VideoBonusPick, f.Ref("PickCardPanel", &VideoBonusPick::PickCardPanel);
                      f.Field("CoinTier1Sprite", &VideoBonusPick::CoinTier1Sprite);
                      f.Field("CoinTier2Sprite", &VideoBonusPick::CoinTier2Sprite);
                      f.Field("CoinTier3Sprite", &VideoBonusPick::CoinTier3Sprite);
                      f.Field("CointTier1", &VideoBonusPick::CointTier1);
                      f.Field("CointTier2", &VideoBonusPick::CointTier2);
                      f.Field("VideoBonusCards", &VideoBonusPick::VideoBonusCards);
                      f.Field("MaxBCTime", &VideoBonusPick::MaxBCTime);
                      f.Field("LotteryTable", &VideoBonusPick::LotteryTable);
                      f.Field("AfterClickWaitTime", &VideoBonusPick::AfterClickWaitTime);
                      f.Ref("PopUpWindow", &VideoBonusPick::PopUpWindow);
                      f.Ref("DarkScreenElement", &VideoBonusPick::DarkScreenElement);
                      f.Ref("NoVideo3TimesWindow", &VideoBonusPick::NoVideo3TimesWindow);
                      f.Ref("NoVideo3TimesBanner", &VideoBonusPick::NoVideo3TimesBanner);
                      f.Ref("ExitButtons1", &VideoBonusPick::ExitButtons1);
                      f.Ref("ExitButtons2", &VideoBonusPick::ExitButtons2);
                      f.Ref("WildWindow", &VideoBonusPick::WildWindow);
                      f.Ref("add20Percent", &VideoBonusPick::add20Percent););
