#pragma once

#include "AtlasBuilder.h"

// The pieces windows are made of, in the interface atlas: nine-sliced frames and insets, bars,
// counters and badges, the title ribbon's plate, the download button's ring and marks, the launch
// screen's title and the scene door's cover. Every window template draws with these.
class WindowArt {
  public:
    static void AddTo(AtlasBuilder& ui);
};
