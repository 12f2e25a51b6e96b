#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class NewCoinBlast;

// The settings UI that lives across scenes; here only what the shared coin burst needs.
class PlayerSettingsUI : public engine::Component {
  public:
    static PlayerSettingsUI* Instance;

    // The coin counter icon the bursts fly to and pulse.
    engine::Ref<engine::Transform> CoinSymbol;
    // The one shared coin burst.
    engine::Ref<NewCoinBlast> newCoinBlast;

    // The portrait atlas: its sprites are named by the portraits' names.
    static std::string portraitSprties;
    static std::string PortraitSprite(const std::string& name) { return portraitSprties + "/" + name; }

    static void ResetStatics();

  protected:
    void Awake() override;
    void OnDestroy() override;
};
