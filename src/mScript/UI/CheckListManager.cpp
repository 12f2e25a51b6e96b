/*
 * Shows rewards in a popup, a milestone gift window and a daily reward panel, and pays out coins
 * as the first two close. A show call stores its entries in TempItems and queues its close action
 * in OnCloseEvent; the closing routine sends the entries to PayOut, waits while they fly, hides
 * the panels and then runs the queued actions. The three windows share one dark screen, and the
 * popup and the gift also share TempItems, CurrentButton and _coinsPaid, so the latest show call
 * decides what the next close pays.
 */
#include "mScript/UI/CheckListManager.h"

#include <algorithm>

#include "Task/DailyAllReward.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"
#include "engine/locale/Localization.h"
#include "engine/render/Camera.h"
#include "engine/template/TemplateFields.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UITween.h"
#include "engine/util/Log.h"
#include "mScript/DailyBonus/CompBackReward.h"
#include "mScript/Level/SceneTransitor.h"
#include "mScript/PlayerData/InventoryManager.h"
#include "mScript/PlayerData/PlayerMoneyManager.h"
#include "mScript/UI/AnimationScript/JumpItemIconToBag.h"
#include "mScript/UI/AnimationScript/NewCoinBlast.h"
#include "mScript/UI/RewardCard.h"
#include "mScript/UI/Settings/PlayerSettingsUI.h"

CheckListManager* CheckListManager::Instance = nullptr;

namespace {
engine::StaticReset::Registrar s_reset{[] { CheckListManager::ResetStatics(); }};

// Seconds between the payout and the hiding of the window, so the flying icons can be seen leaving
// it.
constexpr float kPayOutWait = 1.0f;
constexpr float kParticleScale = 1822.5f;

void Show(const engine::Ref<engine::UIPanel>& p, bool instant = false) {
    if (engine::UIPanel* panel = p.get()) panel->Show(instant);
}
void Hide(const engine::Ref<engine::UIPanel>& p, bool instant = false) {
    if (engine::UIPanel* panel = p.get()) panel->Hide(instant);
}
}  // namespace

void CheckListManager::ResetStatics() {
    Instance = nullptr;
}

// The first manager stays for the whole run; a later one destroys its own object before it can
// take Instance.
void CheckListManager::Awake() {
    if (Instance != nullptr && Instance != this) {
        engine::Log::Warning("Duplicate of CheckListManager.");
        engine::GameObject::Destroy(gameObject());
        return;
    }
    Instance = this;
    engine::GameObject::DontDestroyOnLoad(gameObject());
}

void CheckListManager::Start() {
    if (SceneTransitor* transitor = SceneTransitor::Instance())
        transitor->OnSceneTransition.Add(this, &CheckListManager::OnSceneChange);
    ResetStageReward();
}

void CheckListManager::OnDestroy() {
    // A destroyed duplicate also comes through here and must leave the live manager's pointer
    // alone.
    if (Instance == this) Instance = nullptr;
}

// A new scene brings a new main camera, so the canvas has to be attached again, and the gift
// window goes back to its starting pose.
void CheckListManager::OnSceneChange(SceneType type) {
    (void)type;
    ResetStageReward();
    StartRoutine(AttachCamera());
}

engine::Routine CheckListManager::AttachCamera() {
    // Holds on while there is no main camera or the transitor still reports IsInit. With no
    // transitor, the camera alone decides.
    auto waiting = [] {
        SceneTransitor* transitor = SceneTransitor::Instance();
        return engine::Camera::main() == nullptr || (transitor != nullptr && transitor->IsInit);
    };
    while (waiting())
        co_await engine::Wait::Frame();
    engine::Canvas* c = canvas.get();
    if (c == nullptr) co_return;
    c->SetWorldCamera(engine::Camera::main());
    // The particles' scale follows the canvas's world scale: a canvas at 0.01 gives 18.225.
    if (engine::ParticleSystem* p = particle.get())
        p->transform()->SetLocalScale(engine::Vector3::one() *
                                      (c->transform()->lossyScale().x * kParticleScale));
}

