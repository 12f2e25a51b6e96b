#pragma once

#include <string>

#include "mScript/Card/ICardData.h"

// A special card that adds three cards to the stock.
class FlowerCard : public ICardData {
  public:
    CardType GetCardType() const override { return CardType::FLOWER; }
    std::string GetFront() const override { return {}; }
    std::string GetCardback() const override { return {}; }
    bool Match(const ICardData* otherCardData) const override {
        (void)otherCardData;
        return true;
    }
};
