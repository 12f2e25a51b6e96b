#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "mScript/PlayerData/ItemType.h"

// The sales offers. For now: the flag the level and the interstitial clear, and the shop opener.
class SalesPackageManager : public engine::Component {
  public:
    static SalesPackageManager* Instance;

    bool needShowSale = false;
    bool needShowDontGiveup = false;

    // Opens the shop window; the tab is not used.
    engine::Routine OpenShopCo(ItemType tab);

    static void ResetStatics();

  protected:
    void Awake() override;
    void OnDestroy() override;
};