// Changes the width alone; the row keeps its height.
void CheckListManager::SetRowWidth(const engine::Ref<engine::RectTransform>& row, float width) {
    if (engine::RectTransform* r = row.get()) r->SetSizeDelta({width, r->sizeDelta().y});
}

// Shows entries from, from + 1 and so on in the first count cards and hides the other cards in the
// row, which may still be on from an earlier popup. The caller must keep from + count within
// TempItems, as the index is not checked here.
void CheckListManager::Fill(const std::vector<engine::Ref<RewardCard>>& cards, std::size_t from,
                            std::size_t count) {
    for (std::size_t i = 0; i < cards.size(); ++i) {
        RewardCard* card = cards[i].get();
        if (card == nullptr) continue;
        const bool shown = i < count;
        card->gameObject()->SetActive(shown);
        if (shown) card->SetItem(TempItems[from + i]);
    }
}

// Picks a layout by entry count. Up to four entries use Panel4, with Row1 narrowed to fit: three
// give 3/4 of OrigialWidth. More use Panel8 in two rows: seven put four in the first and three in
// the second, with Row3 at 3/4 width.
void CheckListManager::ShowItem(std::vector<SingleItem> items, std::string description, std::string title,
                                std::function<void()> onClose, bool needCoinFly, bool needItemJump,
                                int CoinCount, bool coinsPaid) {
    _coinsPaid = coinsPaid;
    NeedCoinFly = needCoinFly;
    NeedItemJump = needItemJump;
    NeedCoinCount = CoinCount;
    TempItems = std::move(items);
    // Queued before the empty check, so the caller's action also runs when there is nothing to
    // show.
    if (onClose) OnCloseEvent.Add(this, std::move(onClose));
    Show(DarkScreen);
    if (TempItems.empty()) {
        // Nothing to show: the caller goes on at once rather than behind an empty dark screen.
        engine::Log::Warning("Empty Item List");
        Hide(DarkScreen);
        RaiseClose();
        return;
    }
    if (description.empty()) description = engine::Localization::Get("Thanks for purchasing!");
    // Entries past the card limit are not drawn but stay in TempItems, so PayOut still handles
    // them.
    const std::size_t n = std::min<std::size_t>(TempItems.size(), kMaxCards);
    if (TempItems.size() > kMaxCards)
        engine::Log::Warning("Reward popup shows 8 of " + std::to_string(TempItems.size()) + " entries");
    if (n < 5) {
        CurrentButton = Button4;
        if (engine::Text* t = Row4Title.get()) t->SetText(title);
        if (engine::Text* d = Description1.get()) d->SetText(description);
        SetRowWidth(Row1, OrigialWidth * static_cast<float>(n) / 4.0f);
        Show(Panel4);
        Fill(Panel4Cards, 0, n);
        return;
    }
    if (engine::Text* d = Description2.get()) d->SetText(description);
    if (engine::Text* t = Row8Title.get()) t->SetText(title);
    CurrentButton = Button8;
    Show(Panel8);
    // Five entries split three and two rather than four and one, with a fixed width for Row3.
    if (n == 5) {
        SetRowWidth(Row3, 500.0f);
        Fill(Panel8Cards1, 0, 3);
        Fill(Panel8Cards2, 3, 2);
        return;
    }
    SetRowWidth(Row3, OrigialWidth * static_cast<float>(n - 4) / 4.0f);
    Fill(Panel8Cards1, 0, 4);
    Fill(Panel8Cards2, 4, n - 4);
}

// Closing paths call this after hiding their panels, so an action that opens the popup again is
// not undone by a late Hide.
void CheckListManager::RaiseClose() {
    // Close actions may show the popup again; those belong to the next close.
    engine::Event<> actions = OnCloseEvent;
    OnCloseEvent.RemoveAll();
    actions.Invoke();
}

// With neither animation asked for, the popup closes at once and PayOut is not run, so nothing is
// credited here. Otherwise the routine pays first and hides later.
void CheckListManager::Close() {
    if (!NeedCoinFly && !NeedItemJump) {
        Hide(DarkScreen);
        Hide(Panel4);
        Hide(Panel8);
        RaiseClose();
        return;
    }
    StartRoutine(CloseCo());
}

