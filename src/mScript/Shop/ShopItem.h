#pragma once

#include <string>

#include "mScript/PlayerData/ItemType.h"

// One price tier of the item purchase dialog, or one line of a store product.
struct ShopItem {
    ItemType Item = ItemType::None;
    // Units, or coins for a Coin line.
    int Count = 0;
    // Coins (the dialog's tiers only).
    float Price = 0.0f;
    std::string ShopIcon;
};
