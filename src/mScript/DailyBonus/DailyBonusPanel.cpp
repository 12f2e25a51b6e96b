/*
 * Keeps one bonus panel alive across scenes and routes the map's buttons, the pot and the video
 * bonus through it. Awake claims Instance, Start looks up the scene buttons and picks the video
 * layout, and later scene changes toggle the buttons and attach a new camera. Show and Hide drive
 * the panels first and then pass the event to the pot and to the active video variant. The static
 * calls also work before a panel exists: they fall back to flags or do nothing. The dark screen is
 * shared by several windows, so each open and close path must leave it in the right state.
 */
#include "mScript/DailyBonus/DailyBonusPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Templates.h"
#include "engine/render/Camera.h"
#include "engine/template/TemplateFields.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Log.h"
#include "mScript/DUtility/DResourceManager.h"
#include "mScript/DUtility/ResourcesLoading/AssetBundleManager.h"
#include "mScript/DailyBonus/IntervalLoot.h"
#include "mScript/DailyBonus/NotCoinWindow.h"
#include "mScript/DailyBonus/RewardPayout.h"
#include "mScript/DailyBonus/VideoBonus.h"
#include "mScript/DailyBonus/VideoBonusColum.h"
#include "mScript/Level/SceneTransitor.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "mScript/Statistic/StatReporter.h"
#include "mScript/UI/AnimationScript/SignAnimation.h"
#include "mScript/UI/Settings/PlayerSettingsUI.h"
#include "mScript/UI/Share/ShareUI.h"

DailyBonusPanel* DailyBonusPanel::Instance = nullptr;