// Works through a canvas group on each panel, adding one where it is missing. Visibility is left
// alone, so a panel can stay on screen while it ignores clicks.
void CheckListManager::SetPanelsInput(bool on) {
    for (const auto& p : {Panel4, Panel8}) {
        engine::UIPanel* panel = p.get();
        if (panel == nullptr) continue;
        engine::CanvasGroup* g = panel->GetComponent<engine::CanvasGroup>();
        if (g == nullptr) g = panel->gameObject()->AddComponent<engine::CanvasGroup>();
        g->interactable = on;
        g->blocksRaycasts = on;
    }
}

void CheckListManager::UseMainCamera() {
    engine::Canvas* c = canvas.get();
    if (c == nullptr) return;
    c->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    c->SetWorldCamera(engine::Camera::main());
}

// Adds the coin entries into one sum and sends every other entry flying to the bag as an icon.
// Entries of 100 coins, 50 coins and two of another item give one payment of 150 and one JumpIcon
// call with count 2.
void CheckListManager::PayOut() {
    float total = 0.0f;
    // Icons start from the button of the window being closed, which the show call stored.
    engine::Transform* from = CurrentButton.get();
    for (const SingleItem& entry : TempItems) {
        if (entry.ItemType == ItemType::Coin) {
            total += static_cast<float>(entry.Count);
        } else if (JumpItemIconToBag::instance) {
            JumpItemIconToBag::instance->JumpIcon(entry.ItemType, entry.Count, from, nullptr, false);
        }
    }
    NewCoinBlast* blast =
        PlayerSettingsUI::Instance ? PlayerSettingsUI::Instance->newCoinBlast.get() : nullptr;
    const bool paid = _coinsPaid;
    // Captured by value because the burst calls this later, when another popup may have replaced
    // TempItems and _coinsPaid. If the caller has already credited the coins, the burst is just
    // for show.
    auto pay = [total, paid] {
        if (paid) return;
        if (PlayerMoneyManager* money = PlayerMoneyManager::Instance()) money->AddMoney(total);
    };
    if (blast == nullptr) {
        // No burst to watch: the coins still arrive.
        pay();
        return;
    }
    blast->transform()->SetLocalPosition(engine::Vector3::zero());
    blast->Play(pay);
}

engine::Routine CheckListManager::CloseCo() {
    // Input goes off before the payout, so a second press during the wait cannot start another
    // close and pay twice.
    SetPanelsInput(false);
    UseMainCamera();
    PayOut();
    co_await engine::Wait::Seconds(kPayOutWait);
    Hide(DarkScreen);
    Hide(Panel4);
    Hide(Panel8);
    RaiseClose();
}

