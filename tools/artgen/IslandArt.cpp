/*
 * Paints the island backgrounds pixel by pixel and, independently of that, builds the atlas of map
 * pieces from vector shapes. For the backgrounds, PaintAll reads the island count and starts a few
 * threads that take island numbers from a shared counter; PaintOne loads one plan and its optional
 * layout, Paint colours a Picture from them, and the Picture is saved as a PNG. Plans are centred
 * on the origin with y up, while pictures and canvases start at the top left with y down, so Paint
 * converts between the two. The atlas half fills canvases back to front, later fills covering
 * earlier ones.
 */
#include "IslandArt.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "Glyphs.h"
#include "Palette.h"
#include "tools/islandgen/Catalogue.h"
#include "tools/islandgen/IslandShape.h"

namespace fs = std::filesystem;
using islandshape::Pt;

namespace {

// Channels run from 0 to 1; the default is black.
struct Rgb {
    float r = 0, g = 0, b = 0;
    static Rgb Hex(unsigned v) {
        return {float((v >> 16) & 0xff) / 255.0f, float((v >> 8) & 0xff) / 255.0f, float(v & 0xff) / 255.0f};
    }
};

Rgb Mix(Rgb a, Rgb b, float t) {
    // The clamp lets callers pass products of coverages and strengths without checking their
    // range.
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb Scale(Rgb a, float k) {
    return {std::clamp(a.r * k, 0.0f, 1.0f), std::clamp(a.g * k, 0.0f, 1.0f),
            std::clamp(a.b * k, 0.0f, 1.0f)};
}
float Smooth(float a, float b, float x) {
    // Eases from 0 at a to 1 at b with flat ends, so Smooth(0, 0.4, 0.2) is 0.5. The two limits
    // must differ, since their difference divides.
    const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}
// Coverage of "value below edge", anti-aliased over `aa` units.
float Below(float value, float edge, float aa) {
    // A value exactly on the edge gives 0.5 and the ramp runs half of `aa` to either side: with aa
    // 2, a value one unit under the edge gives 1 and one unit over gives 0.
    return std::clamp((edge - value) / aa + 0.5f, 0.0f, 1.0f);
}

// v (0..1) in `count` flat steps, each edge blended over 1/sharp of a step.
float Bands(float v, int count, float sharp) {
    // With count 5 and sharp 40, v = 0.5 gives t = 2.5 and stays on step 2, so the result is 2 / 4
    // = 0.5. At v = 0.598, t is 2.99, the blend is 0.6 and the result 0.65.
    const float t = v * float(count);
    const float i = std::floor(t);
    // Without the min, v = 1 would give 5 / 4. The count must be above one because count - 1
    // divides.
    return std::min(1.0f, (i + std::clamp((t - i - 1) * sharp + 1, 0.0f, 1.0f)) / float(count - 1));
}

// The five worlds' ground and water.
struct Style {
    // The rows of kStyles fill these fields by position, so a new colour has to be inserted at the
    // same place here and in each of the five rows.
    unsigned deep, sea, shallow, sand, wetSand, grass, grassDark, grassLight, edge, road, roadEdge, plinth,
        plinthEdge, speckle, bush, bushLight, rock;
};

// The row number is the world number of the plan. Paint tests for world 2 to add snow, and
// WorldIsland keeps its own arrays in the same order, so rows cannot be reordered alone.
const Style kStyles[5] = {
    // tropical
    {0x17729F, 0x2BA6C9, 0x66D7E3, 0xF3D894, 0xD8B36B, 0x6CC24A, 0x55AD3D, 0x8AD862, 0x3F8F34, 0xEBCB8C,
     0xC49A5D, 0xF6E2B0, 0xC9A066, 0x4E9F3A, 0x3D9A3E, 0x63C352, 0x9A968F},
    // autumn
    {0x1B6892, 0x2E9CC0, 0x6FD0DF, 0xF0D7A0, 0xD2B075, 0xC8B146, 0xB39A33, 0xDCC862, 0x8C7424, 0xE2C597,
     0xB38A55, 0xF4E3BE, 0xB98E5B, 0xA5862B, 0xD9822B, 0xF2A544, 0xA09585},
    // snow
    {0x1A5686, 0x2F7FB3, 0x86CBE4, 0xD3DEE5, 0xA9BAC6, 0xEEF5FA, 0xD6E4EF, 0xFFFFFF, 0x9FB9CD, 0xBBCEDB,
     0x8FA9BD, 0xF7FBFE, 0xA5BDCF, 0xC9DAE6, 0x2F6E55, 0x4C8C70, 0x7F8C96},
    // desert
    {0x186F93, 0x2A9DB8, 0x73D6DE, 0xF6E0AA, 0xDDBE7F, 0xE3B065, 0xD09B4E, 0xF0C47A, 0xAF7C38, 0xCC8B50,
     0xA3693A, 0xF6DDAE, 0xB9874C, 0xC98F45, 0x6E9E45, 0x8DBB57, 0xA07455},
    // blossom
    {0x1E75A8, 0x3AA7D6, 0x80E0EA, 0xF7E5B8, 0xDDC085, 0x9ED468, 0x86BF52, 0xBBE383, 0x64A044, 0xEED7AB,
     0xC7A470, 0xFBEBCB, 0xCBA56E, 0xF49AC1, 0xE98BB5, 0xF7B8D4, 0x9C97A0},
};

// A picture in straight RGB, y down, with anti-aliased shapes over it.
class Picture {
  public:
    Picture(int w, int h) : _w(w), _h(h), _px(std::size_t(w) * std::size_t(h)) {}
    int width() const { return _w; }
    int height() const { return _h; }
    // Does no bounds check; Blend is the clipped way to write a pixel.
    Rgb& at(int x, int y) { return _px[std::size_t(y) * std::size_t(_w) + std::size_t(x)]; }

    void Blend(int x, int y, Rgb c, float a) {
        // Clipping here lets shapes hang over the picture's border.
        if (x < 0 || y < 0 || x >= _w || y >= _h || a <= 0) return;
        Rgb& p = at(x, y);
        p = Mix(p, c, a);
    }
    // An ellipse in pixels, with alpha.
    void Ellipse(float cx, float cy, float rx, float ry, Rgb c, float alpha) {
        // The box is two pixels larger than the ellipse to hold its soft edge, then cut to the
        // picture. An ellipse wholly outside leaves an empty range and draws nothing.
        const int x0 = std::max(0, int(cx - rx) - 2), x1 = std::min(_w - 1, int(cx + rx) + 2);
        const int y0 = std::max(0, int(cy - ry) - 2), y1 = std::min(_h - 1, int(cy + ry) + 2);
        const float r = std::min(rx, ry);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                // Both radii divide, so they must be above zero.
                const float dx = (float(x) + 0.5f - cx) / rx, dy = (float(y) + 0.5f - cy) / ry;
                // The normalised distance is turned back into rough pixels with the smaller
                // radius. It is right along the short axis and too small along the long one: for
                // 84 by 56 the edge there is about 1.5 pixels wide instead of one.
                const float d = (std::sqrt(dx * dx + dy * dy) - 1) * r;
                Blend(x, y, c, Below(d, 0, 1.0f) * alpha);
            }
    }
    bool Save(const std::string& path) const {
        // SDL keeps shared pixel-format state: one picture at a time goes through it.
        static std::mutex sdl;
        // Held until the function returns, so encoding the PNG is also done by one thread at a
        // time, while the painting itself runs in parallel.
        std::lock_guard lock(sdl);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, _w, _h, 24, SDL_PIXELFORMAT_RGB24);
        if (s == nullptr) return false;
        auto* bytes = static_cast<unsigned char*>(s->pixels);
        for (int y = 0; y < _h; ++y)
            for (int x = 0; x < _w; ++x) {
                const Rgb& p = _px[std::size_t(y) * std::size_t(_w) + std::size_t(x)];
                // Rows are stepped by the surface's pitch, not by width times three, because SDL
                // may pad them.
                unsigned char* o = bytes + y * s->pitch + x * 3;
                // Rounding rather than truncating maps 0.5 to 128 and keeps 1 at 255.
                o[0] = static_cast<unsigned char>(std::lround(std::clamp(p.r, 0.0f, 1.0f) * 255));
                o[1] = static_cast<unsigned char>(std::lround(std::clamp(p.g, 0.0f, 1.0f) * 255));
                o[2] = static_cast<unsigned char>(std::lround(std::clamp(p.b, 0.0f, 1.0f) * 255));
            }
        // The result is kept first so that the surface is freed on success and failure alike.
        const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
        SDL_FreeSurface(s);
        return ok;
    }

