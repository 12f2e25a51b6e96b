/*
 * Keeps one inbox alive across scenes and decides on each scene change which offers, windows and
 * button to show. The offers are flags in PlayerStatusData: HandleSceneChange raises the coin
 * offer, the rows and rewards lower theirs, and the badge, button and rows are worked out from
 * them. Windows are built from templates at first use by Open and Make, then kept and shown again.
 * Awake must settle which instance stays before Start subscribes to scene changes.
 */
#include "InBox/InBoxManager.h"

#include "InBox/InBoxItem.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Templates.h"
#include "engine/render/Camera.h"
#include "engine/template/TemplateFields.h"
#include "engine/ui/Button.h"
#include "mScript/DailyBonus/DailyBonusPanel.h"
#include "mScript/DailyBonus/RewardPayout.h"
#include "mScript/DailyBonus/VideoBonusPick.h"
#include "mScript/Level/SceneTransitor.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "mScript/Statistic/StatReporter.h"
#include "mScript/UI/AnimationScript/SignAnimation.h"
#include "mScript/UI/MasterLevel/MasterLevelUI.h"

InBoxManager* InBoxManager::Instance = nullptr;

namespace {
engine::StaticReset::Registrar s_reset{[] { InBoxManager::ResetStatics(); }};

// A CurrentFinishedLevelIndex of 10 is the first that lets the button appear; 9 still holds it
// back.
constexpr int kButtonFromLevel = 10;
constexpr float kLowCoins = 1000.0f;

void Report(const std::string& name) {
    if (StatReporter::Instance) StatReporter::Instance->EventLog(name);
}
// Adds a click handler to the button at a path below root. A missing child or button is passed
// over silently, so a path must match the template's object names exactly.
void Bind(engine::GameObject* root, const char* path, InBoxManager* owner, void (InBoxManager::*fn)()) {
    if (root == nullptr) return;
    engine::Transform* t = root->transform()->Find(path);
    engine::Button* b = t ? t->gameObject()->GetComponent<engine::Button>() : nullptr;
    if (b != nullptr) b->onClick.Add(owner, fn);
}

}  // namespace

void InBoxManager::ResetStatics() {
    Instance = nullptr;
}

void InBoxManager::Awake() {
    // A second inbox, for example from a scene loaded again, removes itself and leaves the first
    // in place.
    if (Instance != nullptr && Instance != this) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    Instance = this;
    _currentCanvas = engine::Ref<engine::Canvas>(GetComponent<engine::Canvas>());
    engine::GameObject::DontDestroyOnLoad(gameObject());
}

void InBoxManager::Start() {
    // A duplicate that still gets this far must not subscribe.
    if (Instance != this) return;
    PlayerStatusData* status = PlayerStatusData::Instance;
    if (status != nullptr && status->FinishedFirstLevel && status->canShowInbox) {
        if (SceneTransitor* transitor = SceneTransitor::Instance())
            transitor->OnSceneTransition.Add(this, &InBoxManager::HandleSceneChange);
    } else {
        // Without both flags the manager does not follow scene changes, and isNewPlayer makes
        // ToggleInboxButton refuse to show the button.
        isNewPlayer = true;
    }
    ToggleInboxButton(false);
}

void InBoxManager::OnDestroy() {
    // The check keeps a duplicate's destruction from clearing the pointer to the inbox that stays.
    if (Instance == this) Instance = nullptr;
}

bool InBoxManager::OffersLeft() {
    PlayerStatusData* s = PlayerStatusData::Instance;
    return s != nullptr && (s->ShowFirst || s->ShowSecond || s->ShowMasterLevel);
}

// Tells whether the badge is due: a video row is open and a video can play now. The master level
// row does not count, as it needs no video.
bool InBoxManager::VideoOffer() {
    PlayerStatusData* s = PlayerStatusData::Instance;
    return s != nullptr && (s->ShowFirst || s->ShowSecond) && reward_payout::VideoReady();
}

void InBoxManager::ToggleInboxButton(bool Toggle) {
    PlayerStatusData* status = PlayerStatusData::Instance;
    // The conditions hold back showing only; hiding goes through whatever the status. A refused
    // show leaves the button as it was.
    if (Toggle && (isNewPlayer || status == nullptr || status->CurrentFinishedLevelIndex < kButtonFromLevel ||
                   !OffersLeft()))
        return;
    if (engine::GameObject* b = InboxButton.get()) b->SetActive(Toggle);
}

void InBoxManager::SetBadge(bool on) {
    SignAnimation* badge = signAnimation.get();
    if (badge != nullptr) badge->SetShown(on);
}

