#pragma once

#include "mScript/Lottery/LotteryItem.h"

// Coins in hundreds from RangeFrom up to, not including, RangeTo; a new draw on every call.
class MoneyLotteryItem : public LotteryItem {
  public:
    int RangeFrom = 0;
    int RangeTo = 0;

    ItemType GetItemType() override { return ItemType::Coin; }
    int GetCount() override;
    std::string ToString() const override;
};
