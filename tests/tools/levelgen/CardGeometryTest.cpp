/*
 * Pins down the card geometry with cards of 100 by 160 units: the area two turned cards share, the
 * smallest overlap that counts as visible, and the faults reported when a layout's cover lists
 * disagree with how its cards lie. The first and last tests run tables of named cases, so a
 * failure tells which arrangement broke.
 */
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
    // At 45 degrees a card's short side points along the diagonal. 77.7817 both ways is 110 along
    // it, 10 more than the width of 100; 63.6396 is 90, which leaves a strip of 10 by 160.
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
        // Asked both ways round, since the shared area must not depend on which card comes first.
        EXPECT_NEAR(g.OverlapArea(c.a, c.b), c.area, 1e-6 * 16000);
        EXPECT_NEAR(g.OverlapArea(c.b, c.a), c.area, 1e-6 * 16000);
    }
}

TEST(CardGeometry, VisibleMeansMoreThanASliver) {
    const CardGeometry g(100, 160);
    // One hundredth of a card is 160 square units: a strip 1 unit wide along the long side.
    EXPECT_FALSE(g.OverlapsVisibly({0, 0, 0}, {99, 0, 0}));
    // 1.1 by 160 is 176, just over the limit; the strip of exactly 160 above does not count.
    EXPECT_TRUE(g.OverlapsVisibly({0, 0, 0}, {98.9, 0, 0}));
    EXPECT_FALSE(g.OverlapsVisibly({0, 0, 0}, {300, 0, 0}));
}

TEST(CardGeometry, CoversMustFollowWhatTheCardsShow) {
    const CardGeometry g(100, 160);
    // Card 1 lies half over card 0; card 2 lies apart from both.
    auto layout = [](std::vector<int32_t> covers0, std::vector<int32_t> covers2, const char* type1 = "",
                     int waterLocked2 = -1) {
        LevelData d;
        for (int i = 0; i < 3; ++i) {
            CardLevelData c;
            c.id = i;
            c.x = i == 1 ? 50.0f : (i == 2 ? 400.0f : 0.0f);
            d.config.cards.push_back(c);
        }
        d.config.cards[0].covers = std::move(covers0);
        // Card 1 is the one on top, so its list holds just -1, meaning no cover.
        d.config.cards[1].covers = {-1};
        d.config.cards[1].type = type1;
        d.config.cards[2].covers = std::move(covers2);
        d.config.cards[2].waterLocked = waterLocked2;
        return d;
    };
    struct Case {
        const char* what;
        LevelData layout;
        std::size_t faults;
    };
    const Case cases[] = {
        {"as the cards lie", layout({1}, {-1}), 0},
        {"an overlap without a cover", layout({-1}, {-1}), 1},
        {"a cover by a card apart", layout({1}, {0}), 1},
        {"a water card holding a water-locked one", layout({1}, {1}, "w", 1), 0},
        {"a water card over a card not locked", layout({1}, {1}, "w"), 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CoverFaults(c.layout, g).size(), c.faults) << c.what;
}

}  // namespace
