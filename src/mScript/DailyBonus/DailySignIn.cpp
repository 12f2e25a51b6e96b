/*
 * Runs the seven-day sign-in from calendar to payout and back. A block click reaches
 * CollectByIndex, and Collect stores the rewards in _pending and opens the gift window without
 * paying. Confirm pays once, while Confirm_x2 goes through a video and a counting animation before
 * it pays double. Pay books the day, then hide returns to the calendar, which moves the highlight
 * on and closes itself. _paying blocks a second collect or confirm from the first press until hide
 * clears it. The token and the run length live in PlayerStatusData and are read afresh at each
 * step.
 */
#include "mScript/DailyBonus/DailySignIn.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/locale/Localization.h"
#include "engine/render/Camera.h"
#include "engine/template/TemplateFields.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UITween.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "mScript/DailyBonus/DailyBlock.h"
#include "mScript/DailyBonus/RewardPayout.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "mScript/Statistic/StatReporter.h"
#include "mScript/UI/RewardCard.h"

namespace {

constexpr int kDays = 7;
// Compared with a strict greater-than: a first reward of 500 gets no doubling offer, 501 does.
constexpr int kDoubleAbove = 500;

TimeRecorder* Recorder() {
    return PlayerStatusData::Instance ? &PlayerStatusData::Instance->Recorder : nullptr;
}
// The page reads this as 0 for nothing due, 1 for a sign-in due with the run intact, and 2 or more
// for one due after the run was broken. Without player data it is 0, so nothing can be collected.
int Token() {
    TimeRecorder* r = Recorder();
    return r != nullptr ? r->GetToken(TimeToken::DailySignIn, 0) : 0;
}
// Held within 0 to 7, so an odd saved value cannot give a negative index. A result of 7 is still
// one past the last of seven blocks, so callers check the range.
int Run() {
    return PlayerStatusData::Instance ? std::clamp(PlayerStatusData::Instance->ConsecutiveSignIn, 0, kDays)
                                      : 0;
}
void Report(const std::string& name) {
    if (StatReporter::Instance) StatReporter::Instance->EventLog(name);
}
void ShowPanel(const engine::Ref<engine::UIPanel>& p) {
    if (engine::UIPanel* panel = p.get()) panel->Show();
}
void HidePanel(const engine::Ref<engine::UIPanel>& p) {
    if (engine::UIPanel* panel = p.get()) panel->Hide();
}

}  // namespace

void DailySignIn::Awake() {
    if (auto* canvas = GetComponent<engine::Canvas>()) canvas->SetWorldCamera(engine::Camera::main());
    PlayerStatusData* status = PlayerStatusData::Instance;
    if (status != nullptr && status->videoRewardTest == 4 && purpleBtnSp != nullptr)
        if (engine::Image* img = videoBtnImg.get()) img->SetSprite(purpleBtnSp);
}

void DailySignIn::Start() {
    Show(false);
}

bool DailySignIn::ConsecutiveLogin() {
    return Token() < 2;
}

void DailySignIn::ResetLogin() {
    if (PlayerStatusData::Instance) PlayerStatusData::Instance->ConsecutiveSignIn = 0;
}

// Redraws the whole calendar from token and run. It also resets a broken run, so calling it can
// change player data.
void DailySignIn::SetUpUI() {
    const int token = Token();
    const bool consecutive = token < 2;
    const bool due = token > 0;
    const int run = Run();
    const int n = static_cast<int>(DailyBlocks.size());
    // Gives null for an index out of range or an empty reference, which lets the code below ask
    // for today + 1 without its own checks.
    auto block = [this, n](int i) -> DailyBlock* {
        return i >= 0 && i < n ? DailyBlocks[static_cast<std::size_t>(i)].get() : nullptr;
    };
    for (int i = 0; i < n; ++i)
        if (DailyBlock* b = block(i)) b->ToggleChecked(consecutive && i < run);
    if (engine::Image* gray = graybutton.get()) gray->gameObject()->SetActive(token <= 0);
    // With run 3 and token 1, today is index 3. After that is collected the run is 4 and the token
    // 0, so today is still 3 and the highlight goes to index 4. With run 0 and nothing due, today
    // is -1 and block 0 becomes tomorrow.
    const int today = consecutive ? (due ? run : run - 1) : 0;
    if (!due && today + 1 < n) {
        if (DailyBlock* b = block(today + 1)) b->ToggleHighlight(hightLight.get());
    } else if (due) {
        if (DailyBlock* b = block(today)) b->ToggleHighlight(hightLight.get());
    }
    for (int i = 0; i < n; ++i) {
        DailyBlock* b = block(i);
        if (b == nullptr) continue;
        engine::Text* day = b->DayText.get();
        engine::Text* tomorrow = b->TomorrowText.get();
        if (i == today + 1) {
            if (day) day->gameObject()->SetActive(false);
            if (tomorrow) tomorrow->gameObject()->SetActive(true);
            continue;
        }
        if (day) {
            day->gameObject()->SetActive(true);
            day->SetText(i == today ? "Today" : b->dayCaption());
        }
        if (tomorrow) tomorrow->gameObject()->SetActive(false);
    }
    // Done last, after the old run has been used for drawing. From here Run gives 0, so a click on
    // block 0 matches in CollectByIndex.
    if (!consecutive) ResetLogin();
}