  private:
    int _w, _h;
    std::vector<Rgb> _px;
};

// Distances to the path: a coarse grid everywhere, exact near the path where the road is drawn.
class PathField {
  public:
    // Only a reference to the path is kept, so the vector must outlive this object. It needs at
    // least one point, because its last point is read below.
    PathField(const std::vector<Pt>& path, float frameW, float frameH)
        : _path(path), _fw(frameW), _fh(frameH) {
        // Every fourth point is enough for the grid and makes filling it cheaper. The true end is
        // added afterwards if it was skipped: of 10 points, 0, 4 and 8 are taken and then 9.
        for (std::size_t i = 0; i < path.size(); i += 4)
            _coarse.push_back(path[i]);
        if (_coarse.empty() || !(_coarse.back().x == path.back().x && _coarse.back().y == path.back().y))
            _coarse.push_back(path.back());
        // The two extra nodes give the last cell a right and lower neighbour to interpolate with.
        // A frame 1920 wide gets 122 nodes, the last at 1936.
        _gw = int(frameW / kCell) + 2;
        _gh = int(frameH / kCell) + 2;
        _grid.resize(std::size_t(_gw) * std::size_t(_gh));
        for (int j = 0; j < _gh; ++j)
            for (int i = 0; i < _gw; ++i)
                _grid[std::size_t(j) * std::size_t(_gw) + std::size_t(i)] = islandshape::PathDistance(
                    _coarse, {float(i) * kCell - frameW / 2, float(j) * kCell - frameH / 2});
        _bw = int(frameW / kBucket) + 1;
        _bh = int(frameH / kBucket) + 1;
        _buckets.resize(std::size_t(_bw) * std::size_t(_bh));
        // A segment is entered in each bucket touched by its box grown by kNear. A lookup can then
        // read the single bucket of its point and still meet the segments within 90 units. The
        // stored number is the segment's end point, so it starts at 1.
        for (std::size_t s = 1; s < path.size(); ++s) {
            const Pt a = path[s - 1], b = path[s];
            const int i0 = Bx(std::min(a.x, b.x) - kNear), i1 = Bx(std::max(a.x, b.x) + kNear);
            const int j0 = By(std::min(a.y, b.y) - kNear), j1 = By(std::max(a.y, b.y) + kNear);
            for (int j = j0; j <= j1; ++j)
                for (int i = i0; i <= i1; ++i)
                    _buckets[std::size_t(j) * std::size_t(_bw) + std::size_t(i)].push_back(int(s));
        }
    }

    float At(Pt p) const {
        const float fx = (p.x + _fw / 2) / kCell, fy = (p.y + _fh / 2) / kCell;
        // Stopping at the last but one node keeps i + 1 and j + 1 inside the grid, also for points
        // on or beyond the frame's border.
        const int i = std::clamp(int(fx), 0, _gw - 2), j = std::clamp(int(fy), 0, _gh - 2);
        const float tx = std::clamp(fx - float(i), 0.0f, 1.0f), ty = std::clamp(fy - float(j), 0.0f, 1.0f);
        auto g = [&](int a, int b) { return _grid[std::size_t(b) * std::size_t(_gw) + std::size_t(a)]; };
        const float d = (g(i, j) * (1 - tx) + g(i + 1, j) * tx) * (1 - ty) +
                        (g(i, j + 1) * (1 - tx) + g(i + 1, j + 1) * tx) * ty;
        // The limit is 90 - 16 = 74 units, one cell less than the buckets reach, as a margin for
        // the error of the interpolated value. Farther out the coarse value is good enough.
        if (d > kNear - kCell) return d;
        // An empty bucket leaves this huge value, and the min at the end then falls back to the
        // coarse distance.
        float best = 1e9f;
        for (int s : _buckets[std::size_t(By(p.y)) * std::size_t(_bw) + std::size_t(Bx(p.x))])
            best = std::min(
                best, islandshape::SegmentDistance(p, _path[std::size_t(s) - 1], _path[std::size_t(s)]));
        return std::min(best, d);
    }

