#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/util/Clock.h"
#include "platform/AdOverlay.h"
#include "platform/Threads.h"
#include "tests/game/Scripts/AdsFixture.h"

namespace {

using platform::AdOverlay;
using platform::NativeSdk;

// A feature that pays for a watched video, as the game's features do.
class Feature : public engine::Component {
  public:
    std::vector<std::string> calls;
    std::vector<std::int64_t> frames;
    void OnDismiss() { Note("dismiss"); }
    void OnFinished() { Note("finished"); }
    void Note(const char* what) {
        calls.push_back(what);
        frames.push_back(engine::Time::frameCount());
    }
};

class WrapperTest : public AdsTest {
  protected:
    Feature* feature = nullptr;

    void SetUp() override {
        AdsTest::SetUp();
        feature = engine::GameObject::Create("Feature")->AddComponent<Feature>();
    }

    void Register() {
        wrapper->CleanVideoAdCallBack();
        wrapper->SetVideoAdCallBack(true, nullptr, nullptr, {feature, &Feature::OnDismiss},
                                    {feature, &Feature::OnFinished});
    }

    // Shows the video and plays it for `seconds` of the overlay's time; returns the close frame.
    std::int64_t WatchVideo(double seconds) {
        wrapper->ShowVideo(true);
        Step();  // the ad's screen comes up on the game loop
        EXPECT_TRUE(AdOverlay::IsShowing());
        Advance(seconds);
        AdOverlay::Close();
        return engine::Time::frameCount();
    }
};

TEST_F(WrapperTest, AWatchedVideoFinishesThenDismissesInOneLaterFrame) {
    BootReady();
    Register();
    const auto closed = WatchVideo(5.5);
    StepFrames(3);
    EXPECT_EQ(feature->calls, (std::vector<std::string>{"finished", "dismiss"}));
    // The SDK reports in the frame after the close; the zero-delay posts run one frame later still.
    ASSERT_EQ(feature->frames.size(), 2u);
    EXPECT_EQ(feature->frames[0], closed + 2);
    EXPECT_EQ(feature->frames[1], closed + 2);
}

TEST_F(WrapperTest, AVideoClosedEarlyOnlyDismisses) {
    BootReady();
    Register();
    WatchVideo(2.0);
    StepFrames(3);
    EXPECT_EQ(feature->calls, (std::vector<std::string>{"dismiss"}));
}

TEST_F(WrapperTest, AVideoWithoutItsRewardOnlyDismisses) {
    Settings([](platform::SdkSettings& s) { s.rewarded.reward = false; });
    BootReady();
    Register();
    WatchVideo(6.0);
    StepFrames(3);
    EXPECT_EQ(feature->calls, (std::vector<std::string>{"dismiss"}));
}

TEST_F(WrapperTest, CallbacksCleanedBetweenThePostAndItsRunDoNotRun) {
    BootReady();
    Register();
    WatchVideo(5.5);
    Step();  // the SDK has reported; the posts wait for their frame
    wrapper->CleanVideoAdCallBack();
    StepFrames(3);
    EXPECT_TRUE(feature->calls.empty());
}

TEST_F(WrapperTest, AnEventWithoutCallbacksIsNotPostedAndALaterCallbackDoesNotSeeIt) {
    BootReady();
    wrapper->CleanVideoAdCallBack();
    WatchVideo(5.5);
    Step();
    Register();
    StepFrames(3);
    EXPECT_TRUE(feature->calls.empty());
}

TEST_F(WrapperTest, TheCallbacksTakenRunEvenWhenOneCleansTheEvent) {
    BootReady();
    std::vector<std::string> calls;
    wrapper->CleanVideoAdCallBack();
    wrapper->SetVideoAdCallBack(true, nullptr, nullptr,
                                AdAction(feature,
                                         [&] {
                                             calls.push_back("first");
                                             wrapper->CleanVideoAdCallBack();
                                         }),
                                nullptr);
    wrapper->SetVideoAdCallBack(true, nullptr, nullptr, AdAction(feature, [&] { calls.push_back("second"); }),
                                nullptr);
    WatchVideo(1.0);
    StepFrames(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(wrapper->VideoOnDismissEvent.Count(), 0u);
}

TEST_F(WrapperTest, CallbacksAreAddedInOrderAndRemovedByObjectAndOperation) {
    BootAds();
    auto& finished = wrapper->VideoOnFinishedEvent;
    wrapper->SetVideoAdCallBack(true, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(finished.Count(), 0u);
    EXPECT_EQ(wrapper->VideoOnDismissEvent.Count(), 0u);

    wrapper->SetVideoAdCallBack(true, nullptr, nullptr, nullptr, {feature, &Feature::OnFinished});
    wrapper->SetVideoAdCallBack(true, nullptr, nullptr, nullptr, {feature, &Feature::OnDismiss});
    wrapper->SetVideoAdCallBack(true, nullptr, nullptr, nullptr, {feature, &Feature::OnFinished});
    finished.Invoke();
    EXPECT_EQ(feature->calls, (std::vector<std::string>{"finished", "dismiss", "finished"}));

    // A fresh callback naming the same object and operation takes out the last equal one.
    wrapper->SetVideoAdCallBack(false, nullptr, nullptr, nullptr, {feature, &Feature::OnFinished});
    feature->calls.clear();
    finished.Invoke();
    EXPECT_EQ(feature->calls, (std::vector<std::string>{"finished", "dismiss"}));
    auto* other = engine::GameObject::Create("Other")->AddComponent<Feature>();
    wrapper->SetVideoAdCallBack(false, nullptr, nullptr, nullptr, {other, &Feature::OnFinished});
    EXPECT_EQ(finished.Count(), 2u);

    // A destroyed feature is never called back.
    engine::GameObject::Destroy(feature->gameObject());
    Step();
    other->calls.clear();
    finished.Invoke();
    EXPECT_FALSE(finished.HasCallbacks());
}

TEST_F(WrapperTest, ShowVideoCountsEveryRequestEvenWhenNothingShows) {
    Settings([](platform::SdkSettings& s) { s.rewarded.showFails = true; });
    BootReady();
    wrapper->ShowVideo(true);
    Step();
    EXPECT_FALSE(AdOverlay::IsShowing());
    wrapper->ShowVideo(false);
    EXPECT_EQ(PlayerStatusData::Instance->videoAdCount, 2);
    EXPECT_EQ(NativeSdk::Shows(NativeSdk::Ad::Rewarded), 0);
}

// The gap is read from the wall clock: the fake clock moves only when the test moves it.
TEST_F(WrapperTest, InterstitialsKeepMoreThanThirtySecondsApart) {
    BootReady();
    struct Step_ {
        double clockSeconds;  // moves the wall clock by this much first
        bool shows;
    };
    const Step_ steps[] = {
        {10.0, false},    // inside the first 30 s after start-up
        {20.0, false},    // exactly 30 s: not more
        {0.001, true},    // just over: shows and restarts the gap
        {20.0, false},    // 20 s after it: nothing, the clock is kept
        {10.5, true},     // 30.5 s after the allowed one
        {-120.0, false},  // the device clock set backwards
        {140.0, false},   // 20 s past the last allowed show
        {10.5, true},
    };
    int shows = 0;
    for (const Step_& s : steps) {
        engine::Clock::Advance(s.clockSeconds);
        wrapper->ShowFS();
        if (s.shows) ++shows;
        EXPECT_EQ(PlayerStatusData::Instance->interAdCount, shows) << "after " << s.clockSeconds;
        Step();
        EXPECT_EQ(AdOverlay::IsShowing(), s.shows) << "after " << s.clockSeconds;
        if (AdOverlay::IsShowing()) AdOverlay::Close();
        Advance(1.5);  // the next ad loads
    }
    EXPECT_EQ(NativeSdk::Shows(NativeSdk::Ad::Interstitial), shows);
}

TEST_F(WrapperTest, InterstitialCallbacksRunOnTheGameLoop) {
    BootReady();
    std::vector<std::string> calls;
    wrapper->CleanFullScreenAdCallBack();
    wrapper->SetFullScreenAdCallBack(true, nullptr, nullptr,
                                     AdAction(feature,
                                              [&] {
                                                  EXPECT_TRUE(platform::GameLoop::IsGameThread());
                                                  calls.push_back("dismiss");
                                              }),
                                     AdAction(feature, [&] { calls.push_back("show"); }));
    engine::Clock::Advance(31.0);
    wrapper->ShowFS();
    StepFrames(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"show"}));
    AdOverlay::Close();
    StepFrames(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"show", "dismiss"}));
}