// The calendar is redrawn before the panels appear. With isAuto the animation follows, and it
// relies on SetUpUI having already put the highlight on its new block.
void DailySignIn::Show(bool isAuto) {
    SetUpUI();
    ShowPanel(DailySignInUI);
    ShowPanel(DarkScreen);
    if (isAuto) AfterCollectAnimation(_pendingIndex);
}

void DailySignIn::AfterCollectAnimation(int collected) {
    const int run = Run();
    // After the seventh day there is no next block, so no sequence is made and the page does not
    // close by itself.
    if (run >= kDays) return;
    engine::RectTransform* frame = hightLight.get();
    DailyBlock* from = collected >= 0 && collected < static_cast<int>(DailyBlocks.size())
                           ? DailyBlocks[static_cast<std::size_t>(collected)].get()
                           : nullptr;
    DailyBlock* next = run < static_cast<int>(DailyBlocks.size())
                           ? DailyBlocks[static_cast<std::size_t>(run)].get()
                           : nullptr;
    engine::Sequence seq = engine::Sequence::Create();
    seq.SetTarget(this);
    seq.AppendInterval(0.8f);
    if (frame != nullptr && from != nullptr) {
        // The frame already stands at its destination, so that position and size are saved as the
        // end values. It is then put back on the collected block and slides forward from there.
        const engine::Vector2 end = frame->anchoredPosition();
        const engine::Vector2 endSize = frame->sizeDelta();
        auto* fromRect = dynamic_cast<engine::RectTransform*>(from->transform());
        if (fromRect != nullptr) frame->SetAnchoredPosition(fromRect->anchoredPosition());
        frame->SetSizeDelta({from->HighLightSize[0], from->HighLightSize[1]});
        seq.Append(engine::UITween::AnchorPos(frame, end, 0.5f));
        seq.Join(engine::UITween::Size(frame, endSize, 0.5f));
    }
    if (next != nullptr)
        if (engine::Text* t = next->TomorrowText.get())
            seq.Append(engine::Tween::Scale(t->transform(), 1.2f, 0.25f).SetLoops(8, engine::LoopType::Yoyo));
    seq.AppendCallback(this, [this] { Close(); });
}

// Only the block whose index equals the run may collect; clicks on past or future days are
// ignored.
void DailySignIn::CollectByIndex(int index) {
    if (index == Run()) Collect();
}

void DailySignIn::Collect() {
    // Nothing is booked or paid in this method, so leaving before a confirm keeps the day due.
    if (Token() <= 0 || _paying) return;
    const int run = Run();
    // A finished week has nothing left to collect until the roll-over starts the next one.
    if (run >= kDays || run >= static_cast<int>(DailyBlocks.size())) return;
    DailyBlock* block = DailyBlocks[static_cast<std::size_t>(run)].get();
    if (block == nullptr) return;
    Report("daily-sign-in-collect");
    HidePanel(DailySignInUI);
    if (engine::Text* t = TitleText.get()) t->SetText(engine::Localization::Get("DAILY BONUS"));
    // The list is fixed here, so the cards, the counting animation and the payment all work from
    // the same rewards.
    _pending = block->AddItem();
    _pendingIndex = run;
    // All cards are emptied and hidden first, or a day with fewer rewards would still show cards
    // from an earlier collect.
    for (const auto& c : RewardCards)
        if (RewardCard* card = c.get()) {
            card->Item = SingleItem(ItemType::None, 0);
            card->gameObject()->SetActive(false);
        }
    const std::size_t shown = std::min(_pending.size(), RewardCards.size());
    for (std::size_t i = 0; i < shown; ++i)
        if (RewardCard* card = RewardCards[i].get()) {
            card->gameObject()->SetActive(true);
            card->SetItem(_pending[i]);
        }
    // Only the first reward decides the offer. A day with a Cost begins with 2000 coins, which is
    // above 500, so it gets the doubling button whenever a video is ready.
    const bool offer =
        !_pending.empty() && _pending.front().Count > kDoubleAbove && reward_payout::VideoReady();
    SetGroup(CollectButton_test, offer, offer);
    SetGroup(CollectButton, !offer, !offer);
    if (engine::Image* x2 = X2Image.get()) {
        // Starts ten times too large and fully transparent; Doubling then shrinks it to 1.5 while
        // fading it in, which gives the stamp effect.
        x2->transform()->SetLocalScale({10.0f, 10.0f, 10.0f});
        x2->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    }
    ShowPanel(MysteryGiftUI);
}

