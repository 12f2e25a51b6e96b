#pragma once

#include <array>
#include <string>
#include <vector>

#include "Canvas.h"

// Packs named pictures into PNG sheets and writes the JSON the engine's sprite loader reads:
//   {"texture": "<stem>.png",
//    "pages": ["<stem>.png", "<stem>-1.png", ..],                   // only with more than one sheet
//    "sprites": {"<name>": {"x": .., "y": .., "w": .., "h": ..,     // pixels from the top-left
//                           "page": 1,                              // its sheet (0 when left out)
//                           "pivotX": 0.5, "pivotY": 0.5,           // 0..1 from the bottom-left
//                           "border": [l, b, r, t],                 // slicing insets in pixels (when sliced)
//                           "ppu": 100}}}                            // pixels per world unit
class AtlasBuilder {
  public:
    explicit AtlasBuilder(int maxWidth = 2048, float pixelsPerUnit = 100.0f);

    void Add(const std::string& name, Canvas picture, float pivotX = 0.5f, float pivotY = 0.5f,
             std::array<int, 4> border = {0, 0, 0, 0});
    // Pictures added from now on go on a sheet of their own: a sheet loads as a whole, so what
    // is shown together belongs together. Returns the new sheet's number.
    int BeginPage();
    // Moves already added pictures onto a sheet (unknown names are an error at Write).
    void MoveToPage(const std::vector<std::string>& names, int page);
    // Writes dir/<stem>.png (dir/<stem>-N.png for further sheets) and dir/<stem>.json; false when
    // any cannot be written or a moved name was never added.
    bool Write(const std::string& dir, const std::string& stem) const;

  private:
    struct Entry {
        std::string name;
        Canvas picture;
        float pivotX, pivotY;
        std::array<int, 4> border;
        int page = 0;
    };
    struct Packed {
        int width = 0, height = 0;
        std::vector<std::pair<int, int>> at;  // by position in the page's list
    };
    // Shelf-packs pictures into the narrowest-area sheet no wider than the builder allows.
    Packed Pack(const std::vector<size_t>& entries) const;

    int _maxWidth;
    float _ppu;
    std::vector<Entry> _entries;
    int _page = 0;
    std::vector<std::string> _missing;
};
