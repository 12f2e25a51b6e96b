#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/panel/UIPanel.h"

class VideoBonus;
class VideoBonusColum;

// The daily-bonus panel, made from bundle "boot" on first use and kept across scenes. For now: its
// opening, the not-enough-coins window it hosts, the video bonus variants' +20% switches and the
// sign-in checks the map asks for; the rewards themselves come with the recurring rewards.
class DailyBonusPanel : public engine::Component {
  public:
    static DailyBonusPanel* Instance;

    engine::Ref<VideoBonus> VideoColumn;
    engine::Ref<::VideoBonusColum> VideoBonusColum;
    // The not-enough-coins window; none until it is built.
    engine::Ref<engine::UIPanel> NotCoinWindow;
    engine::Ref<engine::UIPanel> PanelElement;
    engine::Ref<engine::UIPanel> DarkScreenElement;
    // Raised each time the not-enough-coins window is hidden.
    engine::Event<> OnNotCoinWindowHidden;

    void Show();
    void Hide();
    bool shown() const { return _shown; }
    // Opens (true) or closes (false) the not-enough-coins window with the dark screen.
    void ShowNotCoinWindow(bool b);
    bool HasNotCoinWindow() const { return static_cast<bool>(NotCoinWindow); }

    // A sign-in block can be collected today.
    static bool CanSignIn() { return false; }
    static void CreateSignInPage(std::function<void()> onConfirm);
    static void ToggleDailySignButton(bool toggle) { s_signButton = toggle; }
    static bool signButtonShown() { return s_signButton; }
    // Its windows (the not-enough-coins window among them) above a window that opened on the map.
    static void LiftCanvas() { s_lifted = true; }
    static void DropCanvas() { s_lifted = false; }
    static bool canvasLifted() { return s_lifted; }
    // The video bonus's notice that no video is ready.
    static void ShowNoVideoNotice();

    static void ResetStatics();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    bool _shown = false;
    static inline bool s_signButton = false;
    static inline bool s_lifted = false;
};