void DailySignIn::SetGroup(const engine::Ref<engine::CanvasGroup>& g, bool shown, bool interactive) {
    engine::CanvasGroup* group = g.get();
    if (group == nullptr) return;
    group->gameObject()->SetActive(shown);
    group->interactable = interactive;
    group->blocksRaycasts = interactive;
}

void DailySignIn::Book() {
    PlayerStatusData* status = PlayerStatusData::Instance;
    if (status == nullptr) return;
    // Limited to 6 before the addition, so the result stays within 1 to 7: a run of 3 becomes 4,
    // and 7 stays 7.
    status->ConsecutiveSignIn = std::clamp(status->ConsecutiveSignIn, 0, kDays - 1) + 1;
    status->Recorder.ChangeToken(TimeToken::DailySignIn, 0);
}

void DailySignIn::Pay(int factor) {
    // The day counts as collected from the moment its reward is paid, so a quit before that loses nothing.
    Book();
    // Only rewards with a card slot are paid. If a slot's reference is empty, the reward starts
    // from the page's own transform instead.
    const std::size_t n = std::min(_pending.size(), RewardCards.size());
    for (std::size_t i = 0; i < n; ++i) {
        const SingleItem& item = _pending[i];
        RewardCard* card = RewardCards[i].get();
        engine::Transform* at = card ? card->transform() : transform();
        const int amount = item.Count * factor;
        if (item.ItemType == ItemType::Coin)
            reward_payout::CoinsFrom(at, static_cast<float>(amount));
        else
            reward_payout::ItemsFrom(at, item.ItemType, amount);
    }
    // With the list empty, both confirm methods return early, so the same rewards cannot be paid
    // again.
    _pending.clear();
    StartRoutine(hide());
}

void DailySignIn::Confirm() {
    if (_paying || _pending.empty()) return;
    _paying = true;
    // Each group keeps its visibility and loses only its input, so the buttons do not vanish while
    // the payout runs.
    SetGroup(CollectButton, CollectButton && CollectButton->gameObject()->activeSelf(), false);
    SetGroup(CollectButton_test, CollectButton_test && CollectButton_test->gameObject()->activeSelf(), false);
    Report("daily-sign-in-confirm");
    Pay(1);
}

void DailySignIn::Confirm_x2() {
    if (_paying || _pending.empty()) return;
    _paying = true;
    SetGroup(CollectButton, CollectButton && CollectButton->gameObject()->activeSelf(), false);
    SetGroup(CollectButton_test, CollectButton_test && CollectButton_test->gameObject()->activeSelf(), false);
    _rewarded = false;
    // Readiness is asked again because it may have changed since the offer was made. If no video
    // is ready now, the doubling goes ahead without one.
    if (reward_payout::VideoReady()) {
        reward_payout::ShowVideo(AdAction(this, &DailySignIn::OnVideoDismissed),
                                 AdAction(this, &DailySignIn::OnVideoRewarded));
        return;
    }
    StartRoutine(Doubling(true));
}

// Finishes the doubling choice: a video closed early pays the plain reward, a rewarded one plays
// the x2 image and the count-up before paying double.
engine::Routine DailySignIn::Doubling(bool rewarded) {
    co_await engine::Wait::Seconds(0.5f);
    reward_payout::ClearVideoCallbacks();
    Report(rewarded ? "daily-sign-in-video-rewarded" : "daily-sign-in-video-closed");
    if (!rewarded) {
        Pay(1);
        co_return;
    }
    if (engine::Image* x2 = X2Image.get()) {
        engine::UITween::Fade(x2, 1.0f, 0.5f).SetEase(engine::Ease::Linear);
        engine::Tween grow = engine::Tween::Scale(x2->transform(), 1.5f, 0.5f).SetEase(engine::Ease::Linear);
        co_await grow.UntilDone();
    }
    // Payment waits for the count-up to finish; _paying is still set all this time, so no other
    // confirm can slip in.
    StartRoutine(ChangeItemCo(1.0f, 20, [this] { Pay(2); }));
}

