#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <functional>
#include <set>
#include <string>

#include "GameEntry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/locale/Localization.h"
#include "engine/panel/UIPanel.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Window.h"
#include "engine/util/Clock.h"
#include "mScript/AreaInfoManager.h"
#include "mScript/Level/SceneTransitor.h"
#include "mScript/Level/Test/DebugOptions.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "mScript/UI/Settings/PlayerSettingsUI.h"
#include "mScript/UI/Settings/PortraitUI.h"
#include "mScript/UI/Share/ShareUI.h"
#include "platform/DebugConsole.h"
#include "platform/PlatformSettings.h"
#include "tests/support/Harness.h"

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

engine::test::HarnessOptions In(const char* language) {
    engine::test::HarnessOptions o;
    o.language = language;
    return o;
}

// The real game in a window (under Xvfb in the suite), a returning player on the island, with
// screenshots of the settings panel and the windows it hosts. Skipped without a display.
class SettingsWindowTest : public engine::test::EngineTest {
  protected:
    explicit SettingsWindowTest(const char* language = "English") : EngineTest(In(language)) {}
    void SetUp() override {
        EngineTest::SetUp();
        if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "needs a display";
        engine::Engine::Shutdown();
        engine::EngineConfig config;
        config.headless = false;
        config.seed = options().seed;
        engine::Engine::Init(config);
        engine::Localization::SetCurrentLanguage(options().language, false);
        engine::RenderModule::Register();
        engine::WindowOptions window;
        window.title = "Settings";
        window.vsync = false;
        ASSERT_TRUE(_window.Open(window));
        platform::PlatformSettings::Reset();
        platform::PlatformSettings::SetDeviceCountry("FR");
        RegisterGameScenes();
        engine::SceneManager::LoadScene(0);
        Frame();
        ASSERT_NE(PlayerStatusData::Instance, nullptr);
        Status().FinishedFirstLevel = true;
        ASSERT_TRUE(
            RunUntil([] { return Idle() && engine::SceneManager::activeSceneName() == "island"; }, 64 * 60));
        // The island's own pop-ups settle first.
        Frames(64 * 6);
        out = std::getenv("VI_SCREENSHOT_DIR") ? std::getenv("VI_SCREENSHOT_DIR") : dataDir();
        Status().UserName = "Maris";
        Status().TotalStars = 87;
    }
    void TearDown() override {
        platform::DebugConsole::Reset();
        platform::PlatformSettings::Reset();
        EngineTest::TearDown();
        _window.Close();
    }
    void Frame() {
        _window.PumpEvents();
        engine::Engine::StepWith(1.0 / 64.0);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    bool RunUntil(const std::function<bool()>& pred, int frames) {
        for (int i = 0; i < frames; ++i) {
            if (pred()) return true;
            Frame();
        }
        return pred();
    }
    static bool Idle() { return !SceneTransitor::Instance()->LoadingScene(); }
    static PlayerStatusData& Status() { return *PlayerStatusData::Instance; }
    static PlayerSettingsUI& Settings() { return *PlayerSettingsUI::Instance; }
    void Shot(const std::string& name) {
        // The whole picture, not only what the last frames changed.
        engine::RenderPipeline::RedrawWhole();
        Frame();
        const std::string path = out + "/" + name;
        ASSERT_TRUE(engine::RenderPipeline::Screenshot(path)) << path;
        EXPECT_GT(Colours(path), 30) << path;
    }
    std::string out;

  private:
    engine::Window _window;
};

TEST_F(SettingsWindowTest, ThePanelItsWindowsAndTheConsole) {
    Settings().Show(true);
    Frames(48);
    Shot("settings-panel-en.png");

    engine::Transform* chooser = Settings().PlayerSettinsPanel->transform()->parent()->Find("CardCoverPanel");
    ASSERT_NE(chooser, nullptr);
    auto* covers = chooser->gameObject()->GetComponent<engine::UIPanel>();
    covers->Show();
    Frames(48);
    Shot("settings-cardbacks.png");
    covers->Hide();
    Frames(32);

    Settings().OpenGuide();
    Frames(48);
    Shot("settings-guide.png");
    Settings().Guide->Hide();
    Frames(32);
    Settings().Close(true);
    Frames(32);

    Settings().ShowNeedUnlockWindow(engine::Localization::Get("Pass level 9 to unlock QUEST!"));
    Frames(48);
    Shot("settings-locked.png");
    Settings().NeedUnlockWindow->Hide();
    Frames(32);

    Settings().ShowFinishAllLevelPopUp();
    Frames(48);
    Shot("settings-finished.png");
    Settings().EndGamePopup->Hide();
    Frames(32);

    engine::UIPanel* rate = Settings().RateUsWindow();
    ASSERT_NE(rate, nullptr);
    rate->Show();
    Settings().DarkScreen->Show();
    Frames(48);
    Shot("settings-rateus.png");
    rate->Hide();
    Settings().DarkScreen->Hide();
    Frames(32);

    Settings().ClickPortrait();
    Frames(64);
    Shot("settings-portraits-page0.png");
    for (int i = 0; i < 3; ++i)
        Settings().PortraitWindow->NextPage();
    Frames(16);
    Shot("settings-portraits-page3.png");
    Settings().PortraitWindow->Hide();
    Frames(32);

    platform::PlatformSettings::SetInstalledPackages({ShareUI::kWhatsApp, ShareUI::kMessenger});
    Status().Recorder.whatsAppCoinToken = 3;
    Status().whatsAppCoinClickTime = engine::Clock::Now().AddDays(-1);
    Settings().OpenShareUI();
    Frames(48);
    Settings().shareUI->ShareWhatsapp();
    engine::Clock::Advance(4.0);
    Frames(64 * 4);
    Shot("settings-share-pause.png");
    Settings().shareUI->Close();
    Frames(32);

    Status().DiscountLightningStartTime = engine::Clock::Now().AddHours(-2);
    Settings().ShowWelfareTimeBanner("WelfareLightning", engine::Localization::Get("Lightning on sale"));
    Frames(64);
    Shot("settings-welfare-banner.png");
    Settings().ShowWelfareTimeWindow();
    Frames(48);
    Shot("settings-welfare-window.png");
    Settings().HideWelfareTimeWindow();
    Frames(32);

    static DebugOptions debug;
    platform::DebugConsole::Enable(true);
    debug.RegisterWithConsole();
    platform::DebugConsole::Open();
    Frames(8);
    Shot("settings-debug-console.png");
    platform::DebugConsole::Close();
    Frames(4);

    // The give-up window, in a level.
    SceneTransitor::Instance()->LoadLevel(AreaInfoManager::GetLevelInfo(3), 0, false);
    ASSERT_TRUE(
        RunUntil([] { return Idle() && engine::SceneManager::activeSceneName() == "level"; }, 64 * 60));
    Frames(64 * 4);
    Settings().Show(true);
    Frames(48);
    Settings().ShowQuitWindow();
    Frames(48);
    Shot("settings-quit.png");
}

class SettingsWindowChineseTest : public SettingsWindowTest {
  protected:
    SettingsWindowChineseTest() : SettingsWindowTest("Chinese (Simplified)") {}
};

TEST_F(SettingsWindowChineseTest, ThePanelInTheSetZeroLanguage) {
    Settings().Show(true);
    Frames(48);
    Shot("settings-panel-zh.png");
    Settings().Close(true);
    Frames(32);
    Settings().ClickPortrait();
    Frames(64);
    Shot("settings-portraits-zh.png");
}

}  // namespace
