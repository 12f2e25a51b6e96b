/*
 * Runs the player's settings panel and the windows and banner around it: quit, unlock notice,
 * guide, portraits, sharing, rate-us and the timed welfare offers. A window is made from its
 * template at first use and its ref is kept for later calls; except for the rate-us window, a
 * routine makes it, binds its parts, waits a frame and shows it. Sound switches, portrait and
 * offer times come from the player record. SceneTransitor events bring scene changes in, and a
 * routine started in Start refreshes the offer countdown once a second.
 */
#include "mScript/UI/Settings/PlayerSettingsUI.h"

#include "mScript/Level/AreaManager.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <typeinfo>

#include "engine/bundle/AssetBundle.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Templates.h"
#include "engine/locale/Localization.h"
#include "engine/render/Camera.h"
#include "engine/template/TemplateFields.h"
#include "engine/template/TemplateLibrary.h"
#include "engine/util/Clock.h"
#include "engine/util/Log.h"
#include "mScript/Audio/AudioManager.h"
#include "mScript/DUtility/ResourcesLoading/AssetBundleManager.h"
#include "mScript/DownloadManage/DownloadManage.h"
#include "mScript/FacebookManager.h"
#include "mScript/Font/LocalizeFont.h"
#include "mScript/Level/SceneTransitor.h"
#include "mScript/PlayerData/PlayerMoneyManager.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "mScript/Progression/PersistentData.h"
#include "mScript/Statistic/Feedback.h"
#include "mScript/Statistic/StatReporter.h"
#include "mScript/UI/AnimationScript/NewCoinBlast.h"
#include "mScript/UI/AnimationScript/SignAnimation.h"
#include "mScript/UI/RateUs/RateUsUI.h"
#include "mScript/UI/Settings/CardCoverManager.h"
#include "mScript/UI/Settings/CardCoverSelectable.h"
#include "mScript/UI/Settings/CornerUI.h"
#include "mScript/UI/Settings/PortraitManager.h"
#include "mScript/UI/Settings/PortraitUI.h"
#include "mScript/UI/Settings/SettingCanvas.h"
#include "mScript/UI/Share/ShareUI.h"
#include "mScript/WelfareTime/WelfareTimeData.h"

// Set by the first Awake and cleared when that object is destroyed. NeedUnlock and FinishAllLevels
// only write to the log while it is null.
PlayerSettingsUI* PlayerSettingsUI::Instance = nullptr;
std::string PlayerSettingsUI::portraitSprties = "portraits";

namespace {

// The components of this object's windows register their template fields from their own object
// files; naming them here links those files into every program that has the settings UI.
[[gnu::used]] const std::type_info* const kWindowClasses[] = {
    &typeid(LocalizeFont),     &typeid(PortraitUI),          &typeid(ShareUI),       &typeid(RateUsUI),
    &typeid(CardCoverManager), &typeid(CardCoverSelectable), &typeid(SettingCanvas), &typeid(CornerUI),
};

engine::StaticReset::Registrar s_reset{[] { PlayerSettingsUI::ResetStatics(); }};

using P = PlayerSettingsUI;
// The two lambdas let a template event call methods that can take an argument: Show runs with its
// animation, ShowWelfareTimeWindow without a callback.
VI_TEMPLATE_COMPONENT(PlayerSettingsUI, f.Ref("DarkScreen", &P::DarkScreen);
                      f.Ref("DarkScreen2", &P::DarkScreen2);
                      f.Field("QuitDisableColor", &P::QuitDisableColor);
                      f.Ref("signAnimation1", &P::signAnimation1);
                      f.Field("WelfareTimeLogoSprites", &P::WelfareTimeLogoSprites);
                      f.Field("WelfareTimeTextKeys", &P::WelfareTimeTextKeys);
                      f.Ref("MenuButton", &P::MenuButton); f.Ref("UserButtons", &P::UserButtons);
                      f.Ref("CoinSymbol", &P::CoinSymbol); f.Ref("newCoinBlast", &P::newCoinBlast);
                      f.Ref("_currentCanvas", &P::_currentCanvas); f.Ref("UserPortrait1", &P::UserPortrait1);
                      f.Ref("Hat1", &P::Hat1); f.Field("WelfareTimeNames", &P::WelfareTimeNames);
                      f.Field("PrivacyURL", &P::PrivacyURL); f.Field("RatingURL", &P::RatingURL);
                      f.Field("FeedbackEmail", &P::FeedbackEmail); f.Ref("coinText", &P::coinText);
                      f.Method("Show", [](P& p) { p.Show(true); });
                      f.Method("ShowWelfareTimeWindow", [](P& p) { p.ShowWelfareTimeWindow(); }));

// Accepts null, so callers can pass the result of a ref's get() straight in when a window is not
// made yet or its template lacks the part.
void SetActive(engine::Component* c, bool on) {
    if (c != nullptr) c->gameObject()->SetActive(on);
}

void Report(const char* event) {
    if (StatReporter::Instance) StatReporter::Instance->EventLog(event);
}

// A map tap is reported, and a new player's first tap anywhere once.
void ReportMapTap(SceneTransitor* transitor, PlayerStatusData* status, const char* event) {
    // Taps inside a level do not count, nor does a tap without a transitor; the new player's flag
    // then stays set for a later tap.
    if (transitor == nullptr || transitor->CurrentSceneType() == SceneType::LevelType) return;
    Report(event);
    if (status != nullptr && status->NewUserFristClick) {
        Report("new-user-first-click");
        status->NewUserFristClick = false;
    }
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.get()) t->SetText(text);
}

// The path starts below the window's root. Callers test the result, so a template without the
// button loses that action and nothing else.
engine::Button* ButtonAt(engine::GameObject* root, std::string_view path) {
    return engine::TemplateLibrary::Find<engine::Button>(root, path);
}

