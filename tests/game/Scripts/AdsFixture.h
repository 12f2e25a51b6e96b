#pragma once

#include <functional>
#include <string>

#include "ConfigUtility/Platforms/Android/ConfigUtilityClient.h"
#include "DelayManager.h"
#include "Scripts/ADManager.h"
#include "Scripts/AdManagerWrapper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "platform/AdOverlay.h"
#include "platform/PlatformSettings.h"
#include "platform/StandIns.h"
#include "platform/sdk/NativeSdk.h"
#include "tests/support/Harness.h"

// The SDK stand-ins with the timings below; also for fixtures that boot the game some other way.
inline void UseTestSdk() {
    platform::StandIns::Ensure();
    platform::PlatformSettings::UpdateSdk([](platform::SdkSettings& s) {
        s = platform::SdkSettings{};
        s.configUpdateSeconds = 0.5f;
        s.mediationInitSeconds = 0.5f;
        s.interstitial.loadSeconds = 1.0f;
        s.rewarded.loadSeconds = 1.0f;
        s.rewarded.videoSeconds = 5.0f;
    });
}

// A headless game with the advertising objects of the boot scene on the SDK stand-ins, with timings
// fixed for tests: configuration update after 0.5 s, mediation ready 0.5 s after the ad manager's
// creation, ads loaded 1 s after they are asked for, videos of 5 s.
class AdsTest : public engine::test::EngineTest {
  protected:
    AdsTest() = default;
    explicit AdsTest(engine::test::HarnessOptions options) : EngineTest(options) {}

    void SetUp() override {
        EngineTest::SetUp();
        UseTestSdk();
    }

    static void Settings(const std::function<void(platform::SdkSettings&)>& change) {
        platform::PlatformSettings::UpdateSdk(change);
    }

    // The boot scene's records and advertising objects.
    void BootAds() {
        engine::GameObject::HierarchyBuild build;
        engine::GameObject::Create("PlayerStatusData")->AddComponent<PlayerStatusData>();
        DelayManager::Instance();
        manager = engine::GameObject::Create("ADManager")->AddComponent<ADManager>();
        wrapper = engine::GameObject::Create("AdManagerWrapper")->AddComponent<AdManagerWrapper>();
        wrapper->adManager = manager;
    }

    // Boots and steps until both kinds of ad are loaded.
    void BootReady() {
        BootAds();
        ASSERT_TRUE(StepUntil(
            [] {
                return platform::NativeSdk::IsLoaded(platform::NativeSdk::Ad::Interstitial) &&
                       platform::NativeSdk::IsLoaded(platform::NativeSdk::Ad::Rewarded);
            },
            10.0));
    }

    // Steps frames until done() holds (checked after each frame); false after `seconds`.
    static bool StepUntil(const std::function<bool()>& done, double seconds) {
        const double end = engine::Time::unscaledTimeAsDouble() + seconds;
        while (engine::Time::unscaledTimeAsDouble() < end) {
            Step();
            if (done()) return true;
        }
        return false;
    }

    ConfigUtility::ConfigUtilityClient& Client() {
        return static_cast<ConfigUtility::ConfigUtilityClient&>(*manager->configclient);
    }

    ADManager* manager = nullptr;
    AdManagerWrapper* wrapper = nullptr;
};
