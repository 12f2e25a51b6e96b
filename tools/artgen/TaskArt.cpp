/*
 * Paints the daily tasks' pictures, each on a canvas of its own, and gathers them by name into one
 * atlas. The square ones go through a helper that hands the painter the canvas centre and size,
 * while the wide glow makes its canvas itself. Later fills cover earlier ones, so the order of
 * calls in each painter is the stacking order, from shadow to highlight.
 */
#include "TaskArt.h"

#include <cmath>
#include <functional>

#include "Glyphs.h"
#include "Palette.h"

namespace {

constexpr float kPi = 3.14159265f;

// Passes half the size as m and the full size as s, so painters can place things as fractions of
// the canvas. Blur widths and offsets given as plain pixel counts do not follow the size.
Canvas Icon(int size, const std::function<void(Canvas&, float m, float s)>& draw) {
    Canvas c(size, size);
    draw(c, float(size) / 2, float(size));
    return c;
}

void Coin(Canvas& c, float x, float y, float r) {
    // The darker copy, lowered by 0.16 r, shows below the face as the coin's thickness: about 5
    // pixels when r is 30.7.
    c.Fill(Shape::Ellipse(x, y + r * 0.16f, r, r * 0.62f), Color::Hex(Palette::kGoldDark).Shade(-0.2f));
    c.Fill(Shape::Ellipse(x, y, r, r * 0.62f),
           Gradient{Color::Hex(0xFFE27A), Color::Hex(Palette::kGold), y - r, y + r});
    c.Stroke(Shape::Ellipse(x, y, r * 0.72f, r * 0.42f), r * 0.08f, Color::Hex(Palette::kGoldDark, 0.8f));
}

// Three coins in a heap: a reward paid in coins.
Canvas Coins() {
    return Icon(128, [](Canvas& c, float m, float s) {
        c.Shadow(Shape::Ellipse(m, s * 0.8f, s * 0.4f, s * 0.1f), 8, 0, 0, Color::Hex(0x000000, 0.3f));
        Coin(c, m - s * 0.16f, s * 0.62f, s * 0.24f);
        Coin(c, m + s * 0.18f, s * 0.64f, s * 0.22f);
        // The top coin comes last so that it overlaps the two below it.
        Coin(c, m, s * 0.42f, s * 0.25f);
        c.Fill(Shape::Star(m + s * 0.2f, s * 0.26f, s * 0.07f, s * 0.02f, 4, 0), Color::Hex(0xFFFFFF, 0.9f));
    });
}

// A purple box with a gold ribbon: a reward of several things.
Canvas Box() {
    return Icon(128, [](Canvas& c, float m, float s) {
        const Shape body = Shape::RoundRect(s * 0.16f, s * 0.44f, s * 0.68f, s * 0.44f, s * 0.05f);
        c.Shadow(body, 8, 0, 4, Color::Hex(0x000000, 0.3f));
        c.Fill(body, Gradient{Color::Hex(0x9B6BE0), Color::Hex(0x6A3DB5), s * 0.44f, s * 0.88f});
        c.Fill(Shape::RoundRect(s * 0.1f, s * 0.32f, s * 0.8f, s * 0.16f, s * 0.05f),
               Gradient{Color::Hex(0xB58CF0), Color::Hex(0x8456CC), s * 0.32f, s * 0.48f});
        // Runs from the lid's top at 0.32 s to the body's bottom at 0.88 s, so one strip crosses
        // both and must follow them.
        c.Fill(Shape::RoundRect(m - s * 0.07f, s * 0.32f, s * 0.14f, s * 0.56f, 0),
               Gradient{Color::Hex(0xFFE27A), Color::Hex(Palette::kGoldDark), s * 0.32f, s * 0.88f});
        c.Fill(Shape::Ellipse(m - s * 0.13f, s * 0.25f, s * 0.12f, s * 0.08f)
                   .Union(Shape::Ellipse(m + s * 0.13f, s * 0.25f, s * 0.12f, s * 0.08f)),
               Color::Hex(Palette::kGold));
        c.Fill(Shape::Circle(m, s * 0.29f, s * 0.06f), Color::Hex(Palette::kGoldDark));
    });
}

// A white tick on a green disc.
Canvas Check() {
    return Icon(128, [](Canvas& c, float m, float s) {
        const Shape disc = Shape::Circle(m, m, s * 0.44f);
        c.Shadow(disc, 6, 0, 3, Color::Hex(0x000000, 0.35f));
        // The disc grown by 4 pixels goes down first and stays visible as a white rim. Its radius
        // is then 56.3 + 4 = 60.3, still inside the 64 available.
        c.Fill(disc.Offset(4), Color::Hex(0xFFFFFF));
        c.Fill(disc, Gradient{Color::Hex(0x8BEA6A), Color::Hex(0x2FA043), 0, s});
        const float w = s * 0.11f;
        // Both strokes share the point at the tick's bend and are filled as one shape, which
        // leaves no seam there.
        c.Fill(Glyphs::Line(m - s * 0.2f, m + s * 0.01f, m - s * 0.05f, m + s * 0.17f, w)
                   .Union(Glyphs::Line(m - s * 0.05f, m + s * 0.17f, m + s * 0.22f, m - s * 0.16f, w)),
               Color::Hex(0xFFFFFF));
    });
}

// Soft rays behind a finished card.
Canvas Glow() {
    Canvas c(512, 256);
    const float mx = 256, my = 128;
    // Goes from the largest ellipse to the smallest while alpha climbs from 0.04 to 0.172, so the
    // layers add up towards a bright centre.
    for (int i = 12; i >= 1; --i)
        c.Fill(Shape::Ellipse(mx, my, 20.0f * float(i), 10.0f * float(i)),
               Color::Hex(0xFFE9A0, 0.04f + 0.012f * float(12 - i)));
    // Twelve rays, 30 degrees apart. Halving dy flattens the circle to suit the canvas: the
    // downward tip lands at y = 128 + 125 = 253, inside 256. The two base points lie on either
    // side of the centre, across the ray's direction.
    for (int i = 0; i < 12; ++i) {
        const float a = float(i) * kPi / 6.0f;
        const float dx = std::cos(a), dy = std::sin(a) * 0.5f;
        c.Fill(
            Shape::Polygon(
                {{mx + dx * 250, my + dy * 250}, {mx - dy * 14, my + dx * 7}, {mx + dy * 14, my - dx * 7}}),
            Color::Hex(0xFFF4C2, i % 2 == 0 ? 0.35f : 0.2f));
    }
    return c;
}

// The map button: a scroll with ticked lines.
Canvas Quest() {
    return Icon(160, [](Canvas& c, float, float s) {
        const Shape paper = Shape::RoundRect(s * 0.2f, s * 0.14f, s * 0.6f, s * 0.74f, s * 0.06f);
        c.Shadow(paper, 8, 0, 5, Color::Hex(0x000000, 0.35f));
        c.Fill(paper.Offset(4), Color::Hex(0x8A5A2B));
        c.Fill(paper, Gradient{Color::Hex(0xFFFBEF), Color::Hex(0xF3E3C0), s * 0.14f, s * 0.88f});
        // The rollers span 0.07 to 0.17 and 0.83 to 0.93 of the height, covering the paper's ends
        // at 0.14 and 0.88.
        for (float y : {0.1f, 0.86f})
            c.Fill(Shape::RoundRect(s * 0.14f, s * (y - 0.03f), s * 0.72f, s * 0.1f, s * 0.05f),
                   Gradient{Color::Hex(0xC98A4B), Color::Hex(0x8A5A2B), s * (y - 0.03f), s * (y + 0.07f)});
        // Rows sit at 0.34, 0.51 and 0.68 of the height; the first two get a green tick and the
        // last a grey one.
        for (int i = 0; i < 3; ++i) {
            const float y = s * (0.34f + 0.17f * float(i));
            const float w = s * 0.045f;
            c.Fill(Glyphs::Line(s * 0.3f, y, s * 0.35f, y + s * 0.05f, w)
                       .Union(Glyphs::Line(s * 0.35f, y + s * 0.05f, s * 0.43f, y - s * 0.05f, w)),
                   Color::Hex(i < 2 ? 0x2FA043 : 0xB8B0A0));
            c.Fill(Glyphs::Line(s * 0.5f, y, s * 0.7f, y, s * 0.04f), Color::Hex(Palette::kInk, 0.55f));
        }
    });
}

Canvas Clock() {
    return Icon(64, [](Canvas& c, float m, float s) {
        c.Fill(Shape::Circle(m, m, s * 0.44f), Color::Hex(0xFFFFFF));
        c.Fill(Glyphs::Ring(m, m, s * 0.4f, s * 0.08f), Color::Hex(0x3D8FE0));
        // The hands start at the same centre, and the upright one is the longer: 0.24 s against
        // about 0.18 s.
        c.Fill(Glyphs::Line(m, m, m, m - s * 0.24f, s * 0.07f), Color::Hex(Palette::kInk));
        c.Fill(Glyphs::Line(m, m, m + s * 0.17f, m + s * 0.07f, s * 0.07f), Color::Hex(Palette::kInk));
    });
}

}  // namespace

AtlasBuilder TaskArt::Atlas() {
    // The Task prefix keeps these names apart from the interface atlas, which has a Check of its
    // own.
    AtlasBuilder a(1024);
    a.Add("TaskCoins", Coins());
    a.Add("TaskBox", Box());
    a.Add("TaskCheck", Check());
    a.Add("TaskGlow", Glow());
    a.Add("TaskQuest", Quest());
    a.Add("TaskClock", Clock());
    return a;
}
