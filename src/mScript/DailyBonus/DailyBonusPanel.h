#pragma once

#include <functional>

#include "engine/core/Component.h"

// The daily-bonus panel, made from bundle "boot" on first use. For now: the sign-in checks the
// map asks for, and Show.
class DailyBonusPanel : public engine::Component {
  public:
    static DailyBonusPanel* Instance;

    void Show();
    bool shown() const { return _shown; }

    // A sign-in block can be collected today.
    static bool CanSignIn() { return false; }
    static void CreateSignInPage(std::function<void()> onConfirm);
    static void ToggleDailySignButton(bool toggle) { s_signButton = toggle; }
    static bool signButtonShown() { return s_signButton; }

    static void ResetStatics();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    bool _shown = false;
    static inline bool s_signButton = false;
};