void InBoxManager::HandleSceneChange(SceneType newSceneType) {
    PlayerStatusData* status = PlayerStatusData::Instance;
    if (newSceneType == SceneType::AreaType && status != nullptr) {
        // The player counts as short of coins up to CurrentCost plus 1000: with a cost of 1500,
        // 2500 coins still qualify and 2501 do not. An open free play offer takes precedence and
        // skips this block.
        if (status->CurrentMoney <= static_cast<float>(status->CurrentCost) + kLowCoins &&
            !status->ShowFirst) {
            // ShowSecondTime counts down over qualifying visits. From 3, two visits open the coin
            // window (3 to 2, 2 to 1), the next opens the master window and raises the coin row (1
            // to 0), and later ones just raise the row.
            if (status->ShowSecondTime >= 2) {
                --status->ShowSecondTime;
                ShowGetCoinWindow();
            } else if (status->ShowSecondTime == 1) {
                status->ShowSecondTime = 0;
                status->ShowSecond = true;
                ShowMasterWindow();
            } else {
                status->ShowSecond = true;
            }
        }
        // Badge and button come after the block above because both read the ShowSecond flag it may
        // have set.
        SetBadge(VideoOffer());
        ToggleInboxButton(true);
    } else {
        ToggleInboxButton(false);
    }
    // Runs for every scene type, since the canvas outlives the scene whose camera it was using.
    StartRoutine(AttachCamera());
}

// Waits until there is a main camera and the transitor's IsInit is false, then hands that camera
// to the canvas. Without a transitor the camera alone decides.
engine::Routine InBoxManager::AttachCamera() {
    auto waiting = [] {
        SceneTransitor* transitor = SceneTransitor::Instance();
        return engine::Camera::main() == nullptr || (transitor != nullptr && transitor->IsInit);
    };
    while (waiting())
        co_await engine::Wait::Frame();
    if (engine::Canvas* c = _currentCanvas.get()) c->SetWorldCamera(engine::Camera::main());
}

// Builds one window under the manager, so it persists with it, stores its panel in the matching
// field and wires its buttons. Returns null when the template is missing or has no panel.
engine::UIPanel* InBoxManager::Make(Window which) {
    const char* name = which == Window::InBox        ? kInBoxWindow
                       : which == Window::FirstVideo ? kFirstWindow
                                                     : kMasterWindow;
    engine::GameObject* made = engine::Templates::Instantiate(name, transform());
    if (made == nullptr) return nullptr;
    engine::UIPanel* panel = made->GetComponent<engine::UIPanel>();
    switch (which) {
        case Window::InBox: {
            InBoxWindowElement = engine::Ref<engine::UIPanel>(panel);
            if (panel != nullptr) {
                // PreShow picks the rows as showing begins; OnShow then sizes the list for them.
                panel->onShowStart.Add(this, &InBoxManager::PreShow);
                panel->onShown.Add(this, &InBoxManager::OnShow);
            }
            if (engine::Transform* list = made->transform()->Find("BG/BGImage/Tasks/Contents")) {
                Content = engine::Ref<engine::RectTransform>(dynamic_cast<engine::RectTransform*>(list));
                vertical = engine::Ref<engine::VerticalLayoutGroup>(
                    list->gameObject()->GetComponent<engine::VerticalLayoutGroup>());
                inBoxItems.clear();
                // Takes at most three children in their order. A child without an InBoxItem still
                // adds an empty entry, so that the later ones keep their positions for PreShow.
                for (int i = 0; i < 3 && i < list->childCount(); ++i)
                    inBoxItems.emplace_back(list->GetChild(i)->gameObject()->GetComponent<InBoxItem>());
            }
            Bind(made, "BG/Button", this, &InBoxManager::CloseInBoxWindow);
            break;
        }
        case Window::FirstVideo:
            FirstVideoWindow = engine::Ref<engine::UIPanel>(panel);
            Bind(made, "BG/Button (1)", this, &InBoxManager::CloseGetCoinWindow);
            Bind(made, "BG/Button (2)", this, &InBoxManager::WatchCoinVideo);
            break;
        case Window::Master:
            MasterWindow = engine::Ref<engine::UIPanel>(panel);
            Bind(made, "BG/Button (1)", this, &InBoxManager::CloseMasterWindow);
            Bind(made, "BG/Button (2)", this, &InBoxManager::CloseMasterWindowAndOpenMaster);
            break;
    }
    return panel;
}

engine::Routine InBoxManager::Open(Window which) {
    // This is a reference to the field itself, so after Make has filled the field, kept sees the
    // new panel without another lookup.
    engine::Ref<engine::UIPanel>& kept = which == Window::InBox        ? InBoxWindowElement
                                         : which == Window::FirstVideo ? FirstVideoWindow
                                                                       : MasterWindow;
    if (!kept) {
        Make(which);
        // A window just built gets one frame before it is shown; a kept one is shown without the
        // wait.
        co_await engine::Wait::Frame();
    }
    if (engine::UIPanel* d = DarkScreenElement.get()) d->Show();
    if (engine::UIPanel* w = kept.get()) w->Show();
}

