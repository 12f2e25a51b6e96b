#include <gtest/gtest.h>

#include "mScript/AreaInfoManager.h"
#include "mScript/Level/Test/TestLevelLoader.h"
#include "mScript/TempVariable.h"
#include "tests/game/mScript/Level/TableFixture.h"

namespace {

class ScriptedPlayTest : public TableTest {};

TEST_F(ScriptedPlayTest, FreshPlayerWinsTheFirstLevel) {
    ASSERT_TRUE(RunUntil([&] { return InScene("level") && Dealt(Table()); }, 6000));
    LevelManager* table = Table();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetCurrentLevelIndex(), 1);
    ScriptedPlayer player;
    ASSERT_TRUE(player.PlayToEnd(*table, [] { Step(); }));
    EXPECT_TRUE(table->GameWon) << ::testing::PrintToString(player.moves);
    EXPECT_TRUE(status->FinishedFirstLevel);
    EXPECT_EQ(TempVariable::Get("newStar", 0) & 1, 1);
}

}  // namespace