// Opens the milestone gift: fills in the texts and item slots, then plays the reveal. Relies on
// ResetStageReward having put the window in its hidden pose, since the tweens start from the
// current values.
void CheckListManager::ShowStageReward(int coin, std::vector<SingleItem> items, int level,
                                       std::function<void()> onClose) {
    // Coins from this window are credited by PayOut; a value left by an earlier popup must not
    // stop that.
    _coinsPaid = false;
    if (onClose) OnCloseEvent.Add(this, std::move(onClose));
    Show(DarkScreen);
    Show(stageReward, true);
    if (engine::Button* b = stageRewardButton.get()) CurrentButton = b->transform();
    // The coins become an ordinary entry ahead of the items, so PayOut needs no special case: 500
    // coins and two items make three entries.
    TempItems.clear();
    TempItems.emplace_back(ItemType::Coin, coin);
    for (const SingleItem& i : items)
        TempItems.push_back(i);
    // Limits the drawing to the slots the window has. Items beyond that are still in TempItems and
    // are paid out on close.
    const std::size_t slots = std::min(items.size(), stageRewardItems.size());
    if (items.size() > slots)
        engine::Log::Warning("Milestone gift shows " + std::to_string(slots) + " items");
    for (std::size_t i = 0; i < slots; ++i) {
        engine::Image* image = stageRewardItems[i].get();
        if (image == nullptr) continue;
        // The slot is the image's parent, switched off by the reset, so slots without an item stay
        // hidden.
        if (engine::Transform* slot = image->transform()->parent()) slot->gameObject()->SetActive(true);
        const Item* item =
            InventoryManager::Instance ? InventoryManager::Instance->GetItem(items[i].ItemType) : nullptr;
        // With no item data found, the image keeps the empty sprite from the reset, but its count
        // is still written.
        if (item != nullptr) image->SetSprite(item->BannerIcon);
        if (i < stageRewardTexts.size())
            if (engine::Text* t = stageRewardTexts[i].get()) t->SetText("x" + std::to_string(items[i].Count));
    }
    if (engine::Text* t = stageRewardCoinText.get())
        t->SetText(PlayerMoneyManager::FormatN0(static_cast<float>(coin)));
    if (engine::Text* t = stageRewardContentText.get())
        t->SetText(engine::Text::Format(
            engine::Localization::Get("You reached level! Great job! Here is a gift from us"), level));

    if (engine::ParticleSystem* p = particle.get()) p->Play();
    // With all parts present the reveal takes 4.5 s: a pause of 1 s, the headline growing for 0.3
    // s and settling for 0.7 s, the text fading in for 1 s, then the particles stop and the window
    // slides for 1.5 s.
    engine::Sequence seq = engine::Sequence::Create();
    seq.SetTarget(this);
    seq.AppendInterval(1.0f);
    if (engine::Image* headline = stageRewardHeadline.get()) {
        seq.Append(engine::Tween::Scale(headline->transform(), 1.2f, 0.3f).SetEase(engine::Ease::Linear));
        seq.Append(engine::Tween::Scale(headline->transform(), 1.0f, 0.7f).SetEase(engine::Ease::Linear));
    }
    if (engine::Text* content = stageRewardContentText.get())
        seq.Append(engine::UITween::Fade(content, 1.0f, 1.0f));
    seq.AppendCallback(this, [this] {
        if (engine::ParticleSystem* p = particle.get()) p->Stop();
    });
    if (engine::RectTransform* all = stageRewardAll.get())
        seq.Append(engine::UITween::AnchorPos(all, {0.0f, 0.0f}, 1.5f));
    if (engine::CanvasGroup* group = stageRewardItems_Btn.get())
        seq.Join(engine::UITween::Fade(group, 1.0f, 1.5f));
    // The button takes input when the reveal has ended, so the gift cannot be closed through it
    // halfway.
    seq.OnComplete(this, [this] {
        if (engine::CanvasGroup* group = stageRewardItems_Btn.get()) {
            group->interactable = true;
            group->blocksRaycasts = true;
        }
    });
}

void CheckListManager::CloseStageReward() {
    StartRoutine(CloseStageRewardCo());
}

engine::Routine CheckListManager::CloseStageRewardCo() {
    UseMainCamera();
    // Stops a second press from paying again during the wait; ResetStageReward switches the button
    // back on once the window is hidden.
    if (engine::Button* b = stageRewardButton.get()) b->SetInteractable(false);
    PayOut();
    co_await engine::Wait::Seconds(kPayOutWait);
    Hide(DarkScreen);
    Hide(stageReward, true);
    // Runs after the hide, so the player does not see the window jump back, and before the close
    // actions, which may open the next gift.
    ResetStageReward();
    RaiseClose();
}

