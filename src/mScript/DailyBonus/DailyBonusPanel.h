#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/panel/UIPanel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "mScript/Level/SceneType.h"

class IntervalLoot;
class NotCoinWindow;
class SignAnimation;
class VideoBonus;
class VideoBonusColum;
class VideoBonusPick;

// The daily-bonus panel, made at boot from bundle "boot" and kept across scenes: the sign-in
// button, the free-coin pot and the video bonus in the variant of the player's test group. It also
// hosts the not-enough-coins window, the need-money pop-up and the map's sign-in and share buttons.
class DailyBonusPanel : public engine::Component {
  public:
    static DailyBonusPanel* Instance;

    engine::Ref<::IntervalLoot> IntervalLoot;
    engine::Ref<VideoBonus> VideoColumn;
    engine::Ref<::VideoBonusColum> VideoBonusColum;
    engine::Ref<::NotCoinWindow> NotCoinWindow;
    engine::Ref<engine::UIPanel> PanelElement;
    engine::Ref<engine::UIPanel> DarkScreenElement;
    engine::Ref<engine::UIPanel> NeedMoneyPopUp;
    engine::Ref<engine::Canvas> PopUpWindow;
    engine::Ref<engine::Canvas> DismissWindow;
    engine::Ref<engine::Canvas> NoVideo3TimesWindow;
    engine::Ref<engine::Canvas> VideoLottery;
    engine::Ref<engine::Canvas> GiftWindow;
    engine::Ref<engine::Canvas> JackpotCanvas;
    engine::Ref<engine::Canvas> NotCoinWindowCanvas;
    engine::Ref<engine::Button> DailySignInButton;
    engine::Ref<engine::Image> DailySignInBlock;
    engine::Ref<engine::Image> Sign;
    bool CanCollect = false;
    engine::Ref<engine::Canvas> _currentCanvas;
    engine::Ref<engine::Button> DailySignButton;
    engine::Ref<engine::GameObject> shareButton;
    engine::Ref<SignAnimation> shareSignAnimation;
    engine::Ref<engine::Image> backgroundImage;
    const engine::Sprite* newBackgroundSprite = nullptr;
    // Raised each time the not-enough-coins window is hidden (the shop owes a close then).
    engine::Event<> OnNotCoinWindowHidden;

    void Show();
    void OnShow();
    void Hide();
    void OnHide();
    bool shown() const { return _shown; }
    void CreateSignInPageForButton();
    void HandleSceneChange(SceneType newSceneType);
    void ShowNeedMoneyPopUp();
    void CloseNeedMoneyPopUp();
    void NeedMoneyPopUpOkSelect();
    void CheckShowNeedMoneyPopUp();
    // Opens (true) or closes (false) the not-enough-coins window with the dark screen.
    void ShowNotCoinWindow(bool b);
    bool HasNotCoinWindow() const { return static_cast<bool>(NotCoinWindow); }
    // The video bonus on show (by the test group), which the shared windows' buttons reach.
    VideoBonusPick* ShownVideoBonus() const;
    void VideoBonusWatch();
    void VideoBonusRewatch();
    void VideoBonusExit();
    void VideoBonusGift();
    void VideoBonusCloseWild();
    // Shows or hides the map's sign-in and share buttons (a show may be refused).
    void SetDailySignButton(bool toggle);
    // The share button's badge shown and wiggling (a running wiggle goes on), or stopped and hidden.
    void ShowShareBadge(bool on);

    // A sign-in is due today.
    static bool CanSignIn();
    static void CreateSignInPage(std::function<void()> onConfirm);
    static void ToggleDailySignButton(bool toggle);
    // The map's sign-in button is shown.
    static bool signButtonShown();
    // Its windows (the not-enough-coins window and the no-video notice among them) above a window
    // that opened on the map, and back.
    static void LiftCanvas();
    static void DropCanvas();
    static bool canvasLifted() { return s_lifted; }
    // The shown video bonus's notice that no video is ready, with its dark screen.
    static void ShowNoVideoNotice();

    // The boot loader's entry "dailybonuspanel": the panel from bundle "boot", made with the boot objects.
    static constexpr const char* kBootEntry = "dailybonuspanel";
    static void RegisterBootFactory();
    static void ResetStatics();

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Routine IEReCheckCanShareReward(float t);
    engine::Routine AttachCamera();
    void SetShareBadge(bool allowRecheck);
    void SetSorting(const char* layer);
    bool FiveSlots() const;

    bool _shown = false;
    static inline bool s_signButton = false;
    static inline bool s_lifted = false;
};
