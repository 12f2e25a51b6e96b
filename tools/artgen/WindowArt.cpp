/*
 * Paints the window, bar, counter, download and launch screen pictures in code and hands them to
 * an atlas under fixed names. Each helper in the unnamed namespace makes its own canvas, lays
 * shapes on it from back to front and returns it. Looks that share a geometry come from one helper
 * called with different colours. AddTo is the only way in: it calls the helpers and adds each
 * result, for stretchable pictures together with the border widths that must stay unstretched.
 * Those widths depend on the corner radii and insets inside the helpers, so the two have to change
 * together.
 */
#include "WindowArt.h"

#include <cmath>

#include "Glyphs.h"
#include "Palette.h"

namespace {

// Turns the leaf angles, written in degrees, into the radians that std::cos and std::sin take.
constexpr float kPi = 3.14159265f;

// Cream parchment in a gold rim with a soft drop shadow: the frame of every window.
Canvas WindowFrame(unsigned body, unsigned bodyLow, unsigned rim, unsigned rimLow) {
    Canvas c(256, 256);
    c.Shadow(Shape::RoundRect(14, 20, 228, 224, 44), 9, 0, 5, Color::Hex(0x000000, 0.35f));
    const Shape outer = Shape::RoundRect(8, 6, 240, 240, 48);
    // The grown shape goes down first, so only a 2 unit dark edge is left showing once the rim
    // covers its middle. The parchment below gets its edge the same way.
    c.Fill(outer.Offset(2), Color::Hex(rimLow).Shade(-0.35f));
    c.Fill(outer, Gradient{Color::Hex(rim), Color::Hex(rimLow), 6, 246});
    c.Stroke(Shape::RoundRect(12, 10, 232, 232, 44), 1.5f, Color::Hex(0xFFFFFF, 0.45f));
    const Shape inner = Shape::RoundRect(26, 24, 204, 204, 32);
    c.Fill(inner.Offset(3), Color::Hex(rimLow).Shade(-0.45f));
    // Gradient ends are canvas positions, not fractions: the parchment starts at 24 and is 204
    // high, so it ends at 228. Moving the shape means moving these too.
    c.Fill(inner, Gradient{Color::Hex(body), Color::Hex(bodyLow), 24, 228});
    c.Stroke(inner.Offset(-4), 1.2f, Color::Hex(0xFFFFFF, 0.5f));
    return c;
}

// A sunken area inside a window for text or lists.
Canvas Inset() {
    Canvas c(96, 96);
    const Shape s = Shape::RoundRect(2, 2, 92, 92, 22);
    c.Fill(s, Color::Hex(0xE8D3AE));
    // Starts 4 lower than the shape beneath but ends at the same 94, so a darker strip stays
    // visible along the top and makes the area look sunken.
    c.Fill(Shape::RoundRect(2, 6, 92, 88, 20), Color::Hex(0xF3E4C6));
    c.Stroke(s, 1.5f, Color::Hex(0xC9A46C, 0.8f));
    return c;
}

// The groove a bar's fill runs in.
Canvas BarFrame() {
    Canvas c(120, 56);
    c.Fill(Shape::RoundRect(0, 2, 120, 54, 27), Color::Hex(0x7A4E22));
    c.Fill(Shape::RoundRect(0, 0, 120, 52, 26), Gradient{Color::Hex(0xF4C46A), Color::Hex(0xB9773A), 0, 52});
    c.Fill(Shape::RoundRect(7, 7, 106, 38, 19), Color::Hex(0x2A1C12));
    // Shades just the top 12 units of the groove, as if the rim threw a shadow into it.
    c.Fill(Shape::RoundRect(7, 7, 106, 12, 6), Color::Hex(0x000000, 0.35f));
    return c;
}

// Wide, so a fill stretched along a long bar keeps round ends.
Canvas BarFill(unsigned top, unsigned bottom) {
    Canvas c(640, 40);
    c.Fill(Shape::RoundRect(0, 0, 640, 40, 20), Gradient{Color::Hex(top), Color::Hex(bottom), 0, 40});
    c.Fill(Shape::RoundRect(14, 6, 612, 10, 5), Color::Hex(0xFFFFFF, 0.45f));
    return c;
}

// A dark pill a coin or item counter sits on.
Canvas CounterPlate() {
    Canvas c(120, 64);
    c.Fill(Shape::RoundRect(0, 2, 120, 62, 31), Color::Hex(0x000000, 0.3f));
    c.Fill(Shape::RoundRect(0, 0, 120, 60, 30), Color::Hex(0x1B2235, 0.78f));
    c.Stroke(Shape::RoundRect(2, 2, 116, 56, 28), 2.0f, Color::Hex(0xFFFFFF, 0.35f));
    return c;
}

// A red pill for counts on buttons ("3", "99+").
Canvas CountBadge() {
    Canvas c(56, 48);
    c.Fill(Shape::RoundRect(0, 0, 56, 48, 24), Color::Hex(0xFFFFFF));
    c.Fill(Shape::RoundRect(4, 4, 48, 40, 20), Gradient{Color::Hex(0xF0646A), Color::Hex(0xD63D44), 4, 44});
    return c;
}

// A thin line with faded ends between parts of a window.
Canvas Divider() {
    Canvas c(128, 8);
    // The last gradient argument turns it sideways: 0 to 40 are x positions here, since the canvas
    // is only 8 high.
    c.Fill(Shape::RoundRect(0, 2, 128, 4, 2),
           Gradient{Color::Hex(0xC9A46C, 0.0f), Color::Hex(0xC9A46C, 1.0f), 0, 40, true});
    c.Fill(Shape::RoundRect(40, 2, 48, 4, 2), Color::Hex(0xC9A46C));
    c.Fill(Shape::RoundRect(88, 2, 40, 4, 2),
           Gradient{Color::Hex(0xC9A46C, 1.0f), Color::Hex(0xC9A46C, 0.0f), 88, 128, true});
    return c;
}

// The round plate at the top of a window that carries its symbol.
Canvas Medallion() {
    Canvas c(160, 160);
    const float m = 80;
    c.Shadow(Shape::Circle(m, m + 4, 70), 8, 0, 4, Color::Hex(0x000000, 0.35f));
    c.Fill(Shape::Circle(m, m, 74), Gradient{Color::Hex(0xF4C46A), Color::Hex(0xB9773A), 6, 154});
    c.Stroke(Shape::Circle(m, m, 70), 1.5f, Color::Hex(0xFFFFFF, 0.5f));
    // Radius 60 on a gold disc of radius 74 leaves a rim 14 wide. The gradient runs from 80 - 60 =
    // 20 to 80 + 60 = 140.
    c.Fill(Shape::Circle(m, m, 60), Gradient{Color::Hex(0x5BC0EB), Color::Hex(0x1F7FB0), 20, 140});
    return c;
}

// White on the medallion: a cloud with an arrow down.
Canvas CloudIcon(unsigned arrow) {
    Canvas c(96, 96);
    // Joined into one shape so that the faint grown copy below follows the outer outline and
    // doesn't darken where the parts overlap. Both outer circles and the bar end at y = 68 (50 +
    // 18, 54 + 14), which gives the cloud a flat base.
    const Shape cloud = Shape::Circle(34, 50, 18)
                            .Union(Shape::Circle(54, 40, 22))
                            .Union(Shape::Circle(72, 54, 14))
                            .Union(Shape::RoundRect(18, 50, 66, 18, 9));
    c.Fill(cloud.Offset(2), Color::Hex(0x000000, 0.15f));
    c.Fill(cloud, Color::Hex(0xFFFFFF));
    c.Fill(Glyphs::Line(50, 44, 50, 74, 9), Color::Hex(arrow));
    c.Fill(Shape::Polygon({{36, 66}, {64, 66}, {50, 84}}), Color::Hex(arrow));
    return c;
}

Canvas IslandIcon() {
    Canvas c(96, 96);
    c.Fill(Shape::Ellipse(48, 70, 36, 12), Color::Hex(Palette::kSand));
    c.Fill(Glyphs::Line(48, 68, 54, 30, 6), Color::Hex(0x8A5A2B));
    // Places the leaves around the trunk's top at (54, 30), 16 units out. As y grows downwards,
    // negative angles point up: -150 gives about (40, 22), up and to the left.
    for (float a : {-150.0f, -110.0f, -70.0f, -30.0f})
        c.Fill(Glyphs::Leaf(54 + 16 * std::cos(a * kPi / 180), 30 + 16 * std::sin(a * kPi / 180), 30, a),
               Color::Hex(Palette::kLeaf));
    return c;
}

// A ring the download button fills as the island arrives.
Canvas Ring(unsigned a, unsigned b) {
    Canvas c(160, 160);
    // The fill, error and background rings share this geometry, so they cover each other exactly
    // when drawn at the same place and size.
    c.Fill(Glyphs::Ring(80, 80, 68, 16), Gradient{Color::Hex(a), Color::Hex(b), 0, 160});
    return c;
}

Canvas ErrorMark() {
    Canvas c(64, 64);
    c.Fill(Shape::Circle(32, 32, 30), Color::Hex(0xFFFFFF));
    c.Fill(Shape::Circle(32, 32, 26), Color::Hex(0xE5484D));
    c.Fill(Glyphs::Line(32, 18, 32, 36, 8), Color::Hex(0xFFFFFF));
    // The dot's top is at 46 - 4.5 = 41.5, clear of the stroke that ends at 36.
    c.Fill(Shape::Circle(32, 46, 4.5f), Color::Hex(0xFFFFFF));
    return c;
}

// The game's name for the launch screen: gold letters on a ribbon, under a small palm island.
Canvas Logo() {
    Canvas c(1000, 380);
    const Shape sand = Shape::Ellipse(500, 214, 190, 46);
    c.Shadow(sand, 14, 0, 6, Color::Hex(0x0E3B5C, 0.35f));
    c.Fill(sand, Gradient{Color::Hex(0xF6DFA6), Color::Hex(Palette::kSandDark), 170, 260});
    c.Fill(Shape::Ellipse(560, 190, 70, 22), Color::Hex(Palette::kLeaf));
    struct Palm {
        float x0, y0, x1, y1, size;
    };
    // Each palm runs from its foot (x0, y0) to its crown (x1, y1), and size sets both the leaf
    // size and how far out the leaves sit.
    for (const Palm& p : {Palm{430, 200, 392, 52, 70}, Palm{540, 196, 590, 82, 58}}) {
        c.Fill(Glyphs::Line(p.x0, p.y0, p.x1, p.y1, 14), Color::Hex(0x8A5A2B));
        // Only -55 and -15 get the lighter green; the other four angles meet the test for the dark
        // one.
        for (float a : {-175.0f, -135.0f, -95.0f, -55.0f, -15.0f, 25.0f})
            c.Fill(Glyphs::Leaf(p.x1 + p.size * 0.5f * std::cos(a * kPi / 180),
                                p.y1 + p.size * 0.5f * std::sin(a * kPi / 180), p.size, a),
                   Color::Hex(a < -60 || a > 0 ? Palette::kLeafDark : Palette::kLeaf));
        // Drawn after the leaves, so the nuts lie in front of them.
        c.Fill(Shape::Circle(p.x1 - 6, p.y1 + 10, 9), Color::Hex(0x6E4A22));
        c.Fill(Shape::Circle(p.x1 + 8, p.y1 + 12, 9), Color::Hex(0x6E4A22));
    }
    // Comes after the island on purpose: the sand reaches down to 214 + 46 = 260, and the ribbon,
    // starting at 216, hides its lower part.
    const Shape ribbon = Shape::RoundRect(70, 216, 860, 128, 30);
    c.Shadow(ribbon, 10, 0, 6, Color::Hex(0x000000, 0.35f));
    // The tails reach in to x = 120 and 880, under the ribbon that spans 70 to 930, so no gap
    // shows at the joins. The notch tips at 68 and 932 stay just outside it.
    c.Fill(Shape::Polygon({{36, 246}, {120, 246}, {120, 338}, {36, 338}, {68, 292}}), Color::Hex(0x1F6E8C));
    c.Fill(Shape::Polygon({{964, 246}, {880, 246}, {880, 338}, {964, 338}, {932, 292}}),
           Color::Hex(0x1F6E8C));
    c.Fill(ribbon, Gradient{Color::Hex(0x3DB6DC), Color::Hex(0x1F7FB0), 216, 344});
    c.Stroke(ribbon.Offset(-6), 2.0f, Color::Hex(0xFFFFFF, 0.4f));
    // Two half clear dark copies, the farther one first, build up to about 0.75 where they overlap
    // and fade at the edge. The gold text must come last.
    for (float d : {3.0f, 2.0f})
        c.Text("Vantrel Island", kFontSerifBold, 92, Color::Hex(0x0E3B5C, 0.5f), 500 + d, 278 + d);
    c.Text("Vantrel Island", kFontSerifBold, 92, Color::Hex(0xFFE27A), 500, 278);
    return c;
}

// The door over a scene change: deep water with light from above.
Canvas DoorCover() {
    Canvas c(64, 256);
    // The corner radius of 0 leaves no clear corners, and the colour changes only from top to
    // bottom, so stretching the narrow picture sideways doesn't alter its look.
    c.Fill(Shape::RoundRect(0, 0, 64, 256, 0), Gradient{Color::Hex(0x1E7FA8), Color::Hex(0x0B2F4A), 0, 256});
    return c;
}

// A wash from clear to dark, under the launch screen's bar and texts.
Canvas BottomShade() {
    Canvas c(16, 256);
    // Both ends have the same colour and differ only in opacity, so the wash darkens without
    // shifting its hue.
    c.Fill(Shape::RoundRect(0, 0, 16, 256, 0),
           Gradient{Color::Hex(0x0B2F4A, 0.0f), Color::Hex(0x0B2F4A, 0.85f), 0, 256});
    return c;
}

}  // namespace

