#pragma once

#include "AtlasBuilder.h"

// The layered card sprites of one theme: "bg", "back", "back0", "back1", suits, big suits ("b" + suit),
// black and red ranks ("b1".."b13", "r1".."r13"), corner ranks ("s" + rank), the leaf "l", the special
// back mark "c" and the special cards' faces.
class CardArt {
  public:
    static constexpr int kW = 200;
    static constexpr int kH = 280;

    // Theme 0 brown, 1 blue, 2 green.
    static AtlasBuilder Theme(int theme);
    // The bonus, lock and surface-effect layers, and the particles that go with them.
    static AtlasBuilder Effects();

    static Canvas Back(unsigned base, unsigned accent);
    // The plain back of a theme, for the theme chooser's thumbnails.
    static Canvas ThemeBack(int theme);
};
