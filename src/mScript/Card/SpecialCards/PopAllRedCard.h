#pragma once

#include <string>

#include "mScript/Card/ICardData.h"

// A special card that takes the uncovered red cards.
class PopAllRedCard : public ICardData {
  public:
    CardType GetCardType() const override { return CardType::POPRED; }
    std::string GetFront() const override { return {}; }
    std::string GetCardback() const override { return {}; }
    bool Match(const ICardData* otherCardData) const override {
        (void)otherCardData;
        return true;
    }
};
