/*
 * Builds lottery prizes and bundles in one call each, so that a test can write a whole table as a
 * nested expression: a prize goes into a Loot, loot into a Bundle, bundles into a table. Prizes
 * and bundles are shared pointers, so a test can keep one and watch its count change.
 */
#pragma once

#include <memory>
#include <vector>

#include "mScript/Lottery/InGameLotteryItem.h"
#include "mScript/Lottery/LotteryItemBundle.h"
#include "mScript/Lottery/MoneyLotteryItem.h"

// Small lottery tables for tests.
namespace lottery_test {

// `weight` is measured against the table's other bundles, the loot's own weight against its
// neighbours in this bundle.
inline std::shared_ptr<LotteryItemBundle> Bundle(float weight, int count, std::vector<BundleItemLoot> loot,
                                                 BundleType type = BundleType::TypeA, bool end = false) {
    auto b = std::make_shared<LotteryItemBundle>();
    b->Weight = weight;
    b->Count = count;
    b->bundleType = type;
    b->IsEnd = end;
    b->BundleLootTable.LootItems = std::move(loot);
    return b;
}

inline BundleItemLoot Loot(std::shared_ptr<LotteryItem> item, float weight = 1.0f) {
    BundleItemLoot l;
    l.item = std::move(item);
    l.ProbabilityWeight = weight;
    return l;
}

inline std::shared_ptr<LotteryItem> CoinPrize(int from, int to) {
    auto m = std::make_shared<MoneyLotteryItem>();
    m->RangeFrom = from;
    m->RangeTo = to;
    return m;
}

inline std::shared_ptr<LotteryItem> Booster(ItemType type, int count) {
    auto i = std::make_shared<InGameLotteryItem>();
    i->ItemType = type;
    i->Count = count;
    return i;
}

}  // namespace lottery_test
