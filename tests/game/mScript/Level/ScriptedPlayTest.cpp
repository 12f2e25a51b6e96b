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

TEST_F(ScriptedPlayTest, ACampaignLevelThroughTheDebugLoaderIsWonAndLost) {
    OpenIsland();
    int index = 2;
    LevelInfo* info = nullptr;
    for (; (info = AreaInfoManager::GetLevelInfo(index)) != nullptr; ++index)
        if (!info->TutorialLevel && !info->LevelDataText.empty()) break;
    ASSERT_NE(info, nullptr);
    const int stock = info->handCardCount;
    const bool fixed = info->DrawSpecificHand;
    info->handCardCount = 60;  // enough turns for the simple strategy to clear it
    info->DrawSpecificHand = false;
    ASSERT_TRUE(TestLevelLoader::Instance->LoadLevel(index));
    ASSERT_TRUE(RunUntil([&] { return InScene("level") && Idle() && Dealt(Table()); }));
    ScriptedPlayer player;
    ASSERT_TRUE(player.PlayToEnd(*Table(), [] { Step(); }));
    EXPECT_TRUE(Table()->GameWon) << ::testing::PrintToString(player.moves);

    info->handCardCount = 1;
    engine::Ref<LevelManager> won(Table());
    ASSERT_TRUE(RunUntil([&] { return Idle(); }));
    ASSERT_TRUE(TestLevelLoader::Instance->LoadLevel(index));
    ASSERT_TRUE(RunUntil([&] { return !won && Idle() && Dealt(Table()); }));
    ScriptedPlayer loser;
    ASSERT_TRUE(loser.PlayToEnd(*Table(), [] { Step(); }));
    EXPECT_TRUE(Table()->GameLost);
    EXPECT_TRUE(loser.moves.back() == "end" || loser.moves.back() == "close");
    EXPECT_TRUE(Table()->_stock.empty());
    info->handCardCount = stock;
    info->DrawSpecificHand = fixed;
    EXPECT_FALSE(TestLevelLoader::Instance->LoadLevel(100000));
    EXPECT_TRUE(log().Contains("Cannot load test level 100000 wrong index"));
}

}  // namespace
