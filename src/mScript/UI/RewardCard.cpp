/*
 * Fills a reward card from a single item: it starts the light, keeps a copy of the item and then
 * writes picture and amount. SetItem sends coins to SetCoinLook, which uses the card's own bag
 * picture and a formatted number, and other types to SetLook, which takes the picture from the
 * inventory.
 */
#include "mScript/UI/RewardCard.h"

#include "engine/template/TemplateFields.h"
#include "engine/util/Log.h"
#include "mScript/PlayerData/InventoryManager.h"
#include "mScript/PlayerData/PlayerMoneyManager.h"

void RewardCard::SetItem(const SingleItem* item) {
    if (engine::Animation* a = Anim.get()) a->Play("RewardLight");
    if (item == nullptr) {
        engine::Log::Info("Null item");
        return;
    }
    Item = *item;
    if (item->ItemType == ItemType::Coin)
        SetCoinLook(item->Count);
    else
        SetLook(item->ItemType, item->Count);
}

void RewardCard::SetLook(ItemType type, int amount) {
    // Without an inventory manager or an entry for the type the picture stays as it was, but the
    // amount is still written.
    const ::Item* item = InventoryManager::Instance ? InventoryManager::Instance->GetItem(type) : nullptr;
    if (engine::Image* i = ItemImage.get(); i && item) i->SetSprite(item->BannerIcon);
    if (engine::Text* t = ItemCount.get()) t->SetText(std::to_string(amount));
}

void RewardCard::SetCoinLook(int amount) {
    if (engine::Image* i = ItemImage.get()) i->SetSprite(CoinBagIcon);
    if (engine::Text* t = ItemCount.get())
        t->SetText(PlayerMoneyManager::FormatN0(static_cast<float>(amount)));
}

VI_TEMPLATE_COMPONENT(RewardCard, f.Ref("ItemImage", &RewardCard::ItemImage);
                      f.Ref("ItemCount", &RewardCard::ItemCount);
                      f.Field("CoinBagIcon", &RewardCard::CoinBagIcon); f.Ref("Anim", &RewardCard::Anim););
