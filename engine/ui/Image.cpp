/*
 * Turns a sprite into quads or a triangle fan in the rect's local space. Draw first settles the
 * colour, rect, texture and uv range, then takes one path: placeholder, linear fill, radial fan,
 * nine slices or a single quad. Tiled images, and sliced ones whose sprite has no border, end at
 * that single quad. Texture v grows downwards while the rect's y grows upwards, so the paths that
 * cut the sprite vertically have to flip one against the other.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Redraw.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Sprites.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Image::SetSprite(const Sprite* sprite) {
    Redraw::Set(_sprite, sprite);
}

void Image::SetSprite(const std::string& name) {
    SetSprite(name.empty() ? nullptr : Sprites::Get(name));
}

void Image::SetFillAmount(float f) {
    Redraw::Set(_fill, f < 0 ? 0.0f : (f > 1 ? 1.0f : f));
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !_sprite) return;
    // At 100 pixels per unit a sprite keeps its pixel size; at 200, a 64-pixel side becomes 32
    // units.
    Vector2 size = _sprite->size() * (100.0f / _sprite->pixelsPerUnit);
    // Stretched anchors keep their stretch; the size is applied on top.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(size);
}

Vector2 Image::preferredSize() {
    if (!_sprite) return Vector2(-1, -1);
    return _sprite->size() * (100.0f / _sprite->pixelsPerUnit);
}

Rect Image::DrawRect() const {
    RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect();
    if (preserveAspect && _sprite && _sprite->rect.height > 0 && r.height > 0) {
        float want = _sprite->rect.width / _sprite->rect.height;
        float have = r.width / r.height;
        // A rect too wide for the sprite loses width, otherwise it loses height, and the pivot
        // decides where the slack goes: a square sprite in a 200 by 100 rect is drawn 100 wide,
        // moved right by 50 at pivot 0.5.
        if (have > want) {
            float w = r.height * want;
            r.x += (r.width - w) * (rt ? rt->pivot().x : 0.5f);
            r.width = w;
        } else {
            float h = r.width / want;
            r.y += (r.height - h) * (rt ? rt->pivot().y : 0.5f);
            r.height = h;
        }
    }
    return r;
}

namespace {

// A point on the rect's edge in the direction of `angle` (radians) from its centre.
Vector2 EdgePoint(const Rect& r, float angle) {
    Vector2 c = r.center();
    float dx = std::cos(angle), dy = std::sin(angle);
    float hw = r.width / 2, hh = r.height / 2;
    // Distances along the ray to the side edges and to the top or bottom edge; the nearer one is
    // hit first. A ray almost parallel to a pair of edges gets a huge distance, so the other pair
    // wins.
    float tx = std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e9f;
    float ty = std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e9f;
    float t = std::min(tx, ty);
    return {c.x + dx * t, c.y + dy * t};
}

}  // namespace

void Image::Draw(DrawContext& ctx) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Color c = drawColor();
    const Matrix4x4& m = rt->localToWorldMatrix();
    Rect r = DrawRect();
    // Besides skipping invisible work, this keeps the radial fill's divisions by width and height
    // defined.
    if (r.width <= 0 || r.height <= 0) return;
    if (_sprite && _sprite->placeholder) {
        ctx.Placeholder(m, r, _sprite->name, c);
        return;
    }
    TextureId tex = _sprite ? Sprites::Texture(*_sprite) : 0;
    Rect uv(0, 0, 1, 1);
    if (_sprite) {
        // The floor of 1 prevents a division by zero when the texture size is zero.
        float tw = std::max(1.0f, _sprite->textureSize.x), th = std::max(1.0f, _sprite->textureSize.y);
        uv = Rect(_sprite->rect.x / tw, _sprite->rect.y / th, _sprite->rect.width / tw,
                  _sprite->rect.height / th);
    }
    if (type == Type::Filled) {
        if (_fill <= 0) return;
        if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
            bool horizontal = fillMethod == FillMethod::Horizontal;
            // The quad and its uv range shrink together, so the sprite is cut off rather than
            // squeezed. A fill of 0.25 from the right of a 200-wide rect is a 50-wide strip
            // starting 150 in.
            Rect fr = r, fuv = uv;
            if (horizontal) {
                fr.width *= _fill;
                fuv.width *= _fill;
                if (fillOrigin == 1) {
                    fr.x = r.xMax() - fr.width;
                    fuv.x = uv.x + uv.width - fuv.width;
                }
            } else {
                // uv rows grow downwards while the rect grows upwards.
                fr.height *= _fill;
                fuv.height *= _fill;
                if (fillOrigin == 1) {
                    fr.y = r.yMax() - fr.height;
                } else {
                    // A fill from the bottom shows the sprite's lower part, which is the end of
                    // the v range.
                    fuv.y = uv.y + uv.height - fuv.height;
                }
            }
            ctx.RectQuad(tex, m, fr, fuv, c);
            return;
        }
        // A full sweep starts and ends at the same point, so a plain quad replaces the fan.
        if (_fill >= 1) {
            ctx.RectQuad(tex, m, r, uv, c);
            return;
        }
        static const float kStart[4] = {-Mathf::PI / 2, 0, Mathf::PI / 2, Mathf::PI};
        float start = kStart[std::clamp(fillOrigin.get(), 0, 3)];
        // Angles grow counter-clockwise, hence the negative sweep for a clockwise fill.
        float sweep = _fill * 2 * Mathf::PI * (fillClockwise ? -1.0f : 1.0f);
        // The fan needs at most 7 points: centre, start, end and four corners, since a sweep under
        // a full turn passes each corner at most once.
        Vector2 pts[12], uvs[12];
        int n = 0;
        auto add = [&](Vector2 p) {
            pts[n] = p;
            // The uv comes from the point's fraction of the whole rect, so the picture stays still
            // while the fan opens.
            float fx = (p.x - r.x) / r.width, fy = (p.y - r.y) / r.height;
            uvs[n] = Vector2(uv.x + fx * uv.width, uv.y + (1 - fy) * uv.height);
            ++n;
        };
        add(r.center());
        add(EdgePoint(r, start));
        // Corners crossed by the sweep keep the fan on the rect's outline.
        float cornerAngles[4] = {std::atan2(-r.height, r.width), std::atan2(r.height, r.width),
                                 std::atan2(r.height, -r.width), std::atan2(-r.height, -r.width)};
        std::vector<float> crossed;
        for (float a : cornerAngles) {
            // A corner's angle recurs every full turn, so nearby turns are tried too. rel is the
            // fraction of the sweep at which the corner is passed, in either direction: on a
            // square filled clockwise to 0.5 from the bottom, the left corners come out at 0.25
            // and 0.75.
            for (int k = -2; k <= 2; ++k) {
                float ak = a + k * 2 * Mathf::PI;
                float rel = (ak - start) / sweep;
                if (rel > 0 && rel < 1) crossed.push_back(rel);
            }
        }
        // The fan must follow the outline in sweep order, but the corners were collected in a
        // fixed order.
        std::sort(crossed.begin(), crossed.end());
        for (float rel : crossed)
            add(EdgePoint(r, start + sweep * rel));
        add(EdgePoint(r, start + sweep));
        ctx.Fan(tex, m, pts, uvs, n, c);
        return;
    }
    if (type == Type::Sliced && _sprite &&
        (_sprite->border.x > 0 || _sprite->border.y > 0 || _sprite->border.z > 0 || _sprite->border.w > 0)) {
        const Vector4& b = _sprite->border;  // left, bottom, right, top in pixels
        float k = 100.0f / _sprite->pixelsPerUnit;
        float l = b.x * k, bo = b.y * k, ri = b.z * k, t = b.w * k;
        // Borders too large for the rect are scaled until they meet: 30 + 30 in a width of 40
        // become 20 each, leaving the middle column no width. Each axis scales on its own.
        float sx = (l + ri) > r.width ? r.width / (l + ri) : 1.0f;
        float sy = (bo + t) > r.height ? r.height / (bo + t) : 1.0f;
        l *= sx;
        ri *= sx;
        bo *= sy;
        t *= sy;
        float xs[4] = {r.xMin(), r.xMin() + l, r.xMax() - ri, r.xMax()};
        float ys[4] = {r.yMin(), r.yMin() + bo, r.yMax() - t, r.yMax()};
        float tw = std::max(1.0f, _sprite->textureSize.x), th = std::max(1.0f, _sprite->textureSize.y);
        const Rect& sr = _sprite->rect;
        // These use the unscaled border pixels, so a shrunken border still shows its whole strip
        // of the sprite.
        float us[4] = {sr.x / tw, (sr.x + b.x) / tw, (sr.xMax() - b.z) / tw, sr.xMax() / tw};
        // v runs down the texture: the bottom of the rect is the last texture row.
        float vs[4] = {sr.yMax() / th, (sr.yMax() - b.y) / th, (sr.y + b.w) / th, sr.y / th};
        for (int iy = 0; iy < 3; ++iy) {
            for (int ix = 0; ix < 3; ++ix) {
                if (xs[ix + 1] - xs[ix] <= 0 || ys[iy + 1] - ys[iy] <= 0) continue;
                Rect cell = Rect::MinMaxRect(xs[ix], ys[iy], xs[ix + 1], ys[iy + 1]);
                // vs falls as iy rises, so the cell's upper edge has the smaller v and becomes the
                // uv origin.
                Rect cuv(us[ix], vs[iy + 1], us[ix + 1] - us[ix], vs[iy] - vs[iy + 1]);
                ctx.RectQuad(tex, m, cell, cuv, c);
            }
        }
        return;
    }
    ctx.RectQuad(tex, m, r, uv, c);
}

}  // namespace engine
