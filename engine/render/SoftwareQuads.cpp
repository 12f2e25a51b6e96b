/*
 * Fills a parallelogram on the CPU, one row at a time, in a 32-bit surface. DrawTurnedQuad checks
 * the pixel format and shape, cuts the bounding box to the clip and the surface, and works out how
 * far the texture position moves per pixel. Each row then gets its span from the edge crossings
 * and walks the texels in fixed point, with the helpers above it tinting and blending. A false
 * result comes before the first pixel is written, so the caller can still draw the quad another
 * way.
 */
#include "engine/render/SoftwareQuads.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// a * b / 255, rounded, for bytes.
inline std::uint32_t Mul255(std::uint32_t a, std::uint32_t b) {
    // Exact for byte inputs without a division: 255 * 255 + 128 = 65153, plus 254 is 65407, and
    // the shift gives 255.
    std::uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

// src's colour over dst by alpha a (0 to 255), two channels at a time.
inline std::uint32_t Blend(std::uint32_t dst, std::uint32_t src, std::uint32_t a) {
    const std::uint32_t keep = 255 - a;
    // Red and blue sit in 16-bit lanes of one word. The weights add up to 255, so a lane reaches
    // at most 65153 with the rounding term and cannot carry into its neighbour.
    std::uint32_t rb = (src & 0x00ff00ffu) * a + (dst & 0x00ff00ffu) * keep + 0x00800080u;
    std::uint32_t g = (src & 0x0000ff00u) * a + (dst & 0x0000ff00u) * keep + 0x00008000u;
    rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
    g = ((g + ((g >> 8) & 0x0000ff00u)) >> 8) & 0x0000ff00u;
    return 0xff000000u | rb | g;
}

// Alpha passes through unchanged; the caller scales it separately by the vertex alpha.
inline std::uint32_t Tint(std::uint32_t t, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return (t & 0xff000000u) | (Mul255((t >> 16) & 0xff, r) << 16) | (Mul255((t >> 8) & 0xff, g) << 8) |
           Mul255(t & 0xff, b);
}

}  // namespace

bool IsParallelogram(const Vertex v[4]) {
    auto near = [](float a, float b, float tolerance) { return std::fabs(a - b) <= tolerance; };
    // The diagonals of a parallelogram share a midpoint, so opposite corners have equal sums:
    // (0,0), (4,0), (6,2), (2,2) gives (6,2) twice. Texture coordinates are fractions of the
    // image, hence their much smaller tolerance.
    return near(v[0].x + v[2].x, v[1].x + v[3].x, 0.01f) && near(v[0].y + v[2].y, v[1].y + v[3].y, 0.01f) &&
           near(v[0].u + v[2].u, v[1].u + v[3].u, 1e-5f) && near(v[0].v + v[2].v, v[1].v + v[3].v, 1e-5f);
}