// "7:05:09": hours without a leading zero, then minutes and seconds.
std::string Countdown(double seconds) {
    // The fraction is cut off, not rounded: 3725.9 becomes 3725, which prints as 1:02:05. A
    // negative rest counts as 0.
    const long long s = seconds < 0 ? 0 : static_cast<long long>(seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", s / 3600, (s / 60) % 60, s % 60);
    return text;
}

// The offers' start times, in the offers' order.
std::array<engine::DateTime, 4> WelfareStarts(const PlayerStatusData& s) {
    // The position is the offer's number: RunningWelfareOffer returns it and WelfareTimeNames is
    // indexed with it, so the names in the template have to follow this order.
    return {s.AddCardSamePriceStartTime, s.DiscountLightningStartTime, s.DiscountWildStartTime,
            s.AddCardVideoStartTime};
}

constexpr double kWelfareSeconds = PlayerSettingsUI::kWelfareHours * 3600.0;

// The island screen's "banner up" flag; the island controller keeps none yet.
void ClearIslandWelfareFlag() {
    if (AreaManager* island = AreaManager::Instance) island->isWelfareTimeTime = false;
}

}  // namespace

void PlayerSettingsUI::ResetStatics() {
    Instance = nullptr;
}

// ---- creation, first frame and scene changes ----

void PlayerSettingsUI::Awake() {
    // The first object stays. A later one destroys itself and leaves Instance alone.
    if (Instance != nullptr && Instance != this) {
        engine::Log::Warning("Duplicate PlayerSettingsUI");
        engine::GameObject::Destroy(gameObject());
        return;
    }
    Instance = this;
}

void PlayerSettingsUI::OnDestroy() {
    // A duplicate on its way out must not clear the pointer to the object that stays.
    if (Instance == this) Instance = nullptr;
}

void PlayerSettingsUI::Start() {
    // A duplicate may still get here before its destruction takes effect; it must not add handlers
    // or start a second timer.
    if (Instance != this) return;
    _playerstatusDataRef = engine::Ref<PlayerStatusData>(PlayerStatusData::Instance);
    _sceneTransitorRef = engine::Ref<SceneTransitor>(SceneTransitor::Instance());
    if (PlayerStatusData* status = Status()) {
        // The stored switches reach the audio manager before the music starts. They also fill
        // _SFXOn and _MusicOn, from which ShowRoutine sets the icons of a panel made later.
        SetSFX(status->SFXVolumeOn);
        SetMusic(status->MusicVolumeOn);
    }
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayMainBGM();
    SceneTransitor* transitor = Transitor();
    if (transitor) transitor->UpdateGlobalSetting.Add(this, &PlayerSettingsUI::SetQuitUiSetting);
    StartRoutine(TimerRoutine());
    if (transitor) transitor->OnSceneTransition.Add(this, &PlayerSettingsUI::HandleSceneChange);
}

void PlayerSettingsUI::Update() {
    engine::Text* text = coinText.get();
    if (text == nullptr) return;
    // The money manager is searched for again for as long as the ref is empty, so the label starts
    // to work once one exists.
    if (!_money)
        _money = engine::Ref<PlayerMoneyManager>(engine::GameObject::FindObjectOfType<PlayerMoneyManager>());
    PlayerMoneyManager* money = _money.get();
    // The label is compared every frame but written only on a change.
    if (money != nullptr && text->text() != money->LabelText()) text->SetText(money->LabelText());
}

PlayerStatusData* PlayerSettingsUI::Status() {
    // An empty ref is filled on demand, so a method called before Start still finds the record.
    // The result can be null, and callers test it.
    if (!_playerstatusDataRef)
        _playerstatusDataRef = engine::Ref<PlayerStatusData>(PlayerStatusData::Instance);
    return _playerstatusDataRef.get();
}

SceneTransitor* PlayerSettingsUI::Transitor() {
    if (!_sceneTransitorRef) _sceneTransitorRef = engine::Ref<SceneTransitor>(SceneTransitor::Instance());
    return _sceneTransitorRef.get();
}

engine::GameObject* PlayerSettingsUI::MakeWindow(const char* templateName) {
    // The window goes beside this object, under the same parent, which is what lets
    // MakeWelfareBanner order its copy against DarkScreen. A failure is logged here, so callers
    // simply return on null.
    engine::Transform* parent = transform()->parent();
    engine::GameObject* copy = engine::Templates::Instantiate(templateName, parent);
    if (copy == nullptr) engine::Log::Error(std::string("The window ") + templateName + " could not be made");
    return copy;
}

void PlayerSettingsUI::HandleSceneChange(SceneType newSceneType) {
    StartRoutine(SceneChangeRoutine(newSceneType));
}

engine::Routine PlayerSettingsUI::SceneChangeRoutine(SceneType newSceneType) {
    // Looks once a frame until there is a main camera and the transitor is no longer initialising;
    // with no transitor the camera alone is enough.
    for (;;) {
        SceneTransitor* transitor = Transitor();
        if (engine::Camera::main() != nullptr && (transitor == nullptr || !transitor->IsInit)) break;
        co_await engine::Wait::Frame();
    }
    co_await engine::Wait::Frame();
    // The canvas has to be pointed at the camera of the new scene, which is why the loop above
    // waits for one.
    if (engine::Canvas* canvas = _currentCanvas.get()) canvas->SetWorldCamera(engine::Camera::main());
    const PlayerStatusData* status = Status();
    if (engine::Image* portrait = UserPortrait1.get()) portrait->SetSprite(CurrentPortraitSprite());
    SetActive(Hat1.get(), status != nullptr && status->needHat);
    if (newSceneType == SceneType::AreaType) CheckNewPortraits();
}

std::string PlayerSettingsUI::CurrentPortraitSprite() const {
    const PlayerStatusData* status = PlayerStatusData::Instance;
    const std::string name = status ? status->CurrentPortraitName : "1";
    // The name 53 takes the Facebook picture when there is one, and otherwise the ordinary sprite
    // of that name. Without a player record the name is 1.
    if (name == "53" && !FacebookManager::FBSprite.empty()) return FacebookManager::FBSprite;
    return PortraitSprite(name);
}

