/*
 * Hands its store button to Shop on start, then answers the order events bound to it by name in
 * the template. A success goes on to the store window with Bundle; the two reporting methods log
 * an event whose name field comes from the price band.
 */
#include "mScript/Shop/SingleItemButton.h"

#include "engine/core/GameObject.h"
#include "engine/template/TemplateFields.h"
#include "mScript/Shop/SalesPackageManager.h"
#include "mScript/Shop/Shop.h"
#include "mScript/Shop/ShopUI.h"
#include "mScript/Statistic/StatReporter.h"
#include "platform/store/StoreButton.h"

// Upper bounds are inclusive and tested in rising order: 8.0 gives 2, 8.5 gives 3, and a price
// above 70 gives 6.
int SingleItemButton::CostToIndex(float cost) {
    if (cost <= 3.0f) return 1;
    if (cost <= 8.0f) return 2;
    if (cost <= 20.0f) return 3;
    if (cost <= 37.0f) return 4;
    if (cost <= 70.0f) return 5;
    return 6;
}

void SingleItemButton::Start() {
    if (Shop::Instance) Shop::Instance->SetIAP(GetComponent<platform::StoreButton>());
}

void SingleItemButton::PurchaseSuccess() {
    // This flag is cleared even when no store window exists, as the two checks are independent.
    if (SalesPackageManager::Instance) SalesPackageManager::Instance->needShowDontGiveup = false;
    if (ShopUI::Instance) ShopUI::Instance->ShowSingleItemPurchaseSuccess(Bundle);
}

void SingleItemButton::PurchaseFailed(platform::FailedOrder order) {
    (void)order;
    StatFields f;
    // A null Bundle counts as cost 0 and is therefore reported as "goldbag1".
    f.name = "goldbag" + std::to_string(CostToIndex(Bundle ? Bundle->Cost : 0.0f));
    if (StatReporter::Instance) StatReporter::Instance->EventLog("purchase-failed", f);
}

void SingleItemButton::PurchaseToLog(platform::ConfirmedOrder order) {
    (void)order;
    StatFields f;
    f.name = "goldbag" + std::to_string(CostToIndex(Bundle ? Bundle->Cost : 0.0f));
    if (StatReporter::Instance) StatReporter::Instance->EventLog("purchase", f);
}

VI_TEMPLATE_COMPONENT(SingleItemButton,
                      f.Property<std::string>("Bundle",
                                              [](SingleItemButton& b, const std::string& name) {
                                                  // The template stores a name, which is resolved to
                                                  // the bundle pointer here.
                                                  b.Bundle = ShopItemBundle::Find(name);
                                              });
                      f.Method("PurchaseSuccess", &SingleItemButton::PurchaseSuccess);
                      f.Method("PurchaseFailed", &SingleItemButton::PurchaseFailed);
                      f.Method("PurchaseToLog", &SingleItemButton::PurchaseToLog););
