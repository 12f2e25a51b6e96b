/*
 * Paints the game's full-screen backdrops and island pictures in code, from a fixed colour table
 * and a small pseudo-random generator. A picture is built back to front on one Canvas, so a later
 * fill covers an earlier one and the order of the calls is part of the design. Seeds are constants
 * or come from the picture's number, and one seed variable runs through a whole picture, so an
 * extra draw in the middle moves everything scattered after it.
 */
#include "BackgroundArt.h"

#include <cmath>

#include "Glyphs.h"
#include "Palette.h"

namespace {

constexpr int kW = 1920;
constexpr int kH = 1080;

struct Scene {
    unsigned skyTop, skyBottom, sea, hill, hill2, sun;
};

// A wavy band: everything below a sine line.
Shape Hills(float base, float amp, float period, float phase) {
    return Shape([=](float x, float y) { return base + amp * std::sin(x / period + phase) - y; }, 0,
                 base - amp, kW, kH);
}

// Advances the caller's state, relying on unsigned wrap-around. The low 8 bits are dropped because
// they repeat with short periods in such a generator, which would show up after the small % ranges
// used below.
uint32_t Step(uint32_t& s) {
    s = s * 1664525u + 1013904223u;
    return s >> 8;
}

}  // namespace

Canvas BackgroundArt::Level(int index) {
    const Scene scenes[] = {
        {0x7FD3F7, 0xDDF6FF, 0x2BA6C9, 0x6CC24A, 0x3E9B3A, 0xFFF1A8},  // bright morning
        {0xFFB37A, 0xFFE6C2, 0x3C8DB5, 0xD9A35B, 0xB07A3A, 0xFFF4D6},  // desert dusk
        {0x5BC0EB, 0xC9F1FF, 0x1F8AB0, 0x2FA98C, 0x1F7A66, 0xFFFFFF},  // lagoon
        {0x2C3E7A, 0x8E7CC3, 0x26456E, 0x4B5D8F, 0x35446E, 0xF6E7B5},  // night
        {0xFFD1DC, 0xFFF0F3, 0x52B6D8, 0xF49FB6, 0xD9708F, 0xFFFFFF},  // blossom
        {0x89C2D9, 0xE3F2F8, 0x447A9C, 0xA7B8C2, 0x6F8796, 0xFFFFFF},  // misty rocks
        {0xF6C453, 0xFFF2C2, 0x2E9CCA, 0xE9C98A, 0x9CCB5A, 0xFFFFFF},  // golden beach
        {0x0E3B5C, 0x1E7FA8, 0x0B2F4A, 0x1F6E8C, 0x145066, 0x9FE8F5},  // deep water
    };
    // Levels count from 1 and wrap: 1 gives row 0, 8 gives row 7, 9 gives row 0 again. Adding 8
    // keeps index 0 valid (row 7); an index under -7 would still go negative.
    const Scene& s = scenes[(index - 1 + 8) % 8];
    Canvas c(kW, kH);
    c.Fill(Shape::RoundRect(0, 0, kW, kH, 0),
           Gradient{Color::Hex(s.skyTop), Color::Hex(s.skyBottom), 0, kH * 0.6f});
    c.Shadow(Shape::Circle(1500, 220, 70), 120, 0, 0, Color::Hex(s.sun, 0.5f));
    c.Fill(Shape::Circle(1500, 220, 70), Color::Hex(s.sun));
    uint32_t seed = uint32_t(index) * 7919u;
    for (int i = 0; i < 5; ++i) {
        const float x = float(Step(seed) % kW), y = 80.0f + float(Step(seed) % 300);
        const Color cloud = Color::Hex(0xFFFFFF, 0.8f);
        // The puffs are joined before filling, since separate fills at 0.8 alpha would show denser
        // patches where they overlap.
        c.Fill(Shape::Circle(x, y, 50)
                   .Union(Shape::Circle(x + 60, y - 20, 60))
                   .Union(Shape::Circle(x + 130, y, 45))
                   .Union(Shape::RoundRect(x - 10, y, 180, 45, 22)),
               cloud);
    }
    // Far hills go first, then the nearer ones. The near wave dips to 660 + 30 = 690 at most,
    // above the sea's top at 700, so no sky shows between them.
    c.Fill(Hills(600, 40, 220, float(index)), Color::Hex(s.hill2));
    c.Fill(Hills(660, 30, 150, float(index) * 2), Color::Hex(s.hill));
    c.Fill(Shape::RoundRect(0, 700, kW, kH - 700, 0),
           Gradient{Color::Hex(s.sea).Shade(0.15f), Color::Hex(s.sea).Shade(-0.3f), 700, kH});
    for (int i = 0; i < 40; ++i) {
        const float x = float(Step(seed) % kW), y = 720.0f + float(Step(seed) % 340);
        const float len = 30.0f + float(Step(seed) % 80);
        c.Fill(Glyphs::Line(x, y, x + len, y, 4), Color::Hex(0xFFFFFF, 0.25f));
    }
    return c;
}

