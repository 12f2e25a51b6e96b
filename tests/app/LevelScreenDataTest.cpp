/*
 * Builds the levelscreen and leveltable templates and checks the values and components the end of
 * a level depends on. No level is played: the settings are read straight after instantiation, so a
 * zero timing or a lost component is reported here.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/template/TemplateLibrary.h"
#include "mScript/Blackboard/EndLevelGraph.h"
#include "mScript/GamePlay/GamePlayUI/EndGamePanel.h"
#include "mScript/GamePlay/GamePlayUI/EndgameHandCounter.h"
#include "mScript/GamePlay/GamePlayUI/LevelUIManager.h"
#include "mScript/Level/LevelManager.h"
#include "tests/support/Harness.h"

namespace {

class LevelScreenDataTest : public engine::test::EngineTest {};

// The timings the end of a level is paced by come with the scene and must be positive.
TEST_F(LevelScreenDataTest, EndOfLevelTimingsArePositive) {
    engine::GameObject* screen = engine::TemplateLibrary::Instantiate("levelscreen", nullptr);
    ASSERT_NE(screen, nullptr);
    auto* panel = screen->GetComponentInChildren<EndGamePanel>(true);
    ASSERT_NE(panel, nullptr);
    EXPECT_GT(panel->ChangeTimes, 0);
    EXPECT_GT(panel->ScoreUpdateTime, 0.0f);
    EXPECT_GT(panel->TimeBetweenExtraText, 0.0f);
    EXPECT_GT(panel->TimeBetweenStarAnimation, 0.0f);
    // The number is exact, so adding or removing a counter in the template means changing it here.
    EXPECT_EQ(screen->GetComponentsInChildren<EndgameHandCounter>(true).size(), 6u);
    ASSERT_NE(screen->GetComponentInChildren<EndLevelGraph>(true), nullptr);
    ASSERT_NE(screen->GetComponentInChildren<LevelUIManager>(true), nullptr);

    engine::GameObject* table = engine::TemplateLibrary::Instantiate("leveltable", nullptr);
    ASSERT_NE(table, nullptr);
    // Asserted before the component is used, so a table without it ends the test instead of
    // dereferencing null.
    ASSERT_NE(table->GetComponent<LevelManager>(), nullptr);
    EXPECT_GT(table->GetComponent<LevelManager>()->TotalHandCountTime, 0.0f);
}

}  // namespace
