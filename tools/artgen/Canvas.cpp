/*
 * Software painter that turns a shape's signed distance into pixel coverage and blends colours
 * into a float buffer. The fills, strokes and shadows walk their pixels through Cover and end in
 * Blend, as does Text with the alpha of rendered glyphs; Blit and Extrude work on the buffer
 * directly. Colours come in with straight alpha, are stored premultiplied, and are divided back in
 * ToSurface. Text needs SDL_ttf to be initialised first, otherwise no font opens and nothing is
 * drawn.
 */
#include "Canvas.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>

Color Color::Hex(unsigned rgb, float a) {
    return {float((rgb >> 16) & 0xff) / 255.0f, float((rgb >> 8) & 0xff) / 255.0f, float(rgb & 0xff) / 255.0f,
            a};
}

// Moves each channel by the fraction t of the way and leaves alpha alone. A channel of 0.2 becomes
// 0.6 at t = 0.5 and 0.1 at t = -0.5. Keep t within -1 to 1, or channels leave the 0 to 1 range.
Color Color::Shade(float t) const {
    if (t >= 0) return {r + (1 - r) * t, g + (1 - g) * t, b + (1 - b) * t, a};
    return {r * (1 + t), g * (1 + t), b * (1 + t), a};
}

Canvas::Canvas(int w, int h) : _w(w), _h(h), _px(size_t(w) * size_t(h) * 4, 0.0f) {}

// Source-over in premultiplied form: half-transparent white over opaque black gives 0.5 in the
// colours and 0.5 + 1 * 0.5 = 1 in alpha. The bounds test is what lets Text run past the canvas
// edge.
void Canvas::Blend(int x, int y, const Color& c, float coverage) {
    if (coverage <= 0.0f || x < 0 || y < 0 || x >= _w || y >= _h) return;
    const float a = c.a * std::min(coverage, 1.0f);
    float* p = &_px[(size_t(y) * size_t(_w) + size_t(x)) * 4];
    p[0] = c.r * a + p[0] * (1 - a);
    p[1] = c.g * a + p[1] * (1 - a);
    p[2] = c.b * a + p[2] * (1 - a);
    p[3] = a + p[3] * (1 - a);
}

template <typename Paint>
void Canvas::Cover(float x0, float y0, float x1, float y1, Paint paint) {
    // Two extra pixels per side leave room for the soft edge, and clipping to the canvas makes a
    // shape that lies wholly outside cost nothing. Whatever a shape has beyond its own box is cut
    // off.
    const int ix0 = std::max(0, int(std::floor(x0)) - 2), iy0 = std::max(0, int(std::floor(y0)) - 2);
    const int ix1 = std::min(_w - 1, int(std::ceil(x1)) + 2), iy1 = std::min(_h - 1, int(std::ceil(y1)) + 2);
    for (int y = iy0; y <= iy1; ++y)
        for (int x = ix0; x <= ix1; ++x)
            paint(x, y, float(x) + 0.5f, float(y) + 0.5f);
}

void Canvas::Fill(const Shape& s, const Color& c) {
    Cover(s.x0(), s.y0(), s.x1(), s.y1(), [&](int x, int y, float px, float py) {
        // A one-pixel ramp across the outline: distance -0.5 covers fully, 0 covers half, 0.5 not
        // at all.
        Blend(x, y, c, std::clamp(0.5f - s.Distance(px, py), 0.0f, 1.0f));
    });
}

void Canvas::Fill(const Shape& s, const Gradient& g) {
    Cover(s.x0(), s.y0(), s.x1(), s.y1(), [&](int x, int y, float px, float py) {
        const float cov = std::clamp(0.5f - s.Distance(px, py), 0.0f, 1.0f);
        if (cov <= 0) return;
        const float along = g.horizontal ? px : py;
        // Positions are canvas pixels, not relative to the shape. The lower limit avoids a
        // division by zero when from equals to, which then gives a hard step.
        const float t = std::clamp((along - g.from) / std::max(1e-3f, g.to - g.from), 0.0f, 1.0f);
        const Color c{g.a.r + (g.b.r - g.a.r) * t, g.a.g + (g.b.g - g.a.g) * t, g.a.b + (g.b.b - g.a.b) * t,
                      g.a.a + (g.b.a - g.a.a) * t};
        Blend(x, y, c, cov);
    });
}

