#pragma once

#include <string>

#include "AtlasBuilder.h"

// The island maps: one background per island, painted from the ground plans the island-layout
// generator writes (shapes/island<N>.json), into islandinfo<N>/islandbg<N>.png beside each layout.
// The map pieces the island scene places (boat, waves, clouds, flowers, trees, gulls, the
// character, level buttons, dots, locks) are the "map" atlas.
class IslandArt {
  public:
    // False when a plan cannot be read or a picture cannot be written.
    static bool PaintAll(const std::string& islandsDir);
    static AtlasBuilder MapPieces();
};
