#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One stretch of text with a single style, or one inline sprite.
struct RichRun {
    std::string text;
    std::string sprite;  // non-empty: an inline sprite instead of text
    bool hasColor = false;
    uint8_t r = 255, g = 255, b = 255, a = 255;
    float size = 0;  // 0: the label's own size
    bool bold = false;
    bool newline = false;  // a line break before this run
};

// Splits <color=#..>, <size=..>, <b> and <sprite name=..> markup into styled runs.
class RichText {
  public:
    static std::vector<RichRun> Parse(std::string_view text, bool rich);
    // "#RRGGBB", "#RRGGBBAA" or a few colour names; false when unreadable.
    static bool ParseColor(std::string_view value, uint8_t& r, uint8_t& g, uint8_t& b, uint8_t& a);
    // Removes markup (for measuring plain content).
    static std::string Strip(std::string_view text);
};

}  // namespace engine
