#pragma once

#include "AtlasBuilder.h"

// The daily tasks' pieces: the coin and box reward icons, the check mark, the glow behind a finished
// card, a confetti scrap, the map button's quest scroll and the timer's clock.
class TaskArt {
  public:
    static AtlasBuilder Atlas();
};
