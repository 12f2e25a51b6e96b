/*
 * Paints the level screen's pictures in code and gathers them in one atlas. Atlas() runs one
 * painter per piece; the painters take no input and share no state, so they can run in another
 * order, but the page move at the end needs its piece added first. A painter works from back to
 * front, shadow or outline first, because later fills cover earlier ones. Pieces made through Icon
 * are measured in fractions of their side, the others in fixed pixels.
 */
#include "LevelScreenArt.h"

#include <cmath>
#include <functional>

#include "Glyphs.h"
#include "Palette.h"

namespace {

constexpr float kPi = 3.14159265f;

// Gives the callback the centre m and the side s of a square canvas, so a drawing written in
// fractions of s keeps its proportions at another size. For 160, m is 80 and s is 160.
Canvas Icon(int size, const std::function<void(Canvas&, float m, float s)>& draw) {
    Canvas c(size, size);
    draw(c, float(size) / 2, float(size));
    return c;
}

// The round plate the item icons sit on, in the same style.
void Plate(Canvas& c, float m, float s, unsigned colour) {
    const Color b = Color::Hex(colour);
    // The dark disc is slightly larger and lower than the plate. At s = 160 it ends at y 156.8 and
    // the plate at 152, which leaves a 4.8-pixel crescent below; at the top the plate hides it.
    c.Fill(Shape::Circle(m, m + s * 0.02f, s * 0.46f), b.Shade(-0.4f));
    c.Fill(Shape::Circle(m, m, s * 0.45f), Gradient{b.Shade(0.25f), b.Shade(-0.1f), 0, s});
    c.Stroke(Shape::Circle(m, m, s * 0.41f), s * 0.015f, Color::Hex(0xFFFFFF, 0.45f));
}

Canvas Arrow() {
    Canvas c(112, 144);
    // Pointing up: the tip at the top.
    const Shape arrow =
        Shape::Polygon({{56, 4}, {108, 64}, {76, 64}, {76, 140}, {36, 140}, {36, 64}, {4, 64}});
    c.Shadow(arrow, 6, 0, 4, Color::Hex(0x000000, 0.35f));
    c.Fill(arrow.Offset(4), Color::Hex(0xFFFFFF));
    c.Fill(arrow, Gradient{Color::Hex(0xFFE066), Color::Hex(0xF59B1A), 0, 144});
    return c;
}

Canvas Flare() {
    Canvas c(256, 256);
    const float m = 128;
    // Goes from the largest disc, radius 120 at opacity 0.06, to the smallest, radius 12 at 0.24.
    // They overlap, so the glow builds up towards the middle.
    for (int i = 10; i >= 1; --i)
        c.Fill(Shape::Circle(m, m, 12.0f * float(i)), Color::Hex(0xFFF4C2, 0.06f + 0.02f * float(10 - i)));
    for (int i = 0; i < 8; ++i) {
        const float a = float(i) * kPi / 4.0f;
        const float dx = std::cos(a), dy = std::sin(a);
        // A spike is 12 pixels wide at its base, since (-dy, dx) is at right angles to its
        // direction. For i = 0 the corners are (252, 128), (128, 134) and (128, 122).
        c.Fill(Shape::Polygon(
                   {{m + dx * 124, m + dy * 124}, {m - dy * 6, m + dx * 6}, {m + dy * 6, m - dx * 6}}),
               Color::Hex(0xFFFFFF, i % 2 == 0 ? 0.5f : 0.3f));
    }
    c.Fill(Shape::Circle(m, m, 22), Color::Hex(0xFFFFFF, 0.95f));
    return c;
}

// The strip behind the tutorial text: it is stretched sideways, so its ends carry the detail.
Canvas Strip() {
    Canvas c(120, 244);
    const Shape body = Shape::RoundRect(2, 30, 116, 184, 28);
    c.Shadow(body, 8, 0, 6, Color::Hex(0x000000, 0.3f));
    c.Fill(body, Color::Hex(Palette::kGoldDark));
    c.Fill(Shape::RoundRect(8, 36, 104, 172, 22),
           Gradient{Color::Hex(0xFFFBEF), Color::Hex(0xF3E3C0), 36, 208});
    return c;
}

Canvas Plank() {
    Canvas c(240, 120);
    const Shape board = Shape::RoundRect(0, 8, 240, 108, 24);
    c.Fill(board.Translate(0, 6), Color::Hex(0x5A3518));
    c.Fill(board, Gradient{Color::Hex(0xC98A4B), Color::Hex(0x9A5F2C), 8, 116});
    for (float y : {40.0f, 76.0f})
        c.Fill(Shape::RoundRect(20, y, 200, 3, 1.5f), Color::Hex(0x7A4A22, 0.6f));
    // The nails lie wholly inside the corner areas marked off by the 40-pixel margins given to
    // Add; the grain lines lie between those areas.
    for (float x : {26.0f, 214.0f}) {
        c.Fill(Shape::Circle(x, 30, 5), Color::Hex(0x4A2C12));
        c.Fill(Shape::Circle(x, 92, 5), Color::Hex(0x4A2C12));
    }
    return c;
}

Canvas X2() {
    return Icon(128, [](Canvas& c, float m, float s) {
        Shape burst = Shape::Star(m, m, s * 0.48f, s * 0.38f, 14, 0);
        c.Fill(burst.Offset(3), Color::Hex(0xFFFFFF));
        c.Fill(burst, Gradient{Color::Hex(0xFF8A3D), Color::Hex(0xE0452B), 0, s});
        c.Text("x2", kFontBold, int(s * 0.38f), Color::Hex(0xFFFFFF), m, m);
    });
}

// A film camera: the +3 or +5 it gives is a label of its own.
Canvas VideoAdd() {
    return Icon(160, [](Canvas& c, float m, float s) {
        Plate(c, m, s, 0x3D8FE0);
        c.Fill(Shape::RoundRect(m - s * 0.26f, m - s * 0.14f, s * 0.34f, s * 0.28f, s * 0.05f),
               Color::Hex(0xFFFFFF));
        c.Fill(Shape::Polygon(
                   {{m + s * 0.1f, m}, {m + s * 0.27f, m - s * 0.12f}, {m + s * 0.27f, m + s * 0.12f}}),
               Color::Hex(0xFFFFFF));
        // Painted in the plate's own blue so that it reads as a hole; the two colours must change
        // together.
        c.Fill(Shape::Polygon(
                   {{m - s * 0.14f, m - s * 0.08f}, {m - s * 0.14f, m + s * 0.08f}, {m - s * 0.01f, m}}),
               Color::Hex(0x3D8FE0));
    });
}

Canvas EndGame() {
    return Icon(160, [](Canvas& c, float m, float s) {
        Plate(c, m, s, 0xE5484D);
        c.Fill(Glyphs::Line(m - s * 0.16f, m - s * 0.26f, m - s * 0.16f, m + s * 0.26f, s * 0.045f),
               Color::Hex(0xFFFFFF));
        c.Fill(Shape::Polygon({{m - s * 0.14f, m - s * 0.26f},
                               {m + s * 0.24f, m - s * 0.14f},
                               {m - s * 0.14f, m - s * 0.02f}}),
               Color::Hex(0xFFFFFF));
    });
}

Canvas CardCase() {
    return Icon(160, [](Canvas& c, float m, float s) {
        Plate(c, m, s, 0x8A5A32);
        c.Fill(Shape::RoundRect(m - s * 0.26f, m - s * 0.06f, s * 0.52f, s * 0.3f, s * 0.05f),
               Color::Hex(0x5A3518));
        c.Fill(Shape::RoundRect(m - s * 0.12f, m - s * 0.3f, s * 0.24f, s * 0.32f, s * 0.03f),
               Color::Hex(Palette::kCream));
        c.Fill(Glyphs::Heart(m, m - s * 0.15f, s * 0.12f), Color::Hex(Palette::kRed));
        c.Fill(Shape::RoundRect(m - s * 0.28f, m + s * 0.02f, s * 0.56f, s * 0.06f, s * 0.03f),
               Color::Hex(0xC98A4B));
    });
}

Canvas TotemSlot() {
    Canvas c(120, 200);
    const Shape slot = Shape::RoundRect(4, 4, 112, 188, 30);
    c.Fill(slot.Translate(0, 4), Color::Hex(0x4A4F5C));
    c.Fill(slot, Gradient{Color::Hex(0xA3A8B4), Color::Hex(0x6E7380), 4, 192});
    c.Fill(Shape::RoundRect(16, 16, 88, 164, 22), Color::Hex(0x565B68, 0.6f));
    return c;
}

Canvas Ring() {
    return Icon(128, [](Canvas& c, float m, float s) {
        // Six rings 3 pixels thick step inwards by 1.5, so neighbours overlap, and their opacity
        // rises from 0.12 to 0.62. The rim is faint outside and bright inside.
        for (int i = 0; i < 6; ++i)
            c.Fill(Glyphs::Ring(m, m, s * 0.44f - float(i) * 1.5f, 3.0f),
                   Color::Hex(0xFFF1A8, 0.12f + 0.1f * float(i)));
    });
}

Canvas Rays() {
    Canvas c(512, 512);
    const float m = 256;
    for (int i = 0; i < 16; ++i) {
        // Wedges start every 22.5 degrees and are 9 degrees wide, which leaves gaps of 13.5.
        const float a0 = float(i) * kPi / 8.0f, a1 = a0 + kPi / 20.0f;
        c.Fill(Shape::Polygon({{m, m},
                               {m + std::cos(a0) * 252, m + std::sin(a0) * 252},
                               {m + std::cos(a1) * 252, m + std::sin(a1) * 252}}),
               Color::Hex(0xFFF0B0, 0.35f));
    }
    c.Fill(Shape::Circle(m, m, 80), Color::Hex(0xFFF6D0, 0.4f));
    return c;
}

}  // namespace

AtlasBuilder LevelScreenArt::Atlas() {
    AtlasBuilder a;
    a.Add("TutorialArrow", Arrow());
    a.Add("Flare", Flare());
    a.Add("BannerStrip", Strip(), 0.5f, 0.5f, {40, 40, 40, 40});
    a.Add("Plank", Plank(), 0.5f, 0.5f, {40, 40, 40, 40});
    a.Add("X2Badge", X2());
    a.Add("VideoAdd", VideoAdd());
    a.Add("EndGame", EndGame());
    a.Add("CardCase", CardCase());
    // The margin of 34 is the slot's 4-pixel inset plus its corner radius of 30, so the rounding
    // at the sides ends where the margin does.
    a.Add("TotemSlot", TotemSlot(), 0.5f, 0.5f, {34, 34, 34, 34});
    a.Add("SpotRing", Ring());
    // MoveToPage below finds this piece by the same name, so a rename must be made in both places
    // and the piece must be added before that call.
    a.Add("StarRays", Rays());
    // The rays glow behind the stars all through a level; the rest shows only when it ends.
    a.MoveToPage({"StarRays"}, a.BeginPage());
    return a;
}
