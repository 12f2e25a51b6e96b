/*
 * Draws coin prizes in whole hundreds; bounds of 250 and 1000 give 200 to 900.
 */
#include "mScript/Lottery/MoneyLotteryItem.h"

#include "engine/util/Random.h"

int MoneyLotteryItem::GetCount() {
    return 100 * engine::Random::Range(RangeFrom / 100, RangeTo / 100);
}

std::string MoneyLotteryItem::ToString() const {
    return "Coin " + std::to_string(RangeFrom) + "-" + std::to_string(RangeTo);
}
