/*
 * A card that shows the same string on both sides by default and matches whatever it is compared
 * with, null included, because Match never reads its argument.
 */
#pragma once

#include <string>

#include "mScript/Card/ICardData.h"

// A special card that opens the sand on the table.
class UnlockSandCardData : public ICardData {
  public:
    std::string CardbackString = "UnlockSandBG";
    std::string CardfrontString = "UnlockSandBG";

    CardType GetCardType() const override { return CardType::UNLOCKSAND; }
    std::string GetFront() const override { return CardfrontString; }
    std::string GetCardback() const override { return CardbackString; }
    bool Match(const ICardData* otherCardData) const override {
        (void)otherCardData;
        return true;
    }
};
