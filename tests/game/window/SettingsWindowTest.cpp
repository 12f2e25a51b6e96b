/*
 * Walks a returning player through the settings panel and the windows around it in a real window,
 * saving a screenshot of each. The steps share one rhythm: open a window, run frames until its
 * animation has ended, take the picture, hide it and run frames again so that it is gone from the
 * next one. The pictures are tested only for being saved and having enough colours, so their
 * layout has to be judged by eye. A second fixture repeats two of the views in Chinese.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "GameEntry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/locale/Localization.h"
#include "engine/panel/UIPanel.h"
#include "engine/render/RenderPipeline.h"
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
#include "tests/support/WindowTest.h"

namespace {

// Builds the options in one expression, so that a constructor can hand them to its base;
// everything but the language keeps its default.
engine::test::HarnessOptions In(const char* language) {
    engine::test::HarnessOptions o;
    o.language = language;
    return o;
}

// The real game in a window (under Xvfb in the suite), a returning player on the island, with
// screenshots of the settings panel and the windows it hosts. Skipped without a display.
class SettingsWindowTest : public engine::test::WindowTest {
  protected:
    explicit SettingsWindowTest(const char* language = "English") : WindowTest(In(language)) {}
    void SetUp() override {
        EngineTest::SetUp();
        OpenWindow("Settings");
        // A skip or a failed assertion inside OpenWindow returns only from OpenWindow, so SetUp
        // has to stop here itself.
        if (IsSkipped() || HasFatalFailure()) return;
        // Set before the boot scene loads, so that its texts are first built in the wanted
        // language.
        engine::Localization::SetCurrentLanguage(options().language, false);
        platform::PlatformSettings::Reset();
        platform::PlatformSettings::SetDeviceCountry("FR");
        RegisterGameScenes();
        engine::SceneManager::LoadScene(0);
        // The player status is created by the boot scene, so it can be reached only after this
        // frame.
        Frame();
        ASSERT_NE(PlayerStatusData::Instance, nullptr);
        // Has to be set before the first scene is chosen; a fresh player would be sent to the
        // first level and the wait for the island would run out.
        Status().FinishedFirstLevel = true;
        ASSERT_TRUE(
            RunUntil([] { return Idle() && engine::SceneManager::activeSceneName() == "island"; }, 64 * 60));
        // The island's own pop-ups settle first.
        Frames(64 * 6);
        out = ScreenshotDir();
        // A fixed name and star count keep the screenshots comparable between runs.
        Status().UserName = "Maris";
        Status().TotalStars = 87;
    }
    void TearDown() override {
        // The test switches the console on globally, so it is reset while the engine is still up.
        platform::DebugConsole::Reset();
        platform::PlatformSettings::Reset();
        WindowTest::TearDown();
    }
    static bool Idle() { return !SceneTransitor::Instance()->LoadingScene(); }
    static PlayerStatusData& Status() { return *PlayerStatusData::Instance; }
    static PlayerSettingsUI& Settings() { return *PlayerSettingsUI::Instance; }
    void Shot(const std::string& name) {
        // The whole picture, not only what the last frames changed.
        engine::RenderPipeline::RedrawWhole();
        // The redraw request takes effect in a frame, so one is drawn before the picture is read.
        Frame();
        const std::string path = out + "/" + name;
        // Asserted, so that colours are never counted in a picture that was not written. A failure
        // leaves Shot alone and the test goes on to its next window.
        ASSERT_TRUE(engine::RenderPipeline::Screenshot(path)) << path;
        EXPECT_GT(engine::test::DistinctColours(path), 30) << path;
    }
    std::string out;
};

TEST_F(SettingsWindowTest, ThePanelItsWindowsAndTheConsole) {
    Settings().Show(true);
    Frames(48);
    Shot("settings-panel-en.png");

    // The card back chooser is looked up by name among the siblings of the settings panel.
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
    // The dark screen is shown and hidden by hand here, because this window is opened directly
    // through its own panel.
    Settings().DarkScreen->Show();
    Frames(48);
    Shot("settings-rateus.png");
    rate->Hide();
    Settings().DarkScreen->Hide();
    Frames(32);

    Settings().ClickPortrait();
    Frames(64);
    Shot("settings-portraits-page0.png");
    // Three steps from page 0 lead to page 3, the one named in the next picture.
    for (int i = 0; i < 3; ++i)
        Settings().PortraitWindow->NextPage();
    Frames(16);
    Shot("settings-portraits-page3.png");
    Settings().PortraitWindow->Hide();
    Frames(32);

    // An installed app, tokens left and an old click are what the share below needs to pay and to
    // start its pause.
    platform::PlatformSettings::SetInstalledPackages({ShareUI::kWhatsApp, ShareUI::kMessenger});
    Status().Recorder.whatsAppCoinToken = 3;
    Status().whatsAppCoinClickTime = engine::Clock::Now().AddDays(-1);
    Settings().OpenShareUI();
    Frames(48);
    Settings().shareUI->ShareWhatsapp();
    // The wall clock and the frames both move 4 s, so the picture shows a countdown already under
    // way.
    engine::Clock::Advance(4.0);
    Frames(64 * 4);
    Shot("settings-share-pause.png");
    Settings().shareUI->Close();
    Frames(32);

    // Set before the banner is asked for, so that the offer shown has been running for two hours.
    Status().DiscountLightningStartTime = engine::Clock::Now().AddHours(-2);
    Settings().ShowWelfareTimeBanner("WelfareLightning", engine::Localization::Get("Lightning on sale"));
    Frames(64);
    Shot("settings-welfare-banner.png");
    Settings().ShowWelfareTimeWindow();
    Frames(48);
    Shot("settings-welfare-window.png");
    Settings().HideWelfareTimeWindow();
    Frames(32);

    // Static, so the object outlives the test body and still exists when TearDown resets the
    // console it was registered with.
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
    // The panel was closed on the island, so it is opened again in the level before the give-up
    // window is asked for.
    Settings().Show(true);
    Frames(48);
    Settings().ShowQuitWindow();
    Frames(48);
    Shot("settings-quit.png");
}

class SettingsWindowChineseTest : public SettingsWindowTest {
  protected:
    // Only the language differs; the inherited SetUp reads it from the options and does the rest.
    SettingsWindowChineseTest() : SettingsWindowTest("Chinese (Simplified)") {}
};

TEST_F(SettingsWindowChineseTest, ThePanelInTheSetZeroLanguage) {
    Settings().Show(true);
    Frames(48);
    Shot("settings-panel-zh.png");
    // Closed first, so that the portrait picture does not have the panel behind it.
    Settings().Close(true);
    Frames(32);
    Settings().ClickPortrait();
    Frames(64);
    Shot("settings-portraits-zh.png");
}

}  // namespace
