/*
 * Links a button to the store: it is registered while enabled, its click passes the button itself
 * along with the order, and the store's answer comes back to be raised as one of two events.
 */
#include "platform/store/StoreButton.h"

#include "engine/template/TemplateFields.h"
#include "platform/store/Store.h"

namespace platform {

void StoreButton::PurchaseProduct() {
    // The result is dropped because a refused order is also posted to the button as a failure.
    Store::Purchase(productId, this);
}

void StoreButton::Confirm(const Product& product) {
    onPurchaseComplete.Invoke(ConfirmedOrder{product});
}

void StoreButton::Fail(const FailedOrder& order) {
    onPurchaseFailed.Invoke(order);
}

void StoreButton::OnEnable() {
    Store::Register(this);
}

void StoreButton::OnDisable() {
    Store::Unregister(this);
}

}  // namespace platform

VI_TEMPLATE_COMPONENT(platform::StoreButton, f.Field("productId", &platform::StoreButton::productId);
                      f.Field("onPurchaseComplete", &platform::StoreButton::onPurchaseComplete);
                      f.Field("onPurchaseFailed", &platform::StoreButton::onPurchaseFailed);
                      f.Method("PurchaseProduct", &platform::StoreButton::PurchaseProduct););
