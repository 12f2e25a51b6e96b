/*
 * Draws the card layers: faces, backs, suits, ranks, special cards, locks, coverings and small
 * particles. CardShape supplies the common outline, Front, Back and Special build whole cards on
 * it, and Theme and Effects collect the finished pictures in an atlas under the names they are
 * looked up by. Most card layers share the kW by kH canvas, so they line up when stacked; the
 * stone is deliberately larger. Text marks depend on the font files, and without them the picture
 * is added with its text missing.
 */
#include "CardArt.h"

#include <cmath>
#include <string>

#include "Glyphs.h"
#include "Palette.h"

namespace {

const char* kSuits[] = {"club", "diamond", "heart", "spade"};
const char* kRankText[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};

// The corner radius shrinks with the inset, so nested outlines keep an even gap around the
// corners. An inset of 14 gives a 168 by 248 rect at (16, 16) with radius 4; beyond 18 the radius
// would turn negative. The fixed 2 pixels keep the soft edge inside the canvas.
Shape CardShape(float inset = 0) {
    return Shape::RoundRect(2 + inset, 2 + inset, CardArt::kW - 4 - 2 * inset, CardArt::kH - 4 - 2 * inset,
                            18 - inset);
}

Canvas Front(unsigned edge) {
    Canvas c(CardArt::kW, CardArt::kH);
    // The full outline in the edge colour goes down first; the paler face, inset by 4, leaves it
    // showing as a 4-pixel rim.
    c.Fill(CardShape(), Color::Hex(edge));
    c.Fill(CardShape(4), Gradient{Color::Hex(0xFFFFFF), Color::Hex(Palette::kCream), 0, float(CardArt::kH)});
    return c;
}

Canvas SuitPicture(const char* suit, int size) {
    Canvas c(size, size);
    // Diamond and heart are told apart by their first letter, so a new suit name starting with d
    // or h would come out red.
    const bool red = suit[0] == 'd' || suit[0] == 'h';
    const float s = float(size) * 0.9f, m = float(size) / 2;
    const Color col = Color::Hex(red ? Palette::kRed : Palette::kBlack);
    c.Fill(Glyphs::Suit(suit, m, m, s), col);
    // a soft highlight keeps the flat look from going dull
    c.Fill(Glyphs::Suit(suit, m, m, s)
               .Offset(-s * 0.06f)
               .Intersect(Shape::Circle(m - s * 0.2f, m - s * 0.22f, s * 0.16f)),
           Color::Hex(Palette::kWhite, 0.14f));
    return c;
}

// The rank counts from 0, so 0 is the ace and 12 the king; it indexes kRankText unchecked.
Canvas RankPicture(int rank, bool red, int size, int fontPx) {
    Canvas c(size, size);
    const Color col = Color::Hex(red ? Palette::kRed : Palette::kBlack);
    c.Text(kRankText[rank], kFontSerifBold, fontPx, col, float(size) / 2, float(size) / 2);
    return c;
}

// The mark is called once, after the frame, so it may paint over the inner stroke. It runs before
// this returns, which is why the callers can capture their locals by reference.
Canvas Special(unsigned top, unsigned bottom, const std::function<void(Canvas&)>& mark) {
    Canvas c(CardArt::kW, CardArt::kH);
    c.Fill(CardShape(), Color::Hex(Palette::kWhite));
    c.Fill(CardShape(5), Gradient{Color::Hex(top), Color::Hex(bottom), 0, float(CardArt::kH)});
    c.Stroke(CardShape(14), 3, Color::Hex(Palette::kWhite, 0.55f));
    mark(c);
    return c;
}

}  // namespace

Canvas CardArt::Back(unsigned base, unsigned accent) {
    Canvas c(kW, kH);
    const Color b = Color::Hex(base), a = Color::Hex(accent);
    c.Fill(CardShape(), Color::Hex(Palette::kWhite));
    c.Fill(CardShape(6), Gradient{b.Shade(0.12f), b.Shade(-0.12f), 0, float(kH)});
    // diamond lattice
    Shape inner = CardShape(14);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 7; ++x) {
            // Odd rows shift by 14, half the 28-pixel column step, which staggers the lattice.
            // Columns of those rows reach x = 198, past the frame, so the diamonds are cut to the
            // inner outline, and the stroke afterwards covers the cut edges.
            const float cx = 16.0f + 28.0f * float(x) + (y % 2 ? 14.0f : 0.0f), cy = 14.0f + 32.0f * float(y);
            c.Fill(Glyphs::Diamond(cx, cy, 16).Intersect(inner), a.Alpha(0.35f));
        }
    c.Stroke(inner, 3, a);
    const float mx = kW / 2.0f, my = kH / 2.0f;
    // The opaque disc hides the lattice under the star.
    c.Fill(Shape::Circle(mx, my, 40), b.Shade(-0.2f));
    c.Stroke(Shape::Circle(mx, my, 40), 4, a);
    c.Fill(Shape::Star(mx, my, 28, 12, 5), a);
    return c;
}

