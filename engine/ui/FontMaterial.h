#pragma once

#include "engine/core/Math.h"

namespace engine {

// How a label's glyphs are drawn: plain, with an outline around them, or over a drop shadow.
struct FontMaterial {
    enum class Style { Plain, Outline, Shadow };
    Style style = Style::Plain;
    // The outline's or the shadow's colour (its alpha is multiplied by the label's).
    Color color{0.0f, 0.0f, 0.0f, 1.0f};
    // The outline's width, or the shadow's offset down and right, in label units.
    float width = 2.0f;
};

}  // namespace engine
