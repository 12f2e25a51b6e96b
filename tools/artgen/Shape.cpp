/*
 * Describes figures as signed distance functions over pixel coordinates, each paired with a
 * bounding box. The factories write the formula for one figure, and the combining methods wrap
 * copies of existing fields in a new one, so a result does not depend on its operands staying
 * alive and no operand is changed. A query on a composed shape runs down through the fields it was
 * built from.
 */
#include "Shape.h"

#include <algorithm>
#include <cmath>
#include <limits>

Shape::Shape(Field field, float x0, float y0, float x1, float y1)
    : _field(std::move(field)), _x0(x0), _y0(y0), _x1(x1), _y1(y1) {}

Shape Shape::Circle(float cx, float cy, float r) {
    return Shape([=](float x, float y) { return std::hypot(x - cx, y - cy) - r; }, cx - r, cy - r, cx + r,
                 cy + r);
}

Shape Shape::Ellipse(float cx, float cy, float rx, float ry) {
    // The ratio below has no unit; the smaller radius turns it back into pixels along the shorter
    // axis. Both radii must be nonzero.
    const float k = std::min(rx, ry);
    return Shape([=](float x, float y) { return (std::hypot((x - cx) / rx, (y - cy) / ry) - 1.0f) * k; },
                 cx - rx, cy - ry, cx + rx, cy + ry);
}

Shape Shape::RoundRect(float x, float y, float w, float h, float radius) {
    const float cx = x + w / 2, cy = y + h / 2;
    const float hx = w / 2 - radius, hy = h / 2 - radius;
    return Shape(
        [=](float px, float py) {
            // Measures against a core shrunk by the radius, then takes the radius off again. For
            // (0, 0, 160, 72) with radius 26 the core's half sizes are 54 and 10, so the point (0,
            // 36) gives 26 - 26 = 0, on the edge.
            const float qx = std::fabs(px - cx) - hx, qy = std::fabs(py - cy) - hy;
            const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
            return outside + std::min(std::max(qx, qy), 0.0f) - radius;
        },
        x, y, x + w, y + h);
}

Shape Shape::Polygon(std::vector<Point> pts) {
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (const Point& p : pts) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return Shape(
        [pts](float px, float py) {
            float d = std::numeric_limits<float>::max();
            bool inside = false;
            // With no points the loop does not run and the result is the largest float, outside
            // everywhere.
            for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
                const Point a = pts[j], b = pts[i];
                const float ex = b.x - a.x, ey = b.y - a.y;
                const float wx = px - a.x, wy = py - a.y;
                const float len2 = ex * ex + ey * ey;
                // A repeated point makes an edge of zero length; t = 0 then measures to that point
                // instead of dividing by zero.
                const float t = len2 > 0 ? std::clamp((wx * ex + wy * ey) / len2, 0.0f, 1.0f) : 0.0f;
                d = std::min(d, std::hypot(wx - ex * t, wy - ey * t));
                // Even-odd crossing test, so winding order does not matter. The first half
                // excludes level edges, which keeps the division away from zero.
                if (((a.y > py) != (b.y > py)) && (px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x))
                    inside = !inside;
            }
            return inside ? -d : d;
        },
        x0, y0, x1, y1);
}

Shape Shape::Star(float cx, float cy, float outer, float inner, int points, float rotationDeg) {
    std::vector<Point> pts;
    for (int i = 0; i < points * 2; ++i) {
        // Five points give ten corners, 36 degrees apart, the outer ones on even steps.
        const float a = (rotationDeg + 180.0f * float(i) / float(points)) * 3.14159265f / 180.0f;
        const float r = i % 2 == 0 ? outer : inner;
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return Polygon(std::move(pts));
}

Shape Shape::Union(const Shape& o) const {
    Field a = _field, b = o._field;
    return Shape([a, b](float x, float y) { return std::min(a(x, y), b(x, y)); }, std::min(_x0, o._x0),
                 std::min(_y0, o._y0), std::max(_x1, o._x1), std::max(_y1, o._y1));
}

Shape Shape::Subtract(const Shape& o) const {
    Field a = _field, b = o._field;
    // Cutting cannot enlarge a shape, so its own box still holds.
    return Shape([a, b](float x, float y) { return std::max(a(x, y), -b(x, y)); }, _x0, _y0, _x1, _y1);
}

Shape Shape::Intersect(const Shape& o) const {
    Field a = _field, b = o._field;
    // Shapes that lie apart leave an inverted box here, with a low side above its high side.
    return Shape([a, b](float x, float y) { return std::max(a(x, y), b(x, y)); }, std::max(_x0, o._x0),
                 std::max(_y0, o._y0), std::min(_x1, o._x1), std::min(_y1, o._y1));
}

Shape Shape::Offset(float d) const {
    Field a = _field;
    return Shape([a, d](float x, float y) { return a(x, y) - d; }, _x0 - d, _y0 - d, _x1 + d, _y1 + d);
}

Shape Shape::Translate(float dx, float dy) const {
    Field a = _field;
    return Shape([a, dx, dy](float x, float y) { return a(x - dx, y - dy); }, _x0 + dx, _y0 + dy, _x1 + dx,
                 _y1 + dy);
}

Shape Shape::Scale(float s, float cx, float cy) const {
    Field a = _field;
    // Samples the unscaled field, then multiplies by s to keep distances in pixels. s must be
    // positive: zero divides by zero and a negative value swaps inside and outside.
    return Shape([a, s, cx, cy](float x, float y) { return a(cx + (x - cx) / s, cy + (y - cy) / s) * s; },
                 cx + (_x0 - cx) * s, cy + (_y0 - cy) * s, cx + (_x1 - cx) * s, cy + (_y1 - cy) * s);
}
