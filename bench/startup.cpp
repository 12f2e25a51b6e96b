// Start-up to the first frame of the island scene for a returning player, headless on the fixed
// step. The launch's own waits (0.1 s per boot object, the 2 s bar) are game time; the frames
// counter says how many frames that took.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "GameEntry.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StaticReset.h"
#include "engine/util/Log.h"
#include "engine/util/Paths.h"
#include "mScript/DUtility/SaveManager.h"
#include "mScript/PlayerData/PlayerStatusData.h"

namespace {

std::string PrepareSaves() {
    const auto dir = std::filesystem::temp_directory_path() / "vi-bench-startup";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::Paths::SetPersistentDataPath(dir.string());
    engine::StaticReset::RunAll();
    engine::Engine::Init({});
    RegisterGameScenes();
    engine::SceneManager::LoadScene(0);
    engine::Engine::Step();
    PlayerStatusData::Instance->FinishedFirstLevel = true;
    DUtitlity::SaveManager::Instance()->SaveAll();
    engine::Engine::Shutdown();
    return dir.string();
}

void BM_StartToIsland(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const std::string dir = PrepareSaves();
    std::int64_t frames = 0;
    for (auto _ : state) {
        engine::StaticReset::RunAll();
        engine::Paths::SetPersistentDataPath(dir);
        engine::Engine::Init({});
        RegisterGameScenes();
        engine::SceneManager::LoadScene(0);
        frames = 0;
        while (engine::SceneManager::activeSceneName() != "island" && frames < 100000) {
            engine::Engine::Step();
            ++frames;
        }
        engine::Engine::Step();  // the island's first frame
        ++frames;
        state.PauseTiming();
        engine::Engine::Shutdown();
        state.ResumeTiming();
    }
    state.counters["frames"] = static_cast<double>(frames);
    std::filesystem::remove_all(dir);
}

}  // namespace

BENCHMARK(BM_StartToIsland)->Unit(benchmark::kMillisecond)->Iterations(5);
