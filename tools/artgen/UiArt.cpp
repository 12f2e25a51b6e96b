/*
 * Paints the game's interface pieces, item icons, sale badges and portraits from simple shapes,
 * and returns them in separate atlases by use. Small helpers hold the looks that repeat, such as
 * buttons, panels and the round plate, and the coin and star painters serve several sizes. Each
 * picture is finished on its own canvas before it is added under a name. Sales and portraits both
 * use plain numbers as names, so they have to stay in different atlases. Within a picture, later
 * calls paint over earlier ones, so reordering them changes what is visible.
 */
#include "UiArt.h"

#include <cmath>
#include <functional>
#include <string>

#include "Glyphs.h"
#include "Palette.h"

namespace {

// Makes a raised button from one colour. The darker base reaches y = 80 and the face stops at 72,
// which leaves an 8 pixel lip at the bottom. The pale strip near the top is the gloss; its radius
// of 11 is half its height, so its ends are fully round.
Canvas Button(unsigned colour) {
    Canvas c(160, 80);
    const Color b = Color::Hex(colour);
    c.Fill(Shape::RoundRect(0, 6, 160, 74, 26), b.Shade(-0.35f));
    c.Fill(Shape::RoundRect(0, 0, 160, 72, 26), Gradient{b.Shade(0.2f), b.Shade(-0.05f), 0, 72});
    c.Fill(Shape::RoundRect(10, 6, 140, 22, 11), Color::Hex(0xFFFFFF, 0.25f));
    return c;
}

// The edge colour fills the whole tile and the fill covers all but an 8 pixel rim. Alpha applies
// to both layers, so where they overlap the panel is denser: with ordinary blending, 0.85 over
// 0.85 gives about 0.98 in the middle and 0.85 on the rim.
Canvas Panel(unsigned fill, unsigned edge, float alpha) {
    Canvas c(160, 160);
    c.Fill(Shape::RoundRect(0, 0, 160, 160, 36), Color::Hex(edge, alpha));
    c.Fill(Shape::RoundRect(8, 8, 144, 144, 30), Color::Hex(fill, alpha));
    return c;
}

// Calls the painter at once, before returning, so a lambda passed here may capture locals by
// reference. It gets the centre as m and the side as s, which lets one drawing suit any size.
Canvas Icon(int size, const std::function<void(Canvas&, float m, float s)>& draw) {
    Canvas c(size, size);
    draw(c, float(size) / 2, float(size));
    return c;
}

// The round plate every item icon sits on, so the row of boosters reads as one set.
void Plate(Canvas& c, float m, float s, unsigned colour) {
    // Has to be the first call in an icon, since it would cover anything painted before it. The
    // dark underlay sits 0.02 s lower and ends at 0.98 s, so even the lowest part stays on the
    // canvas.
    const Color b = Color::Hex(colour);
    c.Fill(Shape::Circle(m, m + s * 0.02f, s * 0.46f), b.Shade(-0.4f));
    c.Fill(Shape::Circle(m, m, s * 0.45f), Gradient{b.Shade(0.25f), b.Shade(-0.1f), 0, s});
    c.Stroke(Shape::Circle(m, m, s * 0.41f), s * 0.015f, Color::Hex(0xFFFFFF, 0.45f));
}

// Draws onto a plate that is already there. The dial's radius of 0.3 s leaves part of the plate
// free below it for a caption.
void Clock(Canvas& c, float m, float s) {
    c.Fill(Shape::Circle(m, m, s * 0.3f), Color::Hex(Palette::kCream));
    c.Stroke(Shape::Circle(m, m, s * 0.3f), s * 0.04f, Color::Hex(Palette::kInk));
    c.Fill(Glyphs::Line(m, m, m, m - s * 0.2f, s * 0.04f), Color::Hex(Palette::kInk));
    c.Fill(Glyphs::Line(m, m, m + s * 0.14f, m, s * 0.04f), Color::Hex(Palette::kInk));
}

void MiniCard(Canvas& c, float cx, float cy, float s, unsigned face, float tilt) {
    // Here s is the card's own scale, not necessarily the canvas size: the card is 0.32 s wide and
    // 0.44 s high around (cx, cy). A scale of 208 gives roughly 67 by 92 pixels.
    const Shape card = Shape::RoundRect(cx - s * 0.16f, cy - s * 0.22f, s * 0.32f, s * 0.44f, s * 0.04f);
    (void)tilt;
    // The card grown slightly in ink goes under the face and remains as its outline.
    c.Fill(card.Offset(s * 0.012f), Color::Hex(Palette::kInk));
    c.Fill(card, Color::Hex(face));
}

}  // namespace

Canvas UiArt::Coin(int size) {
    Canvas c(size, size);
    const float m = float(size) / 2, s = float(size);
    // The lowered dark disc shows as the coin's thickness. Its bottom is at 0.99 of the size, so a
    // larger shift or radius would be cut off by the canvas.
    c.Fill(Shape::Circle(m, m + s * 0.03f, s * 0.46f), Color::Hex(Palette::kGoldDark).Shade(-0.2f));
    c.Fill(Shape::Circle(m, m, s * 0.46f), Color::Hex(Palette::kGoldDark));
    c.Fill(Shape::Circle(m, m, s * 0.38f), Gradient{Color::Hex(0xFFE27A), Color::Hex(Palette::kGold), 0, s});
    c.Fill(Shape::Star(m, m, s * 0.22f, s * 0.1f, 5), Color::Hex(Palette::kGoldDark));
    c.Fill(Shape::Circle(m - s * 0.16f, m - s * 0.18f, s * 0.06f), Color::Hex(0xFFFFFF, 0.7f));
    return c;
}

