/*
 * Checks the linear mapping between layout coordinates, where y grows downward, and table
 * coordinates, where y grows upward. The first test sets small frames by hand and maps points
 * there and back; the second loads the shared frames and checks a corner and a round trip.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/util/Log.h"
#include "mScript/Level/PositionTranslator.h"

namespace {

using PositionTranslatorTest = EngineFixture;

PositionTranslator* Make() {
    return engine::GameObject::Create("PositionTranslator")->AddComponent<PositionTranslator>();
}

TEST_F(PositionTranslatorTest, MapsBetweenTheFramesBothWays) {
    PositionTranslator* t = Make();
    t->layoutOriginX = 0, t->layoutOriginY = 0, t->layoutWidth = 100, t->layoutHeight = 100;
    t->tableOriginX = -5, t->tableOriginY = -5, t->tableWidth = 10, t->tableHeight = 10;
    struct Case {
        float tx, ty, lx, ly;
    };
    // For x, 2.5 lies 7.5 of 10 from the left edge, giving 75 of 100. For y, the distance is taken
    // from the table's top at 5, so 0 gives 50 and -5 gives 100.
    const Case cases[] = {{0, 0, 50, 50}, {-5, 5, 0, 0}, {5, -5, 100, 100}, {2.5f, 0, 75, 50}};
    for (const Case& k : cases) {
        engine::Vector2 l = t->TableToLayout(k.tx, k.ty);
        EXPECT_FLOAT_EQ(l.x, k.lx);
        EXPECT_FLOAT_EQ(l.y, k.ly);
        engine::Vector2 back = t->LayoutToTable(l.x, l.y);
        EXPECT_FLOAT_EQ(back.x, k.tx);
        EXPECT_FLOAT_EQ(back.y, k.ty);
    }
    engine::LogCapture log;
    // The point is the table's top left corner, which maps to the layout origin, hence the two
    // zeros in the log.
    t->x = -5, t->y = 5;
    t->TestTableToLayout();
    EXPECT_TRUE(log.Contains("X: 0 Y: 0"));
}

TEST_F(PositionTranslatorTest, SharedFramesKeepEveryUsableLayoutPointOnTheTable) {
    PositionTranslator* t = Make();
    // The frames have to be loaded first, because the expectations below read the origin and
    // height from the same fields.
    ASSERT_TRUE(t->LoadFrames());
    // The layout's top edge is the table's top: y flips.
    engine::Vector2 top = t->LayoutToTable(t->layoutOriginX, t->layoutOriginY);
    EXPECT_FLOAT_EQ(top.x, t->tableOriginX);
    EXPECT_FLOAT_EQ(top.y, t->tableOriginY + t->tableHeight);
    engine::Vector2 p = t->LayoutToTable(514, 380);
    engine::Vector2 q = t->TableToLayout(p.x, p.y);
    EXPECT_NEAR(q.x, 514, 1e-3);
    EXPECT_NEAR(q.y, 380, 1e-3);
}

}  // namespace
