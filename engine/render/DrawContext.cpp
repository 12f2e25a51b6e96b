#include "engine/render/DrawContext.h"

#include <algorithm>
#include <cmath>

#include "engine/render/TextCache.h"

namespace engine {

float DrawContext::ScaleOf(const Matrix4x4& m) const {
    Vector2 o = ToScreen(m, {0, 0});
    float sx = (ToScreen(m, {1, 0}) - o).magnitude();
    float sy = (ToScreen(m, {0, 1}) - o).magnitude();
    return std::max(sx, sy);
}

void DrawContext::Label(const Matrix4x4& m, const Rect& r, const std::string& text, float size, Color color,
                        bool bold) const {
    if (hitOnly || text.empty()) return;
    float scale = ScaleOf(m);
    if (scale <= 0.0001f) return;
    // With size 12 and scale 2 the text is rasterised at 24 pixels; a texture 80 wide is then 40
    // local units, and in a rect 20 wide fit is 0.5, halving both sides.
    int px = std::clamp(static_cast<int>(std::lround(size * scale)), 1, 256);
    const TextCache::Entry& e = TextCache::Get(text, px, bold);
    if (e.width <= 0) return;
    float w = e.width / scale, h = e.height / scale;
    float fit = w > r.width && w > 0 ? r.width / w : 1.0f;
    w *= fit;
    h *= fit;
    Vector2 c = r.center();
    RectQuad(e.texture, m, Rect(c.x - w / 2, c.y - h / 2, w, h), Rect(0, 0, 1, 1), color);
}

void DrawContext::Placeholder(const Matrix4x4& m, const Rect& r, const std::string& name, Color color) const {
    Color fill{0.56f * color.r, 0.58f * color.g, 0.64f * color.b, 0.9f * color.a};
    Color edge{0.30f * color.r, 0.32f * color.g, 0.38f * color.b, color.a};
    RectQuad(0, m, r, Rect(0, 0, 1, 1), edge);
    float inset = std::min(r.width, r.height) * 0.06f;
    RectQuad(0, m, Rect(r.x + inset, r.y + inset, r.width - 2 * inset, r.height - 2 * inset),
             Rect(0, 0, 1, 1), fill);
    float size = std::clamp(r.height * 0.18f, 0.0001f, r.width * 0.25f);
    Label(m, Rect(r.x + inset, r.y, r.width - 2 * inset, r.height), name, size, Color(1, 1, 1, color.a));
}

}  // namespace engine