void Canvas::Stroke(const Shape& s, float width, const Color& c) {
    Cover(s.x0() - width, s.y0() - width, s.x1() + width, s.y1() + width,
          [&](int x, int y, float px, float py) {
              // The band is centred on the outline: width 4 on a circle of radius 40 runs from 38
              // to 42.
              Blend(x, y, c, std::clamp(0.5f - (std::fabs(s.Distance(px, py)) - width / 2), 0.0f, 1.0f));
          });
}

void Canvas::Shadow(const Shape& s, float blur, float dx, float dy, const Color& c) {
    Cover(s.x0() + dx - blur, s.y0() + dy - blur, s.x1() + dx + blur, s.y1() + dy + blur,
          [&](int x, int y, float px, float py) {
              const float d = s.Distance(px - dx, py - dy);
              // The fade is centred on the outline and blur is its total width: with blur 8 it is
              // full 4 pixels inside, half on the line and gone 4 pixels outside. The cubic below
              // smooths both ends.
              const float t = std::clamp(0.5f - d / std::max(1.0f, blur), 0.0f, 1.0f);
              Blend(x, y, c, t * t * (3 - 2 * t));
          });
}

void Canvas::Text(const std::string& text, const std::string& fontPath, int px, const Color& c, float cx,
                  float cy) {
    TTF_Font* font = TTF_OpenFont(fontPath.c_str(), px);
    if (!font) return;
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    TTF_CloseFont(font);
    if (!rendered) return;
    // RGBA32 fixes the byte order in memory on any platform, so byte 3 of a pixel is its alpha.
    // The glyphs are rendered white and just that alpha is used, as coverage for c.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!s) return;
    const int ox = int(std::lround(cx - float(s->w) / 2)), oy = int(std::lround(cy - float(s->h) / 2));
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x)
            Blend(ox + x, oy + y, c, float(row[x * 4 + 3]) / 255.0f);
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
}

void Canvas::Blit(const Canvas& src, int ox, int oy) {
    for (int y = 0; y < src._h; ++y)
        for (int x = 0; x < src._w; ++x) {
            const int tx = ox + x, ty = oy + y;
            if (tx < 0 || ty < 0 || tx >= _w || ty >= _h) continue;
            const float* s = &src._px[(size_t(y) * size_t(src._w) + size_t(x)) * 4];
            float* d = &_px[(size_t(ty) * size_t(_w) + size_t(tx)) * 4];
            for (int k = 0; k < 4; ++k)
                d[k] = s[k] + d[k] * (1 - s[3]);
        }
}

void Canvas::Extrude(int x, int y, int w, int h, int pad) {
    if (w <= 0 || h <= 0) return;
    for (int ty = y - pad; ty < y + h + pad; ++ty)
        for (int tx = x - pad; tx < x + w + pad; ++tx) {
            if (tx < 0 || ty < 0 || tx >= _w || ty >= _h) continue;
            if (tx >= x && tx < x + w && ty >= y && ty < y + h) continue;
            // The nearest pixel of the rect, corners included. With x = 10, w = 5 and pad = 2,
            // columns 8 and 9 copy 10, and 15 and 16 copy 14. The rect must lie inside the canvas,
            // as the source is not checked, and the border overwrites what was there.
            const int sx = std::clamp(tx, x, x + w - 1), sy = std::clamp(ty, y, y + h - 1);
            const float* src = &_px[(size_t(sy) * size_t(_w) + size_t(sx)) * 4];
            float* dst = &_px[(size_t(ty) * size_t(_w) + size_t(tx)) * 4];
            for (int k = 0; k < 4; ++k)
                dst[k] = src[k];
        }
}

SDL_Surface* Canvas::ToSurface() const {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, _w, _h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    SDL_LockSurface(s);
    for (int y = 0; y < _h; ++y) {
        auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < _w; ++x) {
            const float* p = &_px[(size_t(y) * size_t(_w) + size_t(x)) * 4];
            const float a = std::clamp(p[3], 0.0f, 1.0f);
            // Divides alpha back out, with black for empty pixels to avoid 0 / 0. A stored 0.25 at
            // alpha 0.5 becomes 0.5, written as 128.
            for (int k = 0; k < 3; ++k)
                row[x * 4 + k] =
                    uint8_t(std::lround(std::clamp(a > 0 ? p[k] / a : 0.0f, 0.0f, 1.0f) * 255.0f));
            row[x * 4 + 3] = uint8_t(std::lround(a * 255.0f));
        }
    }
    SDL_UnlockSurface(s);
    return s;
}
