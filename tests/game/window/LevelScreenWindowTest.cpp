#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "GameEntry.h"
#include "Scripts/AdManagerWrapper.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/panel/UIPanel.h"
#include "engine/render/RenderPipeline.h"
#include "engine/ui/SpotlightMask.h"
#include "mScript/Blackboard/EndLevelGraph.h"
#include "mScript/GamePlay/GamePlayUI/EndGamePanel.h"
#include "mScript/GamePlay/GamePlayUI/LevelUIManager.h"
#include "mScript/Level/LevelManager.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "mScript/Tutorial/DTutorialManager.h"
#include "mScript/Tutorial/TutorialBannerAni.h"
#include "platform/AdOverlay.h"
#include "platform/PlatformSettings.h"
#include "tests/support/Harness.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/WindowTest.h"

namespace {

// The real game in a window (under Xvfb in the suite): a fresh player's first level played by
// the scripted player, with screenshots of the display and of the end panel. Skipped without a
// display; the window test of the suite runs it under xvfb-run.
class LevelScreenWindowTest : public engine::test::WindowTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        OpenWindow("Level screen");
        if (IsSkipped() || HasFatalFailure()) return;
        platform::PlatformSettings::Reset();
        platform::PlatformSettings::SetDeviceCountry("FR");
        RegisterGameScenes();
        engine::SceneManager::LoadScene(0);
        out = ScreenshotDir();
    }
    void TearDown() override {
        platform::PlatformSettings::Reset();
        WindowTest::TearDown();
    }
    static LevelManager* Table() { return engine::GameObject::FindObjectOfType<LevelManager>(); }
    std::string Shot(const char* name) {
        const std::string path = out + "/" + name;
        EXPECT_TRUE(engine::RenderPipeline::Screenshot(path)) << path;
        return path;
    }

    std::string out;
};

TEST_F(LevelScreenWindowTest, DisplayAndEndPanelAfterAScriptedWin) {
    ASSERT_TRUE(RunUntil(
        [] {
            LevelManager* t = Table();
            return engine::SceneManager::activeSceneName() == "level" && t && ScriptedPlayer::Ready(*t) &&
                   t->FlyCardCount == 0;
        },
        64 * 60));
    LevelManager* table = Table();
    ScriptedPlayer player;
    // A few moves in: the table, the stock counter and the buttons on screen.
    for (int i = 0; i < 64 * 6; ++i) {
        player.Act(*table);
        Frame();
    }
    const std::string display = Shot("levelscreen-display.png");
    EXPECT_GT(engine::test::DistinctColours(display), 60);

    // Takes and turns only: the last card's flight and the win it brings are waited for, never
    // ended.
    for (int i = 0; i < 64 * 600 && !table->GameWon && !table->GameLost; ++i) {
        if (ScriptedPlayer::Ready(*table) && (ScriptedPlayer::FindTake(*table) || !table->_stock.empty()))
            player.Act(*table);
        Frame();
    }
    std::string moves;
    for (const std::string& m : player.moves)
        moves += m + ", ";
    ASSERT_TRUE(table->GameWon) << moves << " lost " << table->GameLost << " stock " << table->GetStockCount()
                                << " uncovered " << table->_interactableCards.size();
    ASSERT_TRUE(RunUntil(
        [] {
            auto* graph = engine::GameObject::FindObjectOfType<EndLevelGraph>();
            return graph && graph->finished();
        },
        64 * 60));
    // The count-ups end on their own.
    for (int i = 0; i < 64 * 2; ++i)
        Frame();
    EndGamePanel* panel = table->EndGamePanel.get();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->EndGamePanelUI->IsVisible());
    EXPECT_TRUE(panel->ReplayAndNext->IsVisible());
    const std::string end = Shot("levelscreen-endpanel.png");
    EXPECT_GT(engine::test::DistinctColours(end), 60);
}

// The first level's tutorial: the dark mask with its hole over the card to take, the arrow and the
// banner.
TEST_F(LevelScreenWindowTest, TutorialSpotlightWithItsBanner) {
    ASSERT_TRUE(RunUntil(
        [] {
            LevelManager* t = Table();
            return t && t->_tutorialManager && t->_tutorialManager->CurrentState != nullptr;
        },
        64 * 60));
    LevelManager* table = Table();
    // The banner's scroll and the hole's zoom have played.
    for (int i = 0; i < 64 * 2; ++i)
        Frame();
    LevelUIManager* ui = table->LvlUIManager.get();
    ASSERT_NE(ui, nullptr);
    EXPECT_TRUE(ui->DarkMaskedImage->gameObject()->activeInHierarchy());
    EXPECT_TRUE(ui->tutorialBanner->gameObject()->activeInHierarchy());
    const std::string shot = Shot("levelscreen-tutorial.png");
    EXPECT_GT(engine::test::DistinctColours(shot), 40);
}

}  // namespace

namespace {

// The double-coins press on the end panel of a won level: the stand-in video in front of
// everything, its close button on screen; closing it after the reward pays the total once more.
TEST_F(LevelScreenWindowTest, TheDoubleCoinsPressShowsTheAdvertisementWithItsCloseButton) {
    ASSERT_TRUE(RunUntil(
        [] {
            LevelManager* t = Table();
            return engine::SceneManager::activeSceneName() == "level" && t && ScriptedPlayer::Ready(*t) &&
                   t->FlyCardCount == 0;
        },
        64 * 60));
    LevelManager* table = Table();
    ScriptedPlayer player;
    for (int i = 0; i < 64 * 600 && !table->GameWon && !table->GameLost; ++i) {
        if (ScriptedPlayer::Ready(*table) && (ScriptedPlayer::FindTake(*table) || !table->_stock.empty()))
            player.Act(*table);
        Frame();
    }
    ASSERT_TRUE(table->GameWon);
    ASSERT_TRUE(RunUntil(
        [] {
            auto* graph = engine::GameObject::FindObjectOfType<EndLevelGraph>();
            return graph && graph->finished();
        },
        64 * 60));
    for (int i = 0; i < 64 * 2; ++i)
        Frame();
    ASSERT_TRUE(RunUntil([] { return AdManagerWrapper::Instance->CheckIfAdLoaded(AdType::VIDEO); }, 64 * 10));
    table->EndGamePanel->SetVideo = true;
    const float before = PlayerStatusData::Instance->CurrentMoney;
    const float total = table->LevelTotal();
    table->Next();
    ASSERT_TRUE(RunUntil([] { return platform::AdOverlay::IsShowing(); }, 64));
    for (int i = 0; i < 32; ++i)
        Frame();
    engine::GameObject* overlay = platform::AdOverlay::Root();
    ASSERT_NE(overlay, nullptr);
    engine::Transform* close = overlay->transform()->Find("Frame/Close");
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(close->gameObject()->activeInHierarchy());
    const std::string shot = Shot("levelscreen-doublecoins-ad.png");
    EXPECT_GT(engine::test::DistinctColours(shot), 8);
    ASSERT_TRUE(RunUntil([] { return platform::AdOverlay::Watched(); }, 64 * 20));
    platform::AdOverlay::Close();
    ASSERT_TRUE(RunUntil([&] { return table->doublePaid == 1; }, 64 * 2));
    EXPECT_FLOAT_EQ(PlayerStatusData::Instance->CurrentMoney - before, total);
}

}  // namespace
