/*
 * Pays the same booster and number at each draw, as it keeps the base class's empty SetUp.
 */
#pragma once

#include "mScript/Lottery/LotteryItem.h"

// A fixed booster.
class InGameLotteryItem : public LotteryItem {
  public:
    ::ItemType ItemType = ::ItemType::None;
    int Count = 1;

    ::ItemType GetItemType() override { return ItemType; }
    int GetCount() override { return Count; }
    std::string ToString() const override { return ItemTypeName(ItemType) + " x" + std::to_string(Count); }
};