Canvas UiArt::StarPicture(int size, bool filled) {
    Canvas c(size, size);
    const float m = float(size) / 2, s = float(size);
    // A five-pointed star reaches further up from its centre than down. Lowering the centre by
    // 0.03 s evens the margins, to 0.06 s above and about 0.09 s below. The full and the empty
    // star share this outline, so one can replace the other without a jump.
    const Shape star = Shape::Star(m, m + s * 0.03f, s * 0.47f, s * 0.22f, 5);
    if (filled) {
        c.Fill(star.Offset(s * 0.02f), Color::Hex(Palette::kGoldDark));
        c.Fill(star, Gradient{Color::Hex(0xFFEA7A), Color::Hex(Palette::kGold), 0, s});
        // Clipping the highlight to the star keeps it from spilling past the edge between two
        // points.
        c.Fill(star.Intersect(Shape::Circle(m - s * 0.1f, m - s * 0.12f, s * 0.14f)),
               Color::Hex(0xFFFFFF, 0.5f));
    } else {
        c.Fill(star.Offset(s * 0.02f), Color::Hex(0x5E6270));
        c.Fill(star, Color::Hex(0x9CA1B0));
    }
    return c;
}

AtlasBuilder UiArt::Interface() {
    AtlasBuilder a;
    // The border is wider than the button's 26 pixel corner radius, so the curved sides lie within
    // it and the stretch between them is straight.
    const std::array<int, 4> buttonBorder{30, 30, 30, 30};
    a.Add("ButtonGreen", Button(0x4CC35A), 0.5f, 0.5f, buttonBorder);
    a.Add("ButtonBlue", Button(0x3D8FE0), 0.5f, 0.5f, buttonBorder);
    a.Add("ButtonRed", Button(0xE5484D), 0.5f, 0.5f, buttonBorder);
    a.Add("ButtonYellow", Button(0xF5B52E), 0.5f, 0.5f, buttonBorder);
    a.Add("ButtonPurple", Button(0x9B5DE5), 0.5f, 0.5f, buttonBorder);
    a.Add("ButtonGray", Button(0x9AA0A8), 0.5f, 0.5f, buttonBorder);
    // 44 covers the panel's outer corner of 36 and the inner one, which ends at 8 + 30 = 38.
    const std::array<int, 4> panelBorder{44, 44, 44, 44};
    a.Add("Panel", Panel(Palette::kCream, 0xC89A5C, 1.0f), 0.5f, 0.5f, panelBorder);
    a.Add("PanelBlue", Panel(0xDDF2FF, 0x3D8FE0, 1.0f), 0.5f, 0.5f, panelBorder);
    a.Add("PanelDark", Panel(0x1B2235, 0x0E1220, 0.85f), 0.5f, 0.5f, panelBorder);
    {
        Canvas c(16, 16);
        // A radius of 0 gives square corners, so the white reaches the edges of the tile.
        c.Fill(Shape::RoundRect(0, 0, 16, 16, 0), Color::Hex(0xFFFFFF));
        a.Add("White", std::move(c), 0.5f, 0.5f, {4, 4, 4, 4});
    }
    {
        Canvas c(64, 64);
        // A radius of 31 in a half size of 32 leaves one pixel around the disc for its smooth
        // edge.
        c.Fill(Shape::Circle(32, 32, 31), Color::Hex(0xFFFFFF));
        a.Add("Circle", std::move(c));
    }
    {
        Canvas c(400, 100);
        // The fifth point, at x = 22, pulls the outer side inwards and gives the tail its notch.
        // The second tail mirrors the first about x = 200.
        c.Fill(Shape::Polygon({{0, 20}, {60, 20}, {60, 90}, {0, 90}, {22, 55}}), Color::Hex(0xB8323A));
        c.Fill(Shape::Polygon({{400, 20}, {340, 20}, {340, 90}, {400, 90}, {378, 55}}), Color::Hex(0xB8323A));
        // Starts at x = 40 while the tails run to 60, so the ribbon overlaps each by 20 pixels and
        // has to come after them.
        c.Fill(Shape::RoundRect(40, 4, 320, 76, 14),
               Gradient{Color::Hex(0xF0646A), Color::Hex(0xD63D44), 4, 80});
        // The 70 pixel side borders take in the whole 60 pixel tails, notches included.
        a.Add("Banner", std::move(c), 0.5f, 0.5f, {70, 24, 70, 24});
    }
    {
        Canvas c(120, 40);
        // The track inset by 4 measures 112 by 32, the same as the ProgressFill picture, so the
        // two sizes should change together.
        c.Fill(Shape::RoundRect(0, 0, 120, 40, 20), Color::Hex(0x2A2F45));
        c.Fill(Shape::RoundRect(4, 4, 112, 32, 16), Color::Hex(0x474E6B));
        a.Add("ProgressBar", std::move(c), 0.5f, 0.5f, {20, 20, 20, 20});
    }
    {
        Canvas c(112, 32);
        c.Fill(Shape::RoundRect(0, 0, 112, 32, 16),
               Gradient{Color::Hex(0x8BEA6A), Color::Hex(0x3FB34F), 0, 32});
        c.Fill(Shape::RoundRect(8, 4, 96, 8, 4), Color::Hex(0xFFFFFF, 0.35f));
        // Unlike the bar, the fill is anchored at 0 across instead of 0.5, which puts its anchor
        // on the left edge.
        a.Add("ProgressFill", std::move(c), 0.0f, 0.5f, {16, 16, 16, 16});
    }
    // A coloured disc with a 4 pixel white rim: radius 23 in white, then 19 in colour.
    auto badge = [](unsigned colour) {
        Canvas c(48, 48);
        c.Fill(Shape::Circle(24, 24, 23), Color::Hex(0xFFFFFF));
        c.Fill(Shape::Circle(24, 24, 19), Color::Hex(colour));
        return c;
    };
    a.Add("Badge", badge(0xE5484D));
    a.Add("BadgeGreen", badge(0x4CC35A));
    a.Add("BadgeBlue", badge(0x3D8FE0));
    a.Add("CoinSmall", Coin(40));
    a.Add("CoinBag", Icon(128, [](Canvas& c, float m, float s) {
              c.Fill(Shape::Circle(m, m + s * 0.12f, s * 0.34f), Color::Hex(0xB07A3A));
              // The neck narrows from 0.32 s at its mouth to 0.16 s where it meets the bag. Its
              // lower end lies inside the round body, so no gap shows, and the dark tie is drawn
              // across the narrowest part.
              c.Fill(Shape::Polygon({{m - s * 0.16f, m - s * 0.24f},
                                     {m + s * 0.16f, m - s * 0.24f},
                                     {m + s * 0.08f, m - s * 0.1f},
                                     {m - s * 0.08f, m - s * 0.1f}}),
                     Color::Hex(0xB07A3A));
              c.Fill(Glyphs::Line(m - s * 0.12f, m - s * 0.1f, m + s * 0.12f, m - s * 0.1f, s * 0.05f),
                     Color::Hex(0x6E4A22));
              c.Fill(Shape::Circle(m, m + s * 0.14f, s * 0.14f), Color::Hex(Palette::kGold));
              // Text sizes are whole pixels, so the fraction is dropped: 0.2 of 128 is 25.6 and
              // becomes 25. The sign is centred on the same point as the gold disc.
              c.Text("$", kFontBold, int(s * 0.2f), Color::Hex(Palette::kGoldDark), m, m + s * 0.14f);
          }));
    a.Add("Pearl", Icon(96, [](Canvas& c, float m, float s) {
              c.Fill(Shape::Circle(m, m, s * 0.42f),
                     Gradient{Color::Hex(0xFFFFFF), Color::Hex(0xD9D2F0), 0, s});
              c.Fill(Shape::Circle(m - s * 0.14f, m - s * 0.14f, s * 0.1f), Color::Hex(0xFFFFFF));
              // The outline follows the same circle as the fill and comes last, so it covers the
              // fill's edge.
              c.Stroke(Shape::Circle(m, m, s * 0.42f), s * 0.02f, Color::Hex(0xA89BD0));
          }));
    a.Add("Star", StarPicture(96, true));
    a.Add("StarEmpty", StarPicture(96, false));
    a.Add("StarSmall", StarPicture(40, true));
    a.Add("Shell", Icon(96, [](Canvas& c, float m, float s) {
              // The rectangle runs from the top of the canvas down to 0.7 s and keeps only the
              // upper part of the circle, which would otherwise reach 1.02 s and leave the canvas.
              const Shape shell = Shape::Circle(m, m + s * 0.12f, s * 0.4f)
                                      .Intersect(Shape::RoundRect(0, 0, s, m + s * 0.2f, 0));
              // The hinge begins at 0.68 s, slightly above the cut at 0.7 s, so the two parts join
              // without a gap.
              c.Fill(shell.Union(
                         Shape::RoundRect(m - s * 0.12f, m + s * 0.18f, s * 0.24f, s * 0.14f, s * 0.04f)),
                     Color::Hex(0xFF9C8A));
              for (int i = -2; i <= 2; ++i)
                  c.Fill(Glyphs::Line(m, m + s * 0.25f, m + float(i) * s * 0.16f, m - s * 0.2f, s * 0.03f),
                         Color::Hex(0xE0685A));
          }));
    a.Add(
        "Lock", Icon(96, [](Canvas& c, float m, float s) {
            // Only the part of the ring above the middle is kept, as the shackle. The body starts
            // at 0.4 s and is painted next, so it hides the cut ends at 0.5 s.
            c.Fill(
                Glyphs::Ring(m, m - s * 0.1f, s * 0.2f, s * 0.08f).Intersect(Shape::RoundRect(0, 0, s, m, 0)),
                Color::Hex(0xC9CDD6));
            c.Fill(Shape::RoundRect(m - s * 0.3f, m - s * 0.1f, s * 0.6f, s * 0.46f, s * 0.08f),
                   Color::Hex(Palette::kGold));
            c.Fill(Shape::Circle(m, m + s * 0.1f, s * 0.07f), Color::Hex(Palette::kGoldDark));
        }));
    a.Add(
        "Check", Icon(64, [](Canvas& c, float m, float s) {
            c.Fill(Shape::Circle(m, m, s * 0.46f), Color::Hex(0x4CC35A));
            // Both strokes use the point (0.44 s, 0.68 s), which is what joins them into a tick;
            // move it in both or neither.
            c.Fill(Glyphs::Line(s * 0.28f, s * 0.52f, s * 0.44f, s * 0.68f, s * 0.1f), Color::Hex(0xFFFFFF));
            c.Fill(Glyphs::Line(s * 0.44f, s * 0.68f, s * 0.74f, s * 0.34f, s * 0.1f), Color::Hex(0xFFFFFF));
        }));
    a.Add(
        "Close", Icon(72, [](Canvas& c, float m, float s) {
            c.Fill(Shape::Circle(m, m, s * 0.46f), Color::Hex(0xFFFFFF));
            c.Fill(Shape::Circle(m, m, s * 0.4f), Color::Hex(0xE5484D));
            c.Fill(Glyphs::Line(s * 0.34f, s * 0.34f, s * 0.66f, s * 0.66f, s * 0.1f), Color::Hex(0xFFFFFF));
            c.Fill(Glyphs::Line(s * 0.66f, s * 0.34f, s * 0.34f, s * 0.66f, s * 0.1f), Color::Hex(0xFFFFFF));
        }));
    // d mirrors the triangle left or right about the centre. Mirroring also reverses the order of
    // the corners, which the polygon's inside test does not mind.
    auto arrow = [](bool right) {
        return Icon(72, [right](Canvas& c, float m, float s) {
            c.Fill(Shape::Circle(m, m, s * 0.46f), Color::Hex(0x3D8FE0));
            const float d = right ? 1.0f : -1.0f;
            c.Fill(Shape::Polygon({{m + d * s * 0.22f, m},
                                   {m - d * s * 0.12f, m - s * 0.24f},
                                   {m - d * s * 0.12f, m + s * 0.24f}}),
                   Color::Hex(0xFFFFFF));
        });
    };
    a.Add("ArrowLeft", arrow(false));
    a.Add("ArrowRight", arrow(true));
    a.Add("Settings", Icon(96, [](Canvas& c, float m, float s) {
              Shape gear = Shape::Circle(m, m, s * 0.3f);
              // Eight round teeth at 45 degree steps. Their centres lie at 0.32 s, just outside
              // the 0.3 s hub, so each stays attached and sticks out to 0.41 s. Every union wraps
              // the one before, so a distance query evaluates all of them.
              for (int i = 0; i < 8; ++i) {
                  const float an = float(i) * 3.14159265f / 4.0f;
                  gear = gear.Union(
                      Shape::Circle(m + std::cos(an) * s * 0.32f, m + std::sin(an) * s * 0.32f, s * 0.09f));
              }
              // The hole is cut from the finished union, not painted over it, so whatever lies
              // behind the icon shows through.
              c.Fill(gear.Subtract(Shape::Circle(m, m, s * 0.13f)), Color::Hex(0x6E7A90));
          }));
    a.Add("guipai", Icon(96, [](Canvas& c, float m, float s) {
              // The rectangle is exactly as wide as the circle and starts at its centre line, so
              // the dome runs smoothly into straight sides.
              const Shape body =
                  Shape::Circle(m, m - s * 0.08f, s * 0.3f)
                      .Union(Shape::RoundRect(m - s * 0.3f, m - s * 0.08f, s * 0.6f, s * 0.4f, s * 0.02f));
              Shape ghost = body;
              // Bites three round notches out of the lower edge, 0.2 s apart. Their centres are
              // just below the body's bottom at 0.82 s, so slightly more than half of each circle
              // cuts in.
              for (int i = 0; i < 3; ++i)
                  ghost = ghost.Subtract(
                      Shape::Circle(m - s * 0.2f + float(i) * s * 0.2f, m + s * 0.34f, s * 0.08f));
              c.Fill(ghost, Color::Hex(0xF2F0FF));
              c.Fill(Shape::Circle(m - s * 0.1f, m - s * 0.1f, s * 0.05f), Color::Hex(Palette::kInk));
              c.Fill(Shape::Circle(m + s * 0.1f, m - s * 0.1f, s * 0.05f), Color::Hex(Palette::kInk));
          }));
    auto dot = [](unsigned colour) {
        Canvas c(40, 40);
        c.Fill(Shape::Circle(20, 20, 18), Color::Hex(0xFFFFFF));
        c.Fill(Shape::Circle(20, 20, 14), Color::Hex(colour));
        return c;
    };
    a.Add("DotRed", dot(Palette::kRed));
    a.Add("DotBlack", dot(Palette::kBlack));
    a.Add("DotDim", dot(0xB6BAC4));
    a.Add(
        "Character",
        [] {
            // The celebration character's body: a flat figure the skeleton stand-in hops and sways.
            Canvas c(200, 320);
            // The lambda is called on the spot, which keeps these names out of the surrounding
            // function and gives Add a finished canvas.
            const Color skin = Color::Hex(0xF9D7B5), dress = Color::Hex(0xE5484D),
                        hair = Color::Hex(0x3B2A20);
            c.Fill(Shape::Polygon({{60, 150}, {140, 150}, {175, 290}, {25, 290}}), dress);
            c.Fill(Shape::RoundRect(40, 290, 120, 14, 7), dress.Shade(-0.25f));
            c.Fill(Glyphs::Line(62, 165, 22, 95, 16), skin);
            c.Fill(Glyphs::Line(138, 165, 178, 95, 16), skin);
            c.Fill(Glyphs::Line(80, 295, 78, 316, 14), skin);
            c.Fill(Glyphs::Line(120, 295, 122, 316, 14), skin);
            // The hair disc is larger than the face and goes down first, so it stays visible as a
            // frame around the head.
            c.Fill(Shape::Circle(100, 96, 58), hair);
            c.Fill(Shape::Circle(100, 100, 46), skin);
            // The fringe is a circle cut off at y = 72. The eyes start at 96, so they stay clear
            // of it.
            c.Fill(Shape::Circle(100, 70, 48).Intersect(Shape::RoundRect(40, 20, 120, 52, 0)), hair);
            c.Fill(Shape::Circle(83, 102, 6), Color::Hex(Palette::kInk));
            c.Fill(Shape::Circle(117, 102, 6), Color::Hex(Palette::kInk));
            // The rectangle starts at the circle's centre line, leaving the lower half as a smile.
            c.Fill(Shape::Circle(100, 118, 12).Intersect(Shape::RoundRect(80, 118, 40, 14, 0)),
                   Color::Hex(0xC0504D));
            c.Fill(Shape::Circle(72, 116, 7), Color::Hex(0xFF9C8A, 0.6f));
            c.Fill(Shape::Circle(128, 116, 7), Color::Hex(0xFF9C8A, 0.6f));
            return c;
        }(),
        0.5f, 0.0f);
    // One painter for the four level states, so they differ only in colour and in the small star
    // at the top. The dark underlay is 0.04 s lower and shows as a lip.
    auto levelButton = [](unsigned colour, bool star) {
        return Icon(112, [=](Canvas& c, float m, float s) {
            c.Fill(Shape::Circle(m, m + s * 0.04f, s * 0.44f), Color::Hex(colour).Shade(-0.35f));
            c.Fill(Shape::Circle(m, m, s * 0.44f),
                   Gradient{Color::Hex(colour).Shade(0.25f), Color::Hex(colour), 0, s});
            c.Stroke(Shape::Circle(m, m, s * 0.37f), s * 0.03f, Color::Hex(0xFFFFFF, 0.5f));
            if (star)
                c.Fill(Shape::Star(m, m - s * 0.3f, s * 0.14f, s * 0.06f, 5), Color::Hex(Palette::kGold));
        });
    };
    a.Add("LevelButton", levelButton(0x9AA0A8, false));
    a.Add("LevelButtonPassed", levelButton(0x3D8FE0, false));
    a.Add("LevelButtonGold", levelButton(Palette::kGold, true));
    a.Add("LevelButtonCurrent", levelButton(0x4CC35A, false));
    a.Add("Gift", Icon(112, [](Canvas& c, float m, float s) {
              c.Fill(Shape::RoundRect(s * 0.16f, s * 0.42f, s * 0.68f, s * 0.46f, s * 0.05f),
                     Color::Hex(0xE5484D));
              c.Fill(Shape::RoundRect(s * 0.1f, s * 0.3f, s * 0.8f, s * 0.16f, s * 0.04f),
                     Color::Hex(0xF0646A));
              // Spans 0.3 s to 0.88 s, the top of the lid to the bottom of the box, so it has to
              // follow both.
              c.Fill(Shape::RoundRect(m - s * 0.06f, s * 0.3f, s * 0.12f, s * 0.58f, 0),
                     Color::Hex(Palette::kGold));
              c.Fill(Shape::Circle(m - s * 0.12f, s * 0.24f, s * 0.09f)
                         .Union(Shape::Circle(m + s * 0.12f, s * 0.24f, s * 0.09f)),
                     Color::Hex(Palette::kGold));
          }));
    a.Add("Chest", Icon(112, [](Canvas& c, float m, float s) {
              c.Fill(Shape::RoundRect(s * 0.12f, s * 0.44f, s * 0.76f, s * 0.4f, s * 0.05f),
                     Color::Hex(0x8A5A2B));
              // The lid ends at 0.48 s and the body begins at 0.44 s; the overlap leaves no gap,
              // and the dark band from 0.46 s to 0.5 s covers the seam.
              c.Fill(Shape::RoundRect(s * 0.12f, s * 0.24f, s * 0.76f, s * 0.24f, s * 0.1f),
                     Color::Hex(0xB07A3A));
              c.Fill(Shape::RoundRect(m - s * 0.08f, s * 0.4f, s * 0.16f, s * 0.16f, s * 0.03f),
                     Color::Hex(Palette::kGold));
              c.Fill(Shape::RoundRect(s * 0.12f, s * 0.46f, s * 0.76f, s * 0.04f, 0),
                     Color::Hex(Palette::kGoldDark));
          }));
    a.Add("Hint", Icon(96, [](Canvas& c, float m, float s) {
              // A shadow with no shift and a pale colour works as a glow around the bulb. It comes
              // before the bulb, which then stays crisp.
              c.Shadow(Shape::Circle(m, m - s * 0.08f, s * 0.24f), s * 0.16f, 0, 0,
                       Color::Hex(0xFFF2A0, 0.8f));
              c.Fill(Shape::Circle(m, m - s * 0.08f, s * 0.24f), Color::Hex(0xFFE27A));
              c.Fill(Shape::RoundRect(m - s * 0.1f, m + s * 0.14f, s * 0.2f, s * 0.18f, s * 0.04f),
                     Color::Hex(0x8A8F9C));
          }));
    a.Add("Mail", Icon(96, [](Canvas& c, float m, float s) {
              c.Fill(Shape::Circle(m, m, s * 0.47f), Color::Hex(0x3D8FE0));
              c.Fill(Shape::RoundRect(s * 0.1f, s * 0.24f, s * 0.8f, s * 0.54f, s * 0.06f),
                     Color::Hex(0xFFFFFF));
              // The two flap lines meet at the centre and use the plate's blue, so they look like
              // cuts through the envelope.
              c.Fill(Glyphs::Line(s * 0.2f, s * 0.32f, m, s * 0.54f, s * 0.05f), Color::Hex(0x3D8FE0));
              c.Fill(Glyphs::Line(s * 0.8f, s * 0.32f, m, s * 0.54f, s * 0.05f), Color::Hex(0x3D8FE0));
          }));
    a.Add("Calendar", Icon(96, [](Canvas& c, float m, float s) {
              c.Fill(Shape::RoundRect(s * 0.14f, s * 0.2f, s * 0.72f, s * 0.66f, s * 0.08f),
                     Color::Hex(0xFFFFFF));
              // The header has the page's width and corner radius, so their top corners coincide.
              c.Fill(Shape::RoundRect(s * 0.14f, s * 0.2f, s * 0.72f, s * 0.18f, s * 0.08f),
                     Color::Hex(0xE5484D));
              c.Text("7", kFontBold, int(s * 0.34f), Color::Hex(Palette::kInk), m, s * 0.6f);
          }));
    a.Add("Share", Icon(96, [](Canvas& c, float m, float s) {
              c.Fill(Shape::Circle(m, m, s * 0.44f), Color::Hex(0x4CC35A));
              c.Fill(Glyphs::Line(s * 0.34f, m, s * 0.64f, s * 0.32f, s * 0.05f), Color::Hex(0xFFFFFF));
              c.Fill(Glyphs::Line(s * 0.34f, m, s * 0.64f, s * 0.68f, s * 0.05f), Color::Hex(0xFFFFFF));
              // The dots are painted after the lines and cover their ends; the three points repeat
              // the lines' end points and have to move with them.
              for (Point p : {Point{s * 0.34f, m}, Point{s * 0.64f, s * 0.32f}, Point{s * 0.64f, s * 0.68f}})
                  c.Fill(Shape::Circle(p.x, p.y, s * 0.08f), Color::Hex(0xFFFFFF));
          }));
    a.Add("Hat", Icon(96, [](Canvas& c, float m, float s) {
              c.Fill(Shape::RoundRect(s * 0.1f, m + s * 0.1f, s * 0.8f, s * 0.1f, s * 0.05f),
                     Color::Hex(0x3B2A60));
              // The crown reaches down to 0.64 s and the brim starts at 0.6 s, so they join in the
              // same colour. The band lies wholly on the crown.
              c.Fill(Shape::RoundRect(s * 0.28f, s * 0.22f, s * 0.44f, s * 0.42f, s * 0.08f),
                     Color::Hex(0x3B2A60));
              c.Fill(Shape::RoundRect(s * 0.28f, s * 0.5f, s * 0.44f, s * 0.08f, 0),
                     Color::Hex(Palette::kRed));
          }));
    return a;
}

