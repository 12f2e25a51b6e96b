#pragma once

#include "AtlasBuilder.h"

// The economy's pictures, in the interface atlas: the treasure cards, the multiplier reel and its
// lever, the coin tiers of prizes and coin bags, the store's spinner, the reward light behind
// reward cards, the title ribbon and the sale burst.
class EconomyArt {
  public:
    static void AddTo(AtlasBuilder& ui);
};
