/*
 * Times a blocking query for whether an ad is ready, and the composing of a portrait from a photo
 * and a rim picture. For the query, a few game objects are created on a bare engine with the SDK
 * delays set to zero, and frames are stepped until the rewarded ad reports loaded; only then does
 * timing start. The portrait needs just the engine and two textures. Each benchmark starts the
 * engine itself and shuts it down at its end.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "DelayManager.h"
#include "Scripts/ADManager.h"
#include "Scripts/AdManagerWrapper.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprites.h"
#include "engine/render/Texture2D.h"
#include "engine/util/Log.h"
#include "engine/util/Paths.h"
#include "mScript/FacebookManager.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "platform/PlatformSettings.h"
#include "platform/sdk/NativeSdk.h"

namespace {

// The advertising objects of the boot scene, started and with both ads loaded.
struct ReadyAds {
    ReadyAds() {
        engine::Log::SetConsoleEnabled(false);
        const auto dir = std::filesystem::temp_directory_path() / "vi_bench_platform";
        std::filesystem::remove_all(dir);
        engine::Paths::SetPersistentDataPath(dir.string());
        engine::Engine::Init();
        // The delays are zeroed before the ad managers are created, so no load can begin with the
        // longer defaults.
        platform::PlatformSettings::UpdateSdk([](platform::SdkSettings& s) {
            s.configUpdateSeconds = 0.0f;
            s.mediationInitSeconds = 0.0f;
            s.interstitial.loadSeconds = 0.0f;
            s.rewarded.loadSeconds = 0.0f;
        });
        // This guard lives until the constructor ends, so wrapper->adManager is already set when
        // the hierarchy build closes.
        engine::GameObject::HierarchyBuild build;
        engine::GameObject::Create("PlayerStatusData")->AddComponent<PlayerStatusData>();
        DelayManager::Instance();
        auto* manager = engine::GameObject::Create("ADManager")->AddComponent<ADManager>();
        wrapper = engine::GameObject::Create("AdManagerWrapper")->AddComponent<AdManagerWrapper>();
        wrapper->adManager = manager;
    }
    // Gives up after 600 frames without reporting it, so the caller has to check the ad itself.
    // Only the rewarded ad is waited for.
    void WaitLoaded() {
        for (int i = 0; i < 600 && !platform::NativeSdk::IsLoaded(platform::NativeSdk::Ad::Rewarded); ++i)
            engine::Engine::Step();
    }
    ~ReadyAds() { engine::Engine::Shutdown(); }
    AdManagerWrapper* wrapper = nullptr;
};

// A readiness query: the game thread posts to the UI thread and waits for its answer.
void BM_ReadinessQueryRoundTrip(benchmark::State& state) {
    ReadyAds ads;
    ads.WaitLoaded();
    bool loaded = false;
    for (auto _ : state) {
        loaded = ads.wrapper->CheckIfAdLoaded(AdType::VIDEO);
        benchmark::DoNotOptimize(loaded);
    }
    // Checks the last answer, so a run that timed only negative replies is reported as an error.
    if (!loaded) state.SkipWithError("the rewarded ad never loaded");
}
BENCHMARK(BM_ReadinessQueryRoundTrip)->Unit(benchmark::kMicrosecond);

// Framing a large profile picture in the game's rim.
void BM_PortraitComposition(benchmark::State& state) {
    engine::Engine::Init();
    std::unique_ptr<engine::Texture2D> rim = engine::Sprites::ReadPixels("PortraitRim");
    // A blank rim stands in when the sprite cannot be read, which lets the benchmark run without
    // the game's assets.
    if (!rim) rim = std::make_unique<engine::Texture2D>(160, 160);
    engine::Texture2D photo(200, 200);
    // Red grows with x and green with y: pixel (100, 50) gets red 0.5 and green 0.25.
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            photo.SetPixel(x, y, engine::Color(x / 200.0f, y / 200.0f, 0.5f, 1.0f));
    for (auto _ : state) {
        auto portrait = FacebookManager::Compose(photo, *rim);
        benchmark::DoNotOptimize(portrait);
    }
    engine::Engine::Shutdown();
}
BENCHMARK(BM_PortraitComposition)->Unit(benchmark::kMillisecond);

}  // namespace