AtlasBuilder UiArt::PortraitRim() {
    AtlasBuilder a;
    a.Add("PortraitRim", Icon(160, [](Canvas& c, float m, float s) {
              // Only the ring and a thin outer line are painted. The middle stays transparent, so
              // a portrait can show through it.
              c.Fill(Glyphs::Ring(m, m, s * 0.44f, s * 0.08f), Color::Hex(Palette::kGold));
              c.Stroke(Shape::Circle(m, m, s * 0.48f), s * 0.015f, Color::Hex(Palette::kGoldDark));
          }));
    return a;
}

AtlasBuilder UiArt::Items() {
    AtlasBuilder a;
    // One size for the whole set. The coin is the one picture here without a plate, because it is
    // a complete disc by itself.
    const int n = 160;
    a.Add("ThirtySecond", Icon(n, [](Canvas& c, float m, float s) {
              Plate(c, m, s, 0x3D8FE0);
              Clock(c, m, s);
              // The caption comes last, since its upper part may touch the dial, which ends at 0.3
              // s below the centre.
              c.Text("+30", kFontBold, int(s * 0.16f), Color::Hex(0xFFFFFF), m, m + s * 0.34f);
          }));
    a.Add("DoubleCombo", Icon(n, [](Canvas& c, float m, float s) {
              Plate(c, m, s, 0xF08A24);
              c.Text("x2", kFontBold, int(s * 0.36f), Color::Hex(0xFFFFFF), m, m);
          }));
    a.Add("RevealAll", Icon(n, [](Canvas& c, float m, float s) {
              Plate(c, m, s, 0x2FA98C);
              // Two circles of radius 0.26 s, shifted 0.12 s up and down, overlap in an eye shape
              // about 0.46 s wide and 0.28 s high. The pupil, 0.2 s across, fits within that
              // height.
              c.Fill(Shape::Circle(m, m - s * 0.12f, s * 0.26f)
                         .Intersect(Shape::Circle(m, m + s * 0.12f, s * 0.26f)),
                     Color::Hex(0xFFFFFF));
              c.Fill(Shape::Circle(m, m, s * 0.1f), Color::Hex(Palette::kInk));
          }));
    a.Add("WildCard", Icon(n, [](Canvas& c, float m, float s) {
              Plate(c, m, s, 0x8E44D8);
              // The card is enlarged by 1.3 to fill the plate, while the star on it is still
              // measured from the icon's size and uses the plate's purple.
              MiniCard(c, m, m, s * 1.3f, 0xFFFFFF, 0);
              c.Fill(Shape::Star(m, m, s * 0.16f, s * 0.07f, 5), Color::Hex(0x8E44D8));
          }));
    a.Add("ChainLightning", Icon(n, [](Canvas& c, float m, float s) {
              Plate(c, m, s, 0x2B3A80);
              c.Fill(Glyphs::Bolt(m, m, s * 0.62f), Color::Hex(0xFFE24A));
          }));
    a.Add("Axe", Icon(n, [](Canvas& c, float m, float s) {
              Plate(c, m, s, 0x4DAA45);
              c.Fill(Glyphs::Line(m - s * 0.2f, m + s * 0.26f, m + s * 0.12f, m - s * 0.22f, s * 0.07f),
                     Color::Hex(0x8A5A2B));
              // Taking a smaller circle from the head leaves a crescent blade. The centres are
              // about 0.19 s apart and the radii add up to 0.28 s, so the bite is some 0.09 s
              // deep. The handle is a separate fill and is not cut.
              c.Fill(Shape::Circle(m + s * 0.14f, m - s * 0.14f, s * 0.16f)
                         .Subtract(Shape::Circle(m - s * 0.02f, m - s * 0.04f, s * 0.12f)),
                     Color::Hex(0xD6DCE4));
          }));
    a.Add("Sunshine", Icon(n, [](Canvas& c, float m, float s) {
              Plate(c, m, s, 0x39A7E8);
              // Twelve rays make 24 corners. The pale disc's radius of 0.18 s is under the rays'
              // inner 0.2 s, so a darker band remains between them.
              c.Fill(Shape::Star(m, m, s * 0.34f, s * 0.2f, 12), Color::Hex(0xFFC93A));
              c.Fill(Shape::Circle(m, m, s * 0.18f), Color::Hex(0xFFE27A));
          }));
    a.Add("Hammer", Icon(n, [](Canvas& c, float m, float s) {
              Plate(c, m, s, 0xC79E59);
              c.Fill(Glyphs::Line(m - s * 0.18f, m + s * 0.26f, m + s * 0.08f, m - s * 0.1f, s * 0.08f),
                     Color::Hex(0x8A5A2B));
              // The head is painted over the upper end of the handle.
              c.Fill(Shape::RoundRect(m - s * 0.04f, m - s * 0.32f, s * 0.3f, s * 0.18f, s * 0.04f),
                     Color::Hex(0x7C8494));
          }));
    a.Add("FreePlay", Icon(n, [](Canvas& c, float m, float s) {
              Plate(c, m, s, 0x4CC35A);
              // The triangle reaches 0.22 s to the right but only 0.12 s to the left, which puts
              // its centre of mass close to the middle of the plate.
              c.Fill(Shape::Polygon(
                         {{m - s * 0.12f, m - s * 0.2f}, {m + s * 0.22f, m}, {m - s * 0.12f, m + s * 0.2f}}),
                     Color::Hex(0xFFFFFF));
              c.Text("FREE", kFontBold, int(s * 0.12f), Color::Hex(0xFFFFFF), m, m + s * 0.32f);
          }));
    a.Add("Coin", Coin(n));
    a.Add("AddFive", Icon(n, [](Canvas& c, float m, float s) {
              Plate(c, m, s, 0xE5484D);
              MiniCard(c, m - s * 0.06f, m - s * 0.02f, s, 0xFFFFFF, 0);
              // The second card is shifted right and down and overlaps the first; the text uses
              // the same shift so that it is centred on the front card.
              MiniCard(c, m + s * 0.06f, m + s * 0.02f, s, 0xFFF1D0, 0);
              c.Text("+5", kFontBold, int(s * 0.2f), Color::Hex(Palette::kRed), m + s * 0.06f, m + s * 0.02f);
          }));
    a.Add(
        "Undo", Icon(n, [](Canvas& c, float m, float s) {
            Plate(c, m, s, 0x6E7A90);
            // Removes the upper left quarter of the canvas from the ring to open the arrow's gap.
            c.Fill(
                Glyphs::Ring(m, m + s * 0.04f, s * 0.2f, s * 0.07f).Subtract(Shape::RoundRect(0, 0, m, m, 0)),
                Color::Hex(0xFFFFFF));
            // The arrowhead is centred at 0.16 s above the middle, level with the top of the ring
            // (0.04 s - 0.2 s), and points left into the gap.
            c.Fill(Shape::Polygon({{m - s * 0.02f, m - s * 0.28f},
                                   {m - s * 0.02f, m - s * 0.04f},
                                   {m - s * 0.2f, m - s * 0.16f}}),
                   Color::Hex(0xFFFFFF));
        }));
    a.Add("Photoscope", Icon(n, [](Canvas& c, float m, float s) {
              Plate(c, m, s, 0x9B5DE5);
              // The handle starts about 0.17 s from the lens's centre, inside its 0.2 s radius, so
              // the lens painted next hides that end.
              c.Fill(Glyphs::Line(m + s * 0.08f, m + s * 0.08f, m + s * 0.26f, m + s * 0.26f, s * 0.08f),
                     Color::Hex(0x3B2A60));
              c.Fill(Shape::Circle(m - s * 0.04f, m - s * 0.04f, s * 0.2f), Color::Hex(0xFFFFFF));
              c.Fill(Shape::Circle(m - s * 0.04f, m - s * 0.04f, s * 0.15f), Color::Hex(0xBFE6FF));
          }));
    return a;
}

