/*
 * Checks how platform settings are read from JSON: the built-in defaults, a full set of valid
 * values, values of the wrong kind and negative delays. The scripted cases write their text into
 * the test's temporary folder, load that file into the shared static settings and examine the copy
 * they get back. For a rejected value the tests look both at what the field holds afterwards and
 * at the warning in the captured log.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/util/Files.h"
#include "platform/PlatformSettings.h"
#include "tests/support/Harness.h"

namespace {

class SettingsTest : public engine::test::EngineTest {
  protected:
    // Returns a copy, so the values a test holds stay as they were even if the settings are loaded
    // again. The write is checked with EXPECT because ASSERT can't be used in a function that
    // returns a value; a failed write is recorded and the load still runs.
    platform::SdkSettings Load(const std::string& text) {
        const std::string path = DataFile("platform_settings.json");
        EXPECT_TRUE(engine::Files::WriteAllText(path, text));
        platform::PlatformSettings::LoadFromFile(path);
        return platform::PlatformSettings::Sdk();
    }
};

TEST_F(SettingsTest, DefaultsAreFriendlyPlaceholdersOfTheRealShapes) {
    const platform::SdkSettings s = platform::PlatformSettings::Sdk();
    auto hex16 = [](const std::string& v) {
        return v.size() == 16 && v.find_first_not_of("0123456789abcdef") == std::string::npos;
    };
    EXPECT_TRUE(hex16(s.interstitialAdUnitId));
    EXPECT_TRUE(hex16(s.rewardedAdUnitId));
    EXPECT_EQ(s.attributionApiKey.size(), 32u);
    EXPECT_EQ(s.attributionApiKey.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"),
              std::string::npos);
    for (const std::string& token : s.milestoneTokens) {
        EXPECT_EQ(token.size(), 6u);
        EXPECT_EQ(token.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789"), std::string::npos);
    }
    EXPECT_EQ(s.testDevices.size(), 4u);
    EXPECT_TRUE(s.interstitial.fill);
    EXPECT_TRUE(s.rewarded.reward);
}

TEST_F(SettingsTest, ScriptedValuesAreRead) {
    // The groups in the file don't map one to one onto the struct: updateChecker.type becomes
    // updateType, attribution.deepLink becomes deepLink and consent.updateErrorCode becomes
    // consentUpdateErrorCode.
    const auto s = Load(R"({
        "nativeSdk": {"checkConfigUD": false, "configUpdateSeconds": 2, "remoteConfig": {"logtenjin": "true"},
                      "testDevices": ["a", "b"], "interstitialAdUnitId": "00112233445566ff"},
        "rewarded": {"fill": false, "videoSeconds": 1.5, "reward": false},
        "updateChecker": {"type": 2, "interval": 3, "storeHost": "https://host.example"},
        "attribution": {"deepLink": {"ad_network": "netA"}},
        "consent": {"updateErrorCode": 3, "updateErrorMessage": "offline"},
        "screenOrientation": "Portrait"
    })");
    EXPECT_FALSE(s.checkConfigUD);
    // A whole number in the JSON is accepted for a float field. 2 and 1.5 are exact in binary, so
    // comparing with EXPECT_EQ is sound.
    EXPECT_EQ(s.configUpdateSeconds, 2.0f);
    EXPECT_EQ(s.remoteConfig.at("logtenjin"), "true");
    EXPECT_EQ(s.testDevices, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(s.interstitialAdUnitId, "00112233445566ff");
    EXPECT_FALSE(s.rewarded.fill);
    EXPECT_EQ(s.rewarded.videoSeconds, 1.5f);
    EXPECT_FALSE(s.rewarded.reward);
    EXPECT_EQ(s.updateType, 2);
    EXPECT_EQ(s.updateInterval, 3);
    EXPECT_EQ(s.storeHost, "https://host.example");
    EXPECT_EQ(s.deepLink, (std::map<std::string, std::string>{{"ad_network", "netA"}}));
    EXPECT_EQ(s.consentUpdateErrorCode, 3);
    EXPECT_EQ(s.screenOrientation, "Portrait");
}

TEST_F(SettingsTest, ValuesOfTheWrongKindKeepTheDefaultWithAWarning) {
    const platform::SdkSettings defaults;
    // Nothing is coerced: 0 isn't read as false and 2.5 isn't cut to 2. A list or map is refused
    // as a whole, so [1, 2] leaves testDevices untouched. milestoneTokens refuses ["a", "b"],
    // which testDevices accepts in the test above.
    const auto s = Load(R"({
        "nativeSdk": {"checkConfigUD": "no", "testDevices": [1, 2], "remoteConfig": {"logtenjin": true}},
        "interstitial": {"fill": 0, "loadSeconds": "fast"},
        "updateChecker": {"type": 2.5},
        "attribution": {"milestoneTokens": ["a", "b"]},
        "socialLogin": "on"
    })");
    EXPECT_EQ(s.checkConfigUD, defaults.checkConfigUD);
    EXPECT_EQ(s.testDevices, defaults.testDevices);
    EXPECT_EQ(s.remoteConfig, defaults.remoteConfig);
    EXPECT_EQ(s.interstitial.fill, defaults.interstitial.fill);
    EXPECT_EQ(s.interstitial.loadSeconds, defaults.interstitial.loadSeconds);
    EXPECT_EQ(s.updateType, defaults.updateType);
    EXPECT_EQ(s.milestoneTokens, defaults.milestoneTokens);
    EXPECT_EQ(s.loginResult, defaults.loginResult);
    for (const char* key :
         {"nativeSdk.checkConfigUD", "nativeSdk.testDevices", "nativeSdk.remoteConfig", "interstitial.fill",
          "interstitial.loadSeconds", "updateChecker.type", "attribution.milestoneTokens", "socialLogin"})
        EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, std::string("Platform settings: ") + key))
            << key;
}

TEST_F(SettingsTest, NegativeDelaysCountAsZero) {
    // A negative number is of the right kind, so it is clamped rather than replaced by the
    // default: -2 and -0.5 both become 0.
    const auto s = Load(R"({"nativeSdk": {"configUpdateSeconds": -2}, "rewarded": {"loadSeconds": -0.5}})");
    EXPECT_EQ(s.configUpdateSeconds, 0.0f);
    EXPECT_EQ(s.rewarded.loadSeconds, 0.0f);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "nativeSdk.configUpdateSeconds is negative"));
}

}  // namespace