namespace {
// Both tables are indexed by theme % 3 and must keep the same length and order. Theme 4 gives
// entry 1; a negative theme would give a negative index.
const unsigned kThemeBases[] = {0x8A5530, 0x2E63B0, 0x2F8A57};
const unsigned kThemeAccents[] = {0xF0C27A, 0xA9D4FF, 0xBFF0A8};
}  // namespace

// Takes the same colours as the "back" sprite in Theme, so the thumbnail matches the card in play.
Canvas CardArt::ThemeBack(int theme) {
    return Back(kThemeBases[theme % 3], kThemeAccents[theme % 3]);
}

AtlasBuilder CardArt::Theme(int theme) {
    const unsigned base = kThemeBases[theme % 3], accent = kThemeAccents[theme % 3];
    AtlasBuilder atlas;
    atlas.Add("bg", Front(base));
    atlas.Add("back", Back(base, accent));
    atlas.Add("back0", Back(Palette::kGoldDark, 0xFFF1B0));
    atlas.Add("back1", Back(Palette::kSeaDeep, 0x9FE8F5));
    for (const char* s : kSuits) {
        atlas.Add(s, SuitPicture(s, 56));
        atlas.Add(std::string("b") + s, SuitPicture(s, 150));
    }
    for (int r = 0; r < 13; ++r) {
        const std::string n = std::to_string(r + 1);
        // Index 9 is "10", the one rank with two characters, so it gets a smaller font to fit the
        // same square: 84 instead of 100 here, 36 instead of 44 for the corner.
        const int big = r == 9 ? 84 : 100;
        atlas.Add("b" + n, RankPicture(r, false, 120, big));
        atlas.Add("r" + n, RankPicture(r, true, 120, big));
        const int small = r == 9 ? 36 : 44;
        atlas.Add("sb" + n, RankPicture(r, false, 56, small));
        atlas.Add("sr" + n, RankPicture(r, true, 56, small));
    }
    {
        Canvas leaf(64, 64);
        leaf.Fill(Glyphs::Leaf(32, 32, 56, 40), Color::Hex(Palette::kLeaf));
        leaf.Fill(Glyphs::Line(16, 48, 46, 18, 3), Color::Hex(Palette::kLeafDark));
        atlas.Add("l", std::move(leaf));
    }
    {
        Canvas mark(80, 80);
        // Theme colours swapped relative to the card back, with a star in the base colour on an
        // accent disc.
        mark.Fill(Shape::Circle(40, 40, 36), Color::Hex(accent));
        mark.Fill(Shape::Star(40, 40, 28, 12, 5), Color::Hex(base));
        atlas.Add("c", std::move(mark));
    }
    const float mx = kW / 2.0f, my = kH / 2.0f;
    atlas.Add("WildBG", Special(0x8E44D8, 0x3E8DE0, [&](Canvas& c) {
                  const unsigned ring[] = {0xFF5A5A, 0xFFB13B, 0xFFE44D, 0x5AD46A, 0x4DA6FF, 0xB06BFF};
                  // Drawn from largest to smallest, so that each star leaves a coloured rim of the
                  // one before. The outer radius goes 78, 68 and so on down to 28, the inner one
                  // from 34 to 14.
                  for (int i = 0; i < 6; ++i)
                      c.Fill(Shape::Star(mx, my, 78.0f - 10.0f * float(i), 34.0f - 4.0f * float(i), 5),
                             Color::Hex(ring[i]));
                  c.Text("WILD", kFontBold, 30, Color::Hex(Palette::kWhite), mx, 238);
              }));
    atlas.Add("UnlockSandBG", Special(Palette::kSand, Palette::kSandDark, [&](Canvas& c) {
                  // The handle spans y 110 to 220 and the head drawn over it 70 to 120, so the
                  // overlap of 10 pixels hides the joint.
                  c.Fill(Shape::RoundRect(mx - 12, my - 30, 24, 110, 8), Color::Hex(0x8A5A2B));
                  c.Fill(Shape::RoundRect(mx - 60, my - 70, 120, 50, 12), Color::Hex(Palette::kStone));
                  c.Fill(Shape::RoundRect(mx - 60, my - 70, 120, 16, 8),
                         Color::Hex(Palette::kStone).Shade(0.3f));
              }));
    atlas.Add("LightningBG", Special(0x2B3A80, 0x141B40, [&](Canvas& c) {
                  // The glow uses a bolt of size 190 under one of 170, so that light remains
                  // visible around the edge.
                  c.Shadow(Glyphs::Bolt(mx, my, 190), 18, 0, 0, Color::Hex(0xFFF59A, 0.8f));
                  c.Fill(Glyphs::Bolt(mx, my, 170), Color::Hex(0xFFE24A));
              }));
    atlas.Add("PopBlackBG", Special(0x4A4D5C, 0x1E2029, [&](Canvas& c) {
                  c.Fill(Glyphs::Spade(mx - 38, my - 40, 70), Color::Hex(Palette::kWhite));
                  c.Fill(Glyphs::Club(mx + 38, my + 40, 70), Color::Hex(Palette::kWhite));
              }));
    atlas.Add("PopRedBG", Special(0xF0676C, 0xA8222A, [&](Canvas& c) {
                  c.Fill(Glyphs::Heart(mx - 38, my - 40, 70), Color::Hex(Palette::kWhite));
                  c.Fill(Glyphs::Diamond(mx + 38, my + 40, 70), Color::Hex(Palette::kWhite));
              }));
    atlas.Add("FlowerBG", Special(0x7FD67A, 0x2F9A55, [&](Canvas& c) {
                  c.Fill(Glyphs::Flower(mx, my, 150), Color::Hex(0xFF8FB8));
                  c.Fill(Shape::Circle(mx, my, 22), Color::Hex(Palette::kGold));
              }));
    return atlas;
}

