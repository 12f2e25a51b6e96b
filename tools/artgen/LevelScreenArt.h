#pragma once

#include "AtlasBuilder.h"

// The level screen's own pieces: the tutorial arrow, the sunshine flare, the banner strip, the end
// panel's plank and x2 badge, the video and End Game buttons, the card case, the totem slot, the
// spotlight rim and the rays behind the stars.
class LevelScreenArt {
  public:
    static AtlasBuilder Atlas();
};