  private:
    // Plan units. kNear must stay well above the road's half width, 34 plus its wobble in Paint,
    // or the road's edge would be drawn from coarse distances.
    static constexpr float kCell = 16, kBucket = 64, kNear = 90;
    // Clamping puts positions outside the frame into the border buckets, for storing and for
    // looking up alike.
    int Bx(float x) const { return std::clamp(int((x + _fw / 2) / kBucket), 0, _bw - 1); }
    int By(float y) const { return std::clamp(int((y + _fh / 2) / kBucket), 0, _bh - 1); }
    const std::vector<Pt>& _path;
    std::vector<Pt> _coarse;
    float _fw, _fh;
    int _gw = 0, _gh = 0, _bw = 0, _bh = 0;
    std::vector<float> _grid;
    std::vector<std::vector<int>> _buckets;
};

// Small variations between the islands of one world, so neighbours never look the same.
Style Vary(const Style& base, int area) {
    Style s = base;
    // The three grass tones share one factor so their contrast is kept; the sea gets its own. The
    // factors depend on the area number and constants alone, not on the plan's seed.
    const float k = 1.0f + 0.05f * islandshape::Hash(area, 3, 77u);
    auto tint = [&](unsigned c, float f) {
        Rgb r = Scale(Rgb::Hex(c), f);
        // Scale has already limited each channel to 1, so none can exceed 255 and spill into its
        // neighbour when packed.
        return (unsigned(r.r * 255) << 16) | (unsigned(r.g * 255) << 8) | unsigned(r.b * 255);
    };
    s.grass = tint(s.grass, k);
    s.grassDark = tint(s.grassDark, k);
    s.grassLight = tint(s.grassLight, k);
    s.sea = tint(s.sea, 1.0f + 0.04f * islandshape::Hash(area, 5, 91u));
    return s;
}

