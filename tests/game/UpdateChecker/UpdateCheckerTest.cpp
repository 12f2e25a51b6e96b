/*
 * Checks the update checker and its window against a simulated native side. Script fills the
 * native settings, UpdateChecker reads them and writes its calls to a journal, and UpdateCheckerUI
 * shows the update or reward window from them. The fixture replaces the URL launcher and the
 * minimiser with recorders, so a button press can be judged by what it asked of the platform.
 * Settings must be scripted before the window is shown, because its texts come from them. The
 * reward tests add the player records and the coin burst, since the payment hangs on a coin
 * landing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UpdateChecker/UpdateChecker.h"
#include "UpdateChecker/UpdateCheckerUI.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "mScript/PlayerData/PlayerMoneyManager.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "mScript/UI/AnimationScript/CoinBlastTemplate.h"
#include "mScript/UI/Settings/PlayerSettingsUI.h"
#include "platform/AppWindow.h"
#include "platform/PlatformSettings.h"
#include "platform/UrlOpener.h"
#include "platform/sdk/UpdateCheckerSdk.h"
#include "tests/support/Harness.h"

namespace {

class UpdateCheckerTest : public engine::test::EngineTest {
  protected:
    // One argument vector per launch, program name first.
    std::vector<std::vector<std::string>> launched;
    int movedToBack = 0;
    int closed = 0;

    void SetUp() override {
        EngineTest::SetUp();
        platform::UrlOpener::SetLauncher([this](const std::vector<std::string>& argv) {
            // Records the command and starts nothing; returning true tells the opener that the
            // launch worked.
            launched.push_back(argv);
            return true;
        });
        platform::AppWindow::SetMinimiser([this] { ++movedToBack; });
    }

    // Sets the type, interval and reward flag a test cares about and fixed texts for the rest,
    // which the tests then look for in the window. A test that wants another value for one of the
    // fixed fields must change it after this call.
    static void Script(int type, int interval, bool reward = false) {
        platform::PlatformSettings::UpdateSdk([=](platform::SdkSettings& s) {
            s.updateType = type;
            s.updateInterval = interval;
            s.updateReward = reward;
            s.updateTitle = "New islands";
            s.updateContent = "Version 2 is here";
            s.updatePositiveBtnText = "Get it";
            s.updatePackageName = "com.vantrel.island";
            s.storeHost = "https://store.example";
            s.rewardTitle = "Thanks!";
            s.rewardBtnText = "Collect";
        });
    }

    // Reads the static reference afresh on each call, so it follows a window that was made again.
    // It gives null while no window exists.
    UpdateCheckerUI* Ui() { return UpdateCheckerUI::intance.get(); }

    void ShowUpdate(bool launch) {
        UpdateCheckerUI::ShowUpdate(launch, [this] { ++closed; });
        // The panel opens a frame after ShowUpdate. A failed ASSERT below leaves just this helper,
        // not the calling test.
        Step();
        ASSERT_NE(Ui(), nullptr);
        Advance(0.5);
    }
};

TEST_F(UpdateCheckerTest, TheCheckerIsMadeByItsFirstUseAndAnswersFromTheNativeSide) {
    Script(2, 3);
    // Nothing has touched the checker yet; the first static call below creates its object.
    EXPECT_EQ(engine::GameObject::Find("UpdateChecker"), nullptr);
    UpdateChecker::SetLanguage("de");
    UpdateChecker::Init(false);
    UpdateChecker::SetUpdateRewardDefault(true);
    ASSERT_NE(engine::GameObject::Find("UpdateChecker"), nullptr);
    EXPECT_EQ(UpdateChecker::GetUpdateType(), 2);
    EXPECT_EQ(UpdateChecker::GetInterval(), 3);
    EXPECT_EQ(UpdateChecker::GetUpdateTitle(), "New islands");
    const auto journal = platform::UpdateCheckerSdk::Journal();
    // At least three, since the getters above may have added entries; what matters is that the
    // three calls lead the journal in the order they were made.
    ASSERT_GE(journal.size(), 3u);
    EXPECT_EQ(journal[0], "setLanguage(de)");
    EXPECT_EQ(journal[1], "init(object,false)");
    EXPECT_EQ(journal[2], "setUpdateRewardDefault(true)");
    // It survives scene changes.
    EXPECT_EQ(engine::GameObject::Find("UpdateChecker")->sceneHandle(), -1);
}

TEST_F(UpdateCheckerTest, ConfigurationMessagesArriveOnTheGameLoopAndReachTheListeners) {
    struct Case {
        bool loads;
        const char* logged;
        engine::LogLevel level;
    };
    // Each pass scripts one outcome and expects its message, its log level and its listener, while
    // the other listener must stay silent.
    for (const Case c : {Case{true, "OnConfigLoad", engine::LogLevel::Info},
                         Case{false, "OnConfigFailure", engine::LogLevel::Error}}) {
        platform::PlatformSettings::UpdateSdk([&](platform::SdkSettings& s) {
            s.updateConfigLoads = c.loads;
            s.updateConfigSeconds = 0.25f;
        });
        std::string loaded, failed;
        UpdateChecker::AddOnConfigLoadListener([&](const std::string& t) { loaded = t; });
        UpdateChecker::AddOnConfigFailureListener([&](const std::string& t) { failed = t; });
        log().Clear();
        UpdateChecker::LoadConfig();
        // The answer is due after 0.25 s: nothing may be logged at 0.2 s, and it must be there at
        // 0.4 s.
        Advance(0.2);
        EXPECT_FALSE(log().Contains(c.logged));
        Advance(0.2);
        EXPECT_TRUE(log().Contains(c.level, c.logged));
        // The text starts empty, so a non-empty one means that this listener was called.
        EXPECT_EQ(!loaded.empty(), c.loads);
        EXPECT_EQ(!failed.empty(), !c.loads);
    }
}

TEST_F(UpdateCheckerTest, APeriodicUpdateShowsTheWindowOneFrameLaterAndClosesOnce) {
    Script(2, 3);
    UpdateCheckerUI::ShowUpdate(false, [this] { ++closed; });
    ASSERT_NE(Ui(), nullptr);
    // The object exists at once, but its panel stays hidden until the next frame has run.
    EXPECT_FALSE(Ui()->checkUpdate->IsVisible());
    Step();
    EXPECT_TRUE(Ui()->checkUpdate->IsVisible());
    EXPECT_TRUE(Ui()->darkSceen->IsVisible());
    EXPECT_EQ(Ui()->updateTitle->text(), "New islands");
    EXPECT_EQ(Ui()->updateContent->text(), "Version 2 is here");
    EXPECT_EQ(Ui()->updatBtnText->text(), "Get it");
    Advance(0.5);
    Ui()->OnUpdateExitClik();
    // A second press on a window already closing must not run the close callback again, hence the
    // count of 1 below.
    Ui()->OnUpdateExitClik();
    Advance(0.5);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(Ui()->checkUpdate->IsVisible());
    EXPECT_EQ(movedToBack, 0);
    // The value in brackets is the launch flag given to ShowUpdate: false here, true in the
    // store-page test.
    EXPECT_EQ(platform::UpdateCheckerSdk::Journal().back(), "setUpdatePushCancel(false)");
}

TEST_F(UpdateCheckerTest, TheUpdateButtonOpensTheEscapedStorePageWithAnArgumentVector) {
    Script(1, 0);
    // Must follow Script, which writes its own package name. This one holds characters with a
    // meaning in a shell or a query string.
    platform::PlatformSettings::UpdateSdk(
        [](platform::SdkSettings& s) { s.updatePackageName = "com.x;rm -rf ~ &y=1"; });
    ShowUpdate(true);
    Ui()->OnUpdateClik();
    ASSERT_EQ(launched.size(), 1u);
    // The package name is percent-encoded: ';' becomes %3B, a space %20, '&' %26 and '=' %3D,
    // while '-' and '~' stay. The whole name thus remains the single value of id, and the URL is
    // one argument of its own, with no command line to split.
    EXPECT_EQ(
        launched[0],
        (std::vector<std::string>{
            "xdg-open", "https://store.example/store/apps/details?id=com.x%3Brm%20-rf%20~%20%26y%3D1"}));
    // No frame has run since the press, so the close callback ran within OnUpdateClik.
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(platform::UpdateCheckerSdk::Journal().back(), "setUpdatePushOk(true)");
}

TEST_F(UpdateCheckerTest, AForcedUpdateKeepsItsWindowAndOnlySendsTheGameToTheBackground) {
    Script(3, 0);
    ShowUpdate(false);
    // With type 3 the update button still opens the store once, but neither button closes the
    // window or runs the close callback. The exit button asks for the minimiser instead.
    Ui()->OnUpdateClik();
    Ui()->OnUpdateExitClik();
    Advance(0.5);
    EXPECT_TRUE(Ui()->checkUpdate->IsVisible());
    EXPECT_TRUE(Ui()->darkSceen->IsVisible());
    EXPECT_EQ(launched.size(), 1u);
    EXPECT_EQ(movedToBack, 1);
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(platform::UpdateCheckerSdk::Journal().back(), "setUpdatePushExit(false)");
}

TEST_F(UpdateCheckerTest, TheWindowIsMadeAgainWhenItsSceneIsGone) {
    // The scene's builder is empty, so loading it brings no window of its own.
    engine::SceneManager::RegisterScene("island", 1, [] {});
    Script(2, 3);
    ShowUpdate(false);
    const engine::Ref<UpdateCheckerUI> first = UpdateCheckerUI::intance;
    Ui()->OnUpdateExitClik();
    engine::SceneManager::LoadScene("island");
    StepFrames(2);
    // The reference turns false once its object is destroyed with the scene, which is how the next
    // ShowUpdate can tell that a new window is needed.
    EXPECT_FALSE(first);
    ShowUpdate(false);
    EXPECT_TRUE(Ui()->checkUpdate->IsVisible());
    EXPECT_NE(UpdateCheckerUI::intance, first);
}

// Adds what a payment needs: the player status, the money manager, the coin burst template and a
// settings screen.
class UpdateRewardTest : public UpdateCheckerTest {
  protected:
    void SetUp() override {
        UpdateCheckerTest::SetUp();
        // Lives until SetUp returns, so the objects below are all created within its lifetime.
        engine::GameObject::HierarchyBuild build;
        engine::GameObject::Create("PlayerStatusData")->AddComponent<PlayerStatusData>();
        engine::GameObject::Create("PlayerMoneyManager")->AddComponent<PlayerMoneyManager>();
        CoinBlastTemplate::Register();
        settings = engine::Templates::Instantiate("PlayerSettingsUI");
    }
    static float Coins() { return PlayerStatusData::Instance->CurrentMoney; }
    // Kept so that a test can destroy the screen in the middle of the burst.
    engine::GameObject* settings = nullptr;
};

TEST_F(UpdateRewardTest, TheRewardIsPaidAndConsumedWhenTheFirstCoinLands) {
    Script(0, 0, true);
    ASSERT_TRUE(UpdateChecker::HasReward());
    UpdateCheckerUI::ShowReward();
    Advance(0.5);
    ASSERT_TRUE(Ui()->updateReward->IsVisible());
    EXPECT_EQ(Ui()->rewardTitle->text(), "Thanks!");
    EXPECT_EQ(Ui()->rewardBtnText->text(), "Collect");
    const float before = Coins();
    Ui()->OnRewardClik();
    Advance(1.2);  // the coins rise, fall and hop: none has landed yet
    EXPECT_EQ(Coins(), before);
    EXPECT_TRUE(UpdateChecker::HasReward());
    Advance(3.0);
    // The payment and the consumed mark come together with the first landing; up to then HasReward
    // stays true, as checked above.
    EXPECT_EQ(Coins(), before + 2000.0f);
    EXPECT_FALSE(UpdateChecker::HasReward());
    EXPECT_FALSE(Ui()->updateReward->IsVisible());
}

TEST_F(UpdateRewardTest, AQuitDuringTheBurstLeavesTheRewardForTheNextLaunch) {
    Script(0, 0, true);
    UpdateCheckerUI::ShowReward();
    Advance(0.5);
    const float before = Coins();
    Ui()->OnRewardClik();
    Advance(0.5);
    // Half a second into the burst, well before the 1.2 s at which the test above still finds no
    // coin landed.
    engine::GameObject::Destroy(settings);  // the run ends before any coin lands
    // 4.5 s after the press in total, longer than the 4.2 s in which the undisturbed burst has
    // paid.
    Advance(4.0);
    EXPECT_EQ(Coins(), before);
    // Checks the native record as well as the checker's answer, since a reward marked consumed but
    // unpaid would be lost to the player.
    EXPECT_FALSE(platform::UpdateCheckerSdk::RewardConsumed());
    EXPECT_TRUE(UpdateChecker::HasReward());
}

}  // namespace
