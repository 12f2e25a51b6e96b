#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/panel/UIPanel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/util/DateTime.h"
#include "mScript/Level/SceneType.h"

namespace engine {
class AssetBundle;
}
class NewCoinBlast;
class PlayerMoneyManager;
class PlayerStatusData;
class PortraitUI;
class SceneTransitor;
class ShareUI;
class SignAnimation;
struct WelfareTimeData;

// The one interface object behind the menu button, kept across scene changes: the settings panel and
// its give-up confirmation, and the overlays and windows other screens share (the dark screens, the
// coin target and the one coin burst, the locked-feature, finished-game, guide, rate-us, portrait and
// share windows, the welfare-time banner and window). Its windows are made from their templates on
// first use, under this object's parent, and kept.
class PlayerSettingsUI : public engine::Component {
  public:
    static PlayerSettingsUI* Instance;

    // Longest name the player may give, in characters.
    static constexpr std::size_t kNameLength = 20;
    // An offer runs this long after its start.
    static constexpr int kWelfareHours = 8;

    // The portrait atlas. It is one of the global set, whose sprites are found by their own names:
    // a portrait's sprite is named by the portrait's name.
    static std::string portraitSprties;
    static std::string PortraitSprite(const std::string& name) { return name; }

    engine::Ref<engine::UIPanel> DarkScreen;
    engine::Ref<engine::UIPanel> DarkScreen2;
    engine::Ref<engine::UIPanel> EndGamePopup;
    engine::Ref<engine::UIPanel> _RateUsWindow;
    engine::Ref<engine::UIPanel> NeedUnlockWindow;
    engine::Ref<engine::Text> NeedUnlockWindowText;
    engine::Ref<engine::UIPanel> Guide;
    engine::Ref<PortraitUI> PortraitWindow;
    engine::Color QuitDisableColor{0.55f, 0.55f, 0.55f, 1.0f};
    engine::Ref<SignAnimation> signAnimation1;
    engine::Ref<engine::UIPanel> QuitWindow;
    engine::Ref<engine::UIPanel> WelfareTimeBanner;
    engine::Ref<engine::Image> WelfareTimeLogo;
    engine::Ref<engine::Text> WelfareTimeText;
    engine::Ref<engine::Text> TimerText;
    engine::Ref<engine::UIPanel> WelfareTimeWindow;
    std::vector<std::string> WelfareTimeLogoSprites;
    std::vector<std::string> WelfareTimeTextKeys;
    engine::Ref<engine::Text> TimerTextWindow;
    engine::Ref<engine::GameObject> MenuButton;
    engine::Ref<engine::GameObject> UserButtons;
    // The coin counter icon the bursts fly to and pulse.
    engine::Ref<engine::Transform> CoinSymbol;
    // The one shared coin burst.
    engine::Ref<NewCoinBlast> newCoinBlast;
    engine::Event<> OnDarkScreenOpen;
    engine::Event<> OnDarkScreenClose;
    bool _SFXOn = true;
    bool _MusicOn = true;
    bool _QuitButtonOn = false;
    engine::Ref<PlayerStatusData> _playerstatusDataRef;
    engine::Ref<SceneTransitor> _sceneTransitorRef;
    engine::Ref<engine::Canvas> _currentCanvas;
    engine::Ref<engine::Image> UserPortrait1;
    engine::Ref<engine::Image> Hat1;
    std::vector<std::string> WelfareTimeNames;
    engine::Ref<engine::Image> WelfareTimeBg;
    engine::Ref<engine::RectTransform> WelfareTimeCloseBttonPos;
    engine::Ref<engine::RectTransform> WelfareTimePlayBttonPos;
    engine::Ref<engine::RectTransform> WelfareTimeTimePos;
    std::function<void()> onWelfareTimeClose;
    engine::Ref<engine::UIPanel> PlayerSettinsPanel;
    engine::Ref<engine::Text> TotalStarText;
    engine::Ref<engine::Text> LevelText;
    engine::Ref<engine::Text> IslandName;
    engine::Ref<engine::Button> QuitButton;
    engine::Ref<engine::Image> QuitDisalbeImage;
    engine::Ref<engine::Text> QuitText;
    engine::Ref<engine::Image> MusicOffImage;
    engine::Ref<engine::Image> AudioOffImage;
    engine::Ref<engine::InputField> UserNameInput;
    engine::Ref<SignAnimation> signAnimation2;
    engine::Ref<engine::Image> UserPortrait2;
    engine::Ref<engine::Image> Hat2;
    engine::Ref<ShareUI> shareUI;
    std::string PrivacyURL = "https://support.vantrel.example/support/vantrel/policy.html";
    std::string RatingURL = "https://store.example/store/apps/details?id=com.vantrel.island";
    std::string FeedbackEmail = "feedback@vantrel.example";
    // The coin counter's number.
    engine::Ref<engine::Text> coinText;

