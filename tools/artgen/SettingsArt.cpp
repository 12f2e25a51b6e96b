/*
 * Paints the settings, portrait, share and welfare pieces into an atlas the caller already has,
 * and the large welfare backgrounds and guide pictures into an atlas of their own. Small helpers
 * return shapes or draw onto a given canvas, and larger painters combine them. WelfareLogo serves
 * both atlases at two sizes, so its drawings are written in fractions of the side. The four
 * welfare offers are matched by their position in parallel arrays, and that order must be the same
 * in AddTo and Pictures.
 */
#include "SettingsArt.h"

#include <cmath>
#include <functional>
#include <string>

#include "Glyphs.h"
#include "Palette.h"

namespace {

constexpr float kPi = 3.14159265f;

// Makes a square canvas and passes the callback its centre m and side s. The callback runs before
// Icon returns.
Canvas Icon(int size, const std::function<void(Canvas&, float m, float s)>& draw) {
    Canvas c(size, size);
    draw(c, float(size) / 2, float(size));
    return c;
}

// These two have static storage, so the lambdas below can use them without capturing them.
const Color kWhite = Color::Hex(0xFFFFFF);
const Color kInk = Color::Hex(Palette::kInk);

// A white pictogram with a soft dark edge, for the coloured buttons.
void Pictogram(Canvas& c, const Shape& s, float size) {
    // The shadow comes first, or it would darken the white shape. Blur and drop follow the icon's
    // size: 3.84 and 2.56 pixels at 128.
    c.Shadow(s, size * 0.03f, 0, size * 0.02f, Color::Hex(0x000000, 0.3f));
    c.Fill(s, kWhite);
}

// Returns the whole note as one shape, so that Pictogram shadows its silhouette and not the
// separate parts. The heads overlap the stems, and the slanted beam runs from the left stem's
// outer edge to the right stem's.
Shape Note(float m, float s) {
    Shape note = Shape::Ellipse(m - s * 0.16f, m + s * 0.22f, s * 0.13f, s * 0.1f)
                     .Union(Shape::Ellipse(m + s * 0.2f, m + s * 0.14f, s * 0.13f, s * 0.1f))
                     .Union(Shape::RoundRect(m - s * 0.06f, m - s * 0.3f, s * 0.07f, s * 0.52f, s * 0.02f))
                     .Union(Shape::RoundRect(m + s * 0.3f, m - s * 0.38f, s * 0.07f, s * 0.52f, s * 0.02f));
    return note.Union(Shape::Polygon({{m - s * 0.06f, m - s * 0.3f},
                                      {m + s * 0.37f, m - s * 0.38f},
                                      {m + s * 0.37f, m - s * 0.24f},
                                      {m - s * 0.06f, m - s * 0.16f}}));
}

Shape Speaker(float m, float s) {
    Shape body = Shape::RoundRect(m - s * 0.36f, m - s * 0.12f, s * 0.18f, s * 0.24f, s * 0.03f)
                     .Union(Shape::Polygon({{m - s * 0.2f, m - s * 0.12f},
                                            {m + s * 0.02f, m - s * 0.32f},
                                            {m + s * 0.02f, m + s * 0.32f},
                                            {m - s * 0.2f, m + s * 0.12f}}));
    // A mask for the sound waves: it begins 0.04 s to the right of the rings' centre, so
    // intersecting a full ring with it leaves the arc in front of the speaker. Its width runs past
    // the canvas, which does no harm to an intersection.
    const Shape right = Shape::RoundRect(m + s * 0.06f, 0, s, s, 0);
    body = body.Union(Glyphs::Ring(m + s * 0.02f, m, s * 0.18f, s * 0.06f).Intersect(right));
    return body.Union(Glyphs::Ring(m + s * 0.02f, m, s * 0.32f, s * 0.06f).Intersect(right));
}

// A plain card face with its rank and suit, for the guide's pictures.
void Card(Canvas& c, float cx, float cy, float w, const std::string& rank, const char* suit,
          bool faceUp = true, float glow = 0) {
    // cx and cy are the card's centre and the height follows from the width: 120 wide gives 168
    // high.
    const float h = w * 1.4f;
    const Shape card = Shape::RoundRect(cx - w / 2, cy - h / 2, w, h, w * 0.1f);
    // The glow is a shadow without an offset, drawn under the ordinary one; glow is its blur, and
    // zero leaves it out.
    if (glow > 0) c.Shadow(card, glow, 0, 0, Color::Hex(0xFFE24A, 0.95f));
    c.Shadow(card, w * 0.05f, w * 0.02f, w * 0.05f, Color::Hex(0x000000, 0.35f));
    // A face-down card returns before rank and suit are read, so callers may pass placeholders for
    // both.
    if (!faceUp) {
        c.Fill(card, Color::Hex(0x2D6FC0));
        c.Stroke(Shape::RoundRect(cx - w * 0.4f, cy - h * 0.42f, w * 0.8f, h * 0.84f, w * 0.07f), w * 0.03f,
                 Color::Hex(0xFFFFFF, 0.7f));
        c.Fill(Glyphs::Diamond(cx, cy, w * 0.36f), Color::Hex(0xFFFFFF, 0.5f));
        return;
    }
    c.Fill(card, kWhite);
    c.Stroke(card, w * 0.015f, Color::Hex(0xB8B0A0));
    // The conversion to std::string matters: comparing two char pointers with == would compare
    // addresses, not text. A suit other than heart or diamond is drawn in black, and suit must not
    // be null here.
    const bool red = std::string(suit) == "heart" || std::string(suit) == "diamond";
    const Color ink = red ? Color::Hex(Palette::kRed) : Color::Hex(Palette::kBlack);
    c.Text(rank, kFontBold, int(w * 0.42f), ink, cx, cy - h * 0.18f);
    c.Fill(Glyphs::Suit(suit, cx, cy + h * 0.17f, w * 0.4f), ink);
}

// A ribbon of rays behind a picture.
void Rays(Canvas& c, float cx, float cy, float r, const Color& colour, int count) {
    for (int i = 0; i < count; ++i) {
        // A wedge takes half of its share of the circle. With count 18 the step is 20 degrees: 10
        // of ray, then 10 of gap. A count of zero draws nothing, as the loop and its division are
        // not entered.
        const float a0 = float(i) * 2 * kPi / float(count), a1 = a0 + kPi / float(count);
        c.Fill(Shape::Polygon({{cx, cy},
                               {cx + std::cos(a0) * r, cy + std::sin(a0) * r},
                               {cx + std::cos(a1) * r, cy + std::sin(a1) * r}}),
               colour);
    }
}

// Points right, with its tip at x1, so x1 must be well to the right of x0. The shaft stops 0.6 of
// a head short of the tip, inside the head. For 240, 284 and width 9 the head is 19.8 long, its
// base is at 264.2 and the shaft ends at about 272.1.
Shape Arrow(float x0, float y, float x1, float width) {
    const float head = width * 2.2f;
    return Glyphs::Line(x0, y, x1 - head * 0.6f, y, width)
        .Union(Shape::Polygon({{x1, y}, {x1 - head, y - head * 0.8f}, {x1 - head, y + head * 0.8f}}));
}

Canvas GuideMatch() {
    Canvas c(700, 300);
    c.Fill(Shape::RoundRect(0, 0, 700, 300, 36), Color::Hex(0x2F8F5B));
    // The lighter field is inset by 10 pixels, so the darker one beneath shows as a border.
    c.Fill(Shape::RoundRect(10, 10, 680, 280, 30), Color::Hex(0x3AA86B));
    Card(c, 170, 150, 120, "7", "spade");
    // The two neighbours of the 7, one above and one below it, get a glow of 16; the 7 itself has
    // none.
    Card(c, 350, 150, 120, "8", "heart", true, 16);
    Card(c, 530, 150, 120, "6", "club", true, 16);
    // Cards 120 wide at 170, 350 and 530 leave gaps of 60 pixels, from 230 to 290 and from 410 to
    // 470, and the arrows fit inside them. The labels sit at the arrows' midpoints, 262 and 442.
    // Moving a card means moving these too.
    c.Fill(Arrow(240, 150, 284, 9), Color::Hex(0xFFE24A));
    c.Fill(Arrow(420, 150, 464, 9), Color::Hex(0xFFE24A));
    c.Text("+1", kFontBold, 34, kWhite, 262, 52);
    c.Text("-1", kFontBold, 34, kWhite, 442, 52);
    return c;
}

Canvas GuideStock() {
    Canvas c(700, 300);
    c.Fill(Shape::RoundRect(0, 0, 700, 300, 36), Color::Hex(0x2F8F5B));
    c.Fill(Shape::RoundRect(10, 10, 680, 280, 30), Color::Hex(0x3AA86B));
    // Four face-down cards, 14 pixels apart, make the pile. The last is centred at 172 and ends at
    // 232, short of the arrow's start at 250.
    for (int i = 0; i < 4; ++i)
        Card(c, 130.0f + float(i) * 14.0f, 150, 120, "", "spade", false);
    Card(c, 470, 150, 120, "Q", "diamond", true, 14);
    c.Fill(Arrow(250, 150, 380, 12), Color::Hex(0xFFE24A));
    return c;
}

Canvas GuideCombo() {
    Canvas c(700, 300);
    c.Fill(Shape::RoundRect(0, 0, 700, 300, 36), Color::Hex(0x2F8F5B));
    c.Fill(Shape::RoundRect(10, 10, 680, 280, 30), Color::Hex(0x3AA86B));
    const char* ranks[] = {"4", "5", "6", "7"};
    const char* suits[] = {"club", "heart", "spade", "diamond"};
    // The step equals the card width, so the cards stand edge to edge, and odd ones sit 16 pixels
    // lower. Ranks and suits are read by the same index.
    for (int i = 0; i < 4; ++i)
        Card(c, 110.0f + float(i) * 100.0f, 130.0f + float(i % 2) * 16.0f, 100, ranks[i], suits[i]);
    c.Fill(Shape::RoundRect(80, 240, 420, 34, 17), Color::Hex(0x1F3A2A));
    // The fill is 300 pixels of the 408 available inside the 6-pixel border, so the bar looks
    // nearly three quarters full.
    c.Fill(Shape::RoundRect(86, 246, 300, 22, 11),
           Gradient{Color::Hex(0xFFE27A), Color::Hex(0xF5A524), 246, 268});
    for (int i = 0; i < 3; ++i) {
        // The coins zigzag downwards: x is 560, 620, 560 and y is 90, 146, 202.
        const float x = 560.0f + float(i % 2) * 60.0f, y = 90.0f + float(i) * 56.0f;
        c.Shadow(Shape::Circle(x, y, 30), 6, 0, 3, Color::Hex(0x000000, 0.3f));
        c.Fill(Shape::Circle(x, y, 30), Gradient{Color::Hex(0xFFE27A), Color::Hex(0xE39A18), y - 30, y + 30});
        c.Stroke(Shape::Circle(x, y, 22), 3, Color::Hex(0xFFF5C8, 0.8f));
    }
    return c;
}

Canvas GuideStars() {
    Canvas c(700, 300);
    c.Fill(Shape::RoundRect(0, 0, 700, 300, 36), Color::Hex(0x2B6FA8));
    c.Fill(Shape::RoundRect(10, 10, 680, 280, 30), Color::Hex(0x3D8FE0));
    Rays(c, 350, 160, 360, Color::Hex(0xFFFFFF, 0.12f), 18);
    // One column per star: the middle one is larger, radius 92 against 70, and 40 pixels higher.
    // The three arrays must keep the same length as the loop.
    const float xs[] = {200, 350, 500}, ys[] = {175, 135, 175}, rs[] = {70, 92, 70};
    for (int i = 0; i < 3; ++i) {
        const Shape star = Shape::Star(xs[i], ys[i], rs[i], rs[i] * 0.48f, 5);
        c.Shadow(star, 8, 0, 5, Color::Hex(0x000000, 0.35f));
        c.Fill(star, Gradient{Color::Hex(0xFFE27A), Color::Hex(0xF5A524), ys[i] - rs[i], ys[i] + rs[i]});
        // The highlight is the star shrunk by 12 percent of its radius, 11 pixels for the middle
        // star and 8.4 for the others, so it follows the outline at either size.
        c.Stroke(star.Offset(-rs[i] * 0.12f), 3, Color::Hex(0xFFF5C8, 0.7f));
    }
    return c;
}

// A golden cup on a stem, for finishing every island.
Canvas Trophy() {
    Canvas c(300, 300);
    const float m = 150;
    Rays(c, m, 130, 150, Color::Hex(0xFFE27A, 0.35f), 16);
    const Color gold = Color::Hex(Palette::kGold), dark = Color::Hex(Palette::kGoldDark);
    // The rectangle starts at y 80, the circle's centre, so the intersection keeps the lower half
    // as a bowl. The band from y 50 to 90 then gives it a straight upper wall, and the cup spans
    // 50 to 160.
    const Shape cup = Shape::Circle(m, 80, 80)
                          .Intersect(Shape::RoundRect(m - 90, 80, 180, 90, 0))
                          .Union(Shape::RoundRect(m - 80, 50, 160, 40, 10));
    const Shape handles = Glyphs::Ring(m - 82, 105, 30, 12).Union(Glyphs::Ring(m + 82, 105, 30, 12));
    c.Shadow(cup, 8, 0, 6, Color::Hex(0x000000, 0.35f));
    // The handles are full rings centred near the cup's sides. Filling them before the cup hides
    // their inner parts, so they seem to be attached to it.
    c.Fill(handles, dark);
    c.Fill(cup, Gradient{gold.Shade(0.3f), dark, 50, 170});
    // The stem begins at y 160, where the bowl ends, and runs 5 pixels into the base, which covers
    // its end.
    c.Fill(Shape::RoundRect(m - 14, 160, 28, 50, 6), dark);
    c.Fill(Shape::RoundRect(m - 60, 205, 120, 30, 10), Gradient{gold, dark, 205, 235});
    c.Fill(Shape::RoundRect(m - 80, 232, 160, 34, 10), Color::Hex(0x8A5A2B));
    c.Fill(Shape::Star(m, 112, 36, 16, 5), Color::Hex(0xFFF5C8));
    return c;
}

// The golden top hat of the golden portraits, tilted by the templates.
Canvas GoldenHat() {
    Canvas c(200, 146);
    const Color gold = Color::Hex(Palette::kGold), dark = Color::Hex(Palette::kGoldDark);
    c.Shadow(Shape::RoundRect(30, 10, 140, 110, 20), 6, 0, 4, Color::Hex(0x000000, 0.35f));
    // The brim goes first, so that the crown drawn next stands in front of its middle.
    c.Fill(Shape::Ellipse(100, 120, 96, 22), Gradient{gold.Shade(0.1f), dark, 100, 142});
    c.Fill(Shape::RoundRect(46, 12, 108, 108, 16), Gradient{gold.Shade(0.35f), dark, 12, 120});
    // The ribbon has square ends and the crown's full width. It ends at y 104, just where the
    // crown's lower corners begin to round (120 less 16); any lower and its ends would stick out.
    c.Fill(Shape::RoundRect(46, 82, 108, 22, 0), Color::Hex(0xC0392B));
    c.Fill(Shape::Star(100, 50, 22, 10, 5), Color::Hex(0xFFF5C8));
    c.Stroke(Shape::RoundRect(52, 18, 96, 96, 12), 2, Color::Hex(0xFFFFFF, 0.4f));
    return c;
}

Canvas Ring(unsigned rim, unsigned rimDark) {
    return Icon(256, [=](Canvas& c, float m, float s) {
        c.Shadow(Shape::Circle(m, m, s * 0.47f), s * 0.03f, 0, s * 0.015f, Color::Hex(0x000000, 0.35f));
        // A ring and not a disc, so the gold stops at the opening for the portrait. With the
        // thickness centred on the radius, its inner edge is at 0.415 s, where the thin white line
        // below is drawn.
        c.Fill(Glyphs::Ring(m, m, s * 0.45f, s * 0.07f),
               Gradient{Color::Hex(rim).Shade(0.3f), Color::Hex(rimDark), 0, s});
        c.Stroke(Shape::Circle(m, m, s * 0.415f), s * 0.008f, Color::Hex(0xFFFFFF, 0.6f));
    });
}

Canvas Padlock(unsigned body, unsigned bodyDark, unsigned shackle) {
    return Icon(128, [=](Canvas& c, float m, float s) {
        // The shackle is a ring with the part below 0.42 s cut away. The body starts at 0.4 s and
        // is drawn later, so it covers the cut ends.
        c.Fill(
            Glyphs::Ring(m, s * 0.4f, s * 0.2f, s * 0.08f).Subtract(Shape::RoundRect(0, s * 0.42f, s, s, 0)),
            Color::Hex(shackle));
        // The dark backing is 0.02 s taller than the body and then grown by 0.02 s, so its edge is
        // twice as thick below as at the sides.
        c.Fill(Shape::RoundRect(m - s * 0.24f, s * 0.4f, s * 0.48f, s * 0.44f, s * 0.08f).Offset(s * 0.02f),
               Color::Hex(0x000000, 0.35f));
        c.Fill(Shape::RoundRect(m - s * 0.24f, s * 0.4f, s * 0.48f, s * 0.42f, s * 0.08f),
               Gradient{Color::Hex(body), Color::Hex(bodyDark), s * 0.4f, s * 0.84f});
        // The keyhole's circle and slot are joined before filling; as two see-through fills they
        // would be darker where they overlap.
        c.Fill(Shape::Circle(m, s * 0.57f, s * 0.06f)
                   .Union(Shape::RoundRect(m - s * 0.025f, s * 0.57f, s * 0.05f, s * 0.14f, s * 0.02f)),
               Color::Hex(0x3B2F2A, 0.8f));
    });
}

// A badge pill: the share window's count of rewarded shares, red, or grey while the pause runs.
Canvas Pill(unsigned top, unsigned bottom) {
    Canvas c(72, 64);
    c.Fill(Shape::RoundRect(0, 0, 72, 64, 30), kWhite);
    // Inset by 5 pixels on its four sides, so the white pill below stays visible as an outline.
    // The colours are the difference between variants; the shape is shared.
    c.Fill(Shape::RoundRect(5, 5, 62, 54, 26), Gradient{Color::Hex(top), Color::Hex(bottom), 5, 59});
    c.Fill(Shape::RoundRect(14, 10, 44, 12, 6), Color::Hex(0xFFFFFF, 0.3f));
    return c;
}

Canvas Bubble(unsigned colour, const std::function<void(Canvas&, float, float)>& inside) {
    // Captures by value, so the colour and the callback are copies. The callback must hold a
    // function, since calling an empty std::function throws.
    return Icon(160, [=](Canvas& c, float m, float s) {
        const Shape bubble = Shape::Ellipse(m, m - s * 0.02f, s * 0.38f, s * 0.34f)
                                 .Union(Shape::Polygon({{m - s * 0.28f, m + s * 0.14f},
                                                        {m - s * 0.36f, m + s * 0.42f},
                                                        {m - s * 0.06f, m + s * 0.28f}}));
        c.Shadow(bubble, s * 0.03f, 0, s * 0.02f, Color::Hex(0x000000, 0.3f));
        c.Fill(bubble, kWhite);
        // Shrinking the joined bubble and tail by 0.035 s, 5.6 pixels at 160, leaves a white
        // outline around both.
        c.Fill(bubble.Offset(-s * 0.035f), Color::Hex(colour));
        inside(c, m, s);
    });
}

// The logo of each welfare-time offer on a round gold plate.
Canvas WelfareLogo(unsigned plate, const std::function<void(Canvas&, float, float)>& inside, int size = 192) {
    return Icon(size, [=](Canvas& c, float m, float s) {
        // The rays reach the canvas edge at half the side, while the gold disc's radius is 0.37 s,
        // so their outer ends stay visible.
        Rays(c, m, m, s * 0.5f, Color::Hex(0xFFE27A, 0.45f), 14);
        c.Shadow(Shape::Circle(m, m, s * 0.36f), s * 0.03f, 0, s * 0.02f, Color::Hex(0x000000, 0.35f));
        c.Fill(Shape::Circle(m, m, s * 0.37f), Color::Hex(Palette::kGold));
        // The plate is 0.05 s smaller than the gold disc, which gives a rim of 9.6 pixels at the
        // default size of 192 and 16 at the 320 used for the backgrounds. The gradient spans
        // exactly the plate's height.
        c.Fill(Shape::Circle(m, m, s * 0.32f),
               Gradient{Color::Hex(plate).Shade(0.25f), Color::Hex(plate).Shade(-0.15f), m - s * 0.32f,
                        m + s * 0.32f});
        inside(c, m, s);
    });
}

void MiniCards(Canvas& c, float m, float s, int count, const std::string& mark) {
    for (int i = 0; i < count; ++i) {
        // Spreads the cards evenly about the centre. Three cards get offsets of -0.1 s, 0 and 0.1
        // s; a single card gets 0. Dividing as float matters for an even count: two cards land at
        // -0.05 s and 0.05 s.
        const float dx = (float(i) - float(count - 1) / 2) * s * 0.1f;
        // The outer cards sit lower, by 0.3 of their offset, which suggests a fan without turning
        // them.
        const Shape card = Shape::RoundRect(m - s * 0.13f + dx, m - s * 0.18f + std::abs(dx) * 0.3f,
                                            s * 0.26f, s * 0.36f, s * 0.03f);
        c.Fill(card.Offset(s * 0.01f), kInk);
        c.Fill(card, kWhite);
    }
    // Drawn once, after the cards and at the centre of the group, so no card covers it. An empty
    // mark leaves the cards blank.
    if (!mark.empty()) c.Text(mark, kFontBold, int(s * 0.2f), Color::Hex(Palette::kRed), m, m + s * 0.02f);
}

// A window-sized picture for one welfare offer: rays on a coloured card, a ribbon on top.
Canvas WelfareBackground(unsigned base, const Canvas& logo) {
    Canvas c(1200, 760);
    const Color b = Color::Hex(base);
    const Shape body = Shape::RoundRect(20, 60, 1160, 680, 60);
    c.Shadow(body, 14, 0, 10, Color::Hex(0x000000, 0.45f));
    c.Fill(body.Offset(6), Color::Hex(Palette::kGold));
    c.Fill(body, Gradient{b.Shade(0.25f), b.Shade(-0.35f), 60, 740});
    Rays(c, 600, 330, 900, Color::Hex(0xFFFFFF, 0.08f), 24);
    // A shadow without an offset serves as a glow. It must come before the logo is placed, or it
    // would tint it.
    c.Shadow(Shape::Circle(600, 330, 150), 40, 0, 0, Color::Hex(0xFFF2A0, 0.55f));
    // The position is the logo's top left corner, so half its size is taken off to centre it at
    // (600, 330): a 320-pixel logo goes to (440, 170).
    c.Blit(logo, 600 - logo.width() / 2, 330 - logo.height() / 2);
    // The title ribbon.
    const Shape ribbon =
        Shape::Polygon({{190, 20}, {1010, 20}, {1060, 80}, {1010, 140}, {190, 140}, {140, 80}});
    // The ribbon spans y 20 to 140 and the card starts at 60, so it hangs over the card's top
    // edge. No title is painted on it.
    c.Shadow(ribbon, 8, 0, 6, Color::Hex(0x000000, 0.35f));
    c.Fill(ribbon, Gradient{Color::Hex(0xF0646A), Color::Hex(0xB8282F), 20, 140});
    c.Stroke(Shape::Polygon({{200, 32}, {1000, 32}, {1044, 80}, {1000, 128}, {200, 128}, {156, 80}}), 3,
             Color::Hex(0xFFFFFF, 0.45f));
    return c;
}

}  // namespace