bool DrawTurnedQuad(SDL_Surface* target, const SDL_Rect& clip, const Texels& texels, const Vertex v[4]) {
    const SDL_PixelFormat* f = target->format;
    // The alpha mask is not tested, so XRGB and ARGB both pass. With these masks texels and target
    // pixels share one layout and need no conversion.
    if (f->BytesPerPixel != 4 || f->Rmask != 0x00ff0000u || f->Gmask != 0x0000ff00u ||
        f->Bmask != 0x000000ffu)
        return false;
    if (!IsParallelogram(v)) return false;
    // The two edges leaving corner 1 span the whole quad. The sign of det tells the winding, and
    // dividing by it later makes mirrored quads work too.
    const float ex1 = v[0].x - v[1].x, ey1 = v[0].y - v[1].y;
    const float ex2 = v[2].x - v[1].x, ey2 = v[2].y - v[1].y;
    const float det = ex1 * ey2 - ey1 * ex2;
    if (std::fabs(det) < 1e-4f) return true;  // edge on: covers nothing

    int x0 = std::max(clip.x, 0), y0 = std::max(clip.y, 0);
    int x1 = std::min(clip.x + clip.w, target->w), y1 = std::min(clip.y + clip.h, target->h);
    float minX = v[0].x, maxX = v[0].x, minY = v[0].y, maxY = v[0].y;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, v[i].x), maxX = std::max(maxX, v[i].x);
        minY = std::min(minY, v[i].y), maxY = std::max(maxY, v[i].y);
    }
    // Rows whose centre lies in [minY, maxY).
    y0 = std::max(y0, static_cast<int>(std::ceil(minY - 0.5f)));
    // The end is exclusive: minY 2.5 and maxY 4.5 give rows 2 and 3, as row 4's centre lies
    // exactly on maxY.
    y1 = std::min(y1, static_cast<int>(std::ceil(maxY - 0.5f)));
    x0 = std::max(x0, static_cast<int>(std::floor(minX)));
    x1 = std::min(x1, static_cast<int>(std::ceil(maxX)));
    if (x1 <= x0 || y1 <= y0) return true;

    // Texture position as a linear function of the screen position, in 16.16 texels.
    const bool textured = texels.pixels != nullptr;
    const float tw = static_cast<float>(texels.width), th = static_cast<float>(texels.height);
    const float du1 = (v[0].u - v[1].u) * tw, dv1 = (v[0].v - v[1].v) * th;
    const float du2 = (v[2].u - v[1].u) * tw, dv2 = (v[2].v - v[1].v) * th;
    // s = ((x - x1) * ey2 - (y - y1) * ex2) / det, t = ((y - y1) * ex1 - (x - x1) * ey1) / det
    const float sdx = ey2 / det, sdy = -ex2 / det, tdx = -ey1 / det, tdy = ex1 / det;
    const float udx = sdx * du1 + tdx * du2, udy = sdy * du1 + tdy * du2;
    const float vdx = sdx * dv1 + tdx * dv2, vdy = sdy * dv1 + tdy * dv2;
    const float u1 = v[1].u * tw, v1 = v[1].v * th;
    constexpr float kOne = 65536.0f;
    // Ten texels spread unmirrored over 20 pixels give udx 0.5, a step of 32768.
    const auto stepU = static_cast<std::int64_t>(std::lround(udx * kOne));
    const auto stepV = static_cast<std::int64_t>(std::lround(vdx * kOne));
    // The quad's own texels only: nearest sampling at its edge must not reach a neighbour's.
    float minU = v[0].u, maxU = v[0].u, minV = v[0].v, maxV = v[0].v;
    for (int i = 1; i < 4; ++i) {
        minU = std::min(minU, v[i].u), maxU = std::max(maxU, v[i].u);
        minV = std::min(minV, v[i].v), maxV = std::max(maxV, v[i].v);
    }
    // The small offsets absorb float error: a right edge at 16.0004 texels still ends at texel 15.
    // The inner max keeps the clamp range valid when there is no image and the width is 0.
    const int uLo =
        std::clamp(static_cast<int>(std::floor(minU * tw + 1e-3f)), 0, std::max(texels.width - 1, 0));
    const int uHi =
        std::clamp(static_cast<int>(std::ceil(maxU * tw - 1e-3f)) - 1, uLo, std::max(texels.width - 1, 0));
    const int vLo =
        std::clamp(static_cast<int>(std::floor(minV * th + 1e-3f)), 0, std::max(texels.height - 1, 0));
    const int vHi =
        std::clamp(static_cast<int>(std::ceil(maxV * th - 1e-3f)) - 1, vLo, std::max(texels.height - 1, 0));

    // The first corner's colour serves the whole quad.
    const std::uint32_t mr = v[0].r, mg = v[0].g, mb = v[0].b, ma = v[0].a;
    const bool tinted = mr != 255 || mg != 255 || mb != 255;
    const bool faded = ma != 255;
    if (!textured && ma == 0) return true;
    const std::uint32_t solid = (mr << 16) | (mg << 8) | mb;
    // Locked only after the early returns, and nothing returns before the unlock below. The pixel
    // pointer is read after the lock because SDL guarantees it only then.
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return false;
    auto* base = static_cast<Uint8*>(target->pixels);
    for (int y = y0; y < y1; ++y) {
        const float yc = static_cast<float>(y) + 0.5f;
        // Where the row's centre line crosses the edges, each taken from its lower end so quads
        // sharing it agree.
        float left = maxX + 1.0f, right = minX - 1.0f;
        // The span starts inverted, so a row that crosses no edge stays empty.
        for (int e = 0; e < 4; ++e) {
            const Vertex* p = &v[e];
            const Vertex* q = &v[(e + 1) & 3];
            if (p->y > q->y) std::swap(p, q);
            // The half-open test also skips horizontal edges, which would divide by zero below.
            if (!(yc >= p->y && yc < q->y)) continue;
            const float x = p->x + (yc - p->y) * (q->x - p->x) / (q->y - p->y);
            left = std::min(left, x);
            right = std::max(right, x);
        }
        // Pixels whose centre lies in [left, right): 3.2 to 6.5 gives 3, 4 and 5, and a neighbour
        // starting at 6.5 takes pixel 6.
        const int from = std::max(x0, static_cast<int>(std::ceil(left - 0.5f)));
        const int to = std::min(x1, static_cast<int>(std::ceil(right - 0.5f)));
        if (to <= from) continue;
        auto* row = reinterpret_cast<std::uint32_t*>(base + static_cast<std::ptrdiff_t>(y) * target->pitch);
        // The row's texture position at x = 0, then whole steps: the same texel for a pixel
        // wherever the span starts.
        const float rx = 0.5f - v[1].x, ry = yc - v[1].y;
        const auto rowU = static_cast<std::int64_t>(std::lround((u1 + rx * udx + ry * udy) * kOne));
        const auto rowV = static_cast<std::int64_t>(std::lround((v1 + rx * vdx + ry * vdy) * kOne));
        std::int64_t U = rowU + stepU * from, V = rowV + stepV * from;
        if (!textured) {
            for (int x = from; x < to; ++x)
                row[x] = Blend(row[x], solid, ma);
            continue;
        }
        for (int x = from; x < to; ++x, U += stepU, V += stepV) {
            // The shift rounds down, also below zero. The clamp catches positions that rounding,
            // in the step or at the edge, pushed just outside the quad's texels.
            const int tu = std::clamp(static_cast<int>(U >> 16), uLo, uHi);
            const int tv = std::clamp(static_cast<int>(V >> 16), vLo, vHi);
            std::uint32_t t = texels.pixels[static_cast<std::ptrdiff_t>(tv) * texels.pitch + tu];
            std::uint32_t a = t >> 24;
            if (a == 0) continue;
            if (tinted) t = Tint(t, mr, mg, mb);
            if (faded) a = Mul255(a, ma);
            // Blend ignores the top byte of t, so only a carries the alpha; an opaque texel
            // overwrites without reading the target.
            row[x] = a == 255 ? (t | 0xff000000u) : Blend(row[x], t, a);
        }
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    return true;
}

}  // namespace engine
