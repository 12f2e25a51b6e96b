#pragma once

#include "AtlasBuilder.h"

// Level backgrounds "bg1".."bg8" (one atlas each, full screen), the islands "island1".."island8" and
// the world map's sea "WorldMap".
class BackgroundArt {
  public:
    static Canvas Level(int index);
    static AtlasBuilder Islands();
    static Canvas WorldMap();
};
