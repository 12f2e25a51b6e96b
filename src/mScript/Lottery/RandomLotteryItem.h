#pragma once

#include <vector>

#include "mScript/Lottery/LotteryItem.h"

// A booster drawn from a list that grows with the player's progress when first prepared.
class RandomLotteryItem : public LotteryItem {
  public:
    int Count = 1;
    bool initialized = false;
    std::vector<ItemType> RandomItems;

    // A new draw on every call; None for an empty list.
    ItemType GetItemType() override;
    int GetCount() override { return Count; }
    // Fills the list once, by the finished levels of that moment.
    void SetUp() override;
    std::string ToString() const override { return "Random x" + std::to_string(Count); }
};