// ---- the settings panel ----

void PlayerSettingsUI::Show(bool showAnimation) {
    ReportMapTap(Transitor(), Status(), "settings-button");
    StartRoutine(ShowRoutine(showAnimation));
}

engine::Routine PlayerSettingsUI::ShowRoutine(bool showAnimation) {
    if (!PlayerSettinsPanel) {
        // BindSettingsPanel sets the ref before the wait below, so a second Show in that frame
        // skips this block and fills the panel at once. The flag matters when the panel was not
        // found in the copy: it stops another copy during the wait.
        if (_makingPanel) co_return;
        engine::GameObject* copy = MakeWindow("UIE - PlayerSettings");
        if (copy == nullptr) co_return;
        _makingPanel = true;
        BindSettingsPanel(copy);
        ApplyQuitButton();
        SignAnimation* badge1 = signAnimation1.get();
        SignAnimation* badge2 = signAnimation2.get();
        // CheckNewPortraits may have started the first badge before this panel existed, so the
        // panel's own badge is started here to match it.
        if (badge1 && badge2 && badge1->SequenceStatus() && !badge2->SequenceStatus()) {
            badge2->gameObject()->SetActive(true);
            badge2->StartJump();
        }
        // The values do not change here. The calls are repeated because they also set the cross
        // images, which were null until BindSettingsPanel found them.
        SetSFX(_SFXOn);
        SetMusic(_MusicOn);
        co_await engine::Wait::Frame();
        _makingPanel = false;
    }
    FillSettingsPanel(showAnimation);
}

// Finds the panel's parts by their path and hooks up the buttons. A part that is not found stays
// null and its uses are skipped; only a missing panel is logged. It must run once per copy, since
// a second run would add the click handlers again.
void PlayerSettingsUI::BindSettingsPanel(engine::GameObject* copy) {
    using engine::TemplateLibrary;
    const std::string p = "PlayerSettingsPanel/";
    PlayerSettinsPanel = TemplateLibrary::Find<engine::UIPanel>(copy, "PlayerSettingsPanel");
    TotalStarText = TemplateLibrary::Find<engine::Text>(copy, p + "TopPanel/TopRight/BG2/Starcount");
    LevelText = TemplateLibrary::Find<engine::Text>(copy, p + "TopPanel/TopRight/BG3/LevelCount");
    IslandName = TemplateLibrary::Find<engine::Text>(copy, p + "TopPanel/TopRight/BG3/Island Name");
    MusicOffImage = TemplateLibrary::Find<engine::Image>(copy, p + "MidPanel/MusicToggle/MusicX");
    if (engine::Button* b = ButtonAt(copy, p + "MidPanel/MusicToggle")) b->onClick.Add(this, &P::ToggleMusic);
    AudioOffImage = TemplateLibrary::Find<engine::Image>(copy, p + "MidPanel/AudioToggle/AudioX");
    if (engine::Button* b = ButtonAt(copy, p + "MidPanel/AudioToggle")) b->onClick.Add(this, &P::ToggleSFX);
    UserPortrait2 = TemplateLibrary::Find<engine::Image>(copy, p + "TopPanel/bg/UserPortrait");
    if (engine::Button* b = ButtonAt(copy, p + "TopPanel/bg/UserPortrait"))
        b->onClick.Add(this, &P::ClickPortrait);
    Hat2 = TemplateLibrary::Find<engine::Image>(copy, p + "TopPanel/bg/UserPortrait/Hat");
    signAnimation2 = TemplateLibrary::Find<SignAnimation>(copy, p + "TopPanel/bg/Sign");
    if (engine::GameObject* bg1 =
            TemplateLibrary::Find<engine::GameObject>(copy, p + "TopPanel/TopRight/BG1")) {
        engine::InputField* input = bg1->GetComponentInChildren<engine::InputField>(true);
        UserNameInput = input;
        if (input != nullptr) {
            // CleanName applies the same limit when the name is saved or shown.
            input->characterLimit = static_cast<int>(kNameLength);
            // The player's own text is shown as written, never read as markup.
            if (engine::Text* t = input->textComponent()) t->SetSupportRichText(false);
            // The text passed in is ignored; SaveUserName reads the field itself, because it may
            // also have to write the cleaned name back.
            input->onEndEdit.Add(this, [this](std::string) { SaveUserName(); });
            // The search for the edit button starts at the field's parent, so that it takes in
            // what lies beside the field.
            engine::Transform* field = input->transform()->parent();
            if (engine::Button* edit =
                    field ? field->gameObject()->GetComponentInChildren<engine::Button>(true) : nullptr)
                edit->onClick.Add(this, &P::FocusName);
        }
    }
    QuitButton = TemplateLibrary::Find<engine::Button>(copy, p + "MidPanel/QuitButton");
    if (engine::Button* b = QuitButton.get()) b->onClick.Add(this, &P::ShowQuitWindow);
    QuitDisalbeImage =
        TemplateLibrary::Find<engine::Image>(copy, p + "MidPanel/QuitButton/QuitIcon/QuitDisabledIcon");
    QuitText = TemplateLibrary::Find<engine::Text>(copy, p + "MidPanel/QuitButton/QuitText");
    if (engine::Button* b = ButtonAt(copy, p + "MidPanel/GuideButton")) b->onClick.Add(this, &P::OpenGuide);
    if (engine::Button* b = ButtonAt(copy, p + "Botpanel/RateButton")) b->onClick.Add(this, &P::Rating);
    if (engine::Button* b = ButtonAt(copy, p + "Botpanel/FeedBackButton")) b->onClick.Add(this, &P::SendMail);
    if (engine::Button* b = ButtonAt(copy, p + "Botpanel/Privacy PolicyButton"))
        b->onClick.Add(this, &P::OpenPrivacy);
    if (engine::Button* b = ButtonAt(copy, p + "ExitPlayerSettings"))
        b->onClick.Add(this, [this] { Close(true); });
    if (!PlayerSettinsPanel) engine::Log::Error("UIE - PlayerSettings has no PlayerSettingsPanel");
}

