#include <gtest/gtest.h>

#include "engine/panel/UIButton.h"
#include "engine/panel/UIPanel.h"
#include "mScript/AreaInfoManager.h"
#include "mScript/GamePlay/GamePlayUI/EndGamePanel.h"
#include "mScript/Level/Test/TestLevelLoader.h"
#include "mScript/TempVariable.h"
#include "tests/game/mScript/Level/TableFixture.h"

namespace {

// What one play of the first level leaves behind.
struct FirstLevelPlay {
    std::vector<std::string> moves;
    StarStruct stars;
    int newStar = 0;
    bool nextUnlocked = false;
    bool finishedFirstLevel = false;
    float money = 0.0f;
};

class ScriptedPlayTest : public TableTest {
  protected:
    // A fresh player's launch, played to the end panel.
    FirstLevelPlay PlayFirstLevel() {
        FirstLevelPlay play;
        EXPECT_TRUE(RunUntil([&] { return InScene("level") && Dealt(Table()); }, 6000));
        LevelManager* table = Table();
        if (table == nullptr) return play;
        EXPECT_EQ(table->GetCurrentLevelIndex(), 1);
        ScriptedPlayer player;
        EXPECT_TRUE(player.PlayToEnd(*table, [] { Step(); }));
        EXPECT_TRUE(table->GameWon) << ::testing::PrintToString(player.moves);
        play.moves = player.moves;
        // The end-of-level steps end on the panel, offering the next level.
        EndGamePanel* panel = table->EndGamePanel.get();
        EXPECT_NE(panel, nullptr);
        if (panel != nullptr) {
            EXPECT_TRUE(
                RunUntil([&] { return panel->ReplayAndNext && panel->ReplayAndNext->IsVisible(); }, 2000));
            EXPECT_TRUE(panel->NextButton && panel->NextButton->gameObject()->activeInHierarchy());
        }
        play.stars = Persistent().GetLevelProgression(0, 0).Star;
        play.newStar = TempVariable::Get("newStar", 0);
        play.nextUnlocked = !Persistent().GetLevelProgression(0, 1).Locked;
        play.finishedFirstLevel = status->FinishedFirstLevel;
        play.money = Money().GetPlayerCurrentMoney();
        return play;
    }
};

TEST_F(ScriptedPlayTest, AFreshPlayerWinsTheFirstLevelTheSameWayEveryTime) {
    const FirstLevelPlay first = PlayFirstLevel();
    EXPECT_TRUE(first.stars.LevelFinished);
    EXPECT_EQ(first.newStar & 1, 1);
    EXPECT_TRUE(first.nextUnlocked);
    EXPECT_TRUE(first.finishedFirstLevel);
    // The same seed on a fresh machine: the same moves and the same records.
    TearDown();
    SetUp();
    const FirstLevelPlay second = PlayFirstLevel();
    EXPECT_EQ(second.moves, first.moves);
    EXPECT_EQ(second.stars, first.stars);
    EXPECT_EQ(second.newStar, first.newStar);
    EXPECT_FLOAT_EQ(second.money, first.money);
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

TEST_F(ScriptedPlayTest, TheLaunchOpensTheLevelAskedFor) {
    status->FinishedFirstLevel = true;
    TestLevelLoader::LaunchLevel = 5;
    ASSERT_TRUE(RunUntil([&] { return InScene("level") && Idle() && Dealt(Table()); }, 6000));
    EXPECT_EQ(transitor->CurrentLevelInfo, AreaInfoManager::GetLevelInfo(5));
    EXPECT_EQ(TestLevelLoader::LaunchLevel, -1);
    // A level the campaign does not have is refused; the player stays where they are.
    TestLevelLoader::LaunchLevel = 1000000;
    Advance(1.0);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "--level 1000000: not a level of the campaign"));
    EXPECT_EQ(transitor->CurrentLevelInfo, AreaInfoManager::GetLevelInfo(5));
}

}  // namespace