void InBoxManager::ShowInBoxWindow() {
    SceneTransitor* transitor = SceneTransitor::Instance();
    PlayerStatusData* status = PlayerStatusData::Instance;
    // The first click is reported once, and only outside a level; clearing the flag stops repeats.
    if (transitor != nullptr && transitor->CurrentSceneType() != SceneType::LevelType && status != nullptr &&
        status->NewUserFristClick) {
        Report("new-user-first-click");
        status->NewUserFristClick = false;
    }
    StartRoutine(Open(Window::InBox));
}

void InBoxManager::PreShow() {
    PlayerStatusData* status = PlayerStatusData::Instance;
    if (status == nullptr) return;
    // The order must match both the children of the list and InBoxItem::index: free play, coin
    // video, master levels.
    const bool shown[3] = {status->ShowFirst, status->ShowSecond, status->ShowMasterLevel};
    for (std::size_t i = 0; i < inBoxItems.size() && i < 3; ++i)
        if (InBoxItem* item = inBoxItems[i].get()) item->gameObject()->SetActive(shown[i]);
}

void InBoxManager::OnShow() {
    Report("inbox-show");
    engine::RectTransform* list = Content.get();
    engine::VerticalLayoutGroup* layout = vertical.get();
    if (list != nullptr && layout != nullptr)
        list->SetSizeDelta({list->sizeDelta().x, layout->PreferredSize().y});
}

void InBoxManager::CloseInBoxWindow() {
    // Rows may have been used up while the window was open, so the badge is worked out again, and
    // the button goes once no offer is left.
    SetBadge(VideoOffer());
    if (engine::UIPanel* w = InBoxWindowElement.get()) w->Hide();
    if (engine::UIPanel* d = DarkScreenElement.get()) d->Hide();
    if (!OffersLeft())
        if (engine::GameObject* b = InboxButton.get()) b->SetActive(false);
}

void InBoxManager::ShowGetCoinWindow() {
    StartRoutine(Open(Window::FirstVideo));
}

void InBoxManager::CloseGetCoinWindow() {
    if (engine::UIPanel* w = FirstVideoWindow.get()) w->Hide();
    if (engine::UIPanel* d = DarkScreenElement.get()) d->Hide();
}

// Closes the coin window before the video starts. Without a daily bonus panel or a variant on
// show, closing is all that happens.
void InBoxManager::WatchCoinVideo() {
    CloseGetCoinWindow();
    if (DailyBonusPanel* panel = DailyBonusPanel::Instance)
        if (VideoBonusPick* v = panel->ShownVideoBonus()) v->WatchVideoFrom(1);
}

void InBoxManager::ShowMasterWindow() {
    StartRoutine(Open(Window::Master));
}

void InBoxManager::CloseMasterWindow() {
    if (engine::UIPanel* w = MasterWindow.get()) w->Hide();
    if (engine::UIPanel* d = DarkScreenElement.get()) d->Hide();
}

void InBoxManager::CloseMasterWindowAndOpenMaster() {
    CloseMasterWindow();
    if (MasterLevelUI::Instance) MasterLevelUI::Instance->OpenMasterLevelWindow(false);
}

// Pays out the free play after its video. The first wait moves the work out of the video's success
// callback, and the callbacks are cleared last, a frame after the payout.
engine::Routine InBoxManager::FreePlayReward(engine::Ref<InBoxItem> item) {
    co_await engine::Wait::Frame();
    // The row may be gone after the wait; the flag and the reward do not depend on it.
    if (InBoxItem* i = item.get()) i->gameObject()->SetActive(false);
    if (PlayerStatusData* status = PlayerStatusData::Instance) status->ShowFirst = false;
    // The item comes from the banner when one is set, otherwise from the manager's own position.
    reward_payout::ItemsFrom(itemBanner ? itemBanner.get() : transform(), ItemType::FreePlay, 1);
    co_await engine::Wait::Frame();
    reward_payout::ClearVideoCallbacks();
}

// These names tie the template's data to the fields, so renaming one means changing the template
// as well. The window panels are not listed because Make fills them in.
VI_TEMPLATE_COMPONENT(InBoxManager, f.Ref("DarkScreenElement", &InBoxManager::DarkScreenElement);
                      f.Ref("signAnimation", &InBoxManager::signAnimation);
                      f.Ref("SignImage", &InBoxManager::SignImage);
                      f.Ref("InboxButton", &InBoxManager::InboxButton);
                      f.Ref("itemBanner", &InBoxManager::itemBanner);
                      f.Ref("itemBannerText", &InBoxManager::itemBannerText);
                      f.Method("ShowInBoxWindow", &InBoxManager::ShowInBoxWindow););