// Works in two passes: first a colour for each pixel from its distances to coast and path, then
// ellipses stamped on top. The stamps go in the order shadows, button clearings, props, so props
// may cover a clearing. The layout may be an empty object.
void Paint(const islandshape::Shape& shape, const nlohmann::json& layout, Picture& pic) {
    // A world number outside 0 to 4 takes the nearest style instead of reading past the table.
    const Style st = Vary(kStyles[std::clamp(shape.world, 0, 4)], shape.area);
    const Rgb deep = Rgb::Hex(st.deep), sea = Rgb::Hex(st.sea), shallow = Rgb::Hex(st.shallow);
    const Rgb sand = Rgb::Hex(st.sand), wet = Rgb::Hex(st.wetSand);
    const Rgb grass = Rgb::Hex(st.grass), grassDark = Rgb::Hex(st.grassDark),
              grassLight = Rgb::Hex(st.grassLight);
    const Rgb edge = Rgb::Hex(st.edge), road = Rgb::Hex(st.road), roadEdge = Rgb::Hex(st.roadEdge);
    const Rgb speckle = Rgb::Hex(st.speckle), white{1, 1, 1};
    // Plan units per pixel. They serve as the width of soft edges in the first pass, and sizes are
    // divided by them to get pixels in the second.
    const float sx = shape.frameW / float(pic.width()), sy = shape.frameH / float(pic.height());
    const PathField path(shape.path, shape.frameW, shape.frameH);
    const std::uint32_t seed = shape.seed;

    for (int py = 0; py < pic.height(); ++py) {
        for (int px = 0; px < pic.width(); ++px) {
            // Samples the pixel's centre. The y axis is flipped, so row 0 lies at the top of the
            // frame, near +frameH / 2.
            const Pt p{(float(px) + 0.5f) * sx - shape.frameW / 2,
                       shape.frameH / 2 - (float(py) + 0.5f) * sy};
            const float dp = path.At(p);
            // Positive over water and negative on land, with the coast at 0. The thresholds below
            // are in this value.
            const float f = islandshape::Land(shape, p, dp);
            // Water: shallow by the shore, deeper out, with a light ring and foam at the coast.
            // In flat bands, as the rest of the art is drawn.
            const float open = std::max(std::fabs(p.x) / 1920, std::fabs(p.y) / 1080);
            // Near the middle of the frame each of the five bands is 520 / 5 = 104 wide in f, so f
            // = 260 falls in the third and gives depth 0.5. The second term darkens the water
            // towards the border, starting 960 units across or 540 up.
            const float depth =
                Bands(std::clamp(f / 520.0f + 0.25f * Smooth(0.5f, 1.0f, open), 0.0f, 1.0f), 5, 40);
            Rgb c = Mix(shallow, sea, Smooth(0.0f, 0.4f, depth));
            c = Mix(c, deep, Smooth(0.45f, 1.0f, depth) * 0.8f);
            const float wobble = 6 * islandshape::Noise(p.x, p.y, 90, seed + 3);
            // A band 10 units wide around f = 46, shifted by the noise so that it does not follow
            // the coast exactly.
            const float ring = std::fabs(f - 46 - wobble) - 5;
            c = Mix(c, white, Below(ring, 0, sx) * 0.35f);
            if (f > 20) {
                // Wavelets: short arcs scattered over open water.
                const float cw = 150, ch = 95;
                // floor, not a plain cast: coordinates are negative left of and below the centre,
                // and a cast would merge the two cells around zero.
                const int ci = int(std::floor(p.x / cw)), cj = int(std::floor(p.y / ch));
                const float h = islandshape::Hash(ci, cj, seed + 11);
                // The hash leaves some cells empty, and the depth test keeps arcs out of the flat
                // part of the shallowest band, where depth is 0.
                if (h > 0.2f && depth > 0.18f) {
                    const float cx = (float(ci) + 0.5f + 0.3f * islandshape::Hash(ci, cj, seed + 12)) * cw;
                    const float cy = (float(cj) + 0.5f + 0.3f * islandshape::Hash(ci, cj, seed + 13)) * ch;
                    const float dx = p.x - cx;
                    // A pixel looks at its own cell's arc only, so an arc must fit in its cell. A
                    // hash of 1 moves the centre by 45 units, and 45 + 26 = 71 stays below the 75
                    // to the cell's side.
                    if (std::fabs(dx) < 26) {
                        // The ends hang about 26 * 26 / 70 = 9.7 units below the middle, and the
                        // stroke fades to nothing there.
                        const float arc = cy - dx * dx / 70.0f;
                        c = Mix(c, white,
                                Below(std::fabs(p.y - arc), 2.6f, sy) * 0.32f * (1 - std::fabs(dx) / 26));
                    }
                }
            }
            // This covers the land side too, but the beach is painted over it, so foam remains
            // visible from the coast to roughly f = 13.
            c = Mix(c, white, Below(f, 13 + wobble * 0.5f, sx) * 0.85f);
            // Open water is finished here and skips the land work. The margin of 2 lets pixels
            // just off the coast still receive their share of the beach's soft edge.
            if (f > 2) {
                pic.at(px, py) = c;
                continue;
            }
            // Beach, then the grass with its darker rim.
            c = Mix(c, Mix(sand, wet, Smooth(-26.0f, 0.0f, f)), Below(f, 0, sx));
            // The grass starts about 50 units inland, with noise to make its border uneven. The
            // rim colour is laid from there and the green from 7 units further in, which leaves a
            // rim 7 units wide.
            const float lawn = -50 + 8 * islandshape::Noise(p.x, p.y, 120, seed + 5);
            c = Mix(c, edge, Below(f, lawn, sx));
            // Noise of 0 becomes 0.5, which falls in the middle of three flat tones. Mixing half
            // of the plain grass colour back in softens the contrast between them.
            const float patches = Bands(0.5f + 0.5f * islandshape::Noise(p.x, p.y, 300, seed + 6), 3, 25);
            Rgb g = Mix(grassDark, grassLight, patches);
            g = Mix(g, grass, 0.5f);
            c = Mix(c, g, Below(f, lawn - 7, sx));
            {
                // Speckles on the grass: tufts, or blossom in the blossom world.
                const float cell = 26;
                const int ci = int(std::floor(p.x / cell)), cj = int(std::floor(p.y / cell));
                const float h = islandshape::Hash(ci, cj, seed + 21);
                if (h > 0.35f) {
                    const float cx = (float(ci) + 0.5f + 0.35f * islandshape::Hash(ci, cj, seed + 22)) * cell;
                    const float cy = (float(cj) + 0.5f + 0.35f * islandshape::Hash(ci, cj, seed + 23)) * cell;
                    const float r = 3.0f + 2.0f * islandshape::Hash(ci, cj, seed + 24);
                    const float d = std::hypot(p.x - cx, p.y - cy) - r;
                    // Multiplying the coverages trims a speckle at 16 units inside the lawn's
                    // border, so none spills over the rim.
                    c = Mix(c, speckle, Below(d, 0, sx) * Below(f, lawn - 16, sx) * 0.55f);
                }
            }
            // The road the level buttons stand on.
            const float wob = 3 * islandshape::Noise(p.x, p.y, 60, seed + 8);
            // The border goes to 34 units from the path and the road itself to 28, leaving a 6
            // unit kerb. Both use the same wobble so the kerb keeps its width, and the second
            // factor stops them 10 units before the coast.
            c = Mix(c, roadEdge, Below(dp, 34 + wob, sx) * Below(f, -10, sx));
            c = Mix(c, road, Below(dp, 28 + wob, sx) * Below(f, -10, sx));
            {
                const float cell = 20;
                const int ci = int(std::floor(p.x / cell)), cj = int(std::floor(p.y / cell));
                // Pebbles sit on a plain 20 unit grid, and the limit of 24 is below the road's 28
                // to keep them off the kerb.
                if (dp < 24 && islandshape::Hash(ci, cj, seed + 31) > 0.55f) {
                    const float cx = (float(ci) + 0.5f) * cell, cy = (float(cj) + 0.5f) * cell;
                    const float d = std::hypot(p.x - cx, p.y - cy) - 2.8f;
                    c = Mix(c, roadEdge, Below(d, 0, sx) * 0.5f);
                }
            }
            pic.at(px, py) = c;
        }
    }

    // The inverse of the conversion in the pixel loop, from plan units with y up to pixels with y
    // down.
    auto toPic = [&](Pt p) { return Pt{(p.x + shape.frameW / 2) / sx, (shape.frameH / 2 - p.y) / sy}; };
    const Rgb shadow = Scale(grassDark, 0.7f);
    // Soft shadows where the scene will stand trees and flowers.
    if (layout.contains("objects"))
        for (const auto& o : layout["objects"]) {
            // An entry without an index gets -1 and is skipped. The range tests rely on the tree
            // values being consecutive in the catalogue, and likewise the flowers.
            const int index = o.value("index", -1);
            const bool tree = index >= catalogue::TreePalm && index <= catalogue::TreeBlossom;
            const bool flower = index >= catalogue::FlowerRed && index <= catalogue::FlowerBlue;
            if (!tree && !flower) continue;
            // A negative scale would give a negative radius, hence the absolute value. A tree or
            // flower entry must carry localScale and localPosition; others are skipped before
            // these are read.
            const float scale = std::fabs(o["localScale"][1].get<float>());
            const Pt q = toPic({o["localPosition"][0].get<float>(), o["localPosition"][1].get<float>() - 6});
            pic.Ellipse(q.x, q.y, (tree ? 62 : 22) * scale / sx, (tree ? 18 : 8) * scale / sy, shadow, 0.35f);
        }
    // A clearing under every level button.
    for (const Pt& b : shape.buttons) {
        const Pt q = toPic(b);
        // Drawn from the bottom up: a shadow 6 units lower, the full rim, then a smaller top 3
        // units higher, which makes the clearing look raised.
        pic.Ellipse(q.x, q.y + 6 / sy, 84 / sx, 58 / sy, Scale(Rgb::Hex(st.plinthEdge), 0.8f), 0.5f);
        pic.Ellipse(q.x, q.y, 84 / sx, 56 / sy, Rgb::Hex(st.plinthEdge), 1);
        pic.Ellipse(q.x, q.y - 3 / sy, 76 / sx, 49 / sy, Rgb::Hex(st.plinth), 1);
    }
    const Rgb bush = Rgb::Hex(st.bush), bushLight = Rgb::Hex(st.bushLight), rock = Rgb::Hex(st.rock);
    // Props are drawn in list order, so a later one covers an earlier one where they overlap.
    for (const islandshape::Prop& pr : shape.props) {
        const Pt q = toPic({pr.x, pr.y});
        // Scales the sizes and most offsets alike, so a larger prop grows upwards from its foot.
        const float k = pr.scale;
        switch (pr.kind) {
            case islandshape::Bush:
                pic.Ellipse(q.x, q.y + 4 / sy, 46 * k / sx, 14 * k / sy, shadow, 0.35f);
                pic.Ellipse(q.x - 16 * k / sx, q.y - 10 * k / sy, 22 * k / sx, 20 * k / sy,
                            Scale(bush, 0.85f), 1);
                pic.Ellipse(q.x + 16 * k / sx, q.y - 10 * k / sy, 22 * k / sx, 20 * k / sy,
                            Scale(bush, 0.85f), 1);
                pic.Ellipse(q.x, q.y - 20 * k / sy, 26 * k / sx, 24 * k / sy, bush, 1);
                pic.Ellipse(q.x - 6 * k / sx, q.y - 28 * k / sy, 10 * k / sx, 8 * k / sy, bushLight, 0.9f);
                // In the snow world the bush gets a white cap, drawn last so it lies over the
                // highlight.
                if (shape.world == 2)
                    pic.Ellipse(q.x, q.y - 36 * k / sy, 20 * k / sx, 9 * k / sy, white, 0.95f);
                break;
            case islandshape::Rock:
            case islandshape::SeaRock:
                // The foam goes first, so the rock hides its middle and a ring is left at the
                // waterline.
                if (pr.kind == islandshape::SeaRock)
                    pic.Ellipse(q.x, q.y + 2 / sy, 40 * k / sx, 14 * k / sy, white, 0.5f);
                pic.Ellipse(q.x, q.y - 8 * k / sy, 30 * k / sx, 20 * k / sy, Scale(rock, 0.8f), 1);
                pic.Ellipse(q.x - 4 * k / sx, q.y - 12 * k / sy, 24 * k / sx, 15 * k / sy, rock, 1);
                pic.Ellipse(q.x - 10 * k / sx, q.y - 18 * k / sy, 8 * k / sx, 5 * k / sy, Scale(rock, 1.25f),
                            0.9f);
                break;
            case islandshape::Tuft:
                for (int b = -1; b <= 1; ++b)
                    pic.Ellipse(q.x + float(b) * 7 * k / sx, q.y - 10 * k / sy, 4 * k / sx, 12 * k / sy,
                                Scale(grassDark, 0.85f), 1);
                break;
            case islandshape::Shell:
                pic.Ellipse(q.x, q.y, 8 * k / sx, 6 * k / sy, Rgb::Hex(0xF7B9A8), 1);
                pic.Ellipse(q.x, q.y - 1 / sy, 4 * k / sx, 3 * k / sy, Rgb::Hex(0xFFE3D8), 1);
                break;
            // A kind without a picture is left out without an error.
            default:
                break;
        }
    }
}