namespace {
// Registers the reset at static initialisation, so the statics can be cleared without a panel
// object.
engine::StaticReset::Registrar s_reset{[] { DailyBonusPanel::ResetStatics(); }};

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

void DailyBonusPanel::ResetStatics() {
    Instance = nullptr;
    s_signButton = false;
    s_lifted = false;
}

void DailyBonusPanel::RegisterBootFactory() {
    // The bundle is loaded before the template is instantiated and released straight after. A
    // bundle that fails to load does not stop the attempt to make the panel, so the result may
    // depend on the template alone.
    engine::Templates::Register(kBootEntry, [](engine::Transform* parent) -> engine::GameObject* {
        auto bundle = DUtility::AssetBundleManager::Instance().LoadFromFile("boot", false);
        engine::GameObject* made = engine::Templates::Instantiate("dailypanel", parent);
        if (bundle) bundle->Unload(false);
        return made;
    });
}

void DailyBonusPanel::Awake() {
    // A second panel destroys itself and returns before it touches Instance, its canvas reference
    // or the scene-persistence call, so the first one stays in charge.
    if (Instance != nullptr && Instance != this) {
        engine::Log::Warning("Duplicate DailyBonusPanel");
        engine::GameObject::Destroy(gameObject());
        return;
    }
    Instance = this;
    _currentCanvas = engine::Ref<engine::Canvas>(GetComponent<engine::Canvas>());
    engine::GameObject::DontDestroyOnLoad(gameObject());
}

void DailyBonusPanel::Start() {
    // A duplicate turned away in Awake must not go on here, or it would add a second set of
    // listeners to the same scene buttons.
    if (Instance != this) return;
    if (SceneTransitor* transitor = SceneTransitor::Instance())
        transitor->OnSceneTransition.Add(this, &DailyBonusPanel::HandleSceneChange);
    if (engine::GameObject* sign = engine::GameObject::Find("DailySignButton")) {
        DailySignButton = engine::Ref<engine::Button>(sign->GetComponent<engine::Button>());
        if (engine::Button* b = DailySignButton.get())
            b->onClick.Add(this, &DailyBonusPanel::CreateSignInPageForButton);
    }
    // The badge is a child of the share button named "Sign"; without it shareSignAnimation stays
    // empty and the badge methods do nothing.
    if (engine::GameObject* share = engine::GameObject::Find("ShareButton")) {
        shareButton = engine::Ref<engine::GameObject>(share);
        if (engine::Button* b = share->GetComponent<engine::Button>())
            b->onClick.Add(this, [] {
                if (PlayerSettingsUI::Instance) PlayerSettingsUI::Instance->OpenShareUI();
            });
        if (engine::Transform* badge = share->transform()->Find("Sign"))
            shareSignAnimation =
                engine::Ref<SignAnimation>(badge->gameObject()->GetComponent<SignAnimation>());
    }
    // Found once; they wait hidden until the first island arrival asks for them.
    SetDailySignButton(false);
    // Only one video variant stays active. The five-slot layout also swaps the background and
    // moves the pot, while the other keeps the layout it was made with.
    const bool five = FiveSlots();
    if (!five) {
        if (::VideoBonusColum* v = VideoBonusColum.get()) v->gameObject()->SetActive(false);
    } else {
        if (VideoBonus* v = VideoColumn.get()) v->gameObject()->SetActive(false);
        if (engine::Image* bg = backgroundImage.get(); bg && newBackgroundSprite) {
            bg->SetSprite(newBackgroundSprite);
            bg->SetNativeSize();
        }
        if (::IntervalLoot* pot = IntervalLoot.get()) {
            engine::Vector3 p = pot->transform()->localPosition();
            // Only x changes; y and z keep the values from the template.
            p.x = -602.0f;
            pot->transform()->SetLocalPosition(p);
        }
    }
}

void DailyBonusPanel::OnDestroy() {
    // The check matters when a duplicate is destroyed: clearing Instance without it would drop the
    // pointer to the surviving panel.
    if (Instance == this) Instance = nullptr;
}

bool DailyBonusPanel::FiveSlots() const {
    // Without player data this is false, so VideoColumn is the variant used by default.
    return PlayerStatusData::Instance != nullptr && PlayerStatusData::Instance->BonusVideoTest == 2;
}

bool DailyBonusPanel::CanSignIn() {
    PlayerStatusData* status = PlayerStatusData::Instance;
    return status != nullptr && status->Recorder.DailySignInToken > 0;
}

void DailyBonusPanel::Show() {
    Report("daily-bonus-show");
    // Either the pot itself or an earlier CanCollect counts as full. The flag is set again here
    // and stays set after this call, so the full-pot event can be reported on later shows too.
    if ((IntervalLoot && IntervalLoot->CanCollect()) || CanCollect) {
        CanCollect = true;
        Report("daily-bonus-full-pot");
    }
    _shown = true;
    ShowPanel(PanelElement);
    ShowPanel(DarkScreenElement);
    OnShow();
}

void DailyBonusPanel::OnShow() {
    // Tokens are brought up to date before CanSignIn reads them; otherwise the button could
    // reflect the state before a day change.
    if (PlayerStatusData* status = PlayerStatusData::Instance) status->Recorder.UpdateTokens();
    const bool due = CanSignIn();
    if (engine::Button* b = DailySignInButton.get()) b->SetInteractable(due);
    // The block image is the reverse of the button: it covers the button when nothing is due,
    // while the Sign image appears only when something is.
    if (engine::Image* block = DailySignInBlock.get()) block->gameObject()->SetActive(!due);
    if (engine::Image* sign = Sign.get()) sign->gameObject()->SetActive(due);
    if (::IntervalLoot* pot = IntervalLoot.get()) pot->OnShow();
    if (FiveSlots()) {
        if (::VideoBonusColum* v = VideoBonusColum.get()) v->OnShow();
    } else if (VideoBonus* v = VideoColumn.get()) {
        v->OnShow();
    }
}

void DailyBonusPanel::Hide() {
    _shown = false;
    HidePanel(PanelElement);
    // Hides the dark screen along with the panel, even if another window of this panel had raised
    // it.
    HidePanel(DarkScreenElement);
    OnHide();
}

// Only the variant that OnShow started is told to stop, so both methods have to choose by the same
// FiveSlots test.
void DailyBonusPanel::OnHide() {
    if (::IntervalLoot* pot = IntervalLoot.get()) pot->SetHidden(true);
    if (FiveSlots()) {
        if (::VideoBonusColum* v = VideoBonusColum.get()) v->OnHide();
    } else if (VideoBonus* v = VideoColumn.get()) {
        v->OnHide();
    }
}

// May be null when the variant's reference is unset, so each forwarding method below checks it
// before the call. The shared windows can therefore keep one set of button targets for both
// variants.
VideoBonusPick* DailyBonusPanel::ShownVideoBonus() const {
    if (FiveSlots()) return VideoBonusColum.get();
    return VideoColumn.get();
}

void DailyBonusPanel::VideoBonusWatch() {
    if (VideoBonusPick* v = ShownVideoBonus()) v->WatchVideo(false);
}

void DailyBonusPanel::VideoBonusRewatch() {
    if (VideoBonusPick* v = ShownVideoBonus()) v->ReWatchVideo();
}

void DailyBonusPanel::VideoBonusExit() {
    if (VideoBonusPick* v = ShownVideoBonus()) v->ExitPickCardWindow();
}

void DailyBonusPanel::VideoBonusGift() {
    if (VideoBonusPick* v = ShownVideoBonus()) v->GetNoVideoGift();
}

void DailyBonusPanel::VideoBonusCloseWild() {
    if (VideoBonusPick* v = ShownVideoBonus()) v->CloseWildWindow();
}

void DailyBonusPanel::CreateSignInPage(std::function<void()> onConfirm) {
    if (DUtility::DResourceManager::Instance != nullptr) {
        DUtility::DResourceManager::Instance->CreateDailySignInPage(std::move(onConfirm));
        return;
    }
    // Without a resource manager no page can open, so the callback runs at once and a caller
    // waiting for the page to close is not left hanging.
    if (onConfirm) onConfirm();
}

void DailyBonusPanel::CreateSignInPageForButton() {
    SceneTransitor* transitor = SceneTransitor::Instance();
    PlayerStatusData* status = PlayerStatusData::Instance;
    // Clicks are reported only when a transitor exists and the scene is not a level. The
    // first-click flag is used up inside this branch, so a click in a level leaves it for later.
    // The page opens in either case.
    if (transitor != nullptr && transitor->CurrentSceneType() != SceneType::LevelType) {
        Report("daily-sign-in-button");
        if (status != nullptr && status->NewUserFristClick) {
            Report("new-user-first-click");
            status->NewUserFristClick = false;
        }
    }
    CreateSignInPage(nullptr);
}

void DailyBonusPanel::ToggleDailySignButton(bool toggle) {
    // With a panel the request goes to it. Without one, the same refusal test is applied here and
    // only the flag is kept for signButtonShown.
    if (Instance != nullptr) {
        Instance->SetDailySignButton(toggle);
        return;
    }
    PlayerStatusData* status = PlayerStatusData::Instance;
    if (toggle && status != nullptr &&
        (status->SignTimeCount > 0.0f || status->CurrentFinishedLevelIndex <= 2))
        return;
    s_signButton = toggle;
}

// The real button's state wins over the flag, since the object may have been switched by other
// code; the flag answers only when there is no panel or no button.
bool DailyBonusPanel::signButtonShown() {
    if (Instance != nullptr && Instance->DailySignButton)
        return Instance->DailySignButton->gameObject()->activeSelf();
    return s_signButton;
}

void DailyBonusPanel::SetDailySignButton(bool toggle) {
    PlayerStatusData* status = PlayerStatusData::Instance;
    // A refused show leaves everything as it was rather than hiding it. Finished level index 2 is
    // refused and 3 passes, provided SignTimeCount is not above zero. Hiding is never refused.
    if (toggle && status != nullptr &&
        (status->SignTimeCount > 0.0f || status->CurrentFinishedLevelIndex <= 2))
        return;
    s_signButton = toggle;
    if (engine::Button* b = DailySignButton.get()) b->gameObject()->SetActive(toggle);
    if (engine::GameObject* share = shareButton.get()) share->SetActive(toggle);
    // The badge is stopped together with the buttons; on a show it is worked out afresh, with one
    // later recheck allowed.
    if (!toggle) {
        ShowShareBadge(false);
        return;
    }
    SetShareBadge(true);
}

void DailyBonusPanel::ShowShareBadge(bool on) {
    SignAnimation* badge = shareSignAnimation.get();
    if (badge != nullptr) badge->SetShown(on);
}

// Shows the badge if the share reward can be had now. If not, and a recheck is allowed, one more
// look is scheduled after the time ShareUI gives; a negative time means none is scheduled.
void DailyBonusPanel::SetShareBadge(bool allowRecheck) {
    if (!shareSignAnimation) return;
    const bool can = ShareUI::CanShareReward();
    ShowShareBadge(can);
    if (can || !allowRecheck) return;
    const float wait = ShareUI::CanShareRewardTime();
    if (wait >= 0.0f) StartRoutine(IEReCheckCanShareReward(wait));
}

engine::Routine DailyBonusPanel::IEReCheckCanShareReward(float t) {
    co_await engine::Wait::Seconds(t);
    // Passing false ends the chain: this second look may show the badge but cannot start another
    // routine.
    SetShareBadge(false);
}

void DailyBonusPanel::SetSorting(const char* layer) {
    std::vector<engine::Canvas*> canvases;
    // These three are UIPanel references, so their Canvas has to be looked up on the same object;
    // the group below already refers to canvases. Unset references and panels with no Canvas are
    // skipped.
    for (const auto& p : {DarkScreenElement, NeedMoneyPopUp, PanelElement})
        if (engine::UIPanel* panel = p.get())
            if (auto* c = panel->GetComponent<engine::Canvas>()) canvases.push_back(c);
    for (const auto& c : {PopUpWindow, DismissWindow, NoVideo3TimesWindow, VideoLottery, GiftWindow,
                          JackpotCanvas, NotCoinWindowCanvas})
        if (engine::Canvas* canvas = c.get()) canvases.push_back(canvas);
    for (engine::Canvas* c : canvases)
        c->SetSortingLayerName(layer);
}

void DailyBonusPanel::LiftCanvas() {
    // The flag is set with or without a panel, so canvasLifted reports the last request and not
    // whether any canvas really moved.
    s_lifted = true;
    if (Instance != nullptr) Instance->SetSorting("Foreground");
}

void DailyBonusPanel::DropCanvas() {
    s_lifted = false;
    if (Instance != nullptr) Instance->SetSorting("Default");
}

void DailyBonusPanel::ShowNoVideoNotice() {
    VideoBonusPick* v = Instance != nullptr ? Instance->ShownVideoBonus() : nullptr;
    if (v == nullptr) return;
    // Uses the video bonus's own notice and dark screen, not this panel's members of the same
    // names.
    if (engine::UIPanel* p = v->PopUpWindow.get()) p->Show();
    if (engine::UIPanel* d = v->DarkScreenElement.get()) d->Show();
}

void DailyBonusPanel::HandleSceneChange(SceneType newSceneType) {
    // The map buttons belong to area scenes, so any other scene type hides them. The camera is
    // attached on each change because this canvas outlives the scene it was made in.
    SetDailySignButton(newSceneType == SceneType::AreaType);
    StartRoutine(AttachCamera());
}

engine::Routine DailyBonusPanel::AttachCamera() {
    // Keeps waiting while there is no main camera or the transitor still has IsInit set, so the
    // canvas is not tied to a camera in the middle of a transition.
    auto waiting = [] {
        SceneTransitor* transitor = SceneTransitor::Instance();
        return engine::Camera::main() == nullptr || (transitor != nullptr && transitor->IsInit);
    };
    while (waiting())
        co_await engine::Wait::Frame();
    // No wait lies between the last test and this line, so the camera found by the loop is still
    // the one read here.
    if (engine::Canvas* c = _currentCanvas.get()) c->SetWorldCamera(engine::Camera::main());
}

void DailyBonusPanel::ShowNeedMoneyPopUp() {
    ShowPanel(NeedMoneyPopUp);
    ShowPanel(DarkScreenElement);
}

void DailyBonusPanel::CloseNeedMoneyPopUp() {
    HidePanel(NeedMoneyPopUp);
    HidePanel(DarkScreenElement);
}

void DailyBonusPanel::NeedMoneyPopUpOkSelect() {
    // The dark screen is left up on purpose of the next call: Show needs it behind the main panel,
    // unlike the plain close above.
    HidePanel(NeedMoneyPopUp);
    Show();
}

void DailyBonusPanel::CheckShowNeedMoneyPopUp() {
    // The pop-up appears only when the panel has something to offer, either a pot ready to collect
    // or a video ready to play; otherwise the call does nothing.
    const bool full = IntervalLoot && IntervalLoot->CanCollect();
    if (full || reward_payout::VideoReady()) ShowNeedMoneyPopUp();
}

void DailyBonusPanel::ShowNotCoinWindow(bool b) {
    if (b) {
        // Checked before the dark screen is raised, or a missing window would leave the screen
        // dark with nothing on it to close.
        if (!NotCoinWindow) return;
        ShowPanel(DarkScreenElement);
        NotCoinWindow->Show();
        return;
    }
    HidePanel(DarkScreenElement);
    if (::NotCoinWindow* w = NotCoinWindow.get()) w->Hide();
    // Raised last, so listeners find the window and dark screen already hidden. It fires on each
    // close request, even if the window was not open or is unset.
    OnNotCoinWindowHidden.Invoke();
}

// The methods listed here can be bound by name from the template, which is how the shared windows'
// buttons reach the VideoBonus forwards.
VI_TEMPLATE_COMPONENT(DailyBonusPanel, f.Ref("IntervalLoot", &DailyBonusPanel::IntervalLoot);
                      f.Ref("VideoColumn", &DailyBonusPanel::VideoColumn);
                      f.Ref("VideoBonusColum", &DailyBonusPanel::VideoBonusColum);
                      f.Ref("NotCoinWindow", &DailyBonusPanel::NotCoinWindow);
                      f.Ref("PanelElement", &DailyBonusPanel::PanelElement);
                      f.Ref("DarkScreenElement", &DailyBonusPanel::DarkScreenElement);
                      f.Ref("NeedMoneyPopUp", &DailyBonusPanel::NeedMoneyPopUp);
                      f.Ref("PopUpWindow", &DailyBonusPanel::PopUpWindow);
                      f.Ref("DismissWindow", &DailyBonusPanel::DismissWindow);
                      f.Ref("NoVideo3TimesWindow", &DailyBonusPanel::NoVideo3TimesWindow);
                      f.Ref("VideoLottery", &DailyBonusPanel::VideoLottery);
                      f.Ref("GiftWindow", &DailyBonusPanel::GiftWindow);
                      f.Ref("JackpotCanvas", &DailyBonusPanel::JackpotCanvas);
                      f.Ref("NotCoinWindowCanvas", &DailyBonusPanel::NotCoinWindowCanvas);
                      f.Ref("DailySignInButton", &DailyBonusPanel::DailySignInButton);
                      f.Ref("DailySignInBlock", &DailyBonusPanel::DailySignInBlock);
                      f.Ref("Sign", &DailyBonusPanel::Sign);
                      f.Ref("backgroundImage", &DailyBonusPanel::backgroundImage);
                      f.Field("newBackgroundSprite", &DailyBonusPanel::newBackgroundSprite);
                      f.Method("Show", &DailyBonusPanel::Show); f.Method("Hide", &DailyBonusPanel::Hide);
                      f.Method("CreateSignInPageForButton", &DailyBonusPanel::CreateSignInPageForButton);
                      f.Method("NeedMoneyPopUpOkSelect", &DailyBonusPanel::NeedMoneyPopUpOkSelect);
                      f.Method("CloseNeedMoneyPopUp", &DailyBonusPanel::CloseNeedMoneyPopUp);
                      f.Method("CheckShowNeedMoneyPopUp", &DailyBonusPanel::CheckShowNeedMoneyPopUp);
                      f.Method("VideoBonusWatch", &DailyBonusPanel::VideoBonusWatch);
                      f.Method("VideoBonusRewatch", &DailyBonusPanel::VideoBonusRewatch);
                      f.Method("VideoBonusExit", &DailyBonusPanel::VideoBonusExit);
                      f.Method("VideoBonusGift", &DailyBonusPanel::VideoBonusGift);
                      f.Method("VideoBonusCloseWild", &DailyBonusPanel::VideoBonusCloseWild););
