/*
 * Draws the pictures for the lottery, the store, the reel and the reward windows, and adds them to
 * an atlas the caller owns. AddTo is the way in: it calls one helper per picture, hands the
 * resulting canvas to the atlas and keeps nothing itself. The helpers are independent, except that
 * CardGhost starts from CardFront and CoinTier borrows its coins from UiArt. Coordinates are fixed
 * pixels for each canvas size, so resizing a canvas means reworking the numbers in its helper.
 */
#include "EconomyArt.h"

#include <cmath>

#include "Glyphs.h"
#include "Palette.h"
#include "UiArt.h"

namespace {

constexpr float kPi = 3.14159265f;

// The back every treasure card shows face down: deep sea blue, a gold rim and a compass rose.
Canvas CardBack() {
    Canvas c(220, 300);
    c.Shadow(Shape::RoundRect(8, 10, 204, 284, 22), 8, 0, 5, Color::Hex(0x000000, 0.4f));
    // The gold plate starts at 4 and the blue panel at 14, which leaves a rim 10 pixels wide.
    c.Fill(Shape::RoundRect(4, 4, 212, 290, 24),
           Gradient{Color::Hex(0xF6D27A), Color::Hex(0xC9861A), 4, 294});
    c.Fill(Shape::RoundRect(14, 14, 192, 270, 16),
           Gradient{Color::Hex(0x2B7DB0), Color::Hex(0x123E63), 14, 284});
    c.Stroke(Shape::RoundRect(24, 24, 172, 250, 10), 3, Color::Hex(0xF5B82E, 0.7f));
    const float m = 110, cy = 150;
    c.Fill(Glyphs::Ring(m, cy, 54, 6), Color::Hex(Palette::kGold));
    // Two four-pointed stars turned 45 degrees apart, so the short points fall between the long
    // ones. The long points reach 62, past the ring around them, and the smaller star must come
    // second to stay visible.
    c.Fill(Shape::Star(m, cy, 62, 14, 4, -90.0f), Color::Hex(0xFFE27A));
    c.Fill(Shape::Star(m, cy, 38, 10, 4, -45.0f), Color::Hex(Palette::kGoldDark));
    c.Fill(Shape::Circle(m, cy, 9), Color::Hex(0xFFF8EA));
    for (float y : {52.0f, 248.0f})
        c.Fill(Shape::Star(m, y, 12, 5, 4, -90.0f), Color::Hex(0xF6D27A));
    return c;
}

// The face a turned card shows its prize on.
Canvas CardFront() {
    // Shadow, plate and panel use the same rectangles as CardBack, so the outline does not jump
    // when a card turns. Change them in both places.
    Canvas c(220, 300);
    c.Shadow(Shape::RoundRect(8, 10, 204, 284, 22), 8, 0, 5, Color::Hex(0x000000, 0.4f));
    c.Fill(Shape::RoundRect(4, 4, 212, 290, 24),
           Gradient{Color::Hex(0xF6D27A), Color::Hex(0xC9861A), 4, 294});
    c.Fill(Shape::RoundRect(14, 14, 192, 270, 16),
           Gradient{Color::Hex(0xFFFDF5), Color::Hex(0xF6E4BF), 14, 284});
    c.Fill(Shape::Circle(110, 130, 74), Color::Hex(0xFFE9A8, 0.6f));
    c.Stroke(Shape::RoundRect(24, 24, 172, 250, 10), 2, Color::Hex(0xE9C98A));
    return c;
}

// The ghost a turned card may show: the lottery is over.
Canvas CardGhost() {
    Canvas c = CardFront();
    // This opaque panel covers the pale disc and thin frame from CardFront, keeping its shadow and
    // gold rim.
    c.Fill(Shape::RoundRect(14, 14, 192, 270, 16),
           Gradient{Color::Hex(0x5B4E7A), Color::Hex(0x2E2545), 14, 284});
    // The head is 112 pixels across, as wide as the rect below it, so the sides run on without a
    // step.
    const Shape body = Shape::Circle(110, 120, 56).Union(Shape::RoundRect(54, 120, 112, 96, 8));
    Shape ghost = body;
    // Four bites centred at x = 68, 96, 124 and 152. They reach up to y = 211 while the body ends
    // at 216, which gives a shallow wavy hem. Cutting them before the shadow is drawn gives the
    // shadow the same hem.
    for (int i = 0; i < 4; ++i)
        ghost = ghost.Subtract(Shape::Circle(68 + 28.0f * float(i), 222, 11));
    c.Shadow(ghost, 6, 0, 4, Color::Hex(0x000000, 0.4f));
    c.Fill(ghost, Gradient{Color::Hex(0xFFFFFF), Color::Hex(0xD9D2F0), 60, 220});
    c.Fill(Shape::Ellipse(90, 116, 10, 14), Color::Hex(0x2E2545));
    c.Fill(Shape::Ellipse(130, 116, 10, 14), Color::Hex(0x2E2545));
    c.Fill(Shape::Ellipse(110, 152, 14, 9), Color::Hex(0x2E2545));
    return c;
}

// Coins by amount: a small stack, a pile, a chest.
Canvas CoinTier(int tier) {
    Canvas c(200, 200);
    const int coin = 70;
    auto coinAt = [&](float x, float y) {
        Canvas pic = UiArt::Coin(coin);
        // Blit takes the top left corner, so half the coin's size is taken off the centre: a coin
        // at (70, 60) starts at (35, 25).
        c.Blit(pic, int(x - coin / 2.0f), int(y - coin / 2.0f));
    };
    // The chest goes down first, then the coins over its upper edge, and last the band and lock
    // over the coins, so they seem to lie inside.
    if (tier == 3) {
        c.Fill(Shape::RoundRect(22, 86, 156, 96, 14),
               Gradient{Color::Hex(0xB07A3A), Color::Hex(0x6E4A22), 86, 182});
        // The sine of x is just a fixed jitter of up to 6 pixels that keeps the row from looking
        // ruled.
        for (float x : {40.0f, 70.0f, 100.0f, 130.0f, 160.0f})
            coinAt(x, 84.0f + 6.0f * std::sin(x));
        coinAt(70, 60);
        coinAt(112, 56);
        c.Fill(Shape::RoundRect(22, 104, 156, 14, 4), Color::Hex(Palette::kGold));
        c.Fill(Shape::RoundRect(86, 112, 28, 34, 6), Color::Hex(Palette::kGold));
        c.Fill(Shape::Circle(100, 128, 6), Color::Hex(0x6E4A22));
        return c;
    }
    const int rows = tier == 1 ? 3 : 5;
    for (int i = 0; i < rows; ++i) {
        const float x = tier == 1 ? 100.0f : 60.0f + float(i % 3) * 40.0f;
        // Tier 1 is a single column at y = 150, 128 and 106. Tier 2 has three coins below at y =
        // 150, 142, 150 and two above at 102 and 110; i / 3 is a whole-number division that
        // selects the layer. Lower coins come first, so upper ones overlap them.
        const float y =
            tier == 1 ? 150.0f - float(i) * 22.0f : 150.0f - float(i / 3) * 40.0f - float(i % 2) * 8.0f;
        c.Fill(Shape::Ellipse(x, y + 10, 34, 12), Color::Hex(Palette::kGoldDark));
        c.Fill(Shape::Ellipse(x, y, 34, 12),
               Gradient{Color::Hex(0xFFE27A), Color::Hex(Palette::kGold), y - 12, y + 12});
    }
    coinAt(tier == 1 ? 122.0f : 140.0f, tier == 1 ? 70.0f : 62.0f);
    if (tier == 2) coinAt(72, 74);
    return c;
}

// The busy ring the store shows while a purchase starts.
Canvas Spinner() {
    Canvas c(128, 128);
    const int n = 12;
    for (int i = 0; i < n; ++i) {
        const float a = float(i) / float(n) * 2.0f * kPi;
        const float x = 64 + 44 * std::cos(a), y = 64 + 44 * std::sin(a);
        // Around the circle the dots get smaller but more solid: the first has radius 9 and alpha
        // 0.25, the last radius 4.6 and alpha 0.94. They sit 30 degrees apart.
        c.Fill(Shape::Circle(x, y, 9.0f - float(i) * 0.4f),
               Color::Hex(0xFFFFFF, 0.25f + 0.75f * float(i) / float(n)));
    }
    return c;
}

Canvas ReelFrame() {
    Canvas c(320, 220);
    c.Shadow(Shape::RoundRect(10, 12, 300, 198, 30), 8, 0, 5, Color::Hex(0x000000, 0.4f));
    c.Fill(Shape::RoundRect(4, 4, 312, 212, 34),
           Gradient{Color::Hex(0xF4C46A), Color::Hex(0xB9773A), 4, 216});
    c.Fill(Shape::RoundRect(20, 30, 280, 160, 18),
           Gradient{Color::Hex(0x1B2235), Color::Hex(0x33405E), 30, 190});
    // Dark bands along the top and bottom of the window make the reel look curved.
    c.Fill(Shape::RoundRect(20, 30, 280, 30, 14), Color::Hex(0x000000, 0.35f));
    c.Fill(Shape::RoundRect(20, 160, 280, 30, 14), Color::Hex(0x000000, 0.35f));
    // The left arrow points right and the right one left, both at y = 110, the middle of the
    // window, which runs from 30 to 190.
    for (float x : {36.0f, 284.0f})
        c.Fill(Shape::Polygon({{x, 96}, {x + (x < 100 ? 14.0f : -14.0f), 110}, {x, 124}}),
               Color::Hex(0xE5484D));
    return c;
}

Canvas LeverBar() {
    Canvas c(36, 180);
    // The gradient runs sideways from 8 to 28, the bar's own width, which shades it like a round
    // rod.
    c.Fill(Shape::RoundRect(8, 0, 20, 180, 10),
           Gradient{Color::Hex(0xD9DDE6), Color::Hex(0x7C8496), 8, 28, true});
    return c;
}

Canvas LeverBall() {
    Canvas c(80, 80);
    // The darker disc lies 2 pixels lower and shows as a thin crescent under the ball.
    c.Fill(Shape::Circle(40, 42, 34), Color::Hex(0x8E1F25));
    c.Fill(Shape::Circle(40, 40, 34), Gradient{Color::Hex(0xFF6B6B), Color::Hex(0xC2262E), 6, 74});
    c.Fill(Shape::Circle(30, 28, 9), Color::Hex(0xFFFFFF, 0.6f));
    return c;
}

// Soft rays behind a reward card's picture.
Canvas RewardGlow() {
    Canvas c(256, 256);
    const float m = 128;
    for (int i = 0; i < 12; ++i) {
        const float a = float(i) / 12.0f * 2.0f * kPi, w = 0.12f;
        // A ray is 0.24 radians wide and the step between rays is about 0.52, so the gaps are
        // slightly wider than the rays.
        c.Fill(Shape::Polygon({{m, m},
                               {m + 124 * std::cos(a - w), m + 124 * std::sin(a - w)},
                               {m + 124 * std::cos(a + w), m + 124 * std::sin(a + w)}}),
               Color::Hex(0xFFF1A8, 0.35f));
    }
    c.Fill(Shape::Circle(m, m, 70), Color::Hex(0xFFF6C8, 0.35f));
    c.Fill(Shape::Circle(m, m, 44), Color::Hex(0xFFFFFF, 0.3f));
    return c;
}

// The red title ribbon over window tops (sliced in its middle).
Canvas Ribbon() {
    Canvas c(240, 120);
    // The tails come first because the band, from x = 24 to 216, has to cover their inner ends.
    c.Fill(Shape::Polygon({{0, 40}, {40, 40}, {40, 110}, {0, 110}, {16, 75}}), Color::Hex(0x9E2A2F));
    c.Fill(Shape::Polygon({{240, 40}, {200, 40}, {200, 110}, {240, 110}, {224, 75}}), Color::Hex(0x9E2A2F));
    c.Fill(Shape::RoundRect(24, 10, 192, 86, 12),
           Gradient{Color::Hex(0xF0646A), Color::Hex(0xC2262E), 10, 96});
    c.Fill(Shape::RoundRect(32, 16, 176, 16, 8), Color::Hex(0xFFFFFF, 0.25f));
    return c;
}

Canvas SaleBurst() {
    Canvas c(160, 160);
    // Larger by 2 and lower by 2, so the tips meet at y = 6 on top while the dark edge shows 4
    // pixels at the bottom.
    c.Fill(Shape::Star(80, 82, 76, 58, 16, -90.0f), Color::Hex(0x9E2A2F));
    c.Fill(Shape::Star(80, 80, 74, 56, 16, -90.0f),
           Gradient{Color::Hex(0xFF8A5B), Color::Hex(0xE5484D), 6, 154});
    c.Fill(Shape::Circle(80, 80, 50), Color::Hex(0xFFFFFF, 0.15f));
    return c;
}

}  // namespace

void EconomyArt::AddTo(AtlasBuilder& ui) {
    ui.Add("LotteryCardBack", CardBack());
    ui.Add("LotteryCardFront", CardFront());
    ui.Add("LotteryCardGhost", CardGhost());
    // CoinTier has drawings for 1 to 3; a further tier needs its own branch there before this
    // limit is raised.
    for (int t = 1; t <= 3; ++t)
        ui.Add("CoinTier" + std::to_string(t), CoinTier(t));
    ui.Add("Spinner", Spinner());
    ui.Add("ReelFrame", ReelFrame());
    ui.Add("LeverBar", LeverBar(), 0.5f, 0.0f);
    ui.Add("LeverBall", LeverBall());
    ui.Add("RewardGlow", RewardGlow());
    // The tails and rounded corners end within 40 pixels of either side, inside the 60-pixel
    // margins given here, so stretching the middle does not distort them.
    ui.Add("Ribbon", Ribbon(), 0.5f, 0.5f, {60, 0, 60, 0});
    ui.Add("SaleBurst", SaleBurst());
}
