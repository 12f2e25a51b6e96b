#pragma once

#include <array>
#include <string>

#include "mScript/PlayerData/ItemType.h"

// The data asset of one item kind.
struct Item {
    ItemType Type = ItemType::None;
    std::string InGameIcon;  // sprite names
    std::string BannerIcon;
    std::string ItemName;  // localisation terms
    std::string Description;
    bool UseMoney = false;
    int CoinCost = 0;
    float MoneyCost = 0.0f;

    // The order of the pre-level booster buttons.
    static constexpr std::array<ItemType, 3> Ranking = {ItemType::DoubleCombo, ItemType::ThirtySecond,
                                                        ItemType::RevealAll};
};