void WindowArt::AddTo(AtlasBuilder& ui) {
    // The border of 72 has to hold every rounded corner: the outer one ends at 8 + 48 = 56 and the
    // parchment's at 26 + 32 = 58. That leaves 256 - 144 = 112 in the middle to stretch.
    ui.Add("WindowFrame", WindowFrame(0xFFF8EA, 0xF6E4BF, 0xF2BE62, 0xB9773A), 0.5f, 0.5f, {72, 72, 72, 72});
    ui.Add("WindowFrameBlue", WindowFrame(0xEAF7FF, 0xCBE8F8, 0x6FC3EA, 0x2B7DB0), 0.5f, 0.5f,
           {72, 72, 72, 72});
    ui.Add("PanelInset", Inset(), 0.5f, 0.5f, {28, 28, 28, 28});
    ui.Add("BarFrame", BarFrame(), 0.5f, 0.5f, {28, 26, 28, 26});
    ui.Add("BarFillGold", BarFill(0xFFE27A, 0xF08A24), 0.0f, 0.5f, {18, 16, 18, 16});
    ui.Add("BarFillGreen", BarFill(0x8BEA6A, 0x2FA043), 0.0f, 0.5f, {18, 16, 18, 16});
    ui.Add("BarFillBlue", BarFill(0x8FD6FF, 0x2B7DB0), 0.0f, 0.5f, {18, 16, 18, 16});
    ui.Add("CounterPlate", CounterPlate(), 0.5f, 0.5f, {30, 28, 30, 28});
    ui.Add("CountBadge", CountBadge(), 0.5f, 0.5f, {24, 22, 24, 22});
    // Only the sides have a border, and 44 keeps the 40 unit fade at the left out of the stretched
    // middle.
    ui.Add("Divider", Divider(), 0.5f, 0.5f, {44, 0, 44, 0});
    ui.Add("Medallion", Medallion());
    ui.Add("IconDownload", CloudIcon(0x1F7FB0));
    ui.Add("IconDownloadFailed", CloudIcon(0xE5484D));
    ui.Add("IconIsland", IslandIcon());
    ui.Add("DownloadRing", Ring(0x8BEA6A, 0x2FA043));
    ui.Add("DownloadRingError", Ring(0xF0646A, 0xB8323A));
    // The same colour at both ends makes this ring flat.
    ui.Add("DownloadRingBack", Ring(0x1B2235, 0x1B2235));
    ui.Add("MarkError", ErrorMark());
    ui.Add("Logo", Logo());
    ui.Add("DoorCover", DoorCover(), 0.5f, 0.5f, {0, 0, 0, 0});
    ui.Add("BottomShade", BottomShade());
}
