#pragma once

#include "AtlasBuilder.h"

// Interface pieces: sliced buttons and panels, badges, coins, stars, marks, one icon per item type
// (named as the item type: "ThirtySecond", "DoubleCombo", ...), and the portraits "1".."53".
class UiArt {
  public:
    static AtlasBuilder Interface();
    static AtlasBuilder Items();
    static AtlasBuilder Portraits();
    // The social portrait's frame alone: its pixels are read at start-up, and a picture of its own
    // spares decoding the whole interface atlas for them.
    static AtlasBuilder PortraitRim();
    // The sales offers' icons "0" (first purchase) and "1".."8"; their own atlas, as the names are bare
    // digits.
    static AtlasBuilder Sales();

    static Canvas Coin(int size);
    static Canvas StarPicture(int size, bool filled);
};
