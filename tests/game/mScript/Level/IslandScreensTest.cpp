/*
 * Puts the player into a chosen state and saves a PNG of the screen that results. Each test writes
 * progress through Midway before it enters an island, opens a further screen where it needs one,
 * advances the game and calls Shoot. Shoot compares no pixels, so a wrong layout has to be found
 * by looking at the pictures.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/RenderModule.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Window.h"
#include "mScript/Atlantis/AtlantisMananger.h"
#include "mScript/GamePlay/GamePlayUI/LevelSelectMessagePanel.h"
#include "mScript/PlayerData/InventoryManager.h"
#include "mScript/UI/LevelSelect/LevelSelectUI.h"
#include "mScript/UI/MasterLevel/MasterLevelUI.h"
#include "tests/game/mScript/Level/IslandFixture.h"

namespace {

// The island screens in a real window: run under Xvfb (tests/screens.cmake), skipped without a
// display. The pictures go to $VI_SCREENSHOTS (the temporary folder otherwise).
class IslandScreensTest : public IslandFixture {
  protected:
    // The skip returns before the renderer is registered or the window opened. GoogleTest still
    // runs TearDown then, so Close must cope with a window that never opened.
    void BeforeBoot() override {
        if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "needs a display";
        engine::RenderModule::Register();
        engine::WindowOptions options;
        options.title = "Vantrel Island";
        options.driver = std::getenv("SDL_RENDER_DRIVER") ? std::getenv("SDL_RENDER_DRIVER") : "opengl";
        ASSERT_TRUE(window.Open(options));
    }
    // The fixture goes first, so whatever it releases still has an open window.
    void TearDown() override {
        IslandFixture::TearDown();
        window.Close();
    }
    // ASSERT_TRUE leaves only this function: after a failed capture the size check is skipped, but
    // the calling test goes on to its next step.
    void Shoot(const std::string& name) {
        const char* dir = std::getenv("VI_SCREENSHOTS");
        const std::string folder = dir ? dir : dataDir();
        std::filesystem::create_directories(folder);
        const std::string path = folder + "/" + name + ".png";
        ASSERT_TRUE(engine::RenderPipeline::Screenshot(path));
        // An almost blank PNG compresses to very little, so the size is a rough sign that
        // something was drawn.
        EXPECT_GT(std::filesystem::file_size(path), 20000u) << path;
    }
    // A player part-way through an island, with stars on the levels behind.
    void Midway(int area, int open) {
        status->ShownStarBox = status->ShownDailyTask = status->ShowMasterLevel = true;
        status->hasFirstRateUs = status->hasRateUs = true;
        // The mercy gift's allowance grows with the finished levels: taken far beyond it, neither the
        // gift nor the time-limited offer covers the screens.
        status->TimesReceivedMercyGift = 1 << 20;
        status->Recorder.WelfareTimeToken = 0;
        Progress(area, open);
        auto& levels = progress->playerProgresionData.areaList[area].levelProgressionDatas;
        // The newest open level keeps its stars untouched: with open = 7, indices 0 to 5 are
        // filled and 6 is left. Index 0 gets all three stars, 1 just the first, 2 the first two, 3
        // the first and third.
        for (int i = 0; i + 1 < open; ++i)
            levels[i].Star = {true, i % 2 == 0, i % 3 == 0};
        status->PlayerClickLevelIndex = open - 1;
    }

    engine::Window window;
};

TEST_F(IslandScreensTest, IslandZero) {
    Midway(0, 7);
    Enter(0);
    Advance(1.0);
    Shoot("island0");
}

TEST_F(IslandScreensTest, IslandForty) {
    Midway(40, 12);
    Enter(40);
    Advance(1.0);
    Shoot("island40");
}

TEST_F(IslandScreensTest, WorldOverview) {
    Midway(18, 5);
    Enter(18);
    transitor->LoadCurrentWorld(PlayerEndGameSelection::Normal);
    Advance(1.0);
    Shoot("overview");
}

TEST_F(IslandScreensTest, LevelPopup) {
    Midway(3, 12);
    status->CurrentFinishedLevelIndex = 80;
    Enter(3);
    island()->JumpToLevel(2);
    Advance(2.5);
    // Without this check a popup that failed to open would still give a large enough picture of
    // the bare island.
    ASSERT_TRUE(island()->_levelSelectUI->IsOpen());
    Shoot("levelpopup");
    // The booster information a new player gets instead of choosing one, over the popup.
    const Item* item = InventoryManager::Instance->GetItem(ItemType::DoubleCombo);
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(island()->_levelSelectUI->messagePanel);
    island()->_levelSelectUI->messagePanel->ShowPanel(*item);
    Advance(1.0);
    Shoot("levelpopup_message");
}

TEST_F(IslandScreensTest, MasterWindow) {
    Midway(3, 12);
    status->CurrentFinishedLevelIndex = 80;
    status->CurrentMasterLevel = 4;
    auto& records = progress->playerProgresionData.MasterArea.levelProgressionDatas;
    // Records 0 to 3 are won once; record 4 is unlocked but not yet won, matching
    // CurrentMasterLevel.
    for (int i = 0; i < 5; ++i) {
        records[i].Locked = false;
        records[i].WinningTimes = i < 4 ? 1 : 0;
        records[i].Star = {true, i % 2 == 0, i == 0};
    }
    Enter(3);
    MasterLevelUI::Instance->OpenMasterLevelWindow(false);
    Advance(1.0);
    Shoot("master");
}

TEST_F(IslandScreensTest, AtlantisTabs) {
    Midway(5, 3);
    auto& pass = progress->playerProgresionData.atlantisLevelProgress;
    // Entries 3, 10 and 17 become 2 and the others 1, so both values appear in the pictures' data.
    for (int n = 0; n < 24; ++n)
        pass[n] = n % 7 == 3 ? 2 : 1;
    status->CurrentPear = 12345;
    status->FirstOpenAtlantis = true;
    Enter(5);
    AtlantisMananger::Instance->Show();
    Advance(1.0);
    Shoot("atlantis_playing");
    AtlantisMananger::Instance->MenuCollectingClick();
    Advance(1.0);
    Shoot("atlantis_collecting");
}

}  // namespace
