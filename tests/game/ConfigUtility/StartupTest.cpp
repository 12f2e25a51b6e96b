/*
 * Runs the client's start-up against a scripted ad SDK and checks when, how often and on which
 * thread the ad manager comes into being. Each table row loads the SDK settings, calls initialize,
 * then steps whole frames while noting the frame of the creation and of the ready callback. The UI
 * thread is drained after each frame in the table test, so frame numbers can be compared exactly.
 * The remaining tests set the client's flags by hand, compare the SDK journal entry by entry, and
 * request a banner size too late.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ConfigUtility/Platforms/Android/ConfigUtilityClient.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "platform/Threads.h"
#include "platform/sdk/NativeSdk.h"
#include "tests/game/Scripts/AdsFixture.h"

namespace {

// An empty component whose only use is to be the host argument of initialize.
class Host : public engine::Component {};

struct StartupCase {
    const char* name;
    // The first five settings go to the SDK before initialize; the frame numbers follow from them.
    // With an update after 0.25 s and mediation 0.5 s after creation, the manager appears in frame
    // 16 and ready comes 32 frames later, in frame 48.
    bool checkConfigUD;
    bool configUpdate;
    float configSeconds;
    bool mediation;
    float mediationSeconds;  // after the ad manager's creation
    bool host;
    int createdFrame;  // frame whose end first shows the ad manager created (0: before any frame)
    int readyFrame;    // frame in which the ready callback ran (0: inside initialize)
    int enters;        // "Enter initialAdManager" lines by the end
    // Used only for the log check, which also accepts a second enter. HostGone has false here and
    // still expects the callback line, because it enters twice.
    bool createdFromSdkThread;
};

// Frames are 1/64 s, so frame k ends at k/64 s: 64 frames make a second, and "more than 3 s" is frame 193.
const StartupCase kCases[] = {
    {"UpdateAfterOneSecond", true, true, 1.0f, true, 3.0f, true, 64, 256, 2, true},
    {"UpdateThenQuickMediation", true, true, 0.25f, true, 0.5f, true, 16, 48, 1, true},
    {"NoWaitNoMediation", false, false, 0.0f, false, 0.0f, true, 1, 193, 1, false},
    {"NoWaitWithMediation", false, false, 0.0f, true, 0.5f, true, 1, 33, 1, false},
    {"NoUpdateNoMediation", true, false, 0.0f, false, 0.0f, true, 193, 385, 1, false},
    {"HostGone", true, true, 1.0f, true, 0.5f, false, 0, 0, 2, false},
};

class StartupTest : public AdsTest, public ::testing::WithParamInterface<StartupCase> {
  protected:
    int frame = 0;
    std::vector<int> ready;

    void StepFrame() {
        // Counted before the step, so a callback that runs inside the step records the number of
        // the frame it belongs to.
        ++frame;
        Step();
        // Work handed to the UI thread during this frame must finish before the caller reads the
        // creation count, or the frame number would depend on thread timing.
        platform::UiThread::WaitIdle();
    }
};

TEST_P(StartupTest, CreatesTheAdManagerOnceAndReportsReadyOnce) {
    const StartupCase& c = GetParam();
    Settings([&](platform::SdkSettings& s) {
        s.checkConfigUD = c.checkConfigUD;
        s.configUpdate = c.configUpdate;
        s.configUpdateSeconds = c.configSeconds;
        s.mediationInit = c.mediation;
        s.mediationInitSeconds = c.mediationSeconds;
    });
    auto* host = engine::GameObject::Create("Host")->AddComponent<Host>();
    auto client = std::make_shared<ConfigUtility::ConfigUtilityClient>();
    // The callback can run before initialize returns, as HostGone expects, and then records frame
    // 0.
    client->initialize(c.host ? host : nullptr, [&] { ready.push_back(frame); });
    platform::UiThread::WaitIdle();

    // -1 means not created yet; if it never changes, the comparison with createdFrame fails in
    // every row.
    int created = platform::NativeSdk::Creations() > 0 ? 0 : -1;
    // The latest ready frame in the table is 385, so 450 frames leave room for an unwanted second
    // callback to show itself.
    while (frame < 450) {
        // Checked before stepping, so frame still names the step that has just ended. The last
        // frame gets the same check after the loop.
        if (created < 0 && platform::NativeSdk::Creations() > 0) created = frame;
        StepFrame();
    }
    if (created < 0 && platform::NativeSdk::Creations() > 0) created = frame;

    EXPECT_EQ(platform::NativeSdk::Creations(), 1);
    EXPECT_EQ(created, c.createdFrame);
    // Comparing the whole list checks the frame and the count together: a second callback or none
    // at all fails as well.
    EXPECT_EQ(ready, (std::vector<int>{c.readyFrame}));
    EXPECT_EQ(static_cast<int>(log().CountOf("Enter initialAdManager")), c.enters);
    EXPECT_EQ(log().Contains("call initial Admanager in callback"), c.createdFromSdkThread || c.enters > 1);
    // The creation step itself always runs on the UI thread.
    EXPECT_EQ(platform::NativeSdk::Count("ui:AdManager.onCreate"), 1);
    EXPECT_TRUE(client->adCreatingFinished);
    EXPECT_TRUE(client->maxFinished);
}

// The row's name becomes part of the test's name, so it must be unique and use only characters
// that GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(Table, StartupTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<StartupCase>& info) { return info.param.name; });

class StartupFlagsTest : public AdsTest {};

// With nothing left to wait for, initialize itself calls back before any frame runs. The 400
// frames afterwards outlast the longest wait in the table and show that no timer calls back again.
TEST_F(StartupFlagsTest, BothFlagsAlreadySetRunTheCallbackInTheSameFrame) {
    auto* host = engine::GameObject::Create("Host")->AddComponent<Host>();
    auto client = std::make_shared<ConfigUtility::ConfigUtilityClient>();
    client->adCreatingFinished = true;
    client->maxFinished = true;
    int calls = 0;
    client->initialize(host, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    StepFrames(400);
    EXPECT_EQ(calls, 1);
}

TEST_F(StartupFlagsTest, TheStartupCallsReachTheSdkInOrderOnTheirThreads) {
    Settings([](platform::SdkSettings& s) {
        s.testDevices = {"d1", "d2", "d3", "d4"};
        s.configUpdateSeconds = 0.25f;
    });
    auto* host = engine::GameObject::Create("Host")->AddComponent<Host>();
    auto client = std::make_shared<ConfigUtility::ConfigUtilityClient>();
    client->initialize(host, [] {});
    // One second is well past the configuration update at 0.25 s, so the calls that follow the
    // update are in the journal too.
    Advance(1.0);
    platform::UiThread::WaitIdle();
    // The part before the colon is the thread that made the call. The whole journal is compared,
    // so an extra, missing or reordered call fails, and four test devices give four addTestDevices
    // entries.
    const std::vector<std::string> expected = {
        "game:ConfigUtility.getInstance",
        "game:AdManager.addTestDevices",
        "game:AdManager.addTestDevices",
        "game:AdManager.addTestDevices",
        "game:AdManager.addTestDevices",
        "game:ConfigUtility.initialize",
        "game:AdManager.setAdjustEnabled",
        "game:FirebaseReporter.<init>",
        "game:AdManager.setFirebaseEnabled",
        "game:ConfigUtility.getConfigCenter",
        "game:ConfigCenter.setOnConfigCenterUpdateListener",
        "game:ConfigUtility.checkConfigUD",
        "sdk:AdManager.setPreferedBannerSize",
        "ui:AdStatisticData.applyData",
        "ui:AdManager.setMediationInitListener",
        "ui:AdManager.onCreate",
        "ui:AdManager.getInterstitialAd",
        "ui:AdManager.onStart",
        "ui:AdManager.onResume",
    };
    EXPECT_EQ(platform::NativeSdk::Journal(), expected);
    EXPECT_EQ(platform::NativeSdk::TestDevices(), (std::vector<std::string>{"d1", "d2", "d3", "d4"}));
    EXPECT_TRUE(client->interad());
}

// The first call comes before initialize and logs no error; the second comes after it and does.
TEST_F(StartupFlagsTest, APreferredBannerSizeAfterInitializeIsLoggedAsAnError) {
    auto client = std::make_shared<ConfigUtility::ConfigUtilityClient>();
    client->SetPreferedBannerSize(ConfigUtility::BannerSize::Banner_320_50);
    EXPECT_FALSE(log().Contains(engine::LogLevel::Error, "SetPreferedBannerSize"));
    client->initialize(nullptr, [] {});
    client->SetPreferedBannerSize(ConfigUtility::BannerSize::Banner_Smart);
    EXPECT_TRUE(
        log().Contains(engine::LogLevel::Error,
                       "SetPreferedBannerSize should called before ConfigUtilityClient.initialize()"));
    // The late call is reported but not dropped: the new size is still stored.
    EXPECT_EQ(client->preferedBannerSize.load(), ConfigUtility::BannerSize::Banner_Smart);
}

}  // namespace