engine::Routine DailySignIn::ChangeItemCo(float time, int changeTimes, std::function<void()> onComplete) {
    // The lower limit of 1 avoids dividing by zero when no steps are asked for.
    const float slice = time / static_cast<float>(std::max(changeTimes, 1));
    // A copy held by the routine keeps the starting amounts steady across the waits, even if
    // _pending changes meanwhile.
    const std::vector<SingleItem> items = _pending;
    const std::size_t n = std::min(items.size(), RewardCards.size());
    auto look = [this, &items, n](auto value) {
        for (std::size_t i = 0; i < n; ++i) {
            RewardCard* card = RewardCards[i].get();
            if (card == nullptr) continue;
            const int v = value(items[i].Count);
            if (items[i].ItemType == ItemType::Coin)
                card->SetCoinLook(v);
            else
                card->SetLook(items[i].ItemType, v);
        }
    };
    // Counted in whole slices, so float sums never add a step.
    for (int k = 0; k < changeTimes; ++k) {
        // For 2000 coins over 1 s in 20 steps the cards show 2000, 2100, 2200 and so on. This
        // changes only their look; Pay works out the real amount.
        const float t = slice * static_cast<float>(k);
        look([t, time](int a) {
            return static_cast<int>(static_cast<float>(a) + t * static_cast<float>(a) / time);
        });
        co_await engine::Wait::Seconds(slice);
    }
    // The loop ends one slice short of double, so the exact final amount is set here.
    look([](int a) { return 2 * a; });
    co_await engine::Wait::Seconds(0.5f);
    if (onComplete) onComplete();
}

engine::Routine DailySignIn::hide() {
    co_await engine::Wait::Seconds(1.0f);
    HidePanel(MysteryGiftUI);
    // Cleared before the calendar returns, so from then on Collect is held back by the token
    // alone.
    _paying = false;
    Show(true);
}

void DailySignIn::CloseClick() {
    Report("daily-sign-in-close");
    Close();
}

void DailySignIn::Close() {
    // Listeners run before the panels are hidden, so they still find the page open. The automatic
    // close after a payout comes through here as well as the close button.
    if (OnConfirm.HasListeners()) OnConfirm.Invoke();
    HidePanel(DailySignInUI);
    HidePanel(DarkScreen);
}

// The pointer refers into ib.Items and is good only while that list is unchanged; an empty list
// gives null, which callers must handle.
const SingleItem* DailySignIn::PickItem() const {
    if (ib.Items.empty()) {
        engine::Log::Warning("Empty single item bundle. (Daily Sign in)");
        return nullptr;
    }
    return &ib.Items[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(ib.Items.size())))];
}

// Collect is not bound by name, since blocks reach it through CollectByIndex; the three methods
// listed are the ones template buttons can call.
VI_TEMPLATE_COMPONENT(
    DailySignIn, f.Ref("DailySignInUI", &DailySignIn::DailySignInUI);
    f.Ref("MysteryGiftUI", &DailySignIn::MysteryGiftUI); f.Ref("DarkScreen", &DailySignIn::DarkScreen);
    f.Field("DailyBlocks", &DailySignIn::DailyBlocks); f.Field("ItemBundles", &DailySignIn::ItemBundles);
    f.Field("RewardCards", &DailySignIn::RewardCards); f.Ref("TitleText", &DailySignIn::TitleText);
    f.Ref("CollectButton", &DailySignIn::CollectButton); f.Field("ib", &DailySignIn::ib);
    f.Ref("graybutton", &DailySignIn::graybutton); f.Ref("X2Image", &DailySignIn::X2Image);
    f.Ref("hightLight", &DailySignIn::hightLight);
    f.Ref("CollectButton_test", &DailySignIn::CollectButton_test);
    f.Field("purpleBtnSp", &DailySignIn::purpleBtnSp); f.Ref("videoBtnImg", &DailySignIn::videoBtnImg);
    f.Method("Confirm", &DailySignIn::Confirm); f.Method("Confirm_x2", &DailySignIn::Confirm_x2);
    f.Method("CloseClick", &DailySignIn::CloseClick););
