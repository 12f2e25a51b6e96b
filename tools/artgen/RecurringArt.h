#pragma once

#include "AtlasBuilder.h"

// The recurring rewards' pieces: the free-coin pot, the video bonus's cards and slots, the
// multiplier badges x2 to x10, the sign-in day blocks with their frame and check, the star box's
// two looks, the video mark and the reminder bell.
class RecurringArt {
  public:
    static AtlasBuilder Atlas();
};
