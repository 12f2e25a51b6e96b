/*
 * Holds four edge offsets, zero by default, and sums them per axis.
 */
#pragma once

namespace engine {

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

}  // namespace engine
