#include <gtest/gtest.h>

#include "CardGeometry.h"

namespace {

TEST(CardGeometry, OverlapOfRotatedCards) {
    const CardGeometry g(100, 160);
    struct Case {
        const char* what;
        CardPlace a, b;
        double area;
    };
    const Case cases[] = {
        {"the same place", {0, 0, 0}, {0, 0, 0}, 16000},
        {"half a card to the side", {0, 0, 0}, {50, 0, 0}, 8000},
        {"edge to edge", {0, 0, 0}, {100, 0, 0}, 0},
        {"a quarter turn on top", {0, 0, 0}, {0, 0, 90}, 100 * 100},
        {"a half turn is the same card", {0, 0, 0}, {0, 0, 180}, 16000},
        // Their boxes overlap, the cards do not: two leaning cards side by side, 10 units apart.
        {"boxes overlap, cards apart", {0, 0, 45}, {77.7817, 77.7817, 45}, 0},
        {"leaning cards overlapping by 10 units", {0, 0, 45}, {63.6396, 63.6396, 45}, 10 * 160},
        {"corner over corner", {0, 0, 0}, {90, 150, 0}, 10 * 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(g.OverlapArea(c.a, c.b), c.area, 1e-6 * 16000);
        EXPECT_NEAR(g.OverlapArea(c.b, c.a), c.area, 1e-6 * 16000);
    }
}

TEST(CardGeometry, VisibleMeansMoreThanASliver) {
    const CardGeometry g(100, 160);
    // One hundredth of a card is 160 square units: a strip 1 unit wide along the long side.
    EXPECT_FALSE(g.OverlapsVisibly({0, 0, 0}, {99, 0, 0}));
    EXPECT_TRUE(g.OverlapsVisibly({0, 0, 0}, {98.9, 0, 0}));
    EXPECT_FALSE(g.OverlapsVisibly({0, 0, 0}, {300, 0, 0}));
}

}  // namespace
