// Builds the island layouts of the campaign, deterministically from the campaign's shape.
//
//   islandgen <campaign.json> <out>
//     <out>/islandinfo<N>/manifest.json and islandinfo<N>.json   the bundle source of island N (the
//                                                                 art adds its background)
//     <out>/worldmanager/                                         the world overview's bundle source
//     <out>/shapes/island<N>.json                                 its ground plan, for the art
//     <out>/objects.json                                          the prepared objects by index
//
// Every layout is read back through the game's own reader and checked; a fault fails the build.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "Catalogue.h"
#include "IslandShape.h"
#include "engine/util/Rng.h"
#include "mScript/Level/IslandInfo.h"

namespace fs = std::filesystem;
using islandshape::Circle;
using islandshape::Prop;
using islandshape::Pt;
using islandshape::Shape;
using nlohmann::json;

namespace {

// The map frame every island shares; the scene's pan bounds keep a 1920 x 1080 view inside it.
constexpr float kFrameW = 3840, kFrameH = 2160;
// The texture holds half the map's resolution, so info.bgScale comes to 3840 / 1920 = 2 on both
// axes. Changing one pair without keeping the ratio equal on both axes would stretch the picture
// against the positions laid over it.
constexpr int kTexW = 1920, kTexH = 1080;
// Level buttons are about 150 units across with their stars.
constexpr float kButtonClear = 175;
// The distance along the path that MakePath aims for between neighbouring buttons. Row lengths are
// clamped, so the real distance can differ, and Check tests the straight distance against
// kButtonClear instead.
constexpr float kSpacing = 250;
// Where the island scene keeps the Atlantis entry (shown on area 2 only).
constexpr Pt kAtlantisSpot{1540, 760};
// Build keeps decorations this far from the spot, while for buttons the distance is only tested
// afterwards, in Check.
constexpr float kAtlantisClear = 260;

// These limits repeat overview::kWorldStart (0, 8, 16, 28, 35), so both tables must change
// together. The result also picks the row of treeKinds in Build and therefore has to stay within 0
// to 4.
int WorldOfArea(int area) {
    if (area <= 7) return 0;
    if (area <= 15) return 1;
    if (area <= 27) return 2;
    if (area <= 34) return 3;
    return 4;
}

float Dist(Pt a, Pt b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Centripetal Catmull-Rom through the control points, sampled densely.
std::vector<Pt> Smooth(const std::vector<Pt>& c) {
    // Returns the curve as a dense polyline that passes through each control point. The samples
    // are unevenly spaced, which is why MakePath hands the result on to Resample.
    std::vector<Pt> out;
    if (c.size() < 2) return c;
    auto at = [&](int i) { return c[static_cast<std::size_t>(std::clamp(i, 0, int(c.size()) - 1))]; };
    for (int i = 0; i + 1 < int(c.size()); ++i) {
        Pt p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        // The first and last spans lack an outer neighbour, so the inner one is mirrored through
        // the end point. With p1 = (0, 0) and p2 = (100, 20), p0 becomes (-100, -20), and the
        // curve leaves p1 heading straight for p2.
        if (i == 0) p0 = {2 * p1.x - p2.x, 2 * p1.y - p2.y};
        if (i + 2 >= int(c.size())) p3 = {2 * p2.x - p1.x, 2 * p2.y - p1.y};
        // Knots advance by the square root of the distance: points 256 apart lie 16 apart in t.
        // The floor of 0.001 keeps knots distinct when two control points coincide.
        auto knot = [](Pt a, Pt b, float t) { return t + std::sqrt(std::max(Dist(a, b), 1e-3f)); };
        const float t0 = 0, t1 = knot(p0, p1, t0), t2 = knot(p1, p2, t1), t3 = knot(p2, p3, t2);
        const int steps = 40;
        // Sampling starts at p1 and stops one step short of p2, because the next span emits p2 as
        // its own first sample. The very last control point has no next span and is appended after
        // the loop.
        for (int s = 0; s < steps; ++s) {
            const float t = t1 + (t2 - t1) * float(s) / steps;
            auto lerp = [](Pt a, Pt b, float ta, float tb, float t) {
                const float w = (tb - ta) != 0 ? (t - ta) / (tb - ta) : 0;
                return Pt{a.x + (b.x - a.x) * w, a.y + (b.y - a.y) * w};
            };
            // Three rounds of interpolation narrow four points to one. Each lerp must be given the
            // knots that belong to its outer points, so the pairs t0..t1, t0..t2 and t1..t2 cannot
            // be swapped.
            Pt a1 = lerp(p0, p1, t0, t1, t), a2 = lerp(p1, p2, t1, t2, t), a3 = lerp(p2, p3, t2, t3, t);
            Pt b1 = lerp(a1, a2, t0, t2, t), b2 = lerp(a2, a3, t1, t3, t);
            out.push_back(lerp(b1, b2, t1, t2, t));
        }
    }
    out.push_back(c.back());
    return out;
}

// Evenly spaced points (every `step` units) along a polyline, with their arc lengths.
std::vector<Pt> Resample(const std::vector<Pt>& line, float step) {
    // The line must hold at least one point, since front() is read without a check. A line of one
    // point comes back unchanged.
    std::vector<Pt> out{line.front()};
    // The length walked since the last emitted point, carried across corners. With step 8, a
    // segment of 5 emits nothing and leaves 5; a following segment of 10 then emits at 3 and
    // leaves 7.
    float carry = 0;
    for (std::size_t i = 1; i < line.size(); ++i) {
        Pt a = line[i - 1], b = line[i];
        float seg = Dist(a, b), pos = step - carry;
        while (pos <= seg) {
            const float t = pos / seg;
            out.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
            pos += step;
        }
        carry = seg - (pos - step);
    }
    // The true end is kept unless it lies within a quarter step of the last point, which would
    // make a near duplicate. The final interval can therefore be shorter than the step, down to
    // just over 2 units for a step of 8.
    if (Dist(out.back(), line.back()) > step * 0.25f) out.push_back(line.back());
    return out;
}

// Point at arc length s on a line made by Resample with the same step. It counts each interval as
// one full step: with step 8, s = 20 gives f = 2.5, halfway between points 2 and 3. Lengths
// outside the line are clamped to its ends. The path needs at least two points, because size() - 2
// would wrap around for one.
Pt AtLength(const std::vector<Pt>& path, float step, float s) {
    const float f = std::clamp(s / step, 0.0f, float(path.size() - 1));
    const std::size_t i = std::min(path.size() - 2, static_cast<std::size_t>(f));
    const float t = f - float(i);
    return {path[i].x + (path[i + 1].x - path[i].x) * t, path[i].y + (path[i + 1].y - path[i].y) * t};
}

// Both halves of one island. The shape is the ground plan written for the art, and the info is the
// layout the game reads. Build fills the info from the shape, so the painted land and the placed
// objects agree.
struct Island {
    Shape shape;
    IslandInfo info;
};

// The winding path: rows across the map joined by turns, bottom row first, level 1 on the left.
std::vector<Pt> MakePath(int n, engine::Rng& rng, float& rowGap, int& rows) {
    // More levels need more rows: 22 levels still fit in 2, 23 take 3, 35 take 4 and 45 take 5.
    // Build needs the count again to know on which side the path ends, so it goes back through the
    // reference.
    rows = n <= 22 ? 2 : (n <= 34 ? 3 : (n <= 44 ? 4 : 5));
    // Two or three rows get the widest gap, 640; four get 1560 / 3 = 520 and five get 390. The
    // stack of rows is thus at most 1560 high in a frame of 2160.
    rowGap = rows == 1 ? 0 : std::clamp(1560.0f / float(rows - 1), 390.0f, 640.0f);
    // A turn is counted as a half circle whose diameter is the row gap, about 1005 units for a gap
    // of 640.
    const float turn = 3.14159f * rowGap * 0.5f;
    const float need = float(std::max(1, n - 1)) * kSpacing;
    // What the turns don't use up is shared among the rows. For 30 levels: 29 * 250 = 7250, less
    // two turns of 1005, over 3 rows gives about 1746 each.
    float rowLen = (need - float(rows - 1) * turn) / float(rows);
    // The upper limit makes room for the turns, which bulge half a row gap beyond the row's end:
    // half a row plus the bulge stays within 1640 of the centre before the random shifts. Short
    // islands get rows of 900, so their buttons sit further apart than kSpacing.
    rowLen = std::clamp(rowLen, 900.0f, std::min(2700.0f, 2 * (1640.0f - rowGap * 0.5f)));
    // All random numbers of an island come from one generator in sequence. Adding, removing or
    // moving a draw here changes everything that Build places afterwards.
    const float shift = rng.Range(-80.0f, 80.0f);
    const float amp = rng.Range(50.0f, 95.0f), wave = rng.Range(700.0f, 1000.0f),
                phase = rng.Range(0.0f, 6.28f);
    std::vector<Pt> ctrl;
    // Centres the stack on y = 0. Three rows with a gap of 640 lie at -640, 0 and 640.
    const float y0 = -rowGap * float(rows - 1) * 0.5f;
    for (int r = 0; r < rows; ++r) {
        const float y = y0 + rowGap * float(r);
        const float len = rowLen * rng.Range(0.9f, 1.0f);
        const float cx = shift + rng.Range(-60.0f, 60.0f);
        // Rows alternate in direction so that each one begins on the side where the last turn
        // ended. Build's lastOnRight rests on this parity.
        const bool right = r % 2 == 0;
        // Control points lie roughly 260 apart, and at least three are used so that a row has a
        // middle that can sway. A row of 1700 gets int(6.54) + 1 = 7.
        const int pts = std::max(3, int(len / 260.0f) + 1);
        for (int k = 0; k < pts; ++k) {
            const float u = float(k) / float(pts - 1);
            const float x = cx + (right ? -0.5f + u : 0.5f - u) * len;
            // The sway follows x with a wavelength of 700 to 1000 units, and each row is one
            // radian further along, so neighbouring rows do not bend in step.
            float wy = amp * std::sin(x / wave * 6.28318f + phase + float(r));
            // The ends level out where the turns join.
            wy *= std::sin(3.14159f * u);
            ctrl.push_back({x, y + wy});
        }
        // Three control points lead into the next row. On the right side with a gap of 640, an end
        // at (800, -640) gives (1049.6, -537.6), (1120, -320) and (1049.6, -102.4). The next row
        // then supplies its own first point, whose x may differ because its length and centre are
        // drawn anew.
        if (r + 1 < rows) {
            const Pt end = ctrl.back();
            const float ny = y + rowGap;
            const float side = right ? 1.0f : -1.0f;
            const float bulge = rowGap * 0.5f;
            const float my = (end.y + ny) * 0.5f;
            ctrl.push_back({end.x + side * bulge * 0.78f, end.y + (my - end.y) * 0.32f});
            ctrl.push_back({end.x + side * bulge, my});
            ctrl.push_back({end.x + side * bulge * 0.78f, ny - (ny - my) * 0.32f});
        }
    }
    // A single level needs a place, not a road. The two points are 1 unit apart, under the quarter
    // step Resample asks for, so the path ends up as one point. Build and PathDistance both handle
    // that size separately.
    if (n == 1) ctrl = {{shift, 0}, {shift + 1, 0}};
    // The spacing of 8 must equal the step in Build, which turns point indices into arc lengths
    // with it.
    return Resample(Smooth(ctrl), 8.0f);
}

// Gives 1e9 when there are no buttons, so a test for a minimum distance then passes.
float NearestButton(const std::vector<Pt>& buttons, Pt p) {
    float best = 1e9f;
    for (const Pt& b : buttons)
        best = std::min(best, Dist(b, p));
    return best;
}

// The frame is centred on the origin. A pad of 150 allows x up to 1770 and y up to 930 either way.
bool InFrame(Pt p, float pad) {
    return std::fabs(p.x) <= kFrameW / 2 - pad && std::fabs(p.y) <= kFrameH / 2 - pad;
}

// Positions are rounded to whole units, so an object can end up slightly nearer to something than
// Build measured. Check uses looser limits than Build for that reason to hold. A flip is a
// negative x scale, which mirrors the object.
IslandInfo::ObjectInfo Obj(int index, Pt p, float scale, bool front = false, bool flip = false) {
    IslandInfo::ObjectInfo o;
    o.index = index;
    o.localPosition = {std::round(p.x), std::round(p.y), 0};
    o.localScale = {flip ? -scale : scale, scale, 1};
    o.isFont = front;
    return o;
}

// The steps depend on one another through the shape: path, buttons, block, lobes, boats, coves,
// islets, then decorations. Body and Land read whatever the shape holds at that moment, so moving
// a step changes what later ones take for shore. The same area and level count replay the same
// draws.
Island Build(int area, int n) {
    Island is;
    Shape& s = is.shape;
    IslandInfo& info = is.info;
    engine::Rng rng(0x15A7D000u + static_cast<std::uint32_t>(area) * 7919u);
    s.area = area;
    s.world = WorldOfArea(area);
    // Separate from the generator's seed: this one drives the coast noise in Body and Land. It is
    // written with the plan, so whoever reads the plan can work out the same coastline.
    s.seed = 0xC0A57000u + static_cast<std::uint32_t>(area) * 104729u;
    s.frameW = kFrameW;
    s.frameH = kFrameH;
    s.texW = kTexW;
    s.texH = kTexH;
    s.margin = rng.Range(220.0f, 260.0f);
    s.noiseAmp = rng.Range(85.0f, 120.0f);

    float gap = 0;
    int rows = 0;
    const float step = 8.0f;
    s.path = MakePath(n, rng, gap, rows);
    // Nominal length, counting the last interval as a full step. AtLength makes the same
    // assumption, so asking for this length lands exactly on the last point.
    const float length = step * float(s.path.size() - 1);
    // Buttons divide the path evenly, the first at its start and the last at its end. One level is
    // handled apart, since n - 1 would be zero and the path has a single point.
    for (int k = 0; k < n; ++k)
        s.buttons.push_back(n == 1 ? s.path.front()
                                   : AtLength(s.path, step, length * float(k) / float(n - 1)));

    // The land: a block under the rows, grown by the margin, with lobes along the shore.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const Pt& p : s.path) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    // The block is drawn in by 120 at the left and right only. With one level this turns it inside
    // out, from shift + 120 to shift - 120; Body then collapses it to its middle, leaving a round
    // island.
    s.core[0] = x0 + 120, s.core[1] = y0, s.core[2] = x1 - 120, s.core[3] = y1;

    // Boats sit out at sea beside the first and the last button.
    const Pt first = s.buttons.front(), last = s.buttons.back();
    // An odd number of rows ends on the right. One level must be named explicitly, because
    // MakePath reports two rows for it and both boats would otherwise go to the left.
    const bool lastOnRight = n == 1 || (rows % 2 == 1);
    // Provisional places, used only to keep the lobes away from where the boats will lie. The
    // final ones need the finished lobes and replace these below.
    const Pt boatPrev{std::max(-1720.0f, first.x - 470), first.y - 40};
    const Pt boatNext{lastOnRight ? std::min(1720.0f, last.x + 470) : std::max(-1720.0f, last.x - 470),
                      std::min(900.0f, last.y + 40)};
    s.boats = {boatPrev, boatNext};

    // Lobes bulge out of the shore here and there.
    const int lobeCount = 5 + rows * 2;
    // Only accepted lobes advance k, while each attempt uses up a try, so the loop ends even when
    // nothing fits. An island may then have fewer lobes than planned; the placing loops further
    // down work the same way.
    for (int k = 0, tries = 0; k < lobeCount && tries < 300; ++tries) {
        Pt at = s.path[static_cast<std::size_t>(rng.Range(0, int(s.path.size())))];
        const float ang = rng.Range(0.0f, 6.28318f), off = rng.Range(200.0f, 340.0f);
        Circle c{at.x + std::cos(ang) * off, at.y + std::sin(ang) * off, rng.Range(150.0f, 280.0f)};
        bool ok = InFrame({c.x, c.y}, c.r + 120);
        for (const Pt& b : s.boats)
            ok = ok && Dist({c.x, c.y}, b) > c.r + 300;
        if (!ok) continue;
        s.lobes.push_back(c);
        ++k;
    }
    // Now that the shore is known, each boat moves in to just off it.
    auto offShore = [&](Pt from, float dx, float dy) {
        // Walks from the button in steps of 10 until the coast is 90 behind, then goes 40 further,
        // with 200 steps as the limit. The boats' own water is left out of the test: it would
        // count the circle of 170 around a provisional place as sea and end the walk too early.
        // The result is clamped into the frame.
        Pt p = from;
        for (int k = 0; k < 200; ++k) {
            p = {p.x + dx * 10, p.y + dy * 10};
            if (islandshape::Land(s, p, false) >= 90) break;
        }
        return Pt{std::clamp(p.x + dx * 40, -1720.0f, 1720.0f), std::clamp(p.y + dy * 40, -960.0f, 960.0f)};
    };
    s.boats[0] = offShore(first, -0.995f, -0.1f);
    s.boats[1] = offShore(last, lastOnRight ? 0.995f : -0.995f, 0.1f);
    // Coves bite into the shore, never into the middle of the land.
    for (int k = 0, tries = 0; k < 4 && tries < 600; ++tries) {
        Circle c{rng.Range(-1800.0f, 1800.0f), rng.Range(-1000.0f, 1000.0f), rng.Range(80.0f, 150.0f)};
        const float d = islandshape::PathDistance(s.path, {c.x, c.y});
        // The centre must lie in the water at about 0.4 of the radius from the shore. For a radius
        // of 100, Body must read 10 to 70, so the bite goes roughly 60 deep. The second test keeps
        // the cove's rim at least 170 from the path. Body ignores coves already made, so each is
        // measured against the uncut shore.
        if (std::fabs(islandshape::Body(s, {c.x, c.y}, d) - c.r * 0.4f) > 30 || d < c.r + 170) continue;
        bool clear = true;
        for (const Pt& b : s.boats)
            clear = clear && Dist({c.x, c.y}, b) > c.r + 250;
        if (!clear) continue;
        s.coves.push_back(c);
        ++k;
    }
    for (int k = 0, tries = 0; k < 4 && tries < 400; ++tries) {
        Pt p{rng.Range(-1800.0f, 1800.0f), rng.Range(-1000.0f, 1000.0f)};
        const float r = rng.Range(55.0f, 120.0f);
        // Land is positive at sea, so an islet of radius 80 needs a reading of at least 240. That
        // leaves about 160 of water between its rim and the nearest coast.
        if (!InFrame(p, r + 40) || islandshape::Land(s, p) < r + 160) continue;
        bool clear = true;
        for (const Pt& b : s.boats)
            clear = clear && Dist(p, b) > r + 260;
        for (const Circle& c : s.islets)
            clear = clear && Dist(p, {c.x, c.y}) > r + c.r + 120;
        if (!clear) continue;
        s.islets.push_back({p.x, p.y, r});
        ++k;
    }

    // Decorations, each clear of the path, the buttons and one another.
    std::vector<Pt> taken;
    // Tells whether a decoration may stand at p: within a band of distances from the path, clear
    // of buttons, and clear of what was placed before. It only tests; the caller must add p to
    // taken, or later objects may overlap it. The path distance is passed on to Land so it is not
    // computed twice.
    auto free = [&](Pt p, float pathMin, float pathMax, float buttonMin, float otherMin) {
        const float d = islandshape::PathDistance(s.path, p);
        if (d < pathMin || d > pathMax) return false;
        if (NearestButton(s.buttons, p) < buttonMin) return false;
        if (area == 2 && Dist(p, kAtlantisSpot) < kAtlantisClear) return false;
        for (const Pt& t : taken)
            if (Dist(t, p) < otherMin) return false;
        // Firmly on land: the coast's wobble cannot reach it.
        return islandshape::Land(s, p, d) + s.noiseAmp < -60;
    };
    std::vector<IslandInfo::ObjectInfo> trees, flowers;
    // One row per world. Repeating an entry raises its share: world 0 draws a palm from two of its
    // three slots, and world 2 grows pines alone.
    const int treeKinds[5][3] = {{catalogue::TreePalm, catalogue::TreePalm, catalogue::TreeRound},
                                 {catalogue::TreeAutumn, catalogue::TreeAutumn, catalogue::TreeRound},
                                 {catalogue::TreePine, catalogue::TreePine, catalogue::TreePine},
                                 {catalogue::TreePalm, catalogue::TreeRound, catalogue::TreePalm},
                                 {catalogue::TreeBlossom, catalogue::TreeBlossom, catalogue::TreeRound}};
    // Half the level count plus 8, so 20 levels aim for 18 trees; from 36 levels on it stays at
    // 26.
    const int treeCount = std::min(26, 8 + n / 2);
    for (int tries = 0; int(trees.size()) < treeCount && tries < 3000; ++tries) {
        Pt p{rng.Range(-1800.0f, 1800.0f), rng.Range(-1000.0f, 960.0f)};
        // Trees have no greatest distance from the path, hence the 1e9, and may fill the whole
        // interior.
        if (!InFrame(p, 120) || !free(p, 150, 1e9f, 190, 190)) continue;
        // The crown stands about 170 above the trunk's foot: keep it off the path and the buttons.
        const Pt crown{p.x, p.y + 170};
        if (islandshape::PathDistance(s.path, crown) < 150 || NearestButton(s.buttons, crown) < 190) continue;
        taken.push_back(p);
        // The draw is used directly as an index into three entries, so integer Range must leave
        // out its upper end.
        const int kind = treeKinds[s.world][rng.Range(0, 3)];
        trees.push_back(Obj(kind, p, rng.Range(0.85f, 1.15f), false, rng.Range(0, 2) == 1));
    }
    const int flowerCount = std::min(20, 6 + n / 3);
    for (int tries = 0; int(flowers.size()) < flowerCount && tries < 3000; ++tries) {
        Pt p{rng.Range(-1800.0f, 1800.0f), rng.Range(-1000.0f, 1000.0f)};
        // Flowers must be 85 to 230 units from the path, which makes them line it instead of
        // spreading over the island. The 95 also holds against trees, as those are already in
        // taken.
        if (!InFrame(p, 80) || !free(p, 85, 230, 115, 95)) continue;
        taken.push_back(p);
        // Adding 0 to 2 to FlowerRed counts on the three flowers standing together in the
        // catalogue. The cloud draw further down leans on its order in the same way.
        flowers.push_back(Obj(catalogue::FlowerRed + rng.Range(0, 3), p, rng.Range(0.8f, 1.1f)));
    }
    // Static ground detail painted into the background, away from everything that moves.
    int seaRocks = 0;
    for (int tries = 0, k = 0; k < 40 && tries < 3000; ++tries) {
        Pt p{rng.Range(-1850.0f, 1850.0f), rng.Range(-1050.0f, 1050.0f)};
        const float d = islandshape::PathDistance(s.path, p);
        const float land = islandshape::Land(s, p, d);
        // Distances to the path and buttons are tested before the loop over taken, which grows
        // with each object placed.
        if (d < 90 || NearestButton(s.buttons, p) < 130) continue;
        bool clear = true;
        for (const Pt& t : taken)
            clear = clear && Dist(t, p) > 110;
        if (!clear) continue;
        int kind;
        // Land props must be well inside the coast: with a noiseAmp of 100, Land has to be below
        // -180. Six of the ten draws give a bush, and the rest are split between tufts and rocks.
        if (land < -s.noiseAmp - 80) {
            kind = rng.Range(0, 10) < 6 ? islandshape::Bush
                                        : (rng.Range(0, 2) ? islandshape::Tuft : islandshape::Rock);
        } else if (land > 120 && land < 700 && seaRocks < 8) {
            kind = islandshape::SeaRock;
            ++seaRocks;
        } else {
            // What remains is the strip along the shore, the open sea, and rocks beyond the
            // eighth. Such a point costs a try but is not counted as a prop.
            continue;
        }
        taken.push_back(p);
        s.props.push_back({p.x, p.y, kind, rng.Range(0.7f, 1.3f)});
        ++k;
    }
    for (int tries = 0, k = 0; k < 10 && tries < 2000; ++tries) {
        Pt p{rng.Range(-1800.0f, 1800.0f), rng.Range(-1000.0f, 1000.0f)};
        const float land = islandshape::Land(s, p);
        // Shells go on a narrow band of beach, 12 to 48 units inside the coast. They are not
        // entered in taken and may lie close to other props.
        if (land > -12 || land < -48 || NearestButton(s.buttons, p) < 120) continue;
        s.props.push_back({p.x, p.y, islandshape::Shell, rng.Range(0.8f, 1.2f)});
        ++k;
    }

    // Higher trees first, so nearer ones are drawn over them.
    std::stable_sort(trees.begin(), trees.end(),
                     [](const auto& a, const auto& b) { return a.localPosition.y > b.localPosition.y; });
    // The order of this list matters for the same reason as the tree sort: flowers go in before
    // trees, and clouds come last. Check insists on exactly one BG and one GullFlock.
    info.objects.push_back(Obj(catalogue::BG, {0, 0}, 1));
    for (const auto& f : flowers)
        info.objects.push_back(f);
    for (const auto& t : trees)
        info.objects.push_back(t);
    info.objects.push_back(Obj(catalogue::GullFlock, {0, 0}, 1));
    const int clouds = 3 + rng.Range(0, 3);
    for (int k = 0; k < clouds; ++k) {
        // The width of 3400 is cut into one slot per cloud, and each cloud stays within the middle
        // 80 percent of its slot, so they cannot all gather in one place. With 4 clouds, k = 1 and
        // a draw of 0.5 give x = -425.
        Pt p{-1700.0f + 3400.0f * (float(k) + rng.Range(0.1f, 0.9f)) / float(clouds),
             rng.Range(-850.0f, 900.0f)};
        info.objects.push_back(Obj(catalogue::CloudBig + rng.Range(0, 3), p, rng.Range(0.8f, 1.25f), true,
                                   rng.Range(0, 2) == 1));
    }

    // Layouts uses this name for the texture and its PNG in the manifest, and Check compares it,
    // so all three must agree.
    info.bg = "islandbg" + std::to_string(area);
    info.bgSize = {float(kTexW), float(kTexH)};
    info.bgPos = {0, 0};
    info.bgScale = {kFrameW / kTexW, kFrameH / kTexH, 1};
    info.btnsScale = {1, 1, 1};
    for (const Pt& b : s.buttons)
        info.btnsPos.push_back({std::round(b.x), std::round(b.y), 0});

    // Path dots between consecutive buttons, in path order; entry n - 1 of the show index counts
    // the dots of the first n - 1 gaps.
    info.LigntDotScale = {1, 1, 1};
    // One entry per button. The first is 0 because a single level has no gap before it; with three
    // dots in each gap the list runs 0, 3, 6.
    info.LigntDotShowIndex.push_back(0);
    for (int k = 0; k + 1 < n; ++k) {
        const float a = length * float(k) / float(n - 1), b = length * float(k + 1) / float(n - 1);
        // Dots keep 82 units of path free around each button's centre, so that they don't vanish
        // under it.
        const float from = a + 82, to = b - 82;
        // At the usual spacing of 250 the free stretch is 86, giving int(2.15) + 1 = 3 dots, each
        // in the middle of its third. At least one is kept however short the gap, because Check
        // rejects a show index that does not rise.
        const int m = std::clamp(int((to - from) / 40.0f) + 1, 1, 5);
        for (int j = 0; j < m; ++j) {
            const Pt p = AtLength(s.path, step, from + (to - from) * (float(j) + 0.5f) / float(m));
            info.LigntDotPos.push_back({std::round(p.x), std::round(p.y), 0});
        }
        info.LigntDotShowIndex.push_back(int(info.LigntDotPos.size()));
    }
    info.boatInfos.push_back(Obj(catalogue::Boat, s.boats[0], 1, false, true));
    // A boat on the left side of the island is mirrored. The first is there by construction, the
    // second only when the path ends on the left.
    info.boatInfos.push_back(Obj(catalogue::Boat, s.boats[1], 1, false, !lastOnRight));
    return is;
}

// The checks the island builder relies on, run on what was written.
std::vector<std::string> Check(int area, int levels, const std::string& text, const Shape& s) {
    // Faults are gathered so that one run reports them all; only a text that cannot be parsed ends
    // the check early. Positions come from the parsed text, while the coast and path come from the
    // shape in memory.
    std::vector<std::string> faults;
    auto fault = [&](const std::string& f) { faults.push_back("island " + std::to_string(area) + ": " + f); };
    IslandInfo info;
    std::string error;
    if (!IslandInfo::Parse(text, info, &error)) {
        fault("does not read back: " + error);
        return faults;
    }
    if (info.bg != "islandbg" + std::to_string(area)) fault("background " + info.bg);
    // The allowance of 1 unit absorbs rounding in the written numbers.
    if (info.bgSize.x * info.bgScale.x < kFrameW - 1 || info.bgSize.y * info.bgScale.y < kFrameH - 1)
        fault("background does not cover the map");
    if (int(info.btnsPos.size()) != levels)
        fault(std::to_string(info.btnsPos.size()) + " buttons for " + std::to_string(levels) + " levels");
    for (std::size_t i = 0; i < info.btnsPos.size(); ++i) {
        const Pt p{info.btnsPos[i].x, info.btnsPos[i].y};
        if (!InFrame(p, 150)) fault("button " + std::to_string(i) + " outside the map");
        // Land is negative inside the coast, so a button needs at least 100 units of ground around
        // it.
        if (islandshape::Land(s, p) > -100) fault("button " + std::to_string(i) + " near the shore");
        if (area == 2 && Dist(p, kAtlantisSpot) < kAtlantisClear) fault("button on the Atlantis entry");
        // The limit is 175 and not the 250 aimed for, since a bending path brings neighbours
        // closer in a straight line than along the road. Comparing all pairs also catches buttons
        // on different rows.
        for (std::size_t j = i + 1; j < info.btnsPos.size(); ++j)
            if (Dist(p, {info.btnsPos[j].x, info.btnsPos[j].y}) < kButtonClear)
                fault("buttons " + std::to_string(i) + " and " + std::to_string(j) + " overlap");
    }
    if (info.LigntDotShowIndex.size() != info.btnsPos.size()) fault("dot show index not one per button");
    for (std::size_t i = 0; i < info.LigntDotShowIndex.size(); ++i) {
        const int v = info.LigntDotShowIndex[i];
        if (i == 0 && v != 0) fault("dots shown with one level");
        // Together with the size test, the zero at the start and the total tested below, the
        // strict rise makes sure that each gap brings new dots and that the last entry takes in
        // every one.
        if (i > 0 && v <= info.LigntDotShowIndex[i - 1]) fault("a gap without dots at " + std::to_string(i));
        if (v > int(info.LigntDotPos.size())) fault("dot show index past the dots");
    }
    if (!info.LigntDotShowIndex.empty() && info.LigntDotShowIndex.back() != int(info.LigntDotPos.size()))
        fault("dots never shown");
    std::vector<Pt> buttons;
    for (const auto& b : info.btnsPos)
        buttons.push_back({b.x, b.y});
    // Build leaves 82 units measured along the path; the smaller 60 allows for bends and for
    // rounding.
    for (const auto& d : info.LigntDotPos)
        if (NearestButton(buttons, {d.x, d.y}) < 60) fault("a dot under a button");
    int bg = 0, gulls = 0;
    for (const auto& o : info.objects) {
        const Pt p{o.localPosition.x, o.localPosition.y};
        // Boat is index 0, so this turns away negative numbers as well as a boat among the
        // decorations. Skipping the rest is necessary because kNames is indexed with the value
        // below.
        if (o.index <= catalogue::Boat || o.index >= catalogue::Count) {
            fault("decoration index " + std::to_string(o.index));
            continue;
        }
        bg += o.index == catalogue::BG;
        gulls += o.index == catalogue::GullFlock;
        // Both ranges rely on trees and flowers each forming an unbroken run in the catalogue. A
        // new tree placed outside that run would escape the path, button and sea tests.
        const bool tree = o.index >= catalogue::TreePalm && o.index <= catalogue::TreeBlossom;
        const bool flower = o.index >= catalogue::FlowerRed && o.index <= catalogue::FlowerBlue;
        if (!InFrame(p, 0)) fault(std::string(catalogue::kNames[o.index]) + " outside the map");
        if (tree || flower) {
            const float d = islandshape::PathDistance(s.path, p);
            if (d < (tree ? 140 : 80)) fault(std::string(catalogue::kNames[o.index]) + " on the path");
            if (NearestButton(buttons, p) < (tree ? 180 : 110))
                fault(std::string(catalogue::kNames[o.index]) + " on a button");
            if (islandshape::Land(s, p) > -40) fault(std::string(catalogue::kNames[o.index]) + " in the sea");
        }
        // Tested both ways: a cloud without the flag is a fault, and so is anything else that has
        // it.
        if (o.isFont != (o.index >= catalogue::CloudBig && o.index <= catalogue::CloudLong))
            fault("only clouds go in front");
    }
    if (bg != 1) fault("needs one BG catcher");
    if (gulls != 1) fault("needs one gull flock");
    if (info.boatInfos.size() != 2) fault("needs two boat places");
    for (const auto& b : info.boatInfos) {
        const Pt p{b.localPosition.x, b.localPosition.y};
        if (b.index != catalogue::Boat) fault("boat place for another object");
        if (!InFrame(p, 110)) fault("boat outside the map");
        // At sea, near a shore, before the water around it is carved.
        const float sea = islandshape::Land(s, p, false);
        // With the boat water carved, Land would read at least 170 at the boat itself, and a boat
        // stranded on land could pass. Uncarved, it must lie between 40 and 420 from the coast.
        if (sea < 40 || sea > 420) fault("boat not at a shore (" + std::to_string(int(sea)) + ")");
        if (NearestButton(buttons, p) < 280) fault("boat on a button");
    }
    return faults;
}

// The world overview's template: every island on one horizontal scroll. The content's right edge
// sits at its anchored x from the view's left, so the overview's five fixed tab positions each show
// their world's first island near the left of the screen.
namespace overview {

constexpr float kTabs[5] = {46322.8f, 42263.8f, 38204.1f, 32258.22f, 28200.75f};
// World w covers the islands from its entry up to just before the next. The final 93 closes the
// last world and must match the island count that Layouts demands.
constexpr int kWorldStart[6] = {0, 8, 16, 28, 35, 93};
constexpr float kWidth = 46500;
constexpr float kShownAt = 320;  // where a tab puts its world's first island, from the view's left
const char* const kWorldNames[5] = {"Bizarre World", "Marine World", "Cate World", "Ocean World",
                                    "Paradise World"};

// A rect without a position gets (0, 0), so callers name one only when it differs.
json Rect(std::initializer_list<std::pair<const char*, json>> fields) {
    json r = json::object();
    for (const auto& [k, v] : fields)
        r[k] = v;
    if (!r.contains("pos")) r["pos"] = {0, 0};
    return r;
}
// Inactive state, components and children are written only when there is something to say, which
// keeps the template short. A node without an active entry is therefore one that was left active.
json Node(const std::string& name, json rect, json components = json::array(), json children = json::array(),
          bool active = true) {
    json n = {{"name", name}, {"rect", std::move(rect)}};
    if (!active) n["active"] = false;
    if (!components.empty()) n["components"] = std::move(components);
    if (!children.empty()) n["children"] = std::move(children);
    return n;
}
// Extra fields are merged last and replace a default of the same name.
json Image(const std::string& sprite, json extra = json::object()) {
    json c = {{"type", "Image"}, {"sprite", sprite}};
    c.update(extra);
    return c;
}
// The key decides which field carries the string: callers use "term" for names and captions, and
// "text" for the star numbers and the slash.
json Text(const std::string& key, const std::string& value, int size, const std::string& color,
          const std::string& align = "MiddleCenter") {
    return {{"type", "Text"}, {key, value},         {"fontSize", size},      {"bold", true},
            {"color", color}, {"alignment", align}, {"raycastTarget", false}};
}
// The target reads as a path from the node that holds the button. Here ".." reaches the parent
// with the component being called, such as AreaSelectButton, and "/" the root with WorldManager.
json Bind(const std::string& target, const std::string& method) {
    return json{{"target", target}, {"method", method}};
}
json Stretch() {
    return Rect({{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"size", {0, 0}}});
}

// Finds the first world whose successor starts beyond the area: 16 is below 28 but not below 16,
// so it belongs to world 2. Areas past the table fall into the last world.
int WorldOf(int area) {
    for (int w = 0; w < 5; ++w)
        if (area < kWorldStart[w + 1]) return w;
    return 4;
}

// Distance of island `area` from the content's left edge.
float IslandX(int area) {
    const int w = WorldOf(area);
    // The content's left edge lies at the tab's x minus kWidth. For world 0 that is 46322.8 -
    // 46500 = -177.2, and the first island at 497.2 then shows at 320, which is kShownAt.
    const float first = kShownAt + kWidth - kTabs[w];
    const float next = w < 4 ? kShownAt + kWidth - kTabs[w + 1] : kWidth - 300;
    const int count = kWorldStart[w + 1] - kWorldStart[w];
    // Inner worlds divide by the count, because the next world's first island takes the following
    // slot: 4059 / 8 is about 507 for world 0. The last world has no successor, so it divides by
    // one less and its final island lands on kWidth - 300.
    const float step = w < 4 ? (next - first) / float(count) : (next - first) / float(count - 1);
    return first + step * float(area - kWorldStart[w]);
}

json AreaButton(int area, const std::string& name) {
    const int w = WorldOf(area);
    // Staggers the islands between -90 and 170 so that they don't stand in a straight line. It
    // depends on the area alone and is the same in each run.
    const float y = 40 + 130 * std::sin(float(area) * 1.1f);
    const std::string island = "WorldIsland" + std::to_string(w);
    json kids = json::array();
    kids.push_back(
        Node("Island", Rect({{"size", {300, 230}}}),
             {Image(island),
              {{"type", "UIButton"}, {"interactable", false}, {"onClick", Bind("..", "SelectClick")}}}));
    kids.push_back(Node("DarkBG", Rect({{"size", {300, 230}}}),
                        {Image(island, {{"color", "#0b1e33b0"}, {"raycastTarget", false}})}));
    kids.push_back(Node("Lock", Rect({{"pos", {0, 14}}, {"size", {92, 92}}}),
                        {Image("Lock", {{"raycastTarget", false}})}));
    // Has the same size as the island and comes after it among the children. The image is fully
    // transparent, so the click area does not show.
    kids.push_back(Node("PopUp", Rect({{"size", {300, 230}}}),
                        {Image("White", {{"color", "#ffffff00"}}),
                         {{"type", "Button"}, {"transition", "None"}, {"onClick", Bind("/", "ShowPopUp")}}}));
    kids.push_back(Node(
        "Plate", Rect({{"pos", {0, -150}}, {"size", {290, 110}}}),
        {Image("PanelDark", {{"imageType", "Sliced"}, {"raycastTarget", false}})},
        {Node("Name", Rect({{"pos", {0, 24}}, {"size", {280, 44}}}), {Text("term", name, 28, "#ffffff")}),
         Node("Star", Rect({{"pos", {-70, -22}}, {"size", {40, 40}}}),
              {Image("Star", {{"raycastTarget", false}})}),
         Node("Current", Rect({{"pos", {-12, -22}}, {"size", {70, 40}}}),
              {Text("text", "0", 28, "#ffd54a", "MiddleRight")}),
         Node("Slash", Rect({{"pos", {34, -22}}, {"size", {24, 40}}}), {Text("text", "/", 28, "#ffffff")}),
         Node("Max", Rect({{"pos", {80, -22}}, {"size", {70, 40}}}),
              {Text("text", "0", 28, "#ffffff", "MiddleLeft")})}));
    kids.push_back(
        Node("User", Rect({{"pos", {0, 160}}, {"size", {130, 130}}}),
             {{{"type", "UIPanel"}, {"scale", true}, {"startHidden", true}}},
             {Node("Rim", Rect({{"size", {130, 130}}}), {Image("PortraitRim", {{"raycastTarget", false}})}),
              Node("Portrait", Rect({{"size", {104, 104}}}), {Image("1", {{"raycastTarget", false}})}),
              Node("Hat", Rect({{"pos", {0, 70}}, {"size", {80, 80}}}),
                   {Image("Hat", {{"raycastTarget", false}})}, {}, false)},
             false));
    // These fields are paths to the children built above, relative to this node. Renaming or
    // moving a child means changing its path here too.
    json component = {{"type", "AreaSelectButton"},
                      {"index", area},
                      {"CurrentStarCount", "Plate/Current"},
                      {"MaxStarCount", "Plate/Max"},
                      {"Lock", "Lock"},
                      {"DarkBG", "DarkBG"},
                      {"UserPortrait", "User"},
                      {"Portrait", "User/Portrait"},
                      {"Hat", "User/Hat"},
                      {"Select", "Island"},
                      {"PopUpButton", "PopUp"}};
    // Anchored to the left edge of the content, so the distance from IslandX can be used as the
    // position unchanged.
    return Node("Area" + std::to_string(area),
                Rect({{"anchorMin", {0, 0.5}},
                      {"anchorMax", {0, 0.5}},
                      {"pos", {std::round(IslandX(area)), std::round(y)}},
                      {"size", {300, 300}}}),
                {component}, kids);
}

json Template(const std::vector<std::string>& names) {
    json content = json::array();
    json covers = json::array();
    // World 1 has no cover, so the loop starts at the second. The nodes are numbered from Back2
    // and Cover2 up to 5, and the root component refers to them by those names.
    for (int w = 1; w < 5; ++w) {
        // A cover starts 260 left of its world's first island and ends 260 left of the next
        // world's, so neighbours meet without a gap. World 2 runs from 4296.2 to 8355.9.
        const float from = IslandX(kWorldStart[w]) - 260;
        const float to = w < 4 ? IslandX(kWorldStart[w + 1]) - 260 : kWidth;
        const std::string n = std::to_string(w + 1);
        covers.push_back(Node("Back" + n,
                              Rect({{"anchorMin", {0, 0.5}},
                                    {"anchorMax", {0, 0.5}},
                                    {"pivot", {0, 0.5}},
                                    {"pos", {from, 0}},
                                    {"size", {to - from, 900}}}),
                              {Image("PanelDark", {{"imageType", "Sliced"}, {"color", "#ffffffe0"}})}));
        covers.push_back(Node("Cover" + n,
                              Rect({{"anchorMin", {0, 0.5}},
                                    {"anchorMax", {0, 0.5}},
                                    {"pos", {from + 700, 60}},
                                    {"size", {420, 300}}}),
                              {Image("Panel", {{"imageType", "Sliced"}})},
                              {Node("Lock", Rect({{"pos", {0, 40}}, {"size", {140, 140}}}),
                                    {Image("Lock", {{"raycastTarget", false}})}),
                               Node("Title", Rect({{"pos", {0, -90}}, {"size", {400, 60}}}),
                                    {Text("term", kWorldNames[w], 36, "#3b2a1a")})}));
    }
    for (int w = 0; w < 5; ++w)
        content.push_back(Node("World" + std::to_string(w + 1),
                               Rect({{"anchorMin", {0, 0.5}},
                                     {"anchorMax", {0, 0.5}},
                                     {"pos", {IslandX(kWorldStart[w]) + 120, 320}},
                                     {"size", {560, 100}}}),
                               {Image("Banner", {{"imageType", "Sliced"}, {"raycastTarget", false}})},
                               {Node("Text", Rect({{"pos", {0, 6}}, {"size", {460, 70}}}),
                                     {Text("term", kWorldNames[w], 40, "#ffffff")})}));
    json buttons = json::array();
    // The list of button paths is filled in area order, in step with the index each AreaButton
    // carries.
    for (int a = 0; a < int(names.size()); ++a) {
        content.push_back(AreaButton(a, names[static_cast<std::size_t>(a)]));
        buttons.push_back("WorldUI/Scroll/Viewport/Content/Area" + std::to_string(a));
    }
    // Covers are appended after the islands and banners so that they lie on top of them.
    for (auto& c : covers)
        content.push_back(std::move(c));
    json tabs = json::array();
    // Tabs are 300 wide and 320 apart, centred on x = -550, -230, 90, 410 and 730. The row sits
    // right of the middle, which leaves the left end of the bar to the Master button.
    for (int w = 0; w < 5; ++w)
        tabs.push_back(
            Node("Tab" + std::to_string(w + 1), Rect({{"pos", {-550 + 320 * w, 0}}, {"size", {300, 92}}}),
                 {Image("ButtonBlue", {{"imageType", "Sliced"}}),
                  {{"type", "UIButton"}, {"onClick", Bind("/", "ShowWorld" + std::to_string(w + 1))}}},
                 {Node("Text", Rect({{"size", {290, 80}}}), {Text("term", kWorldNames[w], 30, "#ffffff")})}));
    // Later children lie over earlier ones: the sea at the bottom, then the scroll, the bars, the
    // pop-up, and Block over everything but inactive. The scroll's offsets of 140 and 120 equal
    // the heights of the bottom and top bars. The content is hung by its right edge at kTabs[0],
    // so the view opens on the first world.
    json ui = Node(
        "WorldUI", Stretch(), {{{"type", "CanvasGroup"}}, {{"type", "UIPanel"}, {"startHidden", true}}},
        {Node("Sea", Stretch(), {Image("WorldMap")}),
         Node("Scroll",
              Rect({{"anchorMin", {0, 0}},
                    {"anchorMax", {1, 1}},
                    {"pivot", {0, 0.5}},
                    {"offsetMin", {0, 140}},
                    {"offsetMax", {0, -120}}}),
              {{{"type", "ScrollRect"},
                {"content", "Viewport/Content"},
                {"viewport", "Viewport"},
                {"horizontal", true},
                {"vertical", false},
                {"movementType", "Elastic"}}},
              {Node(
                  "Viewport",
                  Rect({{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"pivot", {0, 0.5}}, {"size", {0, 0}}}),
                  {{{"type", "RectMask2D"}}, Image("White", {{"color", "#ffffff00"}})},
                  {Node("Content",
                        Rect({{"anchorMin", {0, 0.5}},
                              {"anchorMax", {0, 0.5}},
                              {"pivot", {1, 0.5}},
                              {"pos", {kTabs[0], 0}},
                              {"size", {kWidth, 1000}}}),
                        json::array(), content)})}),
         // The top bar leaves its left end to the coin counter drawn above every screen.
         Node("TopBar",
              Rect({{"anchorMin", {0, 1}}, {"anchorMax", {1, 1}}, {"pivot", {0.5, 1}}, {"size", {0, 120}}}),
              {Image("PanelDark", {{"imageType", "Sliced"}})},
              {Node("Title", Rect({{"pos", {0, 0}}, {"size", {700, 90}}}),
                    {Text("term", "Islands", 48, "#ffffff")}),
               Node("Close",
                    Rect({{"anchorMin", {1, 0.5}},
                          {"anchorMax", {1, 0.5}},
                          {"pos", {-80, 0}},
                          {"size", {100, 100}}}),
                    {Image("Close"), {{"type", "UIButton"}, {"onClick", Bind("/", "Close")}}})}),
         Node("BottomBar",
              Rect({{"anchorMin", {0, 0}}, {"anchorMax", {1, 0}}, {"pivot", {0.5, 0}}, {"size", {0, 140}}}),
              {Image("PanelDark", {{"imageType", "Sliced"}})},
              {Node("Tabs", Rect({{"pos", {0, 0}}, {"size", {1600, 100}}}), json::array(), tabs),
               Node("Master",
                    Rect({{"anchorMin", {0, 0.5}},
                          {"anchorMax", {0, 0.5}},
                          {"pos", {130, 0}},
                          {"size", {160, 120}}}),
                    {{{"type", "AreaSelectButton"}, {"index", -1}, {"Select", "Button"}}},
                    {Node("Button", Rect({{"size", {170, 110}}}),
                          {Image("ButtonPurple", {{"imageType", "Sliced"}}),
                           {{"type", "UIButton"}, {"onClick", Bind("..", "SelectClick")}}},
                          {Node("Text", Rect({{"size", {150, 90}}}),
                                {Text("term", "MASTER", 30, "#ffffff")})})})}),
         Node("PopUp", Rect({{"size", {760, 420}}}),
              {Image("Panel", {{"imageType", "Sliced"}}),
               {{"type", "UIPanel"}, {"scale", true}, {"startHidden", true}}},
              {Node("Text", Rect({{"pos", {0, 60}}, {"size", {640, 200}}}),
                    {Text("term", "Finish the island before it to sail here!", 40, "#3b2a1a")}),
               Node("Ok", Rect({{"pos", {0, -120}}, {"size", {300, 110}}}),
                    {Image("ButtonGreen", {{"imageType", "Sliced"}}),
                     {{"type", "UIButton"}, {"onClick", Bind("..", "Hide")}}},
                    {Node("Text", Rect({{"size", {300, 110}}}), {Text("term", "OK", 44, "#ffffff")})})}),
         Node("Block", Stretch(), {Image("White", {{"color", "#00000000"}})}, {}, false)});
    const std::string c = "WorldUI/Scroll/Viewport/Content/";
    // The numbering of the lock fields is shifted: LockWorld points to Cover2, LockWorld2 to
    // Cover3, and so on, each BLockWorld field to the matching Back. ContentPanel is the common
    // prefix without its final slash.
    json root = Node("worldmanager", Stretch(),
                     {{{"type", "Canvas"}, {"sortingOrder", 400}},
                      {{"type", "WorldManager"},
                       {"AreaSelectButtons", buttons},
                       {"WorldUI", "WorldUI"},
                       {"PopUp", "WorldUI/PopUp"},
                       {"ScrollRect", "WorldUI/Scroll"},
                       {"ContentPanel", c.substr(0, c.size() - 1)},
                       {"Block", "WorldUI/Block"},
                       {"LockWorld", c + "Cover2"},
                       {"BLockWorld", c + "Back2"},
                       {"LockWorld2", c + "Cover3"},
                       {"BLockWorld2", c + "Back3"},
                       {"LockWorld3", c + "Cover4"},
                       {"BLockWorld3", c + "Back4"},
                       {"LockWorld4", c + "Cover5"},
                       {"BLockWorld4", c + "Back5"}}},
                     {ui});
    return {{"template", "worldmanager"}, {"root", root}};
}

}  // namespace overview

// Writes beside the target and renames at the end, so a failed write leaves the earlier file in
// place. An error in creating the folder is not tested here, because opening the stream then fails
// and is reported.
bool WriteFile(const fs::path& path, const std::string& text) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    fs::path tmp = path;
    tmp += ".tmp";
    {
        // The stream lives in its own block so that it is closed, and its buffer written out,
        // before the rename.
        std::ofstream out(tmp, std::ios::binary);
        out << text;
        if (!out) return false;
    }
    fs::rename(tmp, path, ec);
    return !ec;
}

// Two kinds of failure are treated differently. A file that cannot be written ends the run at
// once; faults in a layout are collected while the remaining islands are still built, and then
// fail the run at the end.
int Layouts(const fs::path& campaignFile, const fs::path& out) {
    std::ifstream in(campaignFile);
    // Parsing runs without exceptions, so a missing or malformed file yields a discarded value
    // that the next test catches.
    json campaign = json::parse(in, nullptr, false);
    if (campaign.is_discarded() || !campaign.contains("areas") || !campaign["areas"].is_array()) {
        std::cerr << "islandgen: cannot read " << campaignFile << "\n";
        return 1;
    }
    std::vector<std::string> faults;
    const int areas = int(campaign["areas"].size());
    // The build packs islandinfo0 to islandinfo92.
    if (areas != 93) faults.push_back("the campaign has " + std::to_string(areas) + " islands, not 93");
    for (int area = 0; area < areas; ++area) {
        // A missing count reads as 0 and is reported as a fault. Skipping the island keeps Build
        // from being called with no levels, where it would take the front of an empty button list.
        const int levels = campaign["areas"][static_cast<std::size_t>(area)].value("levels", 0);
        if (levels < 1) {
            faults.push_back("island " + std::to_string(area) + ": no levels");
            continue;
        }
        Island is = Build(area, levels);
        const std::string name = "islandinfo" + std::to_string(area);
        // The same string is checked and written, so Check sees exactly what the game will read.
        const std::string text = IslandInfo::Write(is.info);
        for (auto& f : Check(area, levels, text, is.shape))
            faults.push_back(std::move(f));
        // The texture is listed although only the JSON is written here; the PNG must be in the
        // folder before the bundle is packed.
        json manifest;
        manifest["assets"] =
            json::array({{{"name", name}, {"type", "json"}, {"file", name + ".json"}},
                         {{"name", is.info.bg}, {"type", "texture"}, {"file", is.info.bg + ".png"}}});
        const fs::path dir = out / name;
        if (!WriteFile(dir / (name + ".json"), text) || !WriteFile(dir / "manifest.json", manifest.dump(1)) ||
            !WriteFile(out / "shapes" / ("island" + std::to_string(area) + ".json"),
                       islandshape::ToJson(is.shape).dump())) {
            std::cerr << "islandgen: cannot write " << dir << "\n";
            return 1;
        }
    }
    std::vector<std::string> names;
    for (const auto& a : campaign["areas"])
        names.push_back(a.value("name", ""));
    const fs::path world = out / "worldmanager";
    if (!WriteFile(world / "worldmanager.json", overview::Template(names).dump(1)) ||
        !WriteFile(world / "manifest.json",
                   json{{"assets",
                         {{{"name", "worldmanager"}, {"type", "template"}, {"file", "worldmanager.json"}}}}}
                       .dump(1))) {
        std::cerr << "islandgen: cannot write " << world << "\n";
        return 1;
    }
    // The position in this array is the index used in the layouts, so it has to follow the
    // catalogue's order.
    json objects = json::array();
    for (const char* n : catalogue::kNames)
        objects.push_back(n);
    if (!WriteFile(out / "objects.json", json{{"objects", objects}, {"islands", areas}}.dump(1))) return 1;
    for (const auto& f : faults)
        std::cerr << "islandgen: " << f << "\n";
    if (!faults.empty()) return 1;
    std::cout << "islandgen: " << areas << " island layouts\n";
    return 0;
}

}  // namespace

// Exit code 2 stands for wrong usage and 1 for a failed run, so a build script can tell them
// apart.
int main(int argc, char** argv) {
    if (argc == 3) return Layouts(argv[1], argv[2]);
    std::cerr << "usage: islandgen <campaign.json> <out>\n";
    return 2;
}
