#pragma once

#include "engine/core/Component.h"
#include "mScript/Shop/ShopItemBundle.h"
#include "platform/store/StoreTypes.h"

// An item pack of the store window, on its store-purchase button.
class BundleButton : public engine::Component {
  public:
    const ShopItemBundle* Bundle = nullptr;

    // Bound to the button's order-confirmed event.
    void ShowPurchaseSuccess(platform::ConfirmedOrder order);
    void ShowPurChaseSuccessText();
    void PurchaseFailed(platform::FailedOrder order);
    void PurchaseToLog(platform::ConfirmedOrder order);

  protected:
    void Start() override;
};
