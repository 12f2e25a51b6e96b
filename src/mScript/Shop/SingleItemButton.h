#pragma once

#include <string>

#include "engine/core/Component.h"
#include "mScript/Shop/ShopItemBundle.h"
#include "platform/store/StoreTypes.h"

// A coin bag of the store window, on its store-purchase button.
class SingleItemButton : public engine::Component {
  public:
    const ShopItemBundle* Bundle = nullptr;

    // Bound to the button's order-confirmed event.
    void PurchaseSuccess();
    void PurchaseFailed(platform::FailedOrder order);
    void PurchaseToLog(platform::ConfirmedOrder order);

    // The report's price band of a real-money price.
    static int CostToIndex(float cost);

  protected:
    void Start() override;
};
