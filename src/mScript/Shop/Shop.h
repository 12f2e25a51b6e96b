#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

// The coin shop. For now: the events the level timer follows and the not-enough-coins opener.
class Shop : public engine::Component {
  public:
    static Shop* Instance;

    engine::Event<> OnShopOpen;
    engine::Event<> OnShopClose;
    engine::Event<> OnShopUIOpen;

    // Opens the not-enough-coins window (it comes with the shop's own issue; until then a log line).
    void ShowMoneyPopUp();

    static void ResetStatics();

  protected:
    void Awake() override;
    void OnDestroy() override;
};
