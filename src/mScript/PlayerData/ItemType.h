#pragma once

#include <string>

// Item kinds; the numbers are saved.
enum class ItemType {
    ThirtySecond = 0,
    DoubleCombo = 1,
    RevealAll = 2,
    WildCard = 3,
    ChainLightning = 4,
    Axe = 5,
    Sunshine = 6,
    Hammer = 7,
    FreePlay = 8,
    Coin = 9,
    None = 10,
    AddFive = 11,
    Undo = 12,
    Photoscope = 13,
};

inline constexpr int kItemTypeCount = 14;

// The member name, as logs and report keys use it.
std::string ItemTypeName(ItemType type);
