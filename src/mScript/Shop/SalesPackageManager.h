#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "mScript/PlayerData/ItemType.h"

// The sales offers. For now: the flag the level and the interstitial clear, and the shop opener.
class SalesPackageManager : public engine::Component {
  public:
    static SalesPackageManager* Instance;

    bool needShowSale = false;
    // A sales page was offered on a first island entry in this run.
    bool fistShowSale = false;
    bool needShowDontGiveup = false;
    engine::Ref<engine::GameObject> SalesElement;
    engine::Ref<engine::GameObject> SalesElement2;
    engine::Ref<engine::GameObject> SalesElement3;

    // Offer pages come with the sales issue: nothing is shown yet (false), so onClose never runs.
    bool CheckAndShowPackage(std::function<void()> onClose) {
        (void)onClose;
        return false;
    }
    bool ShowActivePackage(std::function<void()> onClose) {
        (void)onClose;
        return false;
    }
    void StopCounting() {}

    // Opens the shop window; the tab is not used.
    engine::Routine OpenShopCo(ItemType tab);

    static void ResetStatics();

  protected:
    void Awake() override;
    void OnDestroy() override;
};
