#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <functional>
#include <set>
#include <string>

#include "GameEntry.h"
#include "Scripts/AdManagerWrapper.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/panel/UIPanel.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Window.h"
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

namespace {

// Distinct colours on a coarse grid of the picture: a blank or one-colour screen has few.
int Colours(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) return 0;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (s == nullptr) return 0;
    std::set<Uint32> seen;
    const auto* px = static_cast<const Uint8*>(s->pixels);
    for (int y = 0; y < s->h; y += 8)
        for (int x = 0; x < s->w; x += 8) {
            const Uint8* p = px + y * s->pitch + x * 4;
            seen.insert((Uint32(p[0] >> 3) << 10) | (Uint32(p[1] >> 3) << 5) | Uint32(p[2] >> 3));
        }
    SDL_FreeSurface(s);
    return static_cast<int>(seen.size());
}

// The real game in a window (under Xvfb in the suite): a fresh player's first level played by
// the scripted player, with screenshots of the display and of the end panel. Skipped without a
// display; the window test of the suite runs it under xvfb-run.
class LevelScreenWindowTest : public engine::test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "needs a display";
        engine::Engine::Shutdown();
        engine::EngineConfig config;
        config.headless = false;
        config.seed = options().seed;
        engine::Engine::Init(config);
        engine::RenderModule::Register();
        engine::WindowOptions window;
        window.title = "Level screen";
        window.vsync = false;
        ASSERT_TRUE(_window.Open(window));
        platform::PlatformSettings::Reset();
        platform::PlatformSettings::SetDeviceCountry("FR");
        RegisterGameScenes();
        engine::SceneManager::LoadScene(0);
        out = std::getenv("VI_SCREENSHOT_DIR") ? std::getenv("VI_SCREENSHOT_DIR") : dataDir();
    }
    void TearDown() override {
        platform::PlatformSettings::Reset();
        EngineTest::TearDown();
        _window.Close();
    }
    // One frame of the game's fixed step, drawn in the window.
    void Frame() {
        _window.PumpEvents();
        engine::Engine::StepWith(1.0 / 64.0);
    }
    bool RunUntil(const std::function<bool()>& pred, int frames) {
        for (int i = 0; i < frames; ++i) {
            if (pred()) return true;
            Frame();
        }
        return pred();
    }
    static LevelManager* Table() { return engine::GameObject::FindObjectOfType<LevelManager>(); }
    std::string Shot(const char* name) {
        const std::string path = out + "/" + name;
        EXPECT_TRUE(engine::RenderPipeline::Screenshot(path)) << path;
        return path;
    }

    std::string out;

  private:
    engine::Window _window;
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
    EXPECT_GT(Colours(display), 60);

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
    EXPECT_GT(Colours(end), 60);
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
    EXPECT_GT(Colours(shot), 40);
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
    EXPECT_GT(Colours(shot), 8);
    ASSERT_TRUE(RunUntil([] { return platform::AdOverlay::Watched(); }, 64 * 20));
    platform::AdOverlay::Close();
    ASSERT_TRUE(RunUntil([&] { return table->doublePaid == 1; }, 64 * 2));
    EXPECT_FLOAT_EQ(PlayerStatusData::Instance->CurrentMoney - before, total);
}

}  // namespace