TEST_F(WrapperTest, GameTimeStandsStillWhileAnAdIsInFront) {
    BootReady();
    Register();
    float fired = -1.0f;
    DelayManager::DelayCallBack(0.5f, [&] { fired = engine::Time::unscaledTime(); });
    wrapper->ShowVideo(true);
    Step();
    const float shownAt = engine::Time::unscaledTime();
    const float gameTime = engine::Time::time();
    Advance(10.0);
    EXPECT_EQ(engine::Time::time(), gameTime);
    EXPECT_LT(fired, 0.0f);
    AdOverlay::Close();
    Advance(1.0);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // The half second ran after the ad, and the delayed call after it, in order.
    EXPECT_GT(fired, shownAt + 10.0f);
}

struct OrientationCase {
    const char* orientation;
    int expected;
};

class OrientationTest : public AdsTest, public ::testing::WithParamInterface<OrientationCase> {};

TEST_P(OrientationTest, LandscapeLeftReportsTwoAndEveryOtherOne) {
    Settings([&](platform::SdkSettings& s) { s.screenOrientation = GetParam().orientation; });
    BootReady();
    platform::UiThread::WaitIdle();
    EXPECT_EQ(NativeSdk::Orientations(), (std::vector<int>{GetParam().expected}));
}

INSTANTIATE_TEST_SUITE_P(Table, OrientationTest,
                         ::testing::Values(OrientationCase{"LandscapeLeft", 2},
                                           OrientationCase{"LandscapeRight", 1},
                                           OrientationCase{"Portrait", 1},
                                           OrientationCase{"PortraitUpsideDown", 1}));

