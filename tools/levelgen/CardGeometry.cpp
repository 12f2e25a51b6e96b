/*
 * Measures how much of two table cards overlaps and checks the covers listed in a layout against
 * that. A card's place becomes four corners, one outline is clipped by the other, and the area
 * left is held against a small share of a card. CoverFaults puts pairs of cards through this test
 * and words each disagreement as a message.
 */
#include "CardGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

using Point = std::pair<double, double>;
using Polygon = std::vector<Point>;

// Positive when b lies to the left of the line from o to a, zero when it is on the line. Left is
// the inner side of a counter-clockwise polygon, which is what Clip relies on.
double Cross(const Point& o, const Point& a, const Point& b) {
    return (a.first - o.first) * (b.second - o.second) - (a.second - o.second) * (b.first - o.first);
}

// Twice the signed area; positive when the corners run counter-clockwise.
double SignedArea2(const Polygon& p) {
    double s = 0.0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Point& a = p[i];
        const Point& b = p[(i + 1) % p.size()];
        s += a.first * b.second - b.first * a.second;
    }
    return s;
}

// The part of subject inside the convex, counter-clockwise clip polygon (Sutherland-Hodgman).
Polygon Clip(Polygon subject, const Polygon& clip) {
    for (std::size_t e = 0; e < clip.size() && !subject.empty(); ++e) {
        const Point& a = clip[e];
        const Point& b = clip[(e + 1) % clip.size()];
        Polygon out;
        for (std::size_t i = 0; i < subject.size(); ++i) {
            const Point& p = subject[i];
            const Point& q = subject[(i + 1) % subject.size()];
            const double dp = Cross(a, b, p);
            const double dq = Cross(a, b, q);
            if (dp >= 0) out.push_back(p);
            if ((dp >= 0) != (dq >= 0)) {
                // The ends lie on different sides here, so the divisor cannot be zero. With dp = 3
                // and dq = -1, t is 0.75, three quarters of the way to q.
                const double t = dp / (dp - dq);
                out.push_back({p.first + t * (q.first - p.first), p.second + t * (q.second - p.second)});
            }
        }
        subject = std::move(out);
    }
    return subject;
}

}  // namespace

std::vector<std::pair<double, double>> CardGeometry::Corners(const CardPlace& card) const {
    const double r = card.rotation * M_PI / 180.0;
    const double c = std::cos(r), s = std::sin(r);
    const double hw = _w / 2.0, hh = _h / 2.0;
    std::vector<Point> corners;
    for (const auto& [u, v] : {Point{-hw, -hh}, Point{hw, -hh}, Point{hw, hh}, Point{-hw, hh}})
        corners.push_back({card.x + u * c - v * s, card.y + u * s + v * c});
    // Clip needs counter-clockwise corners; swapping these two reverses the direction and leaves
    // the first corner in place.
    if (SignedArea2(corners) < 0) std::swap(corners[1], corners[3]);
    return corners;
}

double CardGeometry::OverlapArea(const CardPlace& a, const CardPlace& b) const {
    // Cards further apart than their diagonals cannot touch.
    const double reach = std::hypot(_w, _h);
    if (std::fabs(a.x - b.x) > reach || std::fabs(a.y - b.y) > reach) return 0.0;
    const Polygon shared = Clip(Corners(a), Corners(b));
    return shared.size() < 3 ? 0.0 : std::fabs(SignedArea2(shared)) / 2.0;
}

bool CardGeometry::OverlapsVisibly(const CardPlace& a, const CardPlace& b) const {
    // A 60 by 80 card has an area of 4800, so an overlap must exceed 48 to count.
    return OverlapArea(a, b) > kVisibleShare * _w * _h;
}

CardPlace PlaceOf(const CardLevelData& card) {
    return {card.x, card.y, card.rotation};
}

std::vector<std::string> CoverFaults(const LevelData& layout, const CardGeometry& geometry) {
    std::vector<std::string> faults;
    const auto& cards = layout.config.cards;
    for (const CardLevelData& below : cards) {
        for (const CardLevelData& above : cards) {
            if (above.id == below.id) continue;
            const bool listed =
                std::find(below.covers.begin(), below.covers.end(), above.id) != below.covers.end();
            // The higher id is the nearer card, so each overlapping pair is judged in one
            // direction only, though the loops meet it twice.
            const bool lies = above.id > below.id && geometry.OverlapsVisibly(PlaceOf(below), PlaceOf(above));
            const bool waterLock = above.type == "w" && below.waterLocked == 1;
            if (lies && !listed)
                faults.push_back("card " + std::to_string(above.id) + " overlaps card " +
                                 std::to_string(below.id) + " without covering it");
            if (listed && !lies && !waterLock)
                faults.push_back("card " + std::to_string(below.id) + " is covered by card " +
                                 std::to_string(above.id) + ", which does not lie on it");
        }
    }
    return faults;
}
