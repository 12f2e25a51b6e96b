#pragma once

#include <memory>

#include "mScript/Lottery/BundleItemLoot.h"
#include "mScript/RandomLoot/GenericLootTable.h"

// The prizes of one lottery bundle, by weight.
struct BundleLootTable : GenericLootTable<BundleItemLoot, std::shared_ptr<LotteryItem>> {};
