#pragma once

#include "AtlasBuilder.h"

// The Atlantis menu's pieces: the passed shell, the four looks of a level button, and the article
// pictures (the foreword and one per island, in the style of the island's world).
class AtlantisArt {
  public:
    static AtlasBuilder Atlas();
};
