/*
 * A plain reward value; multipleCost stays 0 through either constructor unless set afterwards.
 */
#pragma once

#include "mScript/PlayerData/ItemType.h"

// One reward entry.
struct SingleItem {
    int Count = 0;
    ::ItemType ItemType = ::ItemType::Axe;
    int multipleCost = 0;

    SingleItem() = default;
    SingleItem(::ItemType type, int count) : Count(count), ItemType(type) {}
};