AtlasBuilder CardArt::Effects() {
    AtlasBuilder atlas;
    const float mx = kW / 2.0f, my = kH / 2.0f;
    {
        Canvas c = Front(Palette::kGold);
        c.Stroke(CardShape(10), 3, Color::Hex(Palette::kGold, 0.7f));
        atlas.Add("BonusFront", std::move(c));
    }
    {
        Canvas c = Back(Palette::kGold, 0xFFF6C8);
        // This disc of radius 34 covers the star from Back, whose points reach 28, yet stays
        // inside the ring stroked at 40.
        c.Fill(Shape::Circle(mx, my, 34), Color::Hex(Palette::kGoldDark));
        c.Text("$", kFontBold, 44, Color::Hex(0xFFF6C8), mx, my);
        atlas.Add("BonusBack", std::move(c));
    }
    auto lock = [&](Canvas& c, unsigned body) {
        // The ring is cut at y = 124, exactly where the body begins, so just the arch of the
        // shackle remains. Moving the body means moving this cut too.
        c.Fill(Glyphs::Ring(mx, my - 18, 24, 10).Intersect(Shape::RoundRect(mx - 40, my - 60, 80, 44, 0)),
               Color::Hex(0xE8E8EE));
        c.Fill(Shape::RoundRect(mx - 36, my - 16, 72, 58, 10), Color::Hex(body));
        c.Fill(Shape::Circle(mx, my + 8, 8), Color::Hex(Palette::kInk));
    };
    {
        Canvas c = Back(0x2C8FD0, 0xBDEBFF);
        // Since 5 and 7 have no common factor, (i * 5) % 7 visits 0, 5, 3, 1, 6, 4, 2: seven
        // different heights without a random generator.
        for (int i = 0; i < 7; ++i)
            c.Stroke(Shape::Circle(30.0f + 24.0f * float(i), 60.0f + 25.0f * float((i * 5) % 7),
                                   6.0f + float(i % 3) * 3),
                     2, Color::Hex(0xE6F7FF, 0.8f));
        lock(c, Palette::kSeaDeep);
        atlas.Add("WaterLockBG", std::move(c));
    }
    {
        Canvas c = Back(Palette::kSandDark, 0xFFF0C8);
        lock(c, 0x8A5A2B);
        atlas.Add("SandLockBG", std::move(c));
    }
    atlas.Add("SandBG", Back(Palette::kSand, 0xFFF3D6));
    auto reeds = [&](unsigned colour, int count, float height, uint32_t seed) {
        Canvas c(kW, kH);
        uint32_t st = seed;
        auto rnd = [&st] {
            st = st * 1664525u + 1013904223u;
            // The 24 remaining bits fit a float exactly, so the result is at least 0 and stays
            // below 1.
            return float(st >> 8) / 16777216.0f;
        };
        for (int i = 0; i < count; ++i) {
            // Blades reach between 55 and 100 percent of the height. For 190 the tips lie between
            // y = 175.5 and 90, measured from the card's bottom at 280. The draws are taken in a
            // fixed order, so a new one between them changes the blades that follow.
            const float x = 6.0f + (kW - 12.0f) * rnd(), top = kH - height * (0.55f + 0.45f * rnd());
            const float lean = (rnd() - 0.5f) * 40.0f;
            const Color col = Color::Hex(colour).Shade((rnd() - 0.5f) * 0.4f);
            c.Fill(Shape::Polygon({{x - 7, float(kH) - 4}, {x + 7, float(kH) - 4}, {x + lean, top}})
                       .Intersect(CardShape()),
                   col);
        }
        return c;
    };
    atlas.Add("Reeds", reeds(Palette::kLeaf, 26, 190, 7));
    atlas.Add("DeepReeds", reeds(Palette::kLeafDark, 40, 260, 9));
    {
        Canvas c(kW, kH);
        // Both colours are translucent, denser towards the bottom, so what lies under this layer
        // still shows through.
        c.Fill(CardShape(), Gradient{Color::Hex(0x7FD8F0, 0.55f), Color::Hex(0x1F7FB5, 0.8f), 0, float(kH)});
        for (int i = 0; i < 5; ++i) {
            const float y = 50.0f + 45.0f * float(i);
            for (int k = 0; k < 4; ++k)
                c.Fill(Glyphs::Line(20.0f + 45.0f * float(k), y, 40.0f + 45.0f * float(k), y - 6, 4)
                           .Intersect(CardShape(6)),
                       Color::Hex(0xFFFFFF, 0.5f));
        }
        atlas.Add("Water", std::move(c));
    }
    {
        // The canvas is 12 pixels larger than a card in both directions, and the corners of the
        // rock use that space, reaching x = 206 and y = 286.
        Canvas c(kW + 12, kH + 12);
        const Shape rock = Shape::Polygon(
            {{20, 30}, {90, 6}, {180, 22}, {206, 120}, {196, 250}, {120, 286}, {30, 270}, {6, 160}});
        c.Fill(rock, Color::Hex(Palette::kStone));
        c.Fill(rock.Offset(-14).Translate(-6, -8), Color::Hex(Palette::kStone).Shade(0.18f));
        // The three cracks meet at (110, 150).
        c.Fill(Glyphs::Line(60, 90, 110, 150, 5), Color::Hex(Palette::kStone).Shade(-0.35f));
        c.Fill(Glyphs::Line(110, 150, 150, 130, 5), Color::Hex(Palette::kStone).Shade(-0.35f));
        c.Fill(Glyphs::Line(110, 150, 100, 220, 5), Color::Hex(Palette::kStone).Shade(-0.35f));
        atlas.Add("Stone", std::move(c));
    }
    // particles
    {
        Canvas c(32, 32);
        c.Fill(Glyphs::Drop(16, 16, 28), Color::Hex(0x8FE0FF));
        atlas.Add("Droplet", std::move(c));
    }
    {
        Canvas c(32, 32);
        c.Fill(Shape::Star(16, 16, 15, 4, 4), Color::Hex(0xFFFFFF));
        atlas.Add("Spark", std::move(c));
    }
    {
        Canvas c(64, 64);
        // A shadow without offset serves as a round glow. It fades out 14 pixels beyond the small
        // circle, about 18 from the centre, well inside the 64-pixel picture, and even the middle
        // is not fully opaque, at about 0.71.
        c.Shadow(Shape::Circle(32, 32, 4), 28, 0, 0, Color::Hex(0xFFFFFF));
        atlas.Add("Glow", std::move(c));
    }
    {
        Canvas c(32, 32);
        c.Fill(Glyphs::Leaf(16, 16, 26, 30), Color::Hex(Palette::kLeaf));
        atlas.Add("Leaf", std::move(c));
    }
    {
        Canvas c(16, 24);
        c.Fill(Shape::RoundRect(1, 1, 14, 22, 3), Color::Hex(0xFFFFFF));
        atlas.Add("Confetti", std::move(c));
    }
    {
        Canvas c(32, 32);
        c.Stroke(Shape::Circle(16, 16, 12), 2.5f, Color::Hex(0xFFFFFF, 0.9f));
        c.Fill(Shape::Circle(11, 11, 3), Color::Hex(0xFFFFFF, 0.9f));
        atlas.Add("Bubble", std::move(c));
    }
    {
        Canvas c(16, 16);
        c.Fill(Shape::Circle(8, 8, 6), Color::Hex(Palette::kSandDark));
        atlas.Add("SandGrain", std::move(c));
    }
    {
        Canvas c(64, 64);
        // The halo goes first so that the white bolt stays crisp on top.
        c.Shadow(Shape::Circle(32, 32, 6), 22, 0, 0, Color::Hex(0xFFF2A0));
        c.Fill(Glyphs::Bolt(32, 32, 56), Color::Hex(0xFFFFFF));
        atlas.Add("LightningSpark", std::move(c));
    }
    return atlas;
}
