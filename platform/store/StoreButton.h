#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "platform/store/StoreTypes.h"

namespace platform {

// A store-purchase button: its click starts an order for its product; the store answers with one
// of its two events. While enabled it also takes paid orders of its product still pending.
class StoreButton : public engine::Component {
  public:
    std::string productId;
    engine::Event<ConfirmedOrder> onPurchaseComplete;
    engine::Event<FailedOrder> onPurchaseFailed;

    // Bound to the button's click.
    void PurchaseProduct();

    // The store's answers (game thread).
    void Confirm(const Product& product);
    void Fail(const FailedOrder& order);

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace platform
