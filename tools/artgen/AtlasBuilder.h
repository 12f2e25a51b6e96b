#pragma once

#include <array>
#include <string>
#include <vector>

#include "Canvas.h"

// Packs named pictures into one PNG and writes the JSON the engine's sprite loader reads:
//   {"texture": "<stem>.png",
//    "sprites": {"<name>": {"x": .., "y": .., "w": .., "h": ..,     // pixels from the top-left
//                           "pivotX": 0.5, "pivotY": 0.5,           // 0..1 from the bottom-left
//                           "border": [l, b, r, t],                 // slicing insets in pixels (when sliced)
//                           "ppu": 100}}}                            // pixels per world unit
class AtlasBuilder {
  public:
    explicit AtlasBuilder(int maxWidth = 2048, float pixelsPerUnit = 100.0f);

    void Add(const std::string& name, Canvas picture, float pivotX = 0.5f, float pivotY = 0.5f,
             std::array<int, 4> border = {0, 0, 0, 0});
    // Writes dir/<stem>.png and dir/<stem>.json; false when either cannot be written.
    bool Write(const std::string& dir, const std::string& stem) const;

  private:
    struct Entry {
        std::string name;
        Canvas picture;
        float pivotX, pivotY;
        std::array<int, 4> border;
        int x = 0, y = 0;
    };

    int _maxWidth;
    float _ppu;
    std::vector<Entry> _entries;
};