void PlayerSettingsUI::FillSettingsPanel(bool showAnimation) {
    const PlayerStatusData* status = Status();
    if (engine::Image* portrait = UserPortrait2.get()) portrait->SetSprite(CurrentPortraitSprite());
    SetActive(Hat2.get(), status != nullptr && status->needHat);
    // The panel's flag is the reverse of showAnimation: it asks for the change without animation.
    // Close passes it the same way.
    if (engine::UIPanel* panel = PlayerSettinsPanel.get()) panel->Show(!showAnimation);
    if (status != nullptr) {
        SetText(TotalStarText, std::to_string(status->TotalStars));
        // An empty name is not looked up as a text key; the label is just emptied.
        SetText(IslandName, status->CurrentFinishedLevelName.empty()
                                ? std::string()
                                : engine::Localization::Get(status->CurrentFinishedLevelName));
        SetText(LevelText, std::to_string(status->CurrentFinishedLevelIndex));
    }
    if (engine::UIPanel* dark = DarkScreen.get()) dark->Show(!showAnimation);
    OnDarkScreenOpen.Invoke();
    // The name is cleaned for display too, so a stored one that did not come through SaveUserName
    // keeps to the same limits.
    if (engine::InputField* input = UserNameInput.get())
        input->SetText(status ? CleanName(status->UserName) : "");
}

void PlayerSettingsUI::Close(bool showAnimation) {
    if (engine::UIPanel* panel = PlayerSettinsPanel.get()) panel->Hide(!showAnimation);
    if (engine::UIPanel* dark = DarkScreen.get()) dark->Hide(!showAnimation);
    OnDarkScreenClose.Invoke();
}

void PlayerSettingsUI::ToggleSFX() {
    // SetSFX applies a value without storing it, so Start and ShowRoutine can use it freely.
    // Storing the player's choice is done here, and in ToggleMusic for the music.
    const bool on = !_SFXOn;
    if (PlayerStatusData* status = Status()) status->SFXVolumeOn = on;
    SetSFX(on);
}

void PlayerSettingsUI::ToggleMusic() {
    const bool on = !_MusicOn;
    if (PlayerStatusData* status = Status()) status->MusicVolumeOn = on;
    SetMusic(on);
}

void PlayerSettingsUI::SetSFX(bool on) {
    // Works without a panel: the state is kept here, and the cross image follows once ShowRoutine
    // has made the panel.
    _SFXOn = on;
    if (AudioManager* audio = AudioManager::Instance()) audio->SetSFX(on);
    // The cross marks sound that is off, so it is active when the switch is not.
    SetActive(AudioOffImage.get(), !on);
}

void PlayerSettingsUI::SetMusic(bool on) {
    _MusicOn = on;
    if (AudioManager* audio = AudioManager::Instance()) audio->SetMusic(on);
    SetActive(MusicOffImage.get(), !on);
}

void PlayerSettingsUI::FocusName() {
    if (engine::InputField* input = UserNameInput.get()) input->ActivateInputField();
}

void PlayerSettingsUI::SaveUserName() {
    engine::InputField* input = UserNameInput.get();
    PlayerStatusData* status = Status();
    if (input == nullptr || status == nullptr) return;
    status->UserName = CleanName(input->text());
    // The field is rewritten only when cleaning changed something, so the player sees the name as
    // it was stored.
    if (input->text() != status->UserName) input->SetText(status->UserName);
}

// Goes through the name one UTF-8 character at a time and stops after kNameLength kept ones. The
// limit counts characters, not bytes, so the cut falls between two characters; dropped bytes and
// control characters do not use it up.
std::string PlayerSettingsUI::CleanName(std::string_view name) {
    std::string out;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < name.size() && characters < kNameLength;) {
        const auto b = static_cast<unsigned char>(name[i]);
        // The lead byte tells the length: 0xC3 shifted by 5 is 0x6, so 2 bytes; 0xE4 shifted by 4
        // is 0xE, so 3; 0xF0 shifted by 3 is 0x1E, so 4. A stray continuation byte such as 0xA9
        // fits none and gives 0.
        const std::size_t n = b < 0x80           ? 1
                              : (b >> 5) == 0x6  ? 2
                              : (b >> 4) == 0xE  ? 3
                              : (b >> 3) == 0x1E ? 4
                                                 : 0;
        // A character whose bytes would run past the end is treated the same way, which also keeps
        // the reads below inside the name. Moving on by a single byte lets the next lead byte be
        // found.
        if (n == 0 || i + n > name.size()) {
            ++i;  // not UTF-8: dropped
            continue;
        }
        // Covers the ASCII controls, line breaks and tabs among them, and U+0080 to U+009F, which
        // UTF-8 writes as C2 80 to C2 9F. So C2 85 is dropped and C2 A9 is kept.
        const bool control = (n == 1 && (b < 0x20 || b == 0x7F)) ||
                             (n == 2 && b == 0xC2 && static_cast<unsigned char>(name[i + 1]) < 0xA0);
        if (!control) {
            out.append(name.substr(i, n));
            ++characters;
        }
        i += n;
    }
    return out;
}

void PlayerSettingsUI::SetQuitUiSetting(SceneType sceneType) {
    // The quit button works in a level and is greyed out in the other scene types.
    ToggleQuitButton(sceneType == SceneType::LevelType);
}

void PlayerSettingsUI::ToggleQuitButton(bool OnOff) {
    // Remembered even while there is no panel; ShowRoutine applies it as soon as it has made one.
    _QuitButtonOn = OnOff;
    if (!PlayerSettinsPanel) return;
    ApplyQuitButton();
}