void SettingsArt::AddTo(AtlasBuilder& ui) {
    ui.Add("SettingsMusic", Icon(128, [](Canvas& c, float m, float s) { Pictogram(c, Note(m, s), s); }));
    ui.Add("SettingsSound", Icon(128, [](Canvas& c, float m, float s) { Pictogram(c, Speaker(m, s), s); }));
    // Just the slash on a clear background, so it can lie over another icon. The white, slightly
    // larger slash beneath keeps the red one readable.
    ui.Add("SettingsOff", Icon(128, [](Canvas& c, float, float s) {
               const Shape slash = Glyphs::Line(s * 0.16f, s * 0.16f, s * 0.84f, s * 0.84f, s * 0.13f);
               c.Fill(slash.Offset(s * 0.035f), kWhite);
               c.Fill(slash, Color::Hex(0xE5484D));
           }));
    ui.Add(
        "SettingsGuide", Icon(128, [](Canvas& c, float m, float s) {
            // The two pages share the spine edge at x = m and their outer corners are 0.08 s
            // higher, which makes the book look open.
            const Shape book =
                Shape::Polygon({{m, s * 0.28f}, {s * 0.9f, s * 0.2f}, {s * 0.9f, s * 0.78f}, {m, s * 0.86f}})
                    .Union(Shape::Polygon(
                        {{m, s * 0.28f}, {s * 0.1f, s * 0.2f}, {s * 0.1f, s * 0.78f}, {m, s * 0.86f}}));
            Pictogram(c, book, s);
            c.Fill(Glyphs::Line(m, s * 0.3f, m, s * 0.84f, s * 0.03f), Color::Hex(0xC9A46C));
            for (int i = 0; i < 3; ++i) {
                // Three lines of writing at 0.42, 0.54 and 0.66 of the side. On both pages they
                // fall towards the spine, in the same direction as the page edges.
                const float y = s * (0.42f + 0.12f * float(i));
                c.Fill(Glyphs::Line(s * 0.2f, y - s * 0.02f, s * 0.4f, y, s * 0.025f), Color::Hex(0xC9A46C));
                c.Fill(Glyphs::Line(s * 0.6f, y, s * 0.8f, y - s * 0.02f, s * 0.025f), Color::Hex(0xC9A46C));
            }
        }));
    ui.Add("SettingsQuit", Icon(128, [](Canvas& c, float m, float s) {
               const Shape flag =
                   Shape::Polygon({{s * 0.3f, s * 0.16f},
                                   {s * 0.82f, s * 0.24f},
                                   {s * 0.7f, s * 0.38f},
                                   {s * 0.84f, s * 0.52f},
                                   {s * 0.3f, s * 0.5f}})
                       .Union(Glyphs::Line(s * 0.26f, s * 0.12f, s * 0.26f, s * 0.88f, s * 0.07f));
               Pictogram(c, flag, s);
               (void)m;
           }));
    ui.Add("SettingsCardBack", Icon(128, [](Canvas& c, float m, float s) {
               for (int i = -1; i <= 1; ++i) {
                   const float dx = float(i) * s * 0.16f;
                   // The outer cards are shifted 0.16 s sideways and set 0.048 s lower, 20.48 and
                   // about 6.1 pixels at 128.
                   const Shape card = Shape::RoundRect(m - s * 0.17f + dx, s * 0.2f + std::abs(dx) * 0.3f,
                                                       s * 0.34f, s * 0.48f, s * 0.05f);
                   c.Fill(card.Offset(s * 0.02f), kInk);
                   c.Fill(card, i == 0 ? Color::Hex(0x2D6FC0) : kWhite);
                   if (i == 0) c.Fill(Glyphs::Diamond(m, s * 0.44f, s * 0.18f), Color::Hex(0xFFFFFF, 0.7f));
               }
           }));
    ui.Add("SettingsEdit", Icon(128, [](Canvas& c, float m, float s) {
               c.Fill(Shape::Circle(m, m, s * 0.46f), Color::Hex(0x3D8FE0));
               c.Fill(Shape::Circle(m, m, s * 0.4f), Color::Hex(0x5AA6EE));
               // The pencil lies on the diagonal. The dark tip and the red end are painted after
               // the gold shaft because they cover its two ends.
               const Shape pencil = Glyphs::Line(s * 0.34f, s * 0.66f, s * 0.66f, s * 0.34f, s * 0.12f);
               c.Fill(pencil, Color::Hex(Palette::kGold));
               c.Fill(Shape::Polygon({{s * 0.28f, s * 0.72f}, {s * 0.3f, s * 0.6f}, {s * 0.4f, s * 0.7f}}),
                      kInk);
               c.Fill(Glyphs::Line(s * 0.62f, s * 0.38f, s * 0.7f, s * 0.3f, s * 0.12f),
                      Color::Hex(0xE5484D));
           }));
    ui.Add("SettingsPrivacy", Icon(128, [](Canvas& c, float m, float s) {
               const Shape shield = Shape::Polygon({{m, s * 0.1f},
                                                    {s * 0.84f, s * 0.24f},
                                                    {s * 0.78f, s * 0.6f},
                                                    {m, s * 0.92f},
                                                    {s * 0.22f, s * 0.6f},
                                                    {s * 0.16f, s * 0.24f}});
               c.Fill(shield.Offset(s * 0.03f), kWhite);
               c.Fill(shield, Gradient{Color::Hex(0x4CC35A), Color::Hex(0x2C7432), s * 0.1f, s * 0.92f});
               c.Fill(Glyphs::Line(s * 0.34f, s * 0.5f, s * 0.46f, s * 0.64f, s * 0.07f)
                          .Union(Glyphs::Line(s * 0.46f, s * 0.64f, s * 0.68f, s * 0.36f, s * 0.07f)),
                      kWhite);
           }));
    ui.Add("SettingsHeart", Icon(128, [](Canvas& c, float m, float s) {
               c.Fill(Glyphs::Heart(m, m, s * 0.78f), Color::Hex(0xE5484D));
               c.Fill(Shape::Circle(m - s * 0.16f, m - s * 0.14f, s * 0.07f), Color::Hex(0xFFFFFF, 0.5f));
           }));
    ui.Add("SettingsTrophy", Trophy());

    ui.Add("GoldenHat", GoldenHat());
    // The two rings differ in colour alone, so one can replace the other without moving the
    // portrait's edge.
    ui.Add("PortraitRing", Ring(0xF3E4C6, 0xC9A46C));
    ui.Add("PortraitRingGold", Ring(Palette::kGold, Palette::kGoldDark));
    ui.Add("PortraitVeilGold", Icon(196, [](Canvas& c, float m, float s) {
               c.Fill(Shape::Circle(m, m, s * 0.47f), Color::Hex(0x3B2A10, 0.55f));
               c.Stroke(Shape::Circle(m, m, s * 0.45f), s * 0.02f, Color::Hex(Palette::kGold, 0.8f));
           }));
    ui.Add("PortraitLocked", Icon(196, [](Canvas& c, float m, float s) {
               c.Fill(Shape::Circle(m, m, s * 0.47f), Color::Hex(0x20242E, 0.55f));
               // The lock is measured in k, not s, so this one factor resizes it within the veil.
               // At 196 pixels k is 88.2.
               const float k = s * 0.45f;
               // The ring is cut at m - 0.08 k and the lock's body starts at m - 0.1 k, so the
               // body, drawn next, hides the cut.
               c.Fill(Glyphs::Ring(m, m - k * 0.1f, k * 0.2f, k * 0.08f)
                          .Subtract(Shape::RoundRect(0, m - k * 0.08f, s, s, 0)),
                      Color::Hex(0xD6DCE4));
               c.Fill(Shape::RoundRect(m - k * 0.24f, m - k * 0.1f, k * 0.48f, k * 0.42f, k * 0.08f),
                      Color::Hex(0xAAB2BE));
               c.Fill(Shape::Circle(m, m + k * 0.08f, k * 0.06f), Color::Hex(0x3B2F2A, 0.8f));
           }));
    ui.Add("LockGold", Padlock(Palette::kGold, Palette::kGoldDark, 0xE8D9A8));
    ui.Add("PortraitBarRim",
           [] {
               Canvas c(64, 26);
               // Stroked without a fill, so the bar beneath stays visible. The radius of 12 is
               // half the height of 24, which makes the ends half circles. The side margins of 13
               // given to Add are that radius plus the 1-pixel inset.
               c.Stroke(Shape::RoundRect(1, 1, 62, 24, 12), 2, Color::Hex(0xFFFFFF, 0.6f));
               return c;
           }(),
           0.5f, 0.5f, {13, 12, 13, 12});
    ui.Add("PortraitNew", Icon(96, [](Canvas& c, float m, float s) {
               const Shape burst = Shape::Star(m, m, s * 0.46f, s * 0.34f, 12);
               c.Shadow(burst, s * 0.03f, 0, s * 0.02f, Color::Hex(0x000000, 0.35f));
               c.Fill(burst, Color::Hex(0xE5484D));
               // Two thin four-point stars, one of them turned by -45 degrees, combine into a
               // sparkle.
               c.Fill(Shape::Star(m, m, s * 0.22f, s * 0.09f, 4, -45.0f), kWhite);
               c.Fill(Shape::Star(m, m, s * 0.26f, s * 0.06f, 4), kWhite);
           }));
    ui.Add("PortraitSelect",
           [] {
               Canvas c(96, 96);
               c.Shadow(Shape::RoundRect(6, 6, 84, 84, 26), 6, 0, 0, Color::Hex(0x7CFF8A, 0.9f));
               // Cutting out the inner rectangle leaves a frame 9 pixels wide. Its rounding ends
               // 32 pixels in on the outside and 33 on the inside, within the 36-pixel margins
               // given to Add.
               c.Fill(Shape::RoundRect(4, 4, 88, 88, 28).Subtract(Shape::RoundRect(13, 13, 70, 70, 20)),
                      Color::Hex(0x4CC35A));
               c.Stroke(Shape::RoundRect(8, 8, 80, 80, 24), 2, Color::Hex(0xFFFFFF, 0.6f));
               return c;
           }(),
           0.5f, 0.5f, {36, 36, 36, 36});

    ui.Add("red", Pill(0xF0646A, 0xD63D44));
    ui.Add("grey", Pill(0xB6BAC4, 0x8A909C));
    ui.Add("ShareChat", Bubble(0x25B84C, [](Canvas& c, float m, float s) {
               // The triangle has one corner at the bubble's middle and opens to the lower right,
               // so the subtraction turns the ring into an open arc.
               c.Fill(Glyphs::Ring(m, m - s * 0.02f, s * 0.14f, s * 0.045f)
                          .Subtract(Shape::Polygon(
                              {{m, m}, {m + s * 0.3f, m + s * 0.04f}, {m + s * 0.2f, m + s * 0.3f}})),
                      kWhite);
           }));
    ui.Add("ShareMessenger", Bubble(0x3D8FE0, [](Canvas& c, float m, float s) {
               c.Fill(Shape::Polygon({{m - s * 0.2f, m + s * 0.08f},
                                      {m - s * 0.06f, m - s * 0.1f},
                                      {m + s * 0.04f, m},
                                      {m + s * 0.2f, m - s * 0.12f},
                                      {m + s * 0.06f, m + s * 0.08f},
                                      {m - s * 0.04f, m - s * 0.02f}}),
                      kWhite);
           }));
    ui.Add("ShareSms", Bubble(0xF5A524, [](Canvas& c, float m, float s) {
               // Dots 20.8 pixels apart with a radius of 7.2, at the bubble's size of 160, leave
               // gaps of 6.4 between them.
               for (int i = -1; i <= 1; ++i)
                   c.Fill(Shape::Circle(m + float(i) * s * 0.13f, m - s * 0.02f, s * 0.045f), kWhite);
           }));

    // Plate, logo and name belong together by position. Pictures() repeats these plates in the
    // same order, so a new offer or colour has to be entered in both.
    const unsigned plates[] = {0xE5484D, 0x2B3A80, 0x8E44D8, 0x2FA98C};
    Canvas logos[] = {
        WelfareLogo(plates[0], [](Canvas& c, float m, float s) { MiniCards(c, m, s, 3, "+5"); }),
        WelfareLogo(plates[1], [](Canvas& c, float m,
                                  float s) { c.Fill(Glyphs::Bolt(m, m, s * 0.44f), Color::Hex(0xFFE24A)); }),
        WelfareLogo(plates[2],
                    [](Canvas& c, float m, float s) {
                        MiniCards(c, m, s, 1, "");
                        // Uses the purple of the third plate, so the star looks cut through the
                        // card. The literal must follow plates[2].
                        c.Fill(Shape::Star(m, m, s * 0.12f, s * 0.05f, 5), Color::Hex(0x8E44D8));
                    }),
        WelfareLogo(
            plates[3],
            [](Canvas& c, float m, float s) {
                c.Fill(Shape::RoundRect(m - s * 0.2f, m - s * 0.14f, s * 0.4f, s * 0.28f, s * 0.05f), kWhite);
                c.Fill(
                    Shape::Polygon(
                        {{m - s * 0.05f, m - s * 0.08f}, {m + s * 0.08f, m}, {m - s * 0.05f, m + s * 0.08f}}),
                    Color::Hex(0x2FA98C));
            }),
    };
    const char* logoNames[] = {"WelfareAddCard", "WelfareLightning", "WelfareWild", "WelfareVideo"};
    // The count is fixed at four, so the loop must grow along with the arrays.
    for (int i = 0; i < 4; ++i)
        ui.Add(logoNames[i], logos[i]);
    ui.Add("WelfareBanner",
           [] {
               Canvas c(160, 160);
               c.Shadow(Shape::RoundRect(8, 8, 144, 144, 30), 6, 0, 4, Color::Hex(0x000000, 0.4f));
               c.Fill(Shape::RoundRect(4, 4, 152, 152, 32), Color::Hex(Palette::kGold));
               // Inset by 6 pixels from the gold, which stays as a rim. The gold's corners end 36
               // pixels in, inside the 40-pixel margins given to Add.
               c.Fill(Shape::RoundRect(10, 10, 140, 140, 28),
                      Gradient{Color::Hex(0xF0646A), Color::Hex(0xB8282F), 10, 150});
               c.Stroke(Shape::RoundRect(16, 16, 128, 128, 24), 2, Color::Hex(0xFFFFFF, 0.35f));
               return c;
           }(),
           0.5f, 0.5f, {40, 40, 40, 40});
}

