#pragma once

#include <string>

#include "mScript/Card/CardType.h"

// What a card is, apart from its scene object.
class ICardData {
  public:
    virtual ~ICardData() = default;
    virtual CardType GetCardType() const = 0;
    virtual std::string GetFront() const = 0;
    virtual std::string GetCardback() const = 0;
    virtual bool Match(const ICardData* otherCardData) const = 0;
};
