#include <benchmark/benchmark.h>

#include <filesystem>

#include "GameEntry.h"
#include "engine/core/Engine.h"
#include "engine/util/Log.h"
#include "engine/util/Paths.h"
#include "mScript/DUtility/SaveManager.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "mScript/Progression/PersistentData.h"

namespace {

// A boot scene whose progress record holds a whole campaign played through.
struct CampaignSave {
    CampaignSave() {
        engine::Log::SetConsoleEnabled(false);
        const auto dir = std::filesystem::temp_directory_path() / "vi_bench_save";
        std::filesystem::remove_all(dir);
        engine::Paths::SetPersistentDataPath(dir.string());
        engine::Engine::Init();
        BuildBootScene();
        ProgressionData& p = Singleton<PersistentData>::Instance()->playerProgresionData;
        for (AreaLocationInfo& area : p.areaList) {
            area.Locked = false;
            for (LevelProgressionData& level : area.levelProgressionDatas)
                level = {false, {true, true, false}, {}, 1, 2, 5};
        }
        for (LevelProgressionData& level : p.MasterArea.levelProgressionDatas)
            level.Locked = false;
        for (int& pass : p.atlantisLevelProgress)
            pass = 1;
        manager = DUtitlity::SaveManager::Instance();
        manager->SaveAll();
    }
    ~CampaignSave() { engine::Engine::Shutdown(); }
    DUtitlity::SaveManager* manager = nullptr;
};

CampaignSave& Save() {
    static CampaignSave save;
    return save;
}

void BM_SaveAll(benchmark::State& state) {
    DUtitlity::SaveManager* manager = Save().manager;
    for (auto _ : state)
        manager->SaveAll();
}
BENCHMARK(BM_SaveAll)->Unit(benchmark::kMillisecond);

// The four files read and merged, as at start-up.
void BM_LoadAll(benchmark::State& state) {
    DUtitlity::SaveManager* manager = Save().manager;
    for (auto _ : state) {
        manager->LoadAll();
        manager->StopAllRoutines();  // each load starts the ticker again
    }
}
BENCHMARK(BM_LoadAll)->Unit(benchmark::kMillisecond);

}  // namespace
