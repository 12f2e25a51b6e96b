#pragma once

#include <memory>
#include <string>

#include "mScript/Lottery/LotteryItem.h"
#include "mScript/RandomLoot/GenericLootItem.h"

// One weighted prize of a lottery bundle.
struct BundleItemLoot : GenericLootItem<std::shared_ptr<LotteryItem>> {
    std::string ToString() const { return item ? item->ToString() : "no prize"; }
};