bool PaintOne(const fs::path& dir, int area) {
    std::ifstream in(dir / "shapes" / ("island" + std::to_string(area) + ".json"));
    // The last argument turns parse errors into a discarded value. That also covers a missing
    // file, and matters here because an exception leaving a worker thread would end the program.
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    islandshape::Shape shape;
    if (j.is_discarded() || !islandshape::FromJson(j, shape)) {
        std::fprintf(stderr, "artgen: cannot read the plan of island %d\n", area);
        return false;
    }
    const std::string name = "islandinfo" + std::to_string(area);
    std::ifstream lin(dir / name / (name + ".json"));
    // This file is optional: if it cannot be read, the island is still painted, just without
    // shadows under trees and flowers.
    const nlohmann::json layout = nlohmann::json::parse(lin, nullptr, false);
    Picture pic(shape.texW, shape.texH);
    Paint(shape, layout.is_discarded() ? nlohmann::json::object() : layout, pic);
    // The picture goes into the same folder as the layout. Nothing here creates that folder, so it
    // has to exist already.
    const fs::path out = dir / name / ("islandbg" + std::to_string(area) + ".png");
    if (!pic.Save(out.string())) {
        std::fprintf(stderr, "artgen: cannot write %s: %s\n", out.c_str(), SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace

// One failed island makes the result false but does not stop the others, so a single run reports
// each island that fails.
bool IslandArt::PaintAll(const std::string& islandsDir) {
    const fs::path dir = islandsDir;
    std::ifstream in(dir / "objects.json");
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.contains("islands")) {
        std::fprintf(stderr, "artgen: no island layouts in %s\n", islandsDir.c_str());
        return false;
    }
    // The value must be a number, otherwise get throws. Islands are numbered from 0 to one below
    // it.
    const int islands = j["islands"].get<int>();
    // Each next++ hands out a different number, so no island is painted twice, and a slow one does
    // not hold up the other workers.
    std::atomic<int> next{0};
    std::atomic<bool> ok{true};
    // A few islands at a time: the machine is shared with the rest of the build.
    const int workers = std::clamp(int(std::thread::hardware_concurrency()) / 3, 1, 4);
    // Eight hardware threads give 2 workers, and twelve or more give 4. The library may report 0
    // when it cannot tell, which the clamp turns into 1.
    std::vector<std::thread> pool;
    for (int w = 0; w < workers; ++w)
        pool.emplace_back([&] {
            for (int a = next++; a < islands; a = next++)
                if (!PaintOne(dir, a)) ok = false;
        });
    // The workers use references to locals of this function, so they must be joined before it
    // returns.
    for (auto& t : pool)
        t.join();
    return ok;
}

namespace {

Color C(unsigned hex, float a = 1.0f) {
    return Color::Hex(hex, a);
}

Canvas Boat() {
    Canvas c(260, 220);
    // Mast, sail and pennant, then the hull.
    c.Fill(Glyphs::Line(128, 20, 128, 158, 8), C(0x7A4A24));
    c.Fill(Shape::Polygon({{134, 26}, {134, 146}, {222, 146}}), C(0xFFF8EA));
    // The stripe's right corners lie a few units inside the sail's slanted edge, so it does not
    // stick out.
    c.Fill(Shape::Polygon({{134, 86}, {134, 108}, {197, 118}, {184, 98}}), C(0xE5484D));
    c.Fill(Shape::Polygon({{122, 40}, {122, 140}, {52, 140}}), C(0xF1E6CF));
    c.Fill(Shape::Polygon({{128, 14}, {128, 34}, {160, 24}}), C(0xE5484D));
    const Shape hull = Shape::Polygon({{18, 150}, {242, 150}, {212, 204}, {50, 204}});
    // The outline is the same hull grown by 4 units and filled first; the hull then covers all but
    // its rim. Most pieces below are outlined in this way.
    c.Fill(hull.Offset(4), C(0x4A2A12));
    c.Fill(hull, Gradient{C(0xB56B34), C(0x7E4620), 150, 204});
    c.Fill(Shape::RoundRect(22, 150, 216, 12, 6), C(0xD9955A));
    for (int i = 0; i < 4; ++i)
        c.Fill(Shape::Circle(76.0f + 36.0f * float(i), 178, 7), C(0xF3D894));
    return c;
}

Canvas Wave(int w, int h, float thick, float alpha) {
    Canvas c(w, h);
    const float cx = float(w) / 2, cy = float(h) / 2;
    const Shape outer = Shape::Ellipse(cx, cy, cx - 4, cy - 4);
    // The ring is `thick` wide at the sides but only 0.45 of that at top and bottom, as if seen at
    // a slant: 14 becomes 6.3.
    const Shape inner = Shape::Ellipse(cx, cy, cx - 4 - thick, cy - 4 - thick * 0.45f);
    c.Fill(outer.Subtract(inner), C(0xFFFFFF, alpha));
    // Subtracting the opening moved up by 6 from an ellipse moved down by 6 leaves a faint
    // crescent along the lower edge.
    c.Fill(
        Shape::Ellipse(cx, cy + 6, cx - 10 - thick, cy - 8 - thick * 0.45f).Subtract(inner.Translate(0, -6)),
        C(0xFFFFFF, alpha * 0.5f));
    return c;
}

// A puff holds its centre as fractions of width and height, and its radius as a fraction of the
// height, so puffs stay round in a wide cloud.
Canvas Cloud(int w, int h, const std::vector<std::array<float, 3>>& puffs) {
    Canvas c(w, h);
    Shape body = Shape::RoundRect(float(w) * 0.12f, float(h) * 0.55f, float(w) * 0.76f, float(h) * 0.3f,
                                  float(h) * 0.15f);
    for (const auto& p : puffs)
        body = body.Union(Shape::Circle(p[0] * float(w), p[1] * float(h), p[2] * float(h)));
    c.Shadow(body, 14, 0, 10, C(0x2B5F8A, 0.25f));
    c.Fill(body, C(0xDDEBF7));
    // The white copy is raised by 8 and cut to the body, which leaves a bluish band along the
    // underside.
    c.Fill(body.Translate(0, -8).Intersect(body), C(0xFFFFFF));
    return c;
}

Canvas Flower(unsigned petal) {
    Canvas c(80, 110);
    c.Fill(Glyphs::Line(40, 48, 40, 108, 5), C(0x3E8F34));
    c.Fill(Glyphs::Leaf(28, 86, 26, 210), C(0x4FA33A));
    c.Fill(Glyphs::Leaf(52, 76, 26, -30), C(0x4FA33A));
    const Color p = C(petal);
    for (int i = 0; i < 5; ++i) {
        // Steps of 72 degrees in radians, starting at the top.
        const float a = float(i) * 1.2566f - 1.5708f;
        // The dark backing is drawn inside the loop, over the petal before it, so neighbouring
        // petals stay separated by an edge.
        c.Fill(Shape::Circle(40 + std::cos(a) * 15, 34 + std::sin(a) * 15, 12), p.Shade(-0.15f));
        c.Fill(Shape::Circle(40 + std::cos(a) * 14, 33 + std::sin(a) * 14, 10), p);
    }
    c.Fill(Shape::Circle(40, 34, 9), C(0xFFD54A));
    c.Fill(Shape::Circle(37, 31, 3), C(0xFFFFFF, 0.7f));
    return c;
}

Canvas Trunk(int w, int h, unsigned colour, float lean) {
    Canvas c(w, h);
    const float cx = float(w) / 2;
    for (int k = 0; k < 8; ++k) {
        const float t0 = float(k) / 8, t1 = float(k + 1) / 8;
        const float y0 = float(h) * (1 - t0), y1 = float(h) * (1 - t1);
        // The squared term keeps the foot upright and bends the trunk more towards the top: a lean
        // of 26 is 6.5 halfway up.
        const float x0 = cx + lean * t0 * t0, x1 = cx + lean * t1 * t1;
        const float r = float(w) * (0.36f - 0.12f * t0);
        // The ends are drawn in by 2 units, and the round caps bridge the joint. Alternating
        // shades give the trunk its bands.
        c.Fill(Glyphs::Line(x0, y0 - 2, x1, y1 + 2, r), C(colour).Shade(k % 2 ? -0.1f : 0.0f));
    }
    return c;
}

Canvas PalmLeaf() {
    Canvas c(210, 80);
    // A frond from its stem at the left, bending down at the tip.
    Shape leaf = Shape::Ellipse(105, 34, 100, 22);
    // The circles reach up to y = 48 while the frond's lower edge is at 56, so they bite notches
    // out of it. They are cut before the outline is made so that it follows them.
    for (int i = 0; i < 7; ++i)
        leaf = leaf.Subtract(Shape::Circle(40.0f + 24.0f * float(i), 62, 14));
    c.Fill(leaf.Offset(2), C(0x2C7432));
    c.Fill(leaf, Gradient{C(0x62C04E), C(0x3E9B3A), 12, 56});
    c.Fill(Glyphs::Line(8, 34, 196, 40, 4), C(0x2C7432));
    return c;
}

Canvas Canopy(int w, int h, unsigned colour, int blobs, std::uint32_t seed) {
    Canvas c(w, h);
    const Color b = C(colour);
    Shape s = Shape::Ellipse(float(w) / 2, float(h) * 0.6f, float(w) * 0.42f, float(h) * 0.36f);
    std::uint32_t r = seed;
    for (int i = 0; i < blobs; ++i) {
        // A small generator with wanted unsigned wrap-around. The seed is passed in, so a canopy
        // comes out the same on each run.
        r = r * 1664525u + 1013904223u;
        const float a = float(i) / float(blobs) * 6.28318f;
        // The low bits of such a generator repeat quickly, so higher ones are used. The radius
        // varies from 0.16 to just under 0.2 of the width.
        const float rad = float(w) * (0.16f + 0.04f * float((r >> 8) % 100) / 100.0f);
        s = s.Union(Shape::Circle(float(w) / 2 + std::cos(a) * float(w) * 0.28f,
                                  float(h) * 0.55f + std::sin(a) * float(h) * 0.26f, rad));
    }
    c.Fill(s.Offset(3), b.Shade(-0.4f));
    c.Fill(s, b.Shade(-0.12f));
    // The lit part is moved up and left, cut to the canopy and shrunk, so the darker tone remains
    // widest at the lower right.
    c.Fill(s.Translate(-float(w) * 0.05f, -float(h) * 0.07f).Intersect(s).Offset(-float(w) * 0.05f), b);
    c.Fill(Shape::Ellipse(float(w) * 0.36f, float(h) * 0.35f, float(w) * 0.1f, float(h) * 0.07f),
           b.Shade(0.35f));
    return c;
}

Canvas PineTier(bool snow) {
    Canvas c(240, 130);
    const Shape tier = Shape::Polygon({{120, 4}, {232, 118}, {8, 118}});
    c.Fill(tier.Offset(3), C(0x1E4F3A));
    c.Fill(tier, Gradient{C(0x3E8C5A), C(0x2B6B45), 0, 118});
    if (snow)
        c.Fill(Shape::Polygon({{120, 4}, {168, 52}, {140, 44}, {120, 56}, {96, 44}, {72, 52}}), C(0xF4FAFF));
    return c;
}

Canvas Gull(bool up) {
    Canvas c(96, 60);
    // Only the wings' outer ends and tips depend on this; the body and wing roots are the same in
    // both pictures, so swapping them reads as a flap.
    const float wy = up ? 8 : 44;
    c.Fill(Glyphs::Line(10, wy, 36, 32, 7), C(0xFFFFFF));
    c.Fill(Glyphs::Line(86, wy, 60, 32, 7), C(0xFFFFFF));
    c.Fill(Glyphs::Line(6, wy - (up ? 2 : -2), 16, wy + (up ? 5 : -5), 6), C(0x5E6270));
    c.Fill(Glyphs::Line(90, wy - (up ? 2 : -2), 80, wy + (up ? 5 : -5), 6), C(0x5E6270));
    c.Fill(Shape::Ellipse(48, 34, 16, 9), C(0xF4F7FA));
    c.Fill(Shape::Polygon({{62, 32}, {74, 35}, {62, 38}}), C(0xF5B82E));
    return c;
}

Canvas Pin() {
    Canvas c(170, 220);
    // The triangle's upper corners lie inside the circle, so the outline runs smoothly into the
    // tip.
    const Shape body = Shape::Circle(85, 82, 76).Union(Shape::Polygon({{34, 130}, {136, 130}, {85, 214}}));
    c.Shadow(body, 8, 0, 6, C(0x000000, 0.35f));
    c.Fill(body, Gradient{C(0xFFE27A), C(0xE89C1E), 0, 214});
    c.Fill(Shape::Circle(85, 82, 66), C(0xFFFFFF));
    c.Stroke(Shape::Circle(85, 82, 66), 3, C(0xC9861A));
    return c;
}

Canvas LevelDisc() {
    Canvas c(150, 150);
    // The dark disc sits 5 units lower and shows only as a lower rim, giving the button its
    // thickness.
    c.Fill(Shape::Circle(75, 80, 70), C(0x9A4F10));
    c.Fill(Shape::Circle(75, 75, 70), Gradient{C(0xFFC03D), C(0xF08A1C), 5, 145});
    c.Fill(Shape::Circle(75, 75, 58), Gradient{C(0xFFD872), C(0xF5A52A), 17, 133});
    c.Fill(Shape::Ellipse(75, 44, 40, 16), C(0xFFFFFF, 0.35f));
    return c;
}

Canvas StarGlow() {
    Canvas c(120, 120);
    // A shadow without offset serves as a glow around the star.
    c.Shadow(Shape::Circle(60, 60, 26), 30, 0, 0, C(0xFFF1A8, 0.9f));
    c.Fill(Shape::Star(60, 60, 50, 10, 8), C(0xFFF6C8, 0.55f));
    return c;
}

Canvas Dot() {
    Canvas c(30, 30);
    c.Fill(Shape::Circle(15, 17, 11), C(0x8A5A2B, 0.5f));
    c.Fill(Shape::Circle(15, 15, 10), C(0xFFF8EA));
    c.Fill(Shape::Circle(12, 12, 3.5f), C(0xFFFFFF));
    return c;
}

Canvas Atlantis() {
    Canvas c(200, 200);
    c.Shadow(Shape::Circle(100, 104, 86), 12, 0, 6, C(0x0B2F4A, 0.5f));
    c.Fill(Shape::Circle(100, 100, 86), Gradient{C(0x46C9E8), C(0x145C8C), 14, 186});
    c.Stroke(Shape::Circle(100, 100, 80), 6, C(0xF5B82E));
    // A trident.
    const Color g = C(0xFFE27A);
    c.Fill(Glyphs::Line(100, 54, 100, 160, 10), g);
    c.Fill(Glyphs::Line(70, 70, 70, 100, 8), g);
    c.Fill(Glyphs::Line(130, 70, 130, 100, 8), g);
    c.Fill(Glyphs::Line(70, 100, 130, 100, 8), g);
    c.Fill(Shape::Polygon({{100, 36}, {110, 58}, {90, 58}}), g);
    c.Fill(Shape::Polygon({{70, 54}, {78, 72}, {62, 72}}), g);
    c.Fill(Shape::Polygon({{130, 54}, {138, 72}, {122, 72}}), g);
    return c;
}

Canvas WorldIsland(int world) {
    // The land and rim colours repeat grass and edge of kStyles, so a change there belongs here
    // too. The world is not clamped and must be 0 to 4.
    const unsigned land[5] = {0x6CC24A, 0xC8B146, 0xEEF5FA, 0xE3B065, 0x9ED468};
    const unsigned rim[5] = {0x3F8F34, 0x8C7424, 0x9FB9CD, 0xAF7C38, 0x64A044};
    const unsigned tree[5] = {0x2C7432, 0xD9822B, 0x2F6E55, 0x6E9E45, 0xE98BB5};
    Canvas c(300, 230);
    c.Fill(Shape::Ellipse(150, 140, 146, 84), C(0x9FE8F5, 0.8f));
    const Shape sand = Shape::Ellipse(150, 136, 128, 70)
                           .Union(Shape::Circle(96, 118, 56))
                           .Union(Shape::Circle(200, 124, 50));
    c.Fill(sand, C(0xF3D894));
    const Shape grass = Shape::Ellipse(150, 126, 104, 52)
                            .Union(Shape::Circle(100, 108, 44))
                            .Union(Shape::Circle(196, 114, 38));
    c.Fill(grass.Offset(4), C(rim[world]));
    c.Fill(grass, C(land[world]));
    for (int i = 0; i < 3; ++i) {
        // The middle tree stands 10 units lower than the outer two.
        const float x = 100.0f + 52.0f * float(i), y = 96.0f + 10.0f * float(i % 2);
        c.Fill(Glyphs::Line(x, y + 20, x, y + 36, 7), C(0x8A5A2B));
        c.Fill(Shape::Circle(x, y + 4, 20), C(tree[world]).Shade(-0.15f));
        c.Fill(Shape::Circle(x - 4, y, 14), C(tree[world]));
    }
    return c;
}

Canvas IconWorld() {
    Canvas c(112, 112);
    c.Fill(Shape::Circle(56, 58, 48), C(0x1F6E8C));
    c.Fill(Shape::Circle(56, 56, 48), Gradient{C(0x5BC0EB), C(0x2B8FBF), 8, 104});
    c.Fill(
        Shape::Ellipse(40, 44, 18, 14).Union(Shape::Ellipse(70, 70, 20, 16)).Union(Shape::Circle(74, 36, 8)),
        C(0x6CC24A));
    c.Stroke(Shape::Circle(56, 56, 48), 4, C(0xFFFFFF, 0.8f));
    return c;
}

Canvas IconBag() {
    Canvas c(112, 112);
    // The handle is a full ring centred on the bag's top edge; the bag, filled later, hides its
    // lower half.
    c.Fill(Glyphs::Ring(56, 30, 18, 7), C(0x7A4A24));
    const Shape bag = Shape::RoundRect(18, 30, 76, 74, 22);
    c.Fill(bag.Offset(3), C(0x5A3516));
    c.Fill(bag, Gradient{C(0xC9874A), C(0x9A5C2A), 30, 104});
    c.Fill(Shape::RoundRect(28, 56, 56, 30, 10), C(0x7A4A24));
    c.Fill(Shape::RoundRect(48, 52, 16, 14, 4), C(0xF5B82E));
    return c;
}

Canvas Arrow() {
    Canvas c(120, 150);
    const Shape a = Shape::Polygon({{40, 4}, {80, 4}, {80, 80}, {112, 80}, {60, 146}, {8, 80}, {40, 80}});
    c.Fill(a.Offset(5), C(0x9A4F10));
    c.Fill(a, Gradient{C(0xFFE27A), C(0xF08A1C), 0, 146});
    return c;
}

Canvas Spotlight() {
    // White where the light shines; the scene darkens everything else around it.
    Canvas c(256, 256);
    // The blur gives the soft rim, and the solid disc over it keeps the middle fully white. The
    // canvas leaves 24 units around the disc for the fade.
    c.Shadow(Shape::Circle(128, 128, 100), 20, 0, 0, C(0xFFFFFF, 1.0f));
    c.Fill(Shape::Circle(128, 128, 104), C(0xFFFFFF));
    return c;
}

}  // namespace

// Collects the pieces under the names they are added by. The canopies differ in size, colour,
// number of blobs and seed, and changing a seed alone already changes the outline.
AtlasBuilder IslandArt::MapPieces() {
    AtlasBuilder a(2048);
    a.Add("MapBoat", Boat());
    a.Add("MapWave0", Wave(320, 110, 14, 0.85f));
    a.Add("MapWave1", Wave(400, 150, 8, 0.6f));
    a.Add("MapCloudBig",
          Cloud(420, 200, {{0.3f, 0.55f, 0.28f}, {0.55f, 0.4f, 0.36f}, {0.76f, 0.58f, 0.24f}}));
    a.Add("MapCloudSmall", Cloud(260, 130, {{0.35f, 0.55f, 0.3f}, {0.62f, 0.45f, 0.36f}}));
    a.Add("MapCloudLong",
          Cloud(520, 150,
                {{0.2f, 0.6f, 0.26f}, {0.42f, 0.42f, 0.36f}, {0.62f, 0.5f, 0.32f}, {0.82f, 0.62f, 0.22f}}));
    a.Add("MapFlowerRed", Flower(0xE5484D), 0.5f, 0.0f);
    a.Add("MapFlowerYellow", Flower(0xFFB02E), 0.5f, 0.0f);
    a.Add("MapFlowerBlue", Flower(0x6FA8F5), 0.5f, 0.0f);
    a.Add("MapPalmTrunk", Trunk(56, 250, 0x9A6434, 26), 0.5f, 0.0f);
    a.Add("MapPalmLeaf", PalmLeaf(), 0.03f, 0.55f);
    {
        Canvas nuts(60, 40);
        nuts.Fill(Shape::Circle(18, 20, 12), C(0x6B3E1A));
        nuts.Fill(Shape::Circle(40, 22, 12), C(0x7A4A24));
        // Filled last, so the upper nut overlaps the other two.
        nuts.Fill(Shape::Circle(29, 12, 11), C(0x5A3516));
        a.Add("MapPalmNuts", std::move(nuts));
    }
    a.Add("MapTreeTrunk", Trunk(50, 120, 0x8A5A2B, 0), 0.5f, 0.0f);
    a.Add("MapRoundCanopy", Canopy(240, 200, 0x4DAA45, 6, 11u), 0.5f, 0.15f);
    a.Add("MapRoundTop", Canopy(160, 130, 0x5BBF4E, 4, 23u), 0.5f, 0.15f);
    a.Add("MapAutumnCanopy", Canopy(240, 200, 0xE08A2E, 6, 31u), 0.5f, 0.15f);
    a.Add("MapBlossomCanopy", Canopy(240, 200, 0xF49AC1, 7, 41u), 0.5f, 0.15f);
    a.Add("MapBlossomTop", Canopy(160, 130, 0xF7B8D4, 4, 53u), 0.5f, 0.15f);
    a.Add("MapPineTier", PineTier(false), 0.5f, 0.05f);
    a.Add("MapPineTierSnow", PineTier(true), 0.5f, 0.05f);
    a.Add("MapGullUp", Gull(true));
    a.Add("MapGullDown", Gull(false));
    a.Add("MapCharacterPin", Pin(), 0.5f, 0.0f);
    {
        Canvas sh(130, 44);
        sh.Fill(Shape::Ellipse(65, 22, 60, 18), C(0x000000, 0.3f));
        a.Add("MapCharacterShadow", std::move(sh));
    }
    a.Add("MapLevelButton", LevelDisc());
    a.Add("MapStarGlow", StarGlow());
    a.Add("MapDot", Dot());
    a.Add("MapAtlantis", Atlantis());
    for (int w = 0; w < 5; ++w)
        a.Add("WorldIsland" + std::to_string(w), WorldIsland(w));
    a.Add("MapIconWorld", IconWorld());
    a.Add("MapIconBag", IconBag());
    a.Add("MapTutorialArrow", Arrow(), 0.5f, 0.0f);
    a.Add("MapSpotlight", Spotlight());
    return a;
}
