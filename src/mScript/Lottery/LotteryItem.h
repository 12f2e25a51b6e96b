#pragma once

#include <memory>
#include <string>

#include "mScript/PlayerData/ItemType.h"

// One prize of a lottery bundle.
class LotteryItem {
  public:
    virtual ~LotteryItem() = default;
    virtual ItemType GetItemType() = 0;
    virtual int GetCount() = 0;
    virtual void SetUp() {}
    virtual std::string ToString() const = 0;
};

// Data form: {"kind": "Money", "RangeFrom": 500, "RangeTo": 1000}, {"kind": "InGame", "ItemType":
// "Hammer", "Count": 1} or {"kind": "Random", "Count": 1, "RandomItems": ["Axe"]}. Each build of a
// template makes its own prizes.
std::shared_ptr<LotteryItem> MakeLotteryItem(const std::string& kind);
