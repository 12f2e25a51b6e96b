#pragma once

#include <string>
#include <vector>

#include "mScript/Shop/ShopItem.h"

// What one store product grants. The data assets are in "shop/ShopItemBundles.json", one per
// store product, named by its product id.
struct ShopItemBundle {
    std::vector<ShopItem> Items;
    // The product's price in real money, as the store shows it.
    float Cost = 0.0f;
    float Coin = 0.0f;
    std::string Name;
    // Shown in the reward popup after the purchase.
    std::string Description;

    // The asset of that name; null (with a warning) when there is none.
    static const ShopItemBundle* Find(const std::string& name);
    // Every asset by name, read on first use.
    static const std::vector<std::pair<std::string, ShopItemBundle>>& All();
    static void ResetStatics();
};
