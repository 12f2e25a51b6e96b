/*
 * Draws the menu's pictures from shapes and hands them to an AtlasBuilder under the names they are
 * looked up by. Atlas draws the shell itself, takes the level buttons from LevelLook and the
 * article pictures from Article, which picks its colours through StyleOf and varies each island
 * with numbers from Next. The random state is a local of Article, so one picture's draws do not
 * shift another's.
 */
#include "AtlantisArt.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "Glyphs.h"
#include "Palette.h"
#include "Shape.h"

namespace {

// A linear congruential step modulo 2^32 that also advances the caller's state. The low 8 bits are
// dropped because in such a generator they repeat after short periods, and callers take small
// remainders.
uint32_t Next(uint32_t& s) {
    s = s * 1664525u + 1013904223u;
    return s >> 8;
}

// The land and sea of each world, as the islands of that world are painted.
struct WorldStyle {
    unsigned sea, land, accent;
};
const WorldStyle kWorlds[] = {
    {0x2BA6C9, 0x6CC24A, 0xF5B82E},  // islands 1-8
    {0x1F7FB0, 0x2FA98C, 0x9FE8F5},  // 9-16
    {0x3A6EA5, 0xD9A35B, 0xF49FB6},  // 17-28
    {0x16607E, 0x8E7CC3, 0xA7B8C2},  // 29-36
    {0x0E4C66, 0x9CCB5A, 0xFFE27A},  // 37 on
};

// The bounds are inclusive and tested in rising order: 16 still belongs to the second world, 17 to
// the third. Article 0, the foreword, gets the first world's colours.
const WorldStyle& StyleOf(int article) {
    if (article <= 8) return kWorlds[0];
    if (article <= 16) return kWorlds[1];
    if (article <= 28) return kWorlds[2];
    if (article <= 36) return kWorlds[3];
    return kWorlds[4];
}

Canvas Article(int i) {
    constexpr int W = 256, H = 184;
    Canvas c(W, H);
    const WorldStyle& style = StyleOf(i);
    c.Fill(Shape::RoundRect(0, 0, W, H, 14), Color::Hex(Palette::kCream));
    const Shape inner = Shape::RoundRect(10, 10, W - 20, H - 20, 10);
    c.Fill(inner,
           Gradient{Color::Hex(style.sea).Shade(0.25f), Color::Hex(style.sea).Shade(-0.2f), 0, float(H)});
    // Multiplying by an odd number modulo 2^32 maps different articles to different seeds, and
    // spreads neighbouring numbers far apart.
    uint32_t seed = uint32_t(i + 1) * 2654435761u;
    if (i == 0) {
        // The foreword: an open book over the sea.
        c.Fill(Shape::RoundRect(58, 52, 68, 86, 6), Color::Hex(Palette::kWhite));
        c.Fill(Shape::RoundRect(130, 52, 68, 86, 6), Color::Hex(Palette::kWhite));
        for (int l = 0; l < 5; ++l) {
            c.Fill(Shape::RoundRect(66, 64 + l * 14, 50, 4, 2), Color::Hex(Palette::kInk, 0.6f));
            c.Fill(Shape::RoundRect(138, 64 + l * 14, 50, 4, 2), Color::Hex(Palette::kInk, 0.6f));
        }
    } else {
        // An island of this world, with a ruin and the island's own hills.
        const float cx = 128.0f + float(int(Next(seed) % 40) - 20), cy = 120.0f;
        c.Fill(Shape::Ellipse(cx, cy, 92, 34), Color::Hex(Palette::kSand));
        Shape hills = Shape::Ellipse(cx, cy - 14, 64, 30);
        for (int k = 0; k < 3; ++k)
            hills = hills.Union(
                Shape::Ellipse(cx - 50.0f + float(Next(seed) % 100), cy - 20.0f - float(Next(seed) % 16),
                               20.0f + float(Next(seed) % 18), 16.0f + float(Next(seed) % 12)));
        // Clipped to the inner panel so that no hill can paint over the cream frame.
        c.Fill(hills.Intersect(inner), Color::Hex(style.land));
        const int columns = 2 + int(Next(seed) % 3);
        for (int k = 0; k < columns; ++k) {
            const float x = cx - 30.0f + float(k) * 22.0f;
            c.Fill(Shape::RoundRect(x, cy - 66, 10, 42, 3), Color::Hex(Palette::kStone).Shade(0.3f));
        }
        // The beam grows with the columns, which stand 22 apart from cx - 30. Three columns end at
        // cx + 24 and the beam, 74 wide, runs from cx - 38 to cx + 36. It reaches 4 pixels below
        // the column tops, so no gap shows.
        c.Fill(Shape::RoundRect(cx - 38, cy - 72, float(columns) * 22.0f + 8.0f, 10, 3),
               Color::Hex(Palette::kStone).Shade(0.2f));
        for (int k = 0; k < 4; ++k)
            c.Fill(Shape::Circle(24.0f + float(Next(seed) % 208), 22.0f + float(Next(seed) % 40),
                                 3.0f + float(Next(seed) % 4)),
                   Color::Hex(style.accent, 0.8f));
    }
    c.Stroke(Shape::RoundRect(0, 0, W, H, 14), 4, Color::Hex(Palette::kGoldDark));
    return c;
}

Canvas LevelLook(unsigned fill, unsigned ring, bool gold) {
    Canvas c(120, 120);
    c.Fill(Shape::Circle(60, 60, 54), Color::Hex(ring));
    c.Fill(Shape::Circle(60, 60, 46),
           Gradient{Color::Hex(fill).Shade(0.25f), Color::Hex(fill).Shade(-0.15f), 0, 120});
    // The gold line runs at radius 50, between the fill's edge at 46 and the ring's at 54.
    if (gold) c.Stroke(Shape::Circle(60, 60, 50), 5, Color::Hex(Palette::kGold));
    return c;
}

}  // namespace

AtlasBuilder AtlantisArt::Atlas() {
    AtlasBuilder a(4096);
    Canvas open(96, 96);
    const float m = 48.0f, s = 96.0f;
    const Shape shell =
        Shape::Circle(m, m + s * 0.12f, s * 0.4f).Intersect(Shape::RoundRect(0, 0, s, m + s * 0.2f, 0));
    // The circle alone would reach y = 97.9, past the canvas; the cut at y = 67.2 leaves the upper
    // fan.
    open.Fill(shell, Color::Hex(Palette::kGold));
    for (int i = -2; i <= 2; ++i)
        open.Fill(Glyphs::Line(m, m + s * 0.25f, m + float(i) * s * 0.16f, m - s * 0.2f, s * 0.03f),
                  Color::Hex(Palette::kGoldDark));
    // Drawn after the ribs, because it hides their common foot at y = 72.
    open.Fill(Shape::Circle(m, m + s * 0.26f, s * 0.14f), Color::Hex(Palette::kWhite));
    a.Add("ShellOpen", std::move(open));
    a.Add("LevelNotPassed", LevelLook(0x2BA6C9, 0x16607E, false));
    a.Add("LevelPassed", LevelLook(0x4DAA45, 0x2C7432, false));
    a.Add("LevelGolden", LevelLook(0xF5B82E, 0xC9861A, true));
    a.Add("LevelCurrent", LevelLook(0xFF9C8A, 0xE0685A, true));
    for (int i = 0; i <= 93; ++i)
        a.Add("article" + std::to_string(i), Article(i));
    return a;
}
