#pragma once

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

    static void ResetStatics();

  protected:
    void Awake() override;
    void OnDestroy() override;
};
