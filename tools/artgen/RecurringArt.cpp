/*
 * Paints the pictures for the recurring rewards and returns them as one named atlas. Atlas() calls
 * the painters in turn, and a flag or a number picks the variant where one painter serves several
 * pieces. The painters share no state, but some pairs share measurements: the two card sides, and
 * the day block with its checked overlay, must keep the same outline to fit over each other.
 * Layers go from back to front, so the order of the fills is part of each picture.
 */
#include "RecurringArt.h"

#include <cmath>
#include <functional>
#include <string>

#include "Glyphs.h"
#include "Palette.h"

namespace {

// Passes the width and height, not a centre and a side, because most pieces here are not square;
// painters work out their own middle.
Canvas Icon(int w, int h, const std::function<void(Canvas&, float, float)>& draw) {
    Canvas c(w, h);
    draw(c, float(w), float(h));
    return c;
}

// A coin seen at a slant: x and y are the middle of its top face and r is half its width. The
// darker ellipse, 0.16 r lower, is drawn first so that its lower edge shows as thickness.
void Coin(Canvas& c, float x, float y, float r) {
    c.Fill(Shape::Ellipse(x, y + r * 0.16f, r, r * 0.62f), Color::Hex(Palette::kGoldDark).Shade(-0.2f));
    c.Fill(Shape::Ellipse(x, y, r, r * 0.62f),
           Gradient{Color::Hex(0xFFE27A), Color::Hex(Palette::kGold), y - r, y + r});
    c.Stroke(Shape::Ellipse(x, y, r * 0.72f, r * 0.42f), r * 0.08f, Color::Hex(Palette::kGoldDark, 0.8f));
}

// A clay pot brimming with coins: the free-coin gift.
Canvas Pot() {
    return Icon(260, 240, [](Canvas& c, float w, float h) {
        const float m = w / 2;
        c.Shadow(Shape::Ellipse(m, h * 0.9f, w * 0.36f, h * 0.06f), 10, 0, 0, Color::Hex(0x000000, 0.35f));
        // Seven coins across the mouth, 23.4 pixels apart at this width. The middle one is centred
        // at y 76.8 and the outer two at 55.2. They are drawn before the pot, so the rim at y 76.8
        // hides the lower half of the middle coin and the heap seems to sit inside.
        for (int i = 0; i < 7; ++i)
            Coin(c, m - w * 0.27f + w * 0.09f * float(i), h * 0.32f - std::abs(float(i) - 3.0f) * h * 0.03f,
                 w * 0.1f);
        Coin(c, m - w * 0.1f, h * 0.2f, w * 0.1f);
        Coin(c, m + w * 0.12f, h * 0.22f, w * 0.1f);
        // Belly and neck are joined into one shape so that a single gradient runs through both
        // without a seam.
        const Shape body =
            Shape::Ellipse(m, h * 0.62f, w * 0.38f, h * 0.3f)
                .Union(Shape::RoundRect(m - w * 0.34f, h * 0.34f, w * 0.68f, h * 0.14f, h * 0.05f));
        c.Fill(body, Gradient{Color::Hex(0xD9743A), Color::Hex(0x8C3B1E), h * 0.34f, h * 0.92f});
        c.Fill(Shape::RoundRect(m - w * 0.4f, h * 0.32f, w * 0.8f, h * 0.08f, h * 0.04f),
               Gradient{Color::Hex(0xF0A060), Color::Hex(0xB4562A), h * 0.32f, h * 0.4f});
        c.Stroke(Shape::Ellipse(m, h * 0.64f, w * 0.26f, h * 0.16f), 5, Color::Hex(0xF5B82E, 0.8f));
        c.Fill(Shape::Star(m, h * 0.64f, h * 0.1f, h * 0.04f, 5, -90.0f), Color::Hex(0xFFE27A));
    });
}

Canvas CardBack() {
    return Icon(220, 300, [](Canvas& c, float w, float h) {
        c.Shadow(Shape::RoundRect(8, 10, w - 16, h - 16, 22), 8, 0, 5, Color::Hex(0x000000, 0.4f));
        c.Fill(Shape::RoundRect(4, 4, w - 8, h - 10, 24),
               Gradient{Color::Hex(0xF6D27A), Color::Hex(0xC9861A), 4, h});
        // The purple field is inset by 10 pixels on its four sides, which leaves the gold below it
        // as an even frame.
        c.Fill(Shape::RoundRect(14, 14, w - 28, h - 30, 16),
               Gradient{Color::Hex(0x8A5BD6), Color::Hex(0x4A2A8C), 14, h - 16});
        c.Stroke(Shape::RoundRect(24, 24, w - 48, h - 50, 10), 3, Color::Hex(0xF5B82E, 0.7f));
        // A play mark: the card is won by a video.
        c.Fill(Shape::Circle(w / 2, h / 2, 52), Color::Hex(0xFFFFFF, 0.9f));
        // The triangle reaches 16 pixels left and 28 right of the middle. That puts its centre of
        // gravity about 1.3 pixels from the disc's centre, so it looks centred.
        c.Fill(Shape::Polygon({{w / 2 - 16, h / 2 - 26}, {w / 2 - 16, h / 2 + 26}, {w / 2 + 28, h / 2}}),
               Color::Hex(0x6A3DB5));
        for (float y : {48.0f, h - 56.0f})
            c.Fill(Shape::Star(w / 2, y, 12, 5, 4, -90.0f), Color::Hex(0xF6D27A));
    });
}

Canvas CardFace() {
    return Icon(220, 300, [](Canvas& c, float w, float h) {
        c.Shadow(Shape::RoundRect(8, 10, w - 16, h - 16, 22), 8, 0, 5, Color::Hex(0x000000, 0.4f));
        // Same canvas, shadow and gold frame as CardBack, so swapping one side for the other does
        // not shift the outline. Change both together.
        c.Fill(Shape::RoundRect(4, 4, w - 8, h - 10, 24),
               Gradient{Color::Hex(0xF6D27A), Color::Hex(0xC9861A), 4, h});
        c.Fill(Shape::RoundRect(14, 14, w - 28, h - 30, 16),
               Gradient{Color::Hex(0xFFFDF5), Color::Hex(0xF3DDF7), 14, h - 16});
        c.Fill(Shape::Circle(w / 2, h * 0.42f, 74), Color::Hex(0xFFE9A8, 0.6f));
    });
}

// "x N" on a red starburst; the jackpot's multiplier.
Canvas Badge(int n) {
    return Icon(200, 200, [n](Canvas& c, float w, float h) {
        const float m = w / 2;
        c.Shadow(Shape::Star(m, h / 2, 92, 70, 14, -90.0f), 8, 0, 4, Color::Hex(0x000000, 0.35f));
        c.Fill(Shape::Star(m, h / 2, 92, 70, 14, -90.0f),
               Gradient{Color::Hex(0xFFD34D), Color::Hex(0xE08A12), 8, h});
        // The disc's radius of 64 is below the star's inner radius of 70, so gold shows all round
        // it.
        c.Fill(Shape::Circle(m, h / 2, 64), Gradient{Color::Hex(0xFF6B5B), Color::Hex(0xC2252E), 36, h - 36});
        // From 10 on the label has three characters, so the font drops from 66 to 54 to keep it
        // inside the disc.
        c.Text("x" + std::to_string(n), kFontBold, n >= 10 ? 54 : 66, Color::Hex(0xFFFFFF), m, h / 2 + 2);
    });
}

Canvas Bell() {
    return Icon(128, 128, [](Canvas& c, float w, float h) {
        const float m = w / 2;
        const Shape bell =
            Shape::Ellipse(m, h * 0.44f, w * 0.28f, h * 0.3f)
                .Union(Shape::RoundRect(m - w * 0.36f, h * 0.56f, w * 0.72f, h * 0.14f, h * 0.07f));
        c.Shadow(bell, 6, 0, 3, Color::Hex(0x000000, 0.3f));
        c.Fill(bell, Gradient{Color::Hex(0xFFE27A), Color::Hex(Palette::kGoldDark), h * 0.14f, h * 0.7f});
        // The clapper's top, 0.78 h less 0.08 w, meets the brim's lower edge at 0.70 h because the
        // canvas is square.
        c.Fill(Shape::Circle(m, h * 0.78f, w * 0.08f), Color::Hex(Palette::kGoldDark));
        c.Fill(Shape::Circle(m, h * 0.13f, w * 0.06f), Color::Hex(Palette::kGoldDark));
    });
}

// A day of the calendar: cream card with a sea-blue header band.
Canvas DayBlock() {
    return Icon(200, 250, [](Canvas& c, float w, float h) {
        const Shape card = Shape::RoundRect(6, 6, w - 12, h - 14, 22);
        c.Shadow(card, 8, 0, 5, Color::Hex(0x000000, 0.3f));
        c.Fill(card, Gradient{Color::Hex(0xFFFBEF), Color::Hex(0xF1DFB8), 6, h});
        // The first rectangle follows the card's rounded top corners. Its lower corners would
        // start to round at y 42, so the square strip from 40 to 64 fills them in and the band
        // ends in a straight line.
        c.Fill(Shape::RoundRect(6, 6, w - 12, 58, 22).Union(Shape::RoundRect(6, 40, w - 12, 24, 0)),
               Gradient{Color::Hex(0x49B8DA), Color::Hex(Palette::kSeaDeep), 6, 64});
        c.Stroke(card, 3, Color::Hex(Palette::kSandDark));
    });
}

// The frame around today's block.
Canvas DayFrame() {
    return Icon(120, 120, [](Canvas& c, float w, float h) {
        c.Stroke(Shape::RoundRect(6, 6, w - 12, h - 12, 26), 9, Color::Hex(0xFFD34D));
        c.Stroke(Shape::RoundRect(12, 12, w - 24, h - 24, 20), 3, Color::Hex(0xFFFFFF, 0.8f));
    });
}

// The collected mark: the block greyed under a green tick.
Canvas DayChecked() {
    return Icon(200, 250, [](Canvas& c, float w, float h) {
        // The same rectangle and canvas size as DayBlock, so this see-through veil covers the card
        // exactly when laid over it.
        c.Fill(Shape::RoundRect(6, 6, w - 12, h - 14, 22), Color::Hex(0x2E2A28, 0.45f));
        const float m = w / 2, y = h * 0.55f;
        c.Fill(Shape::Circle(m, y, 54), Gradient{Color::Hex(0x8BEA6A), Color::Hex(0x2FA043), y - 54, y + 54});
        // The two strokes meet at (m - 6, y + 24) and are joined before filling, so the tick has
        // no seam at its bend.
        c.Fill(Glyphs::Line(m - 26, y + 2, m - 6, y + 24, 14)
                   .Union(Glyphs::Line(m - 6, y + 24, m + 30, y - 22, 14)),
               Color::Hex(0xFFFFFF));
    });
}

Canvas Chest(bool open) {
    return Icon(180, 160, [open](Canvas& c, float w, float h) {
        const float m = w / 2;
        c.Shadow(Shape::Ellipse(m, h * 0.9f, w * 0.4f, h * 0.06f), 8, 0, 0, Color::Hex(0x000000, 0.3f));
        const Shape body = Shape::RoundRect(w * 0.12f, h * 0.44f, w * 0.76f, h * 0.44f, 10);
        c.Fill(body, Gradient{Color::Hex(0xB4672F), Color::Hex(0x6E3A18), h * 0.44f, h * 0.88f});
        // Open, the lid ends at 0.26 h and the body starts at 0.44 h; the stars sit in that gap
        // and the glow lies along the body's upper edge. Closed, the lid reaches down to 0.5 h and
        // overlaps the body, so no gap shows. The clasp and the gold edge are drawn afterwards in
        // both cases.
        if (open) {
            c.Fill(Shape::Ellipse(m, h * 0.44f, w * 0.34f, h * 0.1f), Color::Hex(0xFFE9A0));
            for (int i = 0; i < 3; ++i)
                c.Fill(Shape::Star(m - w * 0.18f + w * 0.18f * float(i), h * 0.3f, 14, 6, 4, 0),
                       Color::Hex(0xFFFFFF, 0.9f));
            c.Fill(Shape::RoundRect(w * 0.12f, h * 0.06f, w * 0.76f, h * 0.2f, 10),
                   Gradient{Color::Hex(0xD9884A), Color::Hex(0x8C4A1E), h * 0.06f, h * 0.26f});
        } else {
            c.Fill(Shape::RoundRect(w * 0.1f, h * 0.24f, w * 0.8f, h * 0.26f, 14),
                   Gradient{Color::Hex(0xD9884A), Color::Hex(0x8C4A1E), h * 0.24f, h * 0.5f});
        }
        c.Fill(Shape::RoundRect(m - w * 0.07f, h * 0.4f, w * 0.14f, h * 0.2f, 4), Color::Hex(Palette::kGold));
        c.Stroke(body, 4, Color::Hex(Palette::kGold));
    });
}

// One slot of the five-slot video bonus, open or won.
Canvas Slot(bool won) {
    return Icon(180, 180, [won](Canvas& c, float w, float h) {
        const Shape disc = Shape::Circle(w / 2, h / 2, w * 0.44f);
        c.Shadow(disc, 6, 0, 3, Color::Hex(0x000000, 0.3f));
        // The won disc is plain gold; the play mark belongs to the unwon one.
        if (won) {
            c.Fill(disc, Gradient{Color::Hex(0xFFE27A), Color::Hex(Palette::kGoldDark), 0, h});
            c.Stroke(disc, 6, Color::Hex(0xFFFFFF, 0.8f));
        } else {
            c.Fill(disc, Gradient{Color::Hex(0x7A6BA0), Color::Hex(0x3F3460), 0, h});
            c.Stroke(disc, 6, Color::Hex(0xB9A8E8, 0.8f));
            c.Fill(Shape::Polygon({{w / 2 - 18, h / 2 - 28}, {w / 2 - 18, h / 2 + 28}, {w / 2 + 30, h / 2}}),
                   Color::Hex(0xFFFFFF, 0.85f));
        }
    });
}

// A small film mark on the video buttons.
Canvas VideoMark() {
    return Icon(96, 72, [](Canvas& c, float w, float h) {
        c.Fill(Shape::RoundRect(4, 8, w * 0.66f, h - 16, 10), Color::Hex(0xFFFFFF));
        // The wedge starts at x 67.2 and the camera body ends at 67.36, so the two white parts
        // touch without a gap.
        c.Fill(Shape::Polygon({{w * 0.7f, h / 2}, {w - 4, 10}, {w - 4, h - 10}}), Color::Hex(0xFFFFFF));
        c.Fill(Shape::Polygon({{w * 0.22f, h * 0.32f}, {w * 0.22f, h * 0.68f}, {w * 0.46f, h / 2}}),
               Color::Hex(0x6A3DB5));
    });
}

// The five-slot variant's panel background: a purple frame, wider than the plain panel so the pot moved
// left of the five slots stays inside it.
Canvas PanelNew() {
    return Icon(1660, 860, [](Canvas& c, float w, float h) {
        const Shape frame = Shape::RoundRect(10, 10, w - 20, h - 24, 46);
        c.Shadow(frame, 14, 0, 8, Color::Hex(0x000000, 0.4f));
        c.Fill(frame, Gradient{Color::Hex(0xB58CF0), Color::Hex(0x5A2F9E), 10, h});
        // Inset by 24 pixels from the purple frame on its four sides. The gold stroke below
        // repeats this rectangle, so the two must change together.
        c.Fill(Shape::RoundRect(34, 34, w - 68, h - 72, 30),
               Gradient{Color::Hex(0xFFFBEF), Color::Hex(0xEBDDF7), 34, h});
        c.Stroke(Shape::RoundRect(34, 34, w - 68, h - 72, 30), 4, Color::Hex(0xF5B82E));
    });
}

}  // namespace

AtlasBuilder RecurringArt::Atlas() {
    AtlasBuilder a(2048);
    a.Add("DailyPot", Pot());
    a.Add("BonusCardBack", CardBack());
    a.Add("BonusCardFace", CardFace());
    // Name and label come from the same n, which gives BadgeX2 to BadgeX10; a wider range needs no
    // other change here.
    for (int n = 2; n <= 10; ++n)
        a.Add("BadgeX" + std::to_string(n), Badge(n));
    a.Add("bell", Bell());
    a.Add("DayBlock", DayBlock());
    // The frame's corners end 32 pixels in, 6 of inset plus 26 of radius, which is inside the
    // 40-pixel margins.
    a.Add("DayFrame", DayFrame(), 0.5f, 0.5f, {40, 40, 40, 40});
    a.Add("DayChecked", DayChecked());
    a.Add("StarBoxClosed", Chest(false));
    a.Add("StarBoxOpen", Chest(true));
    a.Add("SlotOpen", Slot(false));
    a.Add("SlotWon", Slot(true));
    a.Add("VideoMark", VideoMark());
    a.Add("DailyBonusBgNew", PanelNew());
    return a;
}
