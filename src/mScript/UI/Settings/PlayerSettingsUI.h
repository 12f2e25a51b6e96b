#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/panel/UIPanel.h"
#include "engine/ui/Text.h"

class NewCoinBlast;
class PlayerMoneyManager;

// The settings UI that lives across scenes; for now its coin counter and the shared coin burst.
class PlayerSettingsUI : public engine::Component {
  public:
    static PlayerSettingsUI* Instance;

    // The coin counter icon the bursts fly to and pulse.
    engine::Ref<engine::Transform> CoinSymbol;
    // The one shared coin burst.
    engine::Ref<NewCoinBlast> newCoinBlast;
    // The coin counter's number.
    engine::Ref<engine::Text> coinText;

    // Raised when the settings panel shows and when it or the quit window closes.
    engine::Event<> OnDarkScreenOpen;
    engine::Event<> OnDarkScreenClose;
    // Whether the panel's give-up button can be used (its look follows).
    bool quitButtonInteractable = true;
    void ToggleQuitButton(bool OnOff) { quitButtonInteractable = OnOff; }

    // The portrait atlas: its sprites are named by the portraits' names.
    static std::string portraitSprties;
    static std::string PortraitSprite(const std::string& name) { return portraitSprties + "/" + name; }

    // Shared map overlays. Until the settings panel has them, the windows only log their text or
    // close at once.
    engine::Ref<engine::UIPanel> RateUsWindow;
    engine::Ref<engine::UIPanel> DarkScreen;
    void ShowNeedUnlockWindow(const std::string& text);
    void ShowFinishAllLevelPopUp();
    // The sharing window (not built yet: the map's share button does nothing).
    void OpenShareUI() {}
    // The same through the panel when there is one.
    static void NeedUnlock(const std::string& text);
    static void FinishAllLevels();
    void ShowWelfareTimeWindow(std::function<void()> onClose);
    void ShowWelfareTimeBanner(const std::string& sprite, const std::string& text);
    void HideWelfareTimeBanner(bool fast);
    // The banner as last set: empty when hidden.
    const std::string& welfareBanner() const { return _welfareBanner; }

    static void ResetStatics();

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    engine::Ref<PlayerMoneyManager> _money;
    std::string _welfareBanner;
};
