// Opening the daily-bonus panel on the island, with the day's roll-over it runs: a returning
// player booted headless to the island, then the panel opened and closed again, each opening timed.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "GameEntry.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StaticReset.h"
#include "engine/util/Clock.h"
#include "engine/util/Log.h"
#include "engine/util/Paths.h"
#include "mScript/DUtility/SaveManager.h"
#include "mScript/DailyBonus/DailyBonusPanel.h"
#include "mScript/PlayerData/PlayerStatusData.h"

namespace {

void BM_OpenDailyBonusPanelWithRollOver(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const auto dir = std::filesystem::temp_directory_path() / "vi-bench-recurring";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::Paths::SetPersistentDataPath(dir.string());
    engine::StaticReset::RunAll();
    engine::Engine::Init({});
    RegisterGameScenes();
    engine::SceneManager::LoadScene(0);
    engine::Engine::Step();
    PlayerStatusData::Instance->FinishedFirstLevel = true;
    for (int i = 0;
         i < 100000 && (engine::SceneManager::activeSceneName() != "island" || !DailyBonusPanel::Instance);
         ++i)
        engine::Engine::Step();
    for (int i = 0; i < 64; ++i)
        engine::Engine::Step();
    DailyBonusPanel* panel = DailyBonusPanel::Instance;
    if (panel == nullptr) {
        state.SkipWithError("no daily-bonus panel");
        return;
    }
    PlayerStatusData& status = *PlayerStatusData::Instance;
    for (auto _ : state) {
        state.PauseTiming();
        // A new calendar day since the last opening, so every opening rolls the day over.
        status.Recorder.LastDailyLogin = engine::Clock::Now().Date().AddDays(-1);
        state.ResumeTiming();
        panel->Show();
        state.PauseTiming();
        panel->Hide();
        for (int i = 0; i < 20; ++i)
            engine::Engine::Step();
        state.ResumeTiming();
    }
    engine::Engine::Shutdown();
    std::filesystem::remove_all(dir);
}

}  // namespace

BENCHMARK(BM_OpenDailyBonusPanelWithRollOver)->Unit(benchmark::kMicrosecond)->Iterations(50);
