#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

// One placed piece of a label: a stretch of styled text or an inline sprite.
// Coordinates are label units from the rect's top-left corner, y down.
struct LaidItem {
    RichRun run;
    float x = 0, y = 0, w = 0, h = 0;
    float size = 0;
};

struct LaidText {
    std::vector<LaidItem> items;
    float width = 0;   // widest line
    float height = 0;  // all lines
    int lines = 0;
};

struct TextLayoutSettings {
    float fontSize = 32;
    bool bold = false;
    int face = 0;  // a Fonts face id; 0 for the default face
    bool wrap = true;
    float width = 0;  // 0 or less: no wrapping
    float height = 0;
    float lineSpacing = 1;
    TextAnchor alignment = TextAnchor::UpperLeft;
    // Width over height of an inline sprite; square when unset.
    std::function<float(const std::string&)> spriteAspect;
};

// Places styled runs into lines, wrapping at spaces and between Chinese, Japanese and Korean
// characters (closing punctuation stays with the character before it), and aligns them in the rect.
class TextLayout {
  public:
    static LaidText Layout(const std::vector<RichRun>& runs, const TextLayoutSettings& settings);
};

}  // namespace engine