TEST_F(WrapperTest, ADuplicateWrapperLogsAndRemovesItself) {
    BootAds();
    auto* second = engine::GameObject::Create("Second")->AddComponent<AdManagerWrapper>();
    (void)second;
    Step();
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "Duplicate AdManagerWrapper"));
    EXPECT_EQ(AdManagerWrapper::Instance, wrapper);
    EXPECT_EQ(engine::GameObject::Find("Second"), nullptr);
}

// The start-up timed out before the UI thread made the interstitial: its first load is skipped, the
// rewarded load is still asked for.
TEST_F(WrapperTest, AStartupThatTimedOutSkipsOnlyTheInterstitialLoad) {
    platform::SdkThread::SetClock(platform::SdkThread::ClockKind::Wall);
    Settings([](platform::SdkSettings& s) {
        s.checkConfigUD = false;
        s.configUpdate = false;
        s.mediationInit = false;
    });
    std::mutex m;
    std::condition_variable cv;
    bool release = false;
    platform::UiThread::Post([&] {
        std::unique_lock g(m);
        cv.wait(g, [&] { return release; });
    });
    BootAds();
    Advance(3.5);  // the final time-out forced the ads ready; the UI thread is still busy
    EXPECT_TRUE(log().Contains("final timeout for wait initialAdManager"));
    {
        std::lock_guard g(m);
        release = true;
    }
    cv.notify_all();
    platform::UiThread::WaitIdle();
    EXPECT_TRUE(Client().interad());
    EXPECT_EQ(NativeSdk::Count("ui:InterstitialAd.load"), 0);
    EXPECT_EQ(NativeSdk::Count("ui:AdManager.loadRewardAd"), 1);
}

}  // namespace