// Puts the gift window in the pose its reveal starts from: headline at scale zero, text clear,
// window 350 units down, items and button faded out and without input, slots empty and off. It
// runs at start, on a scene change and after each gift closes.
void CheckListManager::ResetStageReward() {
    if (engine::Button* b = stageRewardButton.get()) b->SetInteractable(true);
    if (engine::Image* h = stageRewardHeadline.get()) h->transform()->SetLocalScale(engine::Vector3::zero());
    if (engine::Text* t = stageRewardContentText.get()) t->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    if (engine::RectTransform* all = stageRewardAll.get()) all->SetAnchoredPosition({0.0f, -350.0f});
    if (engine::CanvasGroup* group = stageRewardItems_Btn.get()) {
        group->SetAlpha(0.0f);
        group->interactable = false;
        group->blocksRaycasts = false;
    }
    for (const auto& ref : stageRewardItems) {
        engine::Image* image = ref.get();
        if (image == nullptr) continue;
        image->SetSprite(static_cast<const engine::Sprite*>(nullptr));
        if (engine::Transform* slot = image->transform()->parent()) slot->gameObject()->SetActive(false);
    }
}

void CheckListManager::ShowDailyAllReward() {
    DailyAllReward* reward = dailyAllReward.get();
    // Leaves before the dark screen goes up, so a missing panel does not darken the view with
    // nothing on it.
    if (reward == nullptr) return;
    // The panel is prepared before it is shown, so it does not appear with its previous contents.
    reward->Init();
    if (engine::UIPanel* p = reward->GetComponent<engine::UIPanel>()) p->Show();
    Show(DarkScreen);
}

void CheckListManager::HideDailyAllReward() {
    StartRoutine(HideDailyAllRewardCo());
}

// Keeps the panel up for one more second. The reference is read after the wait, and the dark
// screen goes down even if the panel has gone by then.
engine::Routine CheckListManager::HideDailyAllRewardCo() {
    co_await engine::Wait::Seconds(1.0f);
    if (DailyAllReward* reward = dailyAllReward.get())
        if (engine::UIPanel* p = reward->GetComponent<engine::UIPanel>()) p->Hide();
    Hide(DarkScreen);
}

// The strings are the names templates use, odd spellings included, so renaming one means changing
// the templates too. Close and CloseStageReward are the actions a template can bind to its
// buttons.
VI_TEMPLATE_COMPONENT(
    CheckListManager, f.Field("Panel4Cards", &CheckListManager::Panel4Cards);
    f.Field("Panel8Cards1", &CheckListManager::Panel8Cards1);
    f.Field("Panel8Cards2", &CheckListManager::Panel8Cards2); f.Ref("Panel4", &CheckListManager::Panel4);
    f.Ref("Panel8", &CheckListManager::Panel8); f.Ref("DarkScreen", &CheckListManager::DarkScreen);
    f.Field("OrigialWidth", &CheckListManager::OrigialWidth); f.Ref("Row1", &CheckListManager::Row1);
    f.Ref("Row2", &CheckListManager::Row2); f.Ref("Row3", &CheckListManager::Row3);
    f.Ref("Description1", &CheckListManager::Description1);
    f.Ref("Description2", &CheckListManager::Description2); f.Ref("Row4Title", &CheckListManager::Row4Title);
    f.Ref("Row8Title", &CheckListManager::Row8Title); f.Ref("canvas", &CheckListManager::canvas);
    f.Ref("Button4", &CheckListManager::Button4); f.Ref("Button8", &CheckListManager::Button8);
    f.Ref("stageRewardButton", &CheckListManager::stageRewardButton);
    f.Ref("stageReward", &CheckListManager::stageReward);
    f.Field("stageRewardItems", &CheckListManager::stageRewardItems);
    f.Field("stageRewardTexts", &CheckListManager::stageRewardTexts);
    f.Ref("stageRewardCoinText", &CheckListManager::stageRewardCoinText);
    f.Ref("stageRewardHeadline", &CheckListManager::stageRewardHeadline);
    f.Ref("stageRewardContentText", &CheckListManager::stageRewardContentText);
    f.Ref("stageRewardAll", &CheckListManager::stageRewardAll);
    f.Ref("stageRewardItems_Btn", &CheckListManager::stageRewardItems_Btn);
    f.Ref("particle", &CheckListManager::particle);
    f.Ref("compBackReward", &CheckListManager::compBackReward);
    f.Ref("dailyAllReward", &CheckListManager::dailyAllReward); f.Method("Close", &CheckListManager::Close);
    f.Method("CloseStageReward", &CheckListManager::CloseStageReward););