void PlayerSettingsUI::ApplyQuitButton() {
    if (engine::Button* b = QuitButton.get()) b->SetInteractable(_QuitButtonOn);
    if (engine::Text* t = QuitText.get())
        t->SetColor(_QuitButtonOn ? engine::Color::white() : QuitDisableColor);
    SetActive(QuitDisalbeImage.get(), !_QuitButtonOn);
}

void PlayerSettingsUI::ShowQuitWindow() {
    if (engine::UIPanel* window = QuitWindow.get()) {
        window->Show();
        // DarkScreen stays up behind the quit window. CloseQuitWindow hides it and raises
        // OnDarkScreenClose, the counterpart of the OnDarkScreenOpen raised when the settings
        // panel was filled.
        if (engine::UIPanel* panel = PlayerSettinsPanel.get()) panel->Hide();
        return;
    }
    StartRoutine(MakeQuitWindow());
}

engine::Routine PlayerSettingsUI::MakeQuitWindow() {
    if (_makingQuit) co_return;
    engine::GameObject* copy = MakeWindow("UIE - QuitWindow");
    if (copy == nullptr) co_return;
    _makingQuit = true;
    QuitWindow = copy->GetComponent<engine::UIPanel>();
    if (engine::Button* yes = ButtonAt(copy, "BG/YesButton"))
        yes->onClick.Add(this, [this] {
            // Closing comes first, so that neither the window nor the dark screen is left up when
            // the transitor quits the level.
            CloseQuitWindow();
            if (SceneTransitor* transitor = Transitor()) transitor->Quit();
        });
    if (engine::Button* no = ButtonAt(copy, "BG/ExitButton")) no->onClick.Add(this, &P::CloseQuitWindow);
    // The ref is already set during this frame, so another tap shows the window through
    // ShowQuitWindow and makes no second copy.
    co_await engine::Wait::Frame();
    _makingQuit = false;
    if (engine::UIPanel* window = QuitWindow.get()) window->Show();
    if (engine::UIPanel* panel = PlayerSettinsPanel.get()) panel->Hide();
}

void PlayerSettingsUI::CloseQuitWindow() {
    if (engine::UIPanel* window = QuitWindow.get()) window->Hide();
    if (engine::UIPanel* dark = DarkScreen.get()) dark->Hide();
    OnDarkScreenClose.Invoke();
}

bool PlayerSettingsUI::CheckHasNewPortrait() {
    PortraitManager* portraits = PortraitManager::instance;
    // Without a portrait manager nothing counts as new, and CheckNewPortraits takes the badges
    // down.
    return portraits != nullptr && !portraits->GetNewPortraits().empty();
}

void PlayerSettingsUI::CheckNewPortraits() {
    if (!CheckHasNewPortrait()) {
        // The second badge belongs to the settings panel and is null until that has been made.
        for (SignAnimation* badge : {signAnimation1.get(), signAnimation2.get()}) {
            if (badge == nullptr) continue;
            badge->StopJump();
            badge->gameObject()->SetActive(false);
        }
        return;
    }
    for (SignAnimation* badge : {signAnimation1.get(), signAnimation2.get()}) {
        // A badge that is already jumping is left alone, so its sequence does not start over.
        if (badge == nullptr || badge->SequenceStatus()) continue;
        badge->gameObject()->SetActive(true);
        badge->StartJump();
    }
}

// ---- shared overlays ----

void PlayerSettingsUI::ShowNeedUnlockWindow(const std::string& s) {
    engine::Log::Info(s);
    // Kept in a member because the window may not exist yet: MakeNeedUnlockWindow writes the label
    // after its wait.
    _unlockText = s;
    if (engine::UIPanel* window = NeedUnlockWindow.get()) {
        SetText(NeedUnlockWindowText, s);
        if (engine::UIPanel* dark = DarkScreen.get()) dark->Show();
        window->Show();
        return;
    }
    StartRoutine(MakeNeedUnlockWindow());
}

engine::Routine PlayerSettingsUI::MakeNeedUnlockWindow() {
    if (_makingUnlock) co_return;
    engine::GameObject* copy = MakeWindow("UIE - NeedUnlockWindow");
    if (copy == nullptr) co_return;
    _makingUnlock = true;
    NeedUnlockWindow = copy->GetComponent<engine::UIPanel>();
    // The dark screen is tied to the start of hiding, not to a button, so it goes whichever way
    // the window is closed. The handler is added once, with the copy.
    if (engine::UIPanel* window = NeedUnlockWindow.get())
        window->onHideStart.Add(this, [this] {
            if (engine::UIPanel* dark = DarkScreen.get()) dark->Hide();
        });
    NeedUnlockWindowText = engine::TemplateLibrary::Find<engine::Text>(copy, "BG/ExitText");
    // The message is shown as plain text, without reading markup in it.
    if (engine::Text* t = NeedUnlockWindowText.get()) t->SetSupportRichText(false);
    co_await engine::Wait::Frame();
    _makingUnlock = false;
    // The text of the last call, when several came while the window was being made.
    SetText(NeedUnlockWindowText, _unlockText);
    if (engine::UIPanel* dark = DarkScreen.get()) dark->Show();
    if (engine::UIPanel* window = NeedUnlockWindow.get()) window->Show();
}

void PlayerSettingsUI::ShowFinishAllLevelPopUp() {
    engine::Log::Info("All levels finished");
    if (engine::UIPanel* popup = EndGamePopup.get()) {
        if (engine::UIPanel* dark = DarkScreen.get()) dark->Show();
        popup->Show();
        return;
    }
    StartRoutine(MakeFinishAllLevel());
}