AtlasBuilder SettingsArt::Pictures() {
    AtlasBuilder a(2560);
    const unsigned plates[] = {0xE5484D, 0x2B3A80, 0x8E44D8, 0x2FA98C};
    // Card colours behind the logos. The first two differ from their plates, so the logo stands
    // out; the last two repeat the plate's colour and rely on the gold rim and the glow.
    const unsigned backs[] = {0xF08A24, 0x2B5AA8, 0x8E44D8, 0x2FA98C};
    // The lambdas have different types, and std::function lets them share one array. The drawings
    // repeat the logos in AddTo, so a change to one belongs in the other as well.
    const std::function<void(Canvas&, float, float)> marks[] = {
        [](Canvas& c, float m, float s) { MiniCards(c, m, s, 3, "+5"); },
        [](Canvas& c, float m, float s) { c.Fill(Glyphs::Bolt(m, m, s * 0.44f), Color::Hex(0xFFE24A)); },
        [](Canvas& c, float m, float s) {
            MiniCards(c, m, s, 1, "");
            c.Fill(Shape::Star(m, m, s * 0.12f, s * 0.05f, 5), Color::Hex(0x8E44D8));
        },
        [](Canvas& c, float m, float s) {
            c.Fill(Shape::RoundRect(m - s * 0.2f, m - s * 0.14f, s * 0.4f, s * 0.28f, s * 0.05f), kWhite);
            c.Fill(Shape::Polygon(
                       {{m - s * 0.05f, m - s * 0.08f}, {m + s * 0.08f, m}, {m - s * 0.05f, m + s * 0.08f}}),
                   Color::Hex(0x2FA98C));
        },
    };
    for (int i = 0; i < 4; ++i) {
        // Painted afresh at 320 pixels, not enlarged from the 192-pixel logo, so its edges stay
        // sharp. It needs to exist just until WelfareBackground has copied it onto the card.
        const Canvas big = WelfareLogo(plates[i], marks[i], 320);
        // The name carries the offer's index, WelfareBg0 to WelfareBg3, so reordering the arrays
        // would put a different picture under each name.
        a.Add("WelfareBg" + std::to_string(i), WelfareBackground(backs[i], big));
    }
    a.Add("GuideMatch", GuideMatch());
    a.Add("GuideStock", GuideStock());
    a.Add("GuideCombo", GuideCombo());
    a.Add("GuideStars", GuideStars());
    return a;
}