AtlasBuilder UiArt::Sales() {
    AtlasBuilder a;
    // Nine colours for names 0 to 8; the loop indexes this table directly, so a longer loop needs
    // more entries.
    const unsigned colours[] = {0xF5B52E, 0xE5484D, 0x3D8FE0, 0x4CC35A, 0x9B5DE5,
                                0xF08A24, 0x2FA98C, 0xF49FB6, 0x6E7A90};
    for (int i = 0; i <= 8; ++i) {
        // The number decides the picture: 0 shows text, odd numbers show coins and the other even
        // ones a gift box. Capturing i by reference works because the painter runs before Icon
        // returns.
        a.Add(
            std::to_string(i), Icon(200, [&](Canvas& c, float m, float s) {
                Plate(c, m, s, colours[i]);
                if (i == 0) {
                    c.Text("1st", kFontBold, int(s * 0.26f), Color::Hex(0xFFFFFF), m, m - s * 0.06f);
                } else if (i % 2 == 1) {
                    // At size 200 the coins are 60 pixels wide and 42 apart, so each covers 18
                    // pixels of the one before. The middle one hangs 14 pixels lower.
                    const int coin = int(s * 0.3f);
                    for (int k = 0; k < 3; ++k) {
                        Canvas pic = Coin(coin);
                        c.Blit(pic, int(m - s * 0.36f + float(k) * s * 0.21f),
                               int(m - s * 0.26f + float(k % 2) * s * 0.07f));
                    }
                } else {
                    const Color ribbon = Color::Hex(colours[i]).Shade(-0.25f);
                    c.Fill(Shape::Circle(m - s * 0.07f, m - s * 0.2f, s * 0.06f), Color::Hex(Palette::kGold));
                    c.Fill(Shape::Circle(m + s * 0.07f, m - s * 0.2f, s * 0.06f), Color::Hex(Palette::kGold));
                    c.Fill(Shape::RoundRect(m - s * 0.22f, m - s * 0.04f, s * 0.44f, s * 0.22f, s * 0.03f),
                           Color::Hex(0xFFFFFF));
                    c.Fill(Shape::RoundRect(m - s * 0.26f, m - s * 0.15f, s * 0.52f, s * 0.11f, s * 0.03f),
                           Color::Hex(0xFFF1D0));
                    // The strip runs from the lid's top to the box's bottom, 0.15 s above the
                    // centre to 0.18 s below it.
                    c.Fill(Shape::RoundRect(m - s * 0.04f, m - s * 0.15f, s * 0.08f, s * 0.33f, 0), ribbon);
                }
                // The label is common to all nine. It spans 0.2 s to 0.36 s below the centre, and
                // the text sits at the midpoint, 0.28 s.
                c.Fill(Shape::RoundRect(m - s * 0.3f, m + s * 0.2f, s * 0.6f, s * 0.16f, s * 0.08f),
                       Color::Hex(0xFFFFFF));
                c.Text("SALE", kFontBold, int(s * 0.1f), Color::Hex(colours[i]).Shade(-0.3f), m,
                       m + s * 0.28f);
            }));
    }
    return a;
}

