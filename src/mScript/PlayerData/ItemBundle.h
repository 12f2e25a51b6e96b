#pragma once

#include <vector>

#include "mScript/PlayerData/SingleItem.h"

// The rewards of one sign-in day, sales package or bought bundle.
struct ItemBundle {
    std::vector<SingleItem> Items;
};
