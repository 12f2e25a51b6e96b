/*
 * Tests the ad client against a simulated native SDK whose journal records each call with the
 * thread it ran on. Settings shapes the SDK's behaviour, BootAds brings up the manager and its
 * client, and Advance or Step moves time on so that loads and callbacks can happen. The checks
 * cover the configuration text, queries that must return an answer even when the SDK or UI thread
 * cannot, the shutdown order, show events, and a race between two threads that both try to create
 * the ad manager.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "ConfigUtility/Platforms/Android/ConfigUtilityClient.h"
#include "platform/Threads.h"
#include "platform/sdk/NativeSdk.h"
#include "tests/game/Scripts/AdsFixture.h"

namespace {

using platform::NativeSdk;

class ClientTest : public AdsTest {};

TEST_F(ClientTest, TheConfigurationTextIsCompactWithTheRewardedSectionUnderscored) {
    Settings([](platform::SdkSettings& s) {
        s.interstitialAdUnitId = "1111aaaa2222bbbb";
        s.rewardedAdUnitId = "3333cccc4444dddd";
        s.secondRewardedAdUnitId = "second-id";
    });
    const std::string expected =
        R"({"ad":{"inter":{"type":"priority","ad":[{"type":"max","id":"1111aaaa2222bbbb"}]},)"
        R"("_rewarded":{"type":"priority","ad":[{"type":"max","id":"3333cccc4444dddd"},)"
        R"({"type":"google","id":"second-id"}]}}})";
    EXPECT_EQ(ConfigUtility::ConfigUtilityClient::BuildConfiguration(), expected);

    BootAds();
    EXPECT_EQ(NativeSdk::ConfigText(), expected);
    // The log gets the same shape with every id masked.
    EXPECT_TRUE(log().Contains(R"({"type":"max","id":"****************"})"));
    // The mask has one asterisk per character, so the nine characters of second-id become nine
    // asterisks.
    EXPECT_TRUE(log().Contains(R"({"type":"google","id":"*********"})"));
    for (const char* id : {"1111aaaa2222bbbb", "3333cccc4444dddd", "second-id"})
        EXPECT_FALSE(log().Contains(id)) << id;
}

TEST_F(ClientTest, QueriesBeforeTheAdsExistAnswerFalseWithoutTheUiThread) {
    // Created directly, without BootAds, so no ad objects exist behind it.
    auto client = std::make_shared<ConfigUtility::ConfigUtilityClient>();
    EXPECT_FALSE(client->IsInterstitialLoaded(0));
    EXPECT_TRUE(log().Contains("initial error"));
    // Cleared so that the count below covers just the three calls that follow.
    log().Clear();
    EXPECT_FALSE(client->IsRewardLoaded());
    EXPECT_FALSE(client->ShowRewardAd());
    EXPECT_FALSE(client->ShowInterstitial(0));
    EXPECT_EQ(log().CountOf("initial error"), 1u);  // the interstitial show only
    // An empty journal shows that none of the calls got as far as the SDK.
    EXPECT_TRUE(NativeSdk::Journal().empty());
}

// One row of the query table: how the SDK is set up, what is asked, and the expected answer. The
// name becomes the suffix of the test's name, so it must be unique and limited to letters and
// digits.
struct QueryCase {
    const char* name;
    AdType type;
    bool fill;
    bool queryFails;
    bool uiStopped;
    bool expected;
    const char* journal;  // the SDK call made on the UI thread, or "" for none
};

// The failing and stopped rows keep fill true, so their false answer comes from the fault and not
// from a missing ad. Banner expects false with no SDK call at all.
const QueryCase kQueries[] = {
    {"InterstitialLoaded", AdType::FULLSCREEN, true, false, false, true, "ui:InterstitialAd.isLoaded"},
    {"InterstitialNoFill", AdType::FULLSCREEN, false, false, false, false, "ui:InterstitialAd.isLoaded"},
    {"VideoLoaded", AdType::VIDEO, true, false, false, true, "ui:AdManager.isRewardAdLoaded"},
    {"VideoNoFill", AdType::VIDEO, false, false, false, false, "ui:AdManager.isRewardAdLoaded"},
    {"SdkFailing", AdType::VIDEO, true, true, false, false, "ui:AdManager.isRewardAdLoaded"},
    {"UiThreadStopped", AdType::FULLSCREEN, true, false, true, false, ""},
    {"Banner", AdType::BANNER, true, false, false, false, ""},
};

class QueryTest : public AdsTest, public ::testing::WithParamInterface<QueryCase> {};

TEST_P(QueryTest, AlwaysAnswers) {
    const QueryCase& c = GetParam();
    // Fill is set before booting because it decides whether the loads that follow succeed.
    Settings([&](platform::SdkSettings& s) {
        s.interstitial.fill = c.fill;
        s.rewarded.fill = c.fill;
    });
    BootAds();
    Advance(3.0);
    // Query failures are switched on after the loads have had time to finish, so they affect the
    // question and not the loading.
    Settings([&](platform::SdkSettings& s) {
        s.interstitial.queryFails = c.queryFails;
        s.rewarded.queryFails = c.queryFails;
    });
    if (c.uiStopped) platform::UiThread::Stop();
    // Counted as a difference because the same call may already be in the journal from booting. An
    // empty journal text has a zero first character, which skips the count.
    const int before = c.journal[0] ? NativeSdk::Count(c.journal) : 0;
    EXPECT_EQ(wrapper->CheckIfAdLoaded(c.type), c.expected);
    if (c.journal[0]) {
        EXPECT_EQ(NativeSdk::Count(c.journal), before + 1);
    }
    if (c.queryFails) {
        EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "failed"));
    }
    if (c.uiStopped) {
        EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "the UI thread has stopped"));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, QueryTest, ::testing::ValuesIn(kQueries),
                         [](const ::testing::TestParamInfo<QueryCase>& info) { return info.param.name; });

TEST_F(ClientTest, CleanUpAnswersAtOnceWhenTheUiThreadHasStopped) {
    BootAds();
    Advance(1.0);
    platform::UiThread::Stop();
    const auto start = std::chrono::steady_clock::now();
    manager->configclient->CleanUp();
    // The limit shows that CleanUp does not wait for a reply from a UI thread that can no longer
    // give one.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    // The SDK's destroy call belongs on the UI thread, so with that thread stopped it has not
    // happened.
    EXPECT_FALSE(NativeSdk::Destroyed());
}

TEST_F(ClientTest, CleanUpEndsTheSdkLifeOnTheUiThread) {
    BootAds();
    Advance(1.0);
    // Destroying the host object, rather than calling CleanUp directly, checks that the manager's
    // own teardown reaches the client.
    engine::GameObject::Destroy(manager->gameObject());
    Step();
    const auto j = NativeSdk::Journal();
    // The last three journal entries are compared in order: pause, stop, then destroy.
    const std::vector<std::string> tail(j.end() - 3, j.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"ui:AdManager.onPause", "ui:AdManager.onStop",
                                              "ui:AdManager.onDestroy"}));
    EXPECT_TRUE(NativeSdk::Destroyed());
}

TEST_F(ClientTest, AShownInterstitialReportsItsSourceAndIdToTheShowHandlers) {
    Settings([](platform::SdkSettings& s) { s.interstitialAdUnitId = "aaaa0000bbbb1111"; });
    BootAds();
    Advance(3.0);
    std::string source, id;
    // The handler captures local variables by reference, so it must not fire after this test's
    // body has ended.
    Client().interadListener->OnShow().Add([&](const void* sender, const ConfigUtility::EventArgs& e) {
        EXPECT_EQ(sender, Client().interadListener.get());
        // Handlers receive the base EventArgs, so the cast picks out events that carry a source
        // and id. If none arrives, both strings stay empty and the checks below fail.
        if (auto* loaded = dynamic_cast<const ConfigUtility::AdLoadedEventArgs*>(&e)) {
            source = loaded->Source;
            id = loaded->Id;
        }
    });
    EXPECT_TRUE(Client().ShowInterstitial(0));
    Step();
    EXPECT_EQ(source, "max");
    EXPECT_EQ(id, "aaaa0000bbbb1111");
    EXPECT_EQ(NativeSdk::Count("ui:AdManager.showInterAd"), 1);
}

// The configuration update on the SDK's thread and the zero time-out on the game loop both enter
// initialAdManager at nearly the same moment; the ad manager is created once.
TEST_F(ClientTest, TheConfigurationCallbackRacingTheTimeOutCreatesOnce) {
    // With the wall clock the SDK thread runs on its own beside the game loop, which a clock moved
    // by the test would not allow; the race needs both to be running.
    platform::SdkThread::SetClock(platform::SdkThread::ClockKind::Wall);
    Settings([](platform::SdkSettings& s) {
        s.checkConfigUD = false;
        s.configUpdateSeconds = 0.0f;
        s.mediationInit = false;
    });
    for (int round = 0; round < 40; ++round) {
        // The log and the creation count build up over the rounds, so each round measures from its
        // own starting values.
        const int creations = NativeSdk::Creations();
        const auto enters = log().CountOf("Enter initialAdManager");
        auto* host = engine::GameObject::Create("Host")->AddComponent<ADManager>();
        (void)host;
        // One five-second deadline covers both waiting loops, so a lost callback ends in a failed
        // assertion instead of a hang.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (log().CountOf("Enter initialAdManager") < enters + 2 &&
               std::chrono::steady_clock::now() < deadline) {
            Step();
            // The pause varies from 0 to 200 microseconds with the round (round 4 gives 50 * 4),
            // which shifts the game loop against the SDK thread and tries different interleavings.
            std::this_thread::sleep_for(std::chrono::microseconds(50 * (round % 5)));
        }
        // Entering initialAdManager comes before the creation itself, which is posted to the UI
        // thread, so the creation needs a wait of its own.
        while (NativeSdk::Creations() == creations && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // A second creation would come from the other caller's post right after.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // Lets work already posted to the UI thread finish before the creations are counted.
        platform::UiThread::WaitIdle();
        // Both callers must have entered, or a single creation would say nothing about the race.
        ASSERT_EQ(log().CountOf("Enter initialAdManager"), enters + 2) << "round " << round;
        ASSERT_EQ(NativeSdk::Creations(), creations + 1) << "round " << round;
    }
}

}  // namespace