engine::Routine PlayerSettingsUI::MakeFinishAllLevel() {
    if (_makingFinish) co_return;
    engine::GameObject* copy = MakeWindow("UIE - FinishAllLevel");
    if (copy == nullptr) co_return;
    _makingFinish = true;
    EndGamePopup = copy->GetComponent<engine::UIPanel>();
    // As with the unlock window, hiding the popup takes the dark screen along.
    if (engine::UIPanel* popup = EndGamePopup.get())
        popup->onHideStart.Add(this, [this] {
            if (engine::UIPanel* dark = DarkScreen.get()) dark->Hide();
        });
    co_await engine::Wait::Frame();
    _makingFinish = false;
    if (engine::UIPanel* dark = DarkScreen.get()) dark->Show();
    if (engine::UIPanel* popup = EndGamePopup.get()) popup->Show();
}

void PlayerSettingsUI::OpenGuide() {
    if (engine::UIPanel* guide = Guide.get()) {
        // The guide has a dark screen of its own: the settings panel it is opened from stays up
        // and still needs DarkScreen, which closing the guide must not take away.
        if (engine::UIPanel* dark = DarkScreen2.get()) dark->Show();
        guide->Show();
        return;
    }
    StartRoutine(MakeGuide());
}

engine::Routine PlayerSettingsUI::MakeGuide() {
    if (_makingGuide) co_return;
    engine::GameObject* copy = MakeWindow("UIE - Guide");
    if (copy == nullptr) co_return;
    _makingGuide = true;
    Guide = copy->GetComponent<engine::UIPanel>();
    if (engine::UIPanel* guide = Guide.get())
        guide->onHideStart.Add(this, [this] {
            if (engine::UIPanel* dark = DarkScreen2.get()) dark->Hide();
        });
    co_await engine::Wait::Frame();
    _makingGuide = false;
    if (engine::UIPanel* dark = DarkScreen2.get()) dark->Show();
    if (engine::UIPanel* guide = Guide.get()) guide->Show();
}

engine::UIPanel* PlayerSettingsUI::RateUsWindow() {
    // Made on the spot, without a routine, and not shown here; that is left to the caller. The
    // result is null when the window could not be made or has no UIPanel.
    if (!_RateUsWindow) {
        if (engine::GameObject* copy = MakeWindow("UIE - RateUs"))
            _RateUsWindow = copy->GetComponent<engine::UIPanel>();
    }
    return _RateUsWindow.get();
}

void PlayerSettingsUI::ClickPortrait() {
    Report("photoClick");
    if (PortraitUI* window = PortraitWindow.get()) {
        window->Show();
        return;
    }
    StartRoutine(MakePortraitWindow());
}

engine::Routine PlayerSettingsUI::MakePortraitWindow() {
    if (_makingPortrait) co_return;
    engine::GameObject* copy = MakeWindow("UIE - ChangePortrait");
    if (copy == nullptr) co_return;
    _makingPortrait = true;
    PortraitWindow = copy->GetComponent<PortraitUI>();
    co_await engine::Wait::Frame();
    _makingPortrait = false;
    // DarkScreen is not touched, since the settings panel that holds the portrait button already
    // has it up.
    if (PortraitUI* window = PortraitWindow.get()) window->Show();
}

void PlayerSettingsUI::OpenShareUI() {
    ReportMapTap(Transitor(), Status(), "share-button");
    if (ShareUI* share = shareUI.get()) {
        share->Show();
        // Unlike the portrait window, this one raises the dark screen itself; MakeShareUI does the
        // same on first use.
        if (engine::UIPanel* dark = DarkScreen.get()) dark->Show();
        return;
    }
    StartRoutine(MakeShareUI());
}

engine::Routine PlayerSettingsUI::MakeShareUI() {
    if (_makingShare) co_return;
    engine::GameObject* copy = MakeWindow("UIE - Share");
    if (copy == nullptr) co_return;
    _makingShare = true;
    shareUI = copy->GetComponent<ShareUI>();
    co_await engine::Wait::Frame();
    _makingShare = false;
    if (ShareUI* share = shareUI.get()) share->Show();
    if (engine::UIPanel* dark = DarkScreen.get()) dark->Show();
}

// ---- outside links ----

void PlayerSettingsUI::Rating() {
    Feedback::OpenLink(RatingURL);
}

void PlayerSettingsUI::SendMail() {
    Feedback::OpenLink(Feedback::MailLink(FeedbackEmail));
}

void PlayerSettingsUI::OpenPrivacy() {
    Feedback::OpenLink(PrivacyURL);
}

// ---- welfare-time offers ----

int PlayerSettingsUI::RunningWelfareOffer(const PlayerStatusData& status, const engine::DateTime& now) {
    // The offers are tried in the order of WelfareStarts and the first running one wins, even if a
    // later one started more recently. The end is exclusive: exactly kWelfareSeconds after its
    // start an offer is over. The result is -1 when none runs.
    const auto starts = WelfareStarts(status);
    for (int k = 0; k < 4; ++k) {
        const double elapsed = (now - starts[static_cast<std::size_t>(k)]).TotalSeconds();
        // A start in the future does not run: a clock set back never stretches an offer.
        if (elapsed >= 0 && elapsed < kWelfareSeconds) return k;
    }
    return -1;
}

engine::Routine PlayerSettingsUI::TimerRoutine() {
    for (;;) {
        // The rest is worked out anew from the clock on each pass, so late ticks do not add up to
        // an error.
        SetTimer();
        co_await engine::Wait::Seconds(1.0f);
    }
}

void PlayerSettingsUI::SetTimer() {
    const PlayerStatusData* status = Status();
    if (status == nullptr) return;
    const engine::DateTime now = engine::Clock::Now();
    const int offer = RunningWelfareOffer(*status, now);
    double remaining = 0;
    if (offer >= 0) {
        remaining =
            kWelfareSeconds - (now - WelfareStarts(*status)[static_cast<std::size_t>(offer)]).TotalSeconds();
    } else if ((now - status->AddCardVideoStartTime).TotalSeconds() != kWelfareSeconds) {
        // The last offer ending at this very second still shows 0:00:00.
        HideWelfareTimeBanner(false);
        // With no offer running this branch is taken every second. That does no harm, because both
        // hide methods do nothing unless their panel is visible.
        HideWelfareTimeWindow();
        ClearIslandWelfareFlag();
        return;
    }
    // The countdown is written once the banner has been made. The window's label gets the same
    // text and is skipped while there is no window.
    if (!TimerText) return;
    const std::string text = Countdown(remaining);
    SetText(TimerText, text);
    SetText(TimerTextWindow, text);
}

