#pragma once

#include <string>

#include "mScript/Card/ICardData.h"

// A special card that goes onto the waste; every table card matches it.
class WildCardData : public ICardData {
  public:
    std::string CardBackString = "WildBG";
    std::string CardFrontString = "WildBG";

    CardType GetCardType() const override { return CardType::WILD; }
    std::string GetFront() const override { return CardFrontString; }
    std::string GetCardback() const override { return CardBackString; }
    bool Match(const ICardData* otherCardData) const override {
        (void)otherCardData;
        return true;
    }
};
