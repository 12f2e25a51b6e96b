/*
 * Builds suit symbols and small pictograms as distance shapes, with values below zero inside and y
 * growing downwards. The suits, drop and flower are unions of simple circles and polygons whose
 * offsets are fractions of the size s, while the leaf and the line supply their own distance
 * function together with the box that bounds it. Nothing is drawn here: callers fill the returned
 * shape into a canvas.
 */
#include "Glyphs.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
constexpr float kDeg = 3.14159265f / 180.0f;
}

// The lobes reach 0.245 + 0.26 = 0.505 of s to each side, so a heart is slightly wider than s.
Shape Glyphs::Heart(float cx, float cy, float s) {
    return Shape::Circle(cx - 0.245f * s, cy - 0.14f * s, 0.26f * s)
        .Union(Shape::Circle(cx + 0.245f * s, cy - 0.14f * s, 0.26f * s))
        .Union(Shape::Polygon(
            {{cx - 0.49f * s, cy - 0.07f * s}, {cx + 0.49f * s, cy - 0.07f * s}, {cx, cy + 0.46f * s}}));
}

Shape Glyphs::Diamond(float cx, float cy, float s) {
    return Shape::Polygon(
        {{cx, cy - 0.5f * s}, {cx + 0.38f * s, cy}, {cx, cy + 0.5f * s}, {cx - 0.38f * s, cy}});
}

Shape Glyphs::Spade(float cx, float cy, float s) {
    return Shape::Circle(cx - 0.24f * s, cy + 0.07f * s, 0.24f * s)
        .Union(Shape::Circle(cx + 0.24f * s, cy + 0.07f * s, 0.24f * s))
        .Union(Shape::Polygon(
            {{cx - 0.46f * s, cy + 0.02f * s}, {cx + 0.46f * s, cy + 0.02f * s}, {cx, cy - 0.5f * s}}))
        .Union(Shape::Polygon(
            {{cx, cy + 0.05f * s}, {cx + 0.17f * s, cy + 0.48f * s}, {cx - 0.17f * s, cy + 0.48f * s}}));
}

Shape Glyphs::Club(float cx, float cy, float s) {
    // The three leaves do not quite meet in the middle, so the small circle at the centre closes
    // the gap between them.
    return Shape::Circle(cx, cy - 0.23f * s, 0.215f * s)
        .Union(Shape::Circle(cx - 0.24f * s, cy + 0.07f * s, 0.215f * s))
        .Union(Shape::Circle(cx + 0.24f * s, cy + 0.07f * s, 0.215f * s))
        .Union(Shape::Circle(cx, cy, 0.13f * s))
        .Union(
            Shape::Polygon({{cx, cy}, {cx + 0.16f * s, cy + 0.48f * s}, {cx - 0.16f * s, cy + 0.48f * s}}));
}

Shape Glyphs::Suit(const char* name, float cx, float cy, float s) {
    // The name must not be null, and an unknown one falls through to the club.
    if (std::strcmp(name, "heart") == 0) return Heart(cx, cy, s);
    if (std::strcmp(name, "diamond") == 0) return Diamond(cx, cy, s);
    if (std::strcmp(name, "spade") == 0) return Spade(cx, cy, s);
    return Club(cx, cy, s);
}

Shape Glyphs::Bolt(float cx, float cy, float s) {
    return Shape::Polygon({{cx + 0.12f * s, cy - 0.5f * s},
                           {cx - 0.3f * s, cy + 0.06f * s},
                           {cx - 0.02f * s, cy + 0.06f * s},
                           {cx - 0.14f * s, cy + 0.5f * s},
                           {cx + 0.3f * s, cy - 0.08f * s},
                           {cx + 0.02f * s, cy - 0.08f * s}});
}

Shape Glyphs::Leaf(float cx, float cy, float s, float angleDeg) {
    const float a = angleDeg * kDeg, ca = std::cos(a), sa = std::sin(a);
    const float half = 0.5f * s, r = 0.5f * s;
    // Two circles' lens, rotated.
    return Shape(
        [=](float x, float y) {
            // The point is turned into the leaf's own frame, which is simpler than rotating the
            // two circles.
            const float lx = (x - cx) * ca + (y - cy) * sa, ly = -(x - cx) * sa + (y - cy) * ca;
            const float off = r * 0.55f;
            // The larger of two distances is their overlap. The lens is 0.45 of s thick and about
            // 0.84 of s long.
            const float d1 = std::hypot(lx, ly - off) - r, d2 = std::hypot(lx, ly + off) - r;
            return std::max(std::max(d1, d2), std::fabs(ly) - half);
        },
        cx - s, cy - s, cx + s, cy + s);
}

Shape Glyphs::Drop(float cx, float cy, float s) {
    // At height cy the circle is about 0.294 of s wide to each side, so the triangle's base
    // corners at 0.29 are hidden inside it.
    return Shape::Circle(cx, cy + 0.15f * s, 0.33f * s)
        .Union(Shape::Polygon(
            {{cx, cy - 0.5f * s}, {cx + 0.29f * s, cy + 0.0f * s}, {cx - 0.29f * s, cy + 0.0f * s}}));
}

Shape Glyphs::Flower(float cx, float cy, float s) {
    Shape f = Shape::Circle(cx, cy, 0.16f * s);
    for (int i = 0; i < 5; ++i) {
        // With y down, -90 degrees puts the first petal at the top.
        const float a = (-90.0f + 72.0f * float(i)) * kDeg;
        f = f.Union(Shape::Circle(cx + std::cos(a) * 0.27f * s, cy + std::sin(a) * 0.27f * s, 0.2f * s));
    }
    return f;
}

Shape Glyphs::Line(float x0, float y0, float x1, float y1, float width) {
    const float hw = width / 2;
    return Shape(
        [=](float x, float y) {
            // The floor on the squared length avoids dividing by zero when both ends coincide; the
            // result is then a dot.
            const float ex = x1 - x0, ey = y1 - y0, len2 = std::max(1e-6f, ex * ex + ey * ey);
            // Clamping t to the segment is what rounds the ends.
            const float t = std::clamp(((x - x0) * ex + (y - y0) * ey) / len2, 0.0f, 1.0f);
            return std::hypot(x - x0 - ex * t, y - y0 - ey * t) - hw;
        },
        std::min(x0, x1) - hw, std::min(y0, y1) - hw, std::max(x0, x1) + hw, std::max(y0, y1) + hw);
}

Shape Glyphs::Ring(float cx, float cy, float r, float width) {
    // r is the middle of the band: radius 18 and width 7 cover 14.5 to 21.5.
    return Shape::Circle(cx, cy, r + width / 2).Subtract(Shape::Circle(cx, cy, r - width / 2));
}
