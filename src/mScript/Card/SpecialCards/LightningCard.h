/*
 * Tags a special card as the LIGHTNING kind and accepts a match with whatever card data it is
 * given, null included, since the argument is not looked at.
 */
#pragma once

#include <string>

#include "mScript/Card/ICardData.h"

// A special card that casts the chain lightning.
class LightningCard : public ICardData {
  public:
    CardType GetCardType() const override { return CardType::LIGHTNING; }
    std::string GetFront() const override { return {}; }
    std::string GetCardback() const override { return {}; }
    bool Match(const ICardData* otherCardData) const override {
        (void)otherCardData;
        return true;
    }
};
