#include "mScript/Shop/ConsumeProduct.h"

#include "engine/core/Time.h"
#include "engine/locale/Localization.h"
#include "engine/util/Log.h"
#include "mScript/Shop/Shop.h"
#include "mScript/Shop/ShopItemBundle.h"
#include "mScript/Shop/ShopUI.h"
#include "mScript/UI/CheckListManager.h"
#include "platform/store/Store.h"

void ConsumeProduct::Start() {
    defaultCatlog = platform::ProductCatalog::LoadDefaultCatalog();
    platform::Store::SetPurchaseListener(this, [this](const platform::Product& p) { OnSuccess(p); });
    StartRoutine(DeliverAtStart());
}

engine::Routine ConsumeProduct::DeliverAtStart() {
    // The reward popup is made at boot a moment later; the grant does not wait long for it.
    float waited = 0.0f;
    while (CheckListManager::Instance == nullptr && waited < kPopupWait) {
        co_await engine::Wait::Frame();
        waited += engine::Time::unscaledDeltaTime();
    }
    platform::Store::DeliverPending();
}

void ConsumeProduct::OnSuccess(const platform::Product& product) {
    // The order's ids stay with the store: only the product is named.
    engine::Log::Info("Store purchase delivered: " + product.definition.id);
    const ShopItemBundle* bundle = ShopItemBundle::Find(product.definition.id);
    if (bundle == nullptr) return;
    if (Shop::Instance) Shop::Instance->PurchaseWithMoney(bundle);
    if (CheckListManager::Instance)
        CheckListManager::Instance->ShowItem(ShopUI::TransferToSingleItems(&bundle->Items),
                                             bundle->Description, "Purchase Success", nullptr, false, false,
                                             0);
}