    // The settings panel.
    void Show(bool showAnimation);
    void Close(bool showAnimation);
    void ToggleSFX();
    void ToggleMusic();
    void SetSFX(bool on);
    void SetMusic(bool on);
    void FocusName();
    void SaveUserName();
    void SetQuitUiSetting(SceneType sceneType);
    void ToggleQuitButton(bool OnOff);
    void ShowQuitWindow();
    void CloseQuitWindow();
    void HandleSceneChange(SceneType newSceneType);
    void CheckNewPortraits();
    bool CheckHasNewPortrait();
    // The portrait shown for the player: the social photo for "53" when there is one, else the
    // atlas picture of the chosen name.
    std::string CurrentPortraitSprite() const;

    // Shared overlays.
    void ShowNeedUnlockWindow(const std::string& s);
    void ShowFinishAllLevelPopUp();
    // The same through the panel when there is one, else only logged.
    static void NeedUnlock(const std::string& text);
    static void FinishAllLevels();
    void OpenGuide();
    engine::UIPanel* RateUsWindow();
    void ClickPortrait();
    void OpenShareUI();

    // Outside links.
    void Rating();
    void SendMail();
    void OpenPrivacy();

    // Welfare-time offers.
    void SetTimer();
    void ShowWelfareTimeBanner(const std::string& logo, const std::string& text);
    void ShowWelfareTimeBanner();
    void HideWelfareTimeBanner(bool b);
    void ShowWelfareTimeWindow(std::function<void()> onclose);
    void ShowWelfareTimeWindow() { ShowWelfareTimeWindow(nullptr); }
    void HideWelfareTimeWindow();
    void OnWelfareTimeClose();
    void WelfareTiemPlayNow();
    // The running offer (0 to 3, the lowest-numbered) or -1: one that started less than 8 hours
    // ago and not in the future. The ticker, the window and the level table go by it.
    static int RunningWelfareOffer(const PlayerStatusData& status, const engine::DateTime& now);

    // A name as it may be kept and shown: control characters dropped, at most 20 characters.
    static std::string CleanName(std::string_view name);

    static void ResetStatics();

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    engine::GameObject* MakeWindow(const char* templateName);
    engine::Routine TimerRoutine();
    engine::Routine SceneChangeRoutine(SceneType newSceneType);
    engine::Routine ShowRoutine(bool showAnimation);
    void BindSettingsPanel(engine::GameObject* copy);
    void FillSettingsPanel(bool showAnimation);
    void ApplyQuitButton();
    engine::Routine MakeQuitWindow();
    engine::Routine MakeNeedUnlockWindow();
    engine::Routine MakeFinishAllLevel();
    engine::Routine MakeGuide();
    engine::Routine MakePortraitWindow();
    engine::Routine MakeShareUI();
    engine::Routine MakeWelfareBanner(bool withLook);
    engine::Routine WelfareWindowRoutine(std::string name, std::function<void()> onclose);
    void ApplyWelfareBanner();
    PlayerStatusData* Status();
    SceneTransitor* Transitor();

    engine::Ref<PlayerMoneyManager> _money;
    // Windows being made: a call meanwhile only updates what the window will show.
    bool _makingPanel = false, _makingQuit = false, _makingUnlock = false, _makingFinish = false,
         _makingGuide = false, _makingPortrait = false, _makingShare = false, _makingBanner = false,
         _makingWelfare = false;
    std::string _unlockText;
    std::string _bannerLogo, _bannerText;
    bool _bannerLook = false;
    // The background of the welfare window outlives its bundle.
    std::shared_ptr<WelfareTimeData> _welfareData;
};