void PlayerSettingsUI::ShowWelfareTimeBanner(const std::string& logo, const std::string& text) {
    // The look is stored before anything is shown, so a banner still waiting in MakeWelfareBanner
    // picks up the latest one when it calls ApplyWelfareBanner.
    _bannerLogo = logo;
    _bannerText = text;
    _bannerLook = true;
    if (engine::UIPanel* banner = WelfareTimeBanner.get()) {
        banner->Show();
        ApplyWelfareBanner();
        return;
    }
    StartRoutine(MakeWelfareBanner(true));
}

void PlayerSettingsUI::ShowWelfareTimeBanner() {
    if (engine::UIPanel* banner = WelfareTimeBanner.get()) {
        // This form leaves the picture and text as they are.
        banner->Show();
        return;
    }
    StartRoutine(MakeWelfareBanner(false));
}

void PlayerSettingsUI::ApplyWelfareBanner() {
    // Until a look has been given, the banner keeps the picture and text of its template.
    if (!_bannerLook) return;
    if (engine::Image* logo = WelfareTimeLogo.get()) logo->SetSprite(_bannerLogo);
    SetText(WelfareTimeText, _bannerText);
}

engine::Routine PlayerSettingsUI::MakeWelfareBanner(bool withLook) {
    if (_makingBanner) co_return;
    engine::GameObject* copy = MakeWindow("WelfareTimeBanner");
    if (copy == nullptr) co_return;
    _makingBanner = true;
    // A part of the map, not a window: under the overlay that the windows darken the map with.
    if (engine::UIPanel* dark = DarkScreen.get();
        dark && dark->transform()->parent() == copy->transform()->parent())
        copy->transform()->SetSiblingIndex(dark->transform()->GetSiblingIndex());
    // Cleared before the wait, so a look given during that frame still counts.
    if (!withLook) _bannerLook = false;
    WelfareTimeBanner = copy->GetComponent<engine::UIPanel>();
    WelfareTimeLogo = engine::TemplateLibrary::Find<engine::Image>(copy, "BG/AddCardIcon");
    if (engine::Image* logo = WelfareTimeLogo.get())
        WelfareTimeText = logo->GetComponentInChildren<engine::Text>(true);
    if (engine::Button* open = copy->GetComponentInChildren<engine::Button>(true))
        open->onClick.Add(this, [this] { ShowWelfareTimeWindow(); });
    TimerText = engine::TemplateLibrary::Find<engine::Text>(copy, "BG/EndTime/TimeText");
    co_await engine::Wait::Frame();
    _makingBanner = false;
    ApplyWelfareBanner();
    if (engine::UIPanel* banner = WelfareTimeBanner.get()) banner->Show();
    // Fills in the time now instead of at the next tick, and takes the banner down again if no
    // offer is running any more.
    SetTimer();
}

void PlayerSettingsUI::HideWelfareTimeBanner(bool b) {
    if (engine::UIPanel* banner = WelfareTimeBanner.get())
        if (banner->IsVisible()) banner->Hide(b);
}

void PlayerSettingsUI::ShowWelfareTimeWindow(std::function<void()> onclose) {
    // The callback of an earlier call is dropped, so closing the window can only run the new one.
    onWelfareTimeClose = nullptr;
    const PlayerStatusData* status = Status();
    const int offer = status ? RunningWelfareOffer(*status, engine::Clock::Now()) : -1;
    // The second test covers a template with fewer names than offers: offer 3 with 3 names has no
    // layout to load.
    if (offer < 0 || offer >= static_cast<int>(WelfareTimeNames.size())) {
        // Nothing to show: the caller goes on at once.
        if (onclose) onclose();
        return;
    }
    StartRoutine(WelfareWindowRoutine(WelfareTimeNames[static_cast<std::size_t>(offer)], std::move(onclose)));
}