AtlasBuilder BackgroundArt::Islands() {
    AtlasBuilder a;
    const unsigned land[] = {0x6CC24A, 0xD9A35B, 0x2FA98C, 0x8E7CC3, 0xF49FB6, 0xA7B8C2, 0x9CCB5A, 0x1F6E8C};
    for (int i = 1; i <= 8; ++i) {
        Canvas c(512, 384);
        uint32_t seed = uint32_t(i) * 104729u;
        const float cx = 256, cy = 250;
        c.Fill(Shape::Ellipse(cx, cy, 246, 118), Color::Hex(0x9FE8F5, 0.7f));
        const Shape sand = Shape::Ellipse(cx, cy, 214, 96);
        c.Fill(sand, Color::Hex(Palette::kSand));
        c.Fill(sand.Intersect(Shape::RoundRect(0, cy + 40, 512, 100, 0)),
               Color::Hex(Palette::kSandDark, 0.5f));
        Shape hills = Shape::Ellipse(cx, cy - 20, 160, 62);
        for (int k = 0; k < 4; ++k)
            hills =
                hills.Union(Shape::Ellipse(130.0f + float(Step(seed) % 250), 190.0f + float(Step(seed) % 30),
                                           55.0f + float(Step(seed) % 30), 45.0f + float(Step(seed) % 25)));
        // Trims the random bumps to one ellipse so that none sticks out past the island.
        hills = hills.Intersect(Shape::Ellipse(cx, cy - 30, 200, 140));
        const Color green = Color::Hex(land[i - 1]);
        c.Fill(hills, green.Shade(-0.2f));
        c.Fill(hills.Offset(-10).Translate(-4, -6), green);
        c.Fill(hills.Offset(-30).Translate(-14, -16), green.Shade(0.15f));
        for (int k = 0; k < 3; ++k) {
            const float x = 150.0f + float(Step(seed) % 220), y = 200.0f + float(Step(seed) % 40);
            // The cast to int comes before the subtraction, because unsigned arithmetic would wrap
            // for values under 15. The lean is -15 to 14 pixels.
            const float lean = float(int(Step(seed) % 30) - 15);
            c.Fill(Glyphs::Line(x, y, x + lean, y - 80, 9), Color::Hex(0x8A5A2B));
            // Five leaves in steps of 1.26 radians, about 72 degrees, on a flattened 26 by 12
            // ellipse around the top of the trunk.
            for (int l = 0; l < 5; ++l)
                c.Fill(Glyphs::Leaf(x + lean + std::cos(float(l) * 1.26f) * 26,
                                    y - 80 + std::sin(float(l) * 1.26f) * 12, 52, float(l) * 72.0f),
                       Color::Hex(Palette::kLeafDark));
        }
        a.Add("island" + std::to_string(i), std::move(c));
    }
    return a;
}

Canvas BackgroundArt::WorldMap() {
    Canvas c(kW, kH);
    c.Fill(Shape::RoundRect(0, 0, kW, kH, 0),
           Gradient{Color::Hex(Palette::kSea), Color::Hex(Palette::kSeaDeep), 0, kH});
    uint32_t seed = 424242u;
    for (int i = 0; i < 120; ++i) {
        const float x = float(Step(seed) % kW), y = float(Step(seed) % kH);
        const float len = 20.0f + float(Step(seed) % 60);
        c.Fill(Glyphs::Line(x, y, x + len, y, 4), Color::Hex(0xFFFFFF, 0.18f));
    }
    return c;
}
