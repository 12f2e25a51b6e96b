/*
 * Connects an item pack's store button to the shop window and the statistics. Start hands the
 * button to the shop, and the store's order events then call the handlers bound by name in the
 * template table at the end. A confirmed order leads to the success display, while failed and
 * confirmed orders each have a handler that reports the pack by its price index.
 */
#include "mScript/Shop/BundleButton.h"

#include "engine/core/GameObject.h"
#include "engine/template/TemplateFields.h"
#include "mScript/Shop/SalesPackageManager.h"
#include "mScript/Shop/Shop.h"
#include "mScript/Shop/ShopUI.h"
#include "mScript/Shop/SingleItemButton.h"
#include "mScript/Statistic/StatReporter.h"
#include "platform/store/StoreButton.h"

void BundleButton::Start() {
    if (Shop::Instance) Shop::Instance->SetIAP(GetComponent<platform::StoreButton>());
}

void BundleButton::ShowPurchaseSuccess(platform::ConfirmedOrder order) {
    (void)order;
    if (SalesPackageManager::Instance) SalesPackageManager::Instance->needShowDontGiveup = false;
    ShowPurChaseSuccessText();
}

void BundleButton::ShowPurChaseSuccessText() {
    if (ShopUI::Instance) ShopUI::Instance->ShowBundlePurchaseSuccess(Bundle);
}

void BundleButton::PurchaseFailed(platform::FailedOrder order) {
    (void)order;
    StatFields f;
    // The pack is named by its price, not its id; without a bundle the price counts as 0.
    f.name = "pack" + std::to_string(SingleItemButton::CostToIndex(Bundle ? Bundle->Cost : 0.0f));
    if (StatReporter::Instance) StatReporter::Instance->EventLog("purchase-failed", f);
}

void BundleButton::PurchaseToLog(platform::ConfirmedOrder order) {
    (void)order;
    StatFields f;
    f.name = "pack" + std::to_string(SingleItemButton::CostToIndex(Bundle ? Bundle->Cost : 0.0f));
    if (StatReporter::Instance) StatReporter::Instance->EventLog("purchase", f);
}

// The template names the bundle as text, which is looked up once when the property is set. The
// method strings are what templates bind to, so renaming one breaks its bindings.
VI_TEMPLATE_COMPONENT(BundleButton, f.Property<std::string>("Bundle",
                                                            [](BundleButton& b, const std::string& name) {
                                                                b.Bundle = ShopItemBundle::Find(name);
                                                            });
                      f.Method("ShowPurchaseSuccess", &BundleButton::ShowPurchaseSuccess);
                      f.Method("ShowPurChaseSuccessText", &BundleButton::ShowPurChaseSuccessText);
                      f.Method("PurchaseFailed", &BundleButton::PurchaseFailed);
                      f.Method("PurchaseToLog", &BundleButton::PurchaseToLog););
