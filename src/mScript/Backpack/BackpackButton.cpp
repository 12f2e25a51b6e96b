/*
 * Shows one booster's count and picture from the inventory and routes a press to the right shop.
 * Backpack calls Refresh on opening and when the inventory reports a change of this item type; the
 * itemType set in the template decides both what is shown and where a press leads.
 */
#include "mScript/Backpack/BackpackButton.h"

#include "engine/template/TemplateFields.h"
#include "mScript/PlayerData/InventoryManager.h"
#include "mScript/Shop/SalesPackageManager.h"
#include "mScript/Shop/Shop.h"
#include "mScript/Statistic/StatReporter.h"

void BackpackButton::Refresh() {
    InventoryManager* inventory = InventoryManager::Instance;
    if (inventory == nullptr) return;
    SetCount(inventory->GetItemCount(itemType));
    // An item type without an entry keeps the picture it already has, while its count is still
    // updated.
    if (const Item* item = inventory->GetItem(itemType)) SetImage(item->BannerIcon);
}

void BackpackButton::SetImage(const std::string& sprite) {
    if (engine::Image* i = itemImage.get()) i->SetSprite(sprite);
}

void BackpackButton::SetCount(int count) {
    if (engine::Text* t = itemCountText.get()) t->SetText(std::to_string(count));
}

// The five types listed go to the sales package shop and are logged as a bag visit; the others
// open the in-game purchase and log nothing here.
void BackpackButton::OpenPurchasePage() {
    switch (itemType) {
        case ItemType::WildCard:
        case ItemType::ChainLightning:
        case ItemType::FreePlay:
        case ItemType::AddFive:
        case ItemType::Undo:
            if (StatReporter::Instance) StatReporter::Instance->EventLog("bag-shop", {});
            if (SalesPackageManager::Instance) SalesPackageManager::Instance->OpenShop(itemType);
            return;
        default:
            if (Shop::Instance) Shop::Instance->ShowInGamePurchaseInBackPack(itemType);
            return;
    }
}

VI_TEMPLATE_COMPONENT(BackpackButton, f.Ref("itemCountText", &BackpackButton::itemCountText);
                      f.Ref("itemImage", &BackpackButton::itemImage); f.Field("itemType", &BackpackButton::itemType);
                      f.Method("OpenPurchasePage", &BackpackButton::OpenPurchasePage););
