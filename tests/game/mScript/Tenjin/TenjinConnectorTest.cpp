/*
 * Plays a series of game launches against a simulated attribution service and compares connects,
 * deep-link requests and stored preferences after each one. The connector is made anew for a
 * launch and destroyed after it, so what it knows of earlier launches comes from PlayerPrefs, and
 * the clock is moved on between them. A row of the launch table therefore depends on the rows
 * before it.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/util/Clock.h"
#include "engine/util/PlayerPrefs.h"
#include "mScript/Tenjin/TenjinConnector.h"
#include "platform/PlatformSettings.h"
#include "platform/sdk/Attribution.h"
#include "tests/support/Harness.h"

namespace {

// One launch: the conditions it meets and the results it must leave. The two call counts are for
// this run alone, while stored and received carry over from earlier runs.
struct LaunchRun {
    const char* what;
    double hoursLater;                     // since the previous run
    std::optional<std::string> logtenjin;  // the remote switch; absent when empty
    std::optional<std::string> network;    // the deep link's ad_network, or no deep link arrives
    int connects;                          // connect calls in this run
    int fetches;                           // deep-link requests in this run
    const char* stored;                    // "tenjin_connect" after the run
    int received;                          // "total_get_deep_link" after the run
};

class TenjinConnectorTest : public engine::test::EngineTest {
  protected:
    void Play(const LaunchRun& r) {
        SCOPED_TRACE(r.what);
        engine::Clock::Advance(r.hoursLater * 3600.0);
        platform::PlatformSettings::UpdateSdk([&](platform::SdkSettings& s) {
            // Clearing first keeps the previous run's switch from leaking in; an absent switch is
            // a case of its own, different from "false".
            s.remoteConfig.clear();
            if (r.logtenjin) s.remoteConfig["logtenjin"] = *r.logtenjin;
            s.deepLinkArrives = r.network.has_value();
            s.deepLink = {
                {"ad_network", r.network.value_or("")}, {"campaign_id", "c-123"}, {"advertising_id", "a-9"}};
            // Half a second is shorter than the one second the run lasts, so a link that arrives
            // does so before the checks.
            s.deepLinkSeconds = 0.5f;
        });
        // A new run: preferences read again from their file, a new connector.
        engine::PlayerPrefs::Reset();
        // The service's counters keep growing over all launches, so this run's share is the
        // difference from these values.
        const int connects = platform::Attribution::Connects();
        const int fetches = platform::Attribution::DeepLinkRequests();
        auto* go = engine::GameObject::Create("TenjinConnector");
        go->AddComponent<TenjinConnector>();
        Advance(1.0);
        EXPECT_EQ(platform::Attribution::Connects() - connects, r.connects);
        EXPECT_EQ(platform::Attribution::DeepLinkRequests() - fetches, r.fetches);
        EXPECT_EQ(engine::PlayerPrefs::GetString(TenjinConnector::connectRecord), r.stored);
        EXPECT_EQ(engine::PlayerPrefs::GetInt(TenjinConnector::total_get_deep_link), r.received);
        engine::GameObject::Destroy(go);
        Step();
    }
};

TEST_F(TenjinConnectorTest, ConnectsAtMostOncePerRunAndFetchesTheDeepLinkOnEarlyDays) {
    // In the second run one hour has passed since the first fetch, so none is made; by the third
    // it is 25 hours. The fourth run's link never comes and the total stays at 2, which leaves
    // room for the fifth to fetch and reach 3.
    const LaunchRun runs[] = {
        {"first run: connect, fetch, a link naming a network stores it", 0, std::nullopt, "netA", 1, 1,
         "netA", 1},
        {"same day, switch absent: nothing", 1, std::nullopt, "netA", 0, 0, "netA", 1},
        {"next day, switch on: a forced connect; a new network is only stored", 24, "true", "netB", 1, 1,
         "netB", 2},
        {"switch any other value: no connect; the link never comes", 25, "TRUE", std::nullopt, 0, 1, "netB",
         2},
        {"a day later the fetch is made again; a new network connects", 24, "false", "netC", 1, 1, "netC", 3},
        {"three links received: no more fetches", 48, std::nullopt, "netD", 0, 0, "netC", 3},
    };
    for (const LaunchRun& r : runs)
        Play(r);
    // The key goes to the service, never to the log; the link's values are not logged either.
    EXPECT_EQ(platform::Attribution::Keys(), (std::vector<std::string>{TenjinConnector::apikey()}));
    EXPECT_FALSE(log().Contains(TenjinConnector::apikey()));
    EXPECT_FALSE(log().Contains("c-123"));
    EXPECT_FALSE(log().Contains("a-9"));
    // The field name in the log proves that the link was logged at all, so the missing values
    // above mean more than silence.
    EXPECT_TRUE(log().Contains("campaign_id"));
}

TEST_F(TenjinConnectorTest, AStoredTimeThatIsNoNumberCountsAsLongAgo) {
    // The stored network equals the one the link will name, so no connect is due and the fetch is
    // tested alone.
    engine::PlayerPrefs::SetString(TenjinConnector::connectRecord, "none");
    engine::PlayerPrefs::SetString(TenjinConnector::last_get_deep_link_time, "yesterday");
    engine::PlayerPrefs::SetInt(TenjinConnector::total_get_deep_link, 1);
    // Play resets the preferences and reads them from their file, so values that were not saved
    // would be lost.
    engine::PlayerPrefs::Save();
    Play({"an unreadable time", 0, std::nullopt, "none", 0, 1, "none", 2});
}

}  // namespace
