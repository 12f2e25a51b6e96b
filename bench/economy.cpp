// The economy's windows opened for the first time: the bundle read, the template read and compiled,
// the objects built and the first frame's layout, as when a player first opens the store or a
// lottery.
#include <benchmark/benchmark.h>

#include <string>

#include "GameEntry.h"
#include "engine/bundle/AssetBundle.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/template/TemplateLibrary.h"
#include "engine/util/Log.h"
#include "engine/util/Paths.h"

using namespace engine;

namespace {

struct Fixture {
    Fixture() {
        Log::SetConsoleEnabled(false);
        EngineConfig config;
        config.headless = true;
        Engine::Init(config);
        TemplateLibrary::Install();
        RegisterGameScenes();
        // The atlases and fonts are loaded with the game, before any window opens.
        Open("daily", "shopui", false);
    }
    ~Fixture() {
        AssetBundle::UnloadAllAssetBundles(false);
        Engine::Shutdown();
    }
    // One first opening: a fresh read of the bundle (its templates read again), the build, a frame.
    static bool Open(const std::string& bundleName, const std::string& name, bool keep) {
        auto bundle = AssetBundle::LoadFromFile(Paths::streamingAssetsPath() + "/" + bundleName);
        GameObject* window = bundle ? Templates::Instantiate(name) : nullptr;
        Engine::Step();
        if (bundle) bundle->Unload(false);
        if (!keep && window != nullptr) {
            GameObject::Destroy(window);
            Engine::Step();
        }
        return window != nullptr;
    }
};

void FirstOpening(benchmark::State& state, const char* bundle, const char* name) {
    Fixture f;
    for (auto _ : state) {
        if (!Fixture::Open(bundle, name, true)) {
            state.SkipWithError("the window was not made");
            break;
        }
        state.PauseTiming();
        for (GameObject* w : {GameObject::Find("ShopUI"), GameObject::Find("LotteryCanvas")})
            GameObject::Destroy(w);
        Engine::Step();
        state.ResumeTiming();
    }
}

void BM_FirstOpeningShopUINew(benchmark::State& state) {
    FirstOpening(state, "daily", "shopui_new");
}
BENCHMARK(BM_FirstOpeningShopUINew)->Unit(benchmark::kMillisecond);

void BM_FirstOpeningLotteryCanvas(benchmark::State& state) {
    FirstOpening(state, "daily", "lotterycanvas");
}
BENCHMARK(BM_FirstOpeningLotteryCanvas)->Unit(benchmark::kMillisecond);

}  // namespace