// The arguments are taken by value because the routine goes on after its caller has returned;
// references could be left dangling at the first wait.
engine::Routine PlayerSettingsUI::WelfareWindowRoutine(std::string name, std::function<void()> onclose) {
    const std::string path =
        DownloadManage::Instance ? DownloadManage::Instance->CheakRes(name, false, 0) : "";
    std::shared_ptr<engine::AssetBundle> bundle =
        path.empty() ? nullptr : DUtility::AssetBundleManager::Instance().LoadFromFile(path, true);
    auto data = std::make_shared<WelfareTimeData>();
    std::string error;
    const auto text = bundle && bundle->Contains(name) ? bundle->LoadText(name) : std::nullopt;
    // A call that arrives while the window is still being made is turned away here as well, and
    // its callback runs at once.
    if (!text || !WelfareTimeData::Parse(*text, *data, &error) || _makingWelfare) {
        // Not on the device yet (its download is queued) or unreadable: the caller goes on at once.
        if (bundle && !text) engine::Log::Warning("Welfare bundle " + name + " has no layout " + name);
        if (text && !error.empty()) engine::Log::Warning("Welfare layout " + name + " unreadable: " + error);
        if (bundle) bundle->Unload(false);
        if (onclose) onclose();
        co_return;
    }
    // Stored only after the layout has been read; until then a failure runs the callback directly.
    if (onclose) onWelfareTimeClose = std::move(onclose);
    if (!WelfareTimeWindow) {
        engine::GameObject* copy = MakeWindow("UIE - WelfareTime");
        if (copy == nullptr) {
            // The bundle is released on this way out too, and the caller goes on although no
            // window was shown.
            bundle->Unload(false);
            OnWelfareTimeClose();
            co_return;
        }
        // From here to the end of the wait the window exists but is not laid out yet, so the test
        // above rejects other calls.
        _makingWelfare = true;
        using engine::TemplateLibrary;
        WelfareTimeWindow = copy->GetComponent<engine::UIPanel>();
        WelfareTimeBg = TemplateLibrary::Find<engine::Image>(copy, "BG");
        WelfareTimeCloseBttonPos = TemplateLibrary::Find<engine::RectTransform>(copy, "CloseButton");
        WelfareTimePlayBttonPos = TemplateLibrary::Find<engine::RectTransform>(copy, "PlayNowButton");
        WelfareTimeTimePos = TemplateLibrary::Find<engine::RectTransform>(copy, "Time");
        if (engine::Button* play = ButtonAt(copy, "PlayNowButton"))
            play->onClick.Add(this, &P::WelfareTiemPlayNow);
        if (engine::Button* close = ButtonAt(copy, "CloseButton"))
            close->onClick.Add(this, [this] {
                // The callback is run here and not inside HideWelfareTimeWindow, because the timer
                // and the play-now button use that method too.
                HideWelfareTimeWindow();
                OnWelfareTimeClose();
            });
        if (engine::RectTransform* time = WelfareTimeTimePos.get())
            TimerTextWindow = time->gameObject()->GetComponentInChildren<engine::Text>(true);
        co_await engine::Wait::Frame();
        _makingWelfare = false;
    }
    _welfareData = data;
    // One window serves all the offers, so the picture and the positions are set again from the
    // layout each time it opens.
    if (engine::Image* bg = WelfareTimeBg.get()) {
        bg->SetSprite(data->bg);
        bg->rectTransform()->SetAnchoredPosition(data->bgPos);
    }
    if (auto* r = WelfareTimeCloseBttonPos.get()) r->SetAnchoredPosition(data->closeBttonPos);
    if (auto* r = WelfareTimePlayBttonPos.get()) r->SetAnchoredPosition(data->playBttonPos);
    if (auto* r = WelfareTimeTimePos.get()) r->SetAnchoredPosition(data->timePos);
    SetTimer();
    if (engine::UIPanel* dark = DarkScreen.get()) dark->Show();
    if (engine::UIPanel* window = WelfareTimeWindow.get()) window->Show();
    co_await engine::Wait::Frame();
    // The bundle is held for a frame after the window has been shown and then let go.
    bundle->Unload(false);
}

void PlayerSettingsUI::HideWelfareTimeWindow() {
    engine::UIPanel* window = WelfareTimeWindow.get();
    // SetTimer calls this every second while no offer runs. Without the visibility test it would
    // keep hiding DarkScreen under whatever other window has it up.
    if (window == nullptr || !window->IsVisible()) return;
    if (engine::UIPanel* dark = DarkScreen.get()) dark->Hide();
    window->Hide();
}

void PlayerSettingsUI::OnWelfareTimeClose() {
    if (!onWelfareTimeClose) return;
    // The member is emptied before the call, so a callback that opens the window again can store a
    // new callback without losing it afterwards. The explicit null is needed because a moved-from
    // std::function is left in an unspecified state.
    std::function<void()> close = std::move(onWelfareTimeClose);
    onWelfareTimeClose = nullptr;
    close();
}

void PlayerSettingsUI::WelfareTiemPlayNow() {
    PersistentData* progress = PersistentData::Instance();
    if (progress == nullptr) return;
    std::vector<AreaLocationInfo>& areas = progress->playerProgresionData.areaList;
    if (areas.empty()) return;
    // Picks the area before the first locked one: with open, open, locked it is area 1. With none
    // locked it is the last area, and with the first one locked it is area 0.
    std::size_t area = areas.size() - 1;
    for (std::size_t i = 0; i < areas.size(); ++i) {
        if (!areas[i].Locked) continue;
        area = i == 0 ? 0 : i - 1;
        break;
    }
    AreaLocationInfo& info = areas[area];
    // Becomes the index of the first locked level, or the number of levels when none is locked.
    int level = static_cast<int>(info.levelProgressionDatas.size());
    for (std::size_t i = 0; i < info.levelProgressionDatas.size(); ++i) {
        if (!info.levelProgressionDatas[i].Locked) continue;
        level = static_cast<int>(i);
        break;
    }
    // With 10 levels and index 4 the first locked one, this gives 3; with none locked it gives 9.
    // The lower bound covers an empty list and a locked first level.
    const int furthest = std::max(0, level - 1);
    // Stored before the scene is looked at, so the choice is in the progress data whichever way
    // the player gets there.
    info.CurrentLevelIndex = furthest;
    HideWelfareTimeWindow();
    SceneTransitor* transitor = Transitor();
    if (transitor == nullptr) return;
    // On that area's own island the character walks there; elsewhere its island opens.
    AreaManager* island = AreaManager::Instance;
    if (island != nullptr && transitor->CurrentSceneType() == SceneType::AreaType &&
        static_cast<int>(area) == progress->GetCurrentAreaIndex()) {
        // The call passes a level but no area, so it is right only when the chosen area is the
        // current one, as tested above.
        island->JumpToLevel(furthest);
        return;
    }
    transitor->LoadArea(static_cast<int>(area));
}

void PlayerSettingsUI::NeedUnlock(const std::string& text) {
    // Can be called without a settings UI. The text reaches the log either way, since
    // ShowNeedUnlockWindow logs it as well.
    if (Instance != nullptr)
        Instance->ShowNeedUnlockWindow(text);
    else
        engine::Log::Info(text);
}

void PlayerSettingsUI::FinishAllLevels() {
    if (Instance != nullptr)
        Instance->ShowFinishAllLevelPopUp();
    else
        engine::Log::Info("All levels finished");
}