AtlasBuilder UiArt::Portraits() {
    AtlasBuilder a;
    // A face follows from its number alone, so reordering or resizing these tables changes
    // existing portraits. With 7, 6 and 4 entries, a full set of backdrop, hair and skin repeats
    // only after 84 numbers, and the 53 here all differ.
    const unsigned backs[] = {0x7FC8F8, 0xFFB4A2, 0xB5E48C, 0xCDB4DB, 0xFFD166, 0x9AD1D4, 0xF4A261};
    const unsigned skins[] = {0xF9D7B5, 0xE8B48A, 0xC68B59, 0x8D5A3B};
    const unsigned hairs[] = {0x3B2A20, 0x8A5A2B, 0xE0B24A, 0x222222, 0xB5452F, 0x6E6E7A};
    for (int i = 1; i <= 53; ++i) {
        // A screen shows one or two faces; only the chooser shows them all.
        if (i > 1 && i % 8 == 1) a.BeginPage();
        Canvas c(128, 128);
        const float m = 64;
        c.Fill(Shape::Circle(m, m, 62), Color::Hex(backs[i % 7]));
        // Multiplying by 5 and by 3 still visits every entry, as neither shares a factor with its
        // table's length. Portrait 1 takes hair 5 and skin 3.
        const Color hair = Color::Hex(hairs[(i * 5) % 6]);
        const Color skin = Color::Hex(skins[(i * 3) % 4]);
        // The shoulders are the top of a circle centred below the canvas, clipped to the backdrop
        // disc so they do not stick out at its rim. Stepping 3 places on in the table of 7 never
        // picks the backdrop's own colour.
        c.Fill(Shape::Circle(m, 150, 52).Intersect(Shape::Circle(m, m, 62)),
               Color::Hex(backs[(i + 3) % 7]).Shade(-0.25f));
        // Every third portrait gets long hair. It goes before the face, which then covers its
        // middle and leaves hair on both sides.
        if (i % 3 == 0) c.Fill(Shape::RoundRect(m - 37, 34, 74, 58, 24), hair);
        c.Fill(Shape::Circle(m, 62, 28), skin);
        // The fringe is cut at y = 36, 40, 44 or 48 depending on the number. The eyes begin at
        // 60.5, so even the longest stays above them.
        c.Fill(Shape::Circle(m, 48, 30).Intersect(Shape::RoundRect(0, 0, 128, 36.0f + float(i % 4) * 4, 0)),
               hair);
        c.Fill(Shape::Circle(m - 10, 64, 3.5f), Color::Hex(Palette::kInk));
        c.Fill(Shape::Circle(m + 10, 64, 3.5f), Color::Hex(Palette::kInk));
        c.Fill(Shape::Circle(m, 76, 7).Intersect(Shape::RoundRect(0, 76, 128, 20, 0)), Color::Hex(0xC0504D));
        // The canvas is made afresh on each pass, so moving it away here leaves nothing behind
        // that is used again.
        a.Add(std::to_string(i), std::move(c));
    }
    return a;
}
