// The world map: building an island with its first frame, opening the world overview, one frame of an
// island with all its decorations running, the level-begin popup's openings and an Atlantis page
// switch, headless on the fixed step.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "GameEntry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StaticReset.h"
#include "engine/util/Log.h"
#include "engine/util/Paths.h"
#include "mScript/Atlantis/AtlantisMananger.h"
#include "mScript/DUtility/DResourceManager.h"
#include "mScript/Level/AreaInfo.h"
#include "mScript/Level/AreaManager.h"
#include "mScript/Level/SceneTransitor.h"
#include "mScript/Level/WorldManager.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "mScript/Progression/PersistentData.h"
#include "mScript/UI/LevelSelect/LevelSelectUI.h"

namespace {

// A returning player on island `area`, every level before it won.
void BootOn(int area) {
    // The folder is emptied before the engine starts, so no save left by an earlier run can change
    // the state that gets measured.
    const auto dir = std::filesystem::temp_directory_path() / "vi-bench-map";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::Log::SetConsoleEnabled(false);
    engine::StaticReset::RunAll();
    engine::Paths::SetPersistentDataPath(dir.string());
    engine::Engine::Init({});
    RegisterGameScenes();
    // The load takes effect at the end of the stepped frame, so PlayerStatusData::Instance may
    // only be dereferenced after this Step.
    engine::SceneManager::LoadScene(0);
    engine::Engine::Step();
    PlayerStatusData* status = PlayerStatusData::Instance;
    status->FinishedFirstLevel = true;
    status->ShownStarBox = status->ShownDailyTask = status->ShowMasterLevel = true;
    status->hasFirstRateUs = status->hasRateUs = true;
    auto& list = PersistentData::Instance()->playerProgresionData.areaList;
    // Islands 0 to area are opened, and the size check stops the loop early when area lies past
    // the end of the list.
    for (int a = 0; a <= area && a < static_cast<int>(list.size()); ++a) {
        list[static_cast<std::size_t>(a)].Locked = false;
        for (auto& l : list[static_cast<std::size_t>(a)].levelProgressionDatas) {
            l.Locked = false;
            // Earlier islands get all three stars and the target island two. With area 3, islands
            // 0 to 2 have three stars and island 3 has two.
            l.Star = {true, true, a < area};
        }
    }
    // Set before the frames below run, because the island scene is built for whichever area is
    // current at that moment.
    PersistentData::Instance()->SetCurrentAreaIndex(area);
    SceneTransitor* t = SceneTransitor::Instance();
    // The active scene's name changes before the transition is over, so both conditions are
    // needed. The cap of 20000 frames ends the wait even if the island never comes up.
    for (int i = 0; i < 20000 && (engine::SceneManager::activeSceneName() != "island" || t->LoadingScene());
         ++i)
        engine::Engine::Step();
    // Whatever starts on arrival gets 600 frames to play out here instead of in the first timed
    // iterations.
    for (int i = 0; i < 600; ++i)
        engine::Engine::Step();
}

// Counterpart of BootOn. The engine shuts down first, so a file written during shutdown is removed
// along with the folder.
void Done() {
    engine::Engine::Shutdown();
    std::filesystem::remove_all(std::filesystem::temp_directory_path() / "vi-bench-map");
}

void BM_BuildIsland92WithItsFirstFrame(benchmark::State& state) {
    BootOn(92);
    for (auto _ : state) {
        // Built at the end of this frame; its first frame is the next one.
        engine::SceneManager::LoadScene("island");
        engine::Engine::Step();
        engine::Engine::Step();
        benchmark::DoNotOptimize(AreaManager::Instance);
    }
    // Read before Done, while the island still exists.
    state.counters["buttons"] = AreaManager::Instance ? AreaManager::Instance->ButtonCount() : 0;
    Done();
}

// An island other than the last one built (a boat trip): its background is decoded too.
void BM_BuildAnotherIslandWithItsFirstFrame(benchmark::State& state) {
    BootOn(92);
    int area = 92;
    for (auto _ : state) {
        // BootOn has just built island 92, so the first iteration builds 91, the second 92 and so
        // on. No iteration repeats the island before it.
        area = area == 92 ? 91 : 92;
        PersistentData::Instance()->SetCurrentAreaIndex(area);
        engine::SceneManager::LoadScene("island");
        engine::Engine::Step();
        engine::Engine::Step();
        benchmark::DoNotOptimize(AreaManager::Instance);
    }
    Done();
}

void BM_WorldOverviewShow(benchmark::State& state) {
    BootOn(40);
    SceneTransitor::Instance()->LoadCurrentWorld(PlayerEndGameSelection::Normal);
    for (int i = 0; i < 60; ++i)
        engine::Engine::Step();
    WorldManager* w = WorldManager::Instance;
    for (auto _ : state) {
        // No frame is stepped after Show, so the figure is the cost of the call alone. Hide runs
        // with the clock stopped and leaves the overview closed for the next opening.
        w->Show();
        state.PauseTiming();
        w->Hide(true);
        state.ResumeTiming();
    }
    state.counters["islands"] = w ? static_cast<double>(w->AreaSelectButtons.size()) : 0;
    Done();
}

void BM_IslandFrameWithEveryDecoration(benchmark::State& state) {
    BootOn(92);
    for (auto _ : state)
        engine::Engine::Step();
    Done();
}

// Needs a built island, and i must be below its number of levels; the callers pass 0 to 9. The
// pointer is borrowed from the area's list, so it must not be deleted or kept past the island.
const LevelInfo* IslandLevel(int i) {
    return AreaManager::Instance->CurrentAreaInfo->LevelInfos[static_cast<std::size_t>(i)].get();
}

// A new popup each time: the bundle opened, the window built, filled and laid out in its frame.
void BM_LevelPopupFirstOpen(benchmark::State& state) {
    BootOn(3);
    LevelProgressionData record;
    for (auto _ : state) {
        LevelSelectUI* popup = DUtility::DResourceManager::Instance->GetLevelSelect();
        popup->Open(IslandLevel(2), 2, &record, false);
        engine::Engine::Step();
        state.PauseTiming();
        // The window is destroyed and given a frame to go, both off the clock, so that the next
        // iteration again starts without one.
        engine::GameObject::Destroy(popup->gameObject());
        engine::Engine::Step();
        state.ResumeTiming();
    }
    Done();
}

void BM_LevelPopupOpenAgain(benchmark::State& state) {
    BootOn(3);
    // The island's own popup, reused by every iteration, so no window is built inside the loop.
    LevelSelectUI* popup = AreaManager::Instance->_levelSelectUI.get();
    LevelProgressionData record;
    int i = 0;
    for (auto _ : state) {
        // The level cycles through 0 to 9, so two openings in a row never show the same one; the
        // eleventh opening is back at level 0.
        popup->Open(IslandLevel(i++ % 10), 2, &record, false);
        engine::Engine::Step();
        state.PauseTiming();
        popup->Close(true);
        engine::Engine::Step();
        state.ResumeTiming();
    }
    Done();
}

void BM_AtlantisPageSwitch(benchmark::State& state) {
    BootOn(8);
    AtlantisMananger* menu = AtlantisMananger::Instance;
    menu->Show();
    // The opening gets 60 frames to run before the first page switch is timed.
    for (int i = 0; i < 60; ++i)
        engine::Engine::Step();
    for (auto _ : state) {
        menu->Right();
        engine::Engine::Step();
        state.PauseTiming();
        // Near the end the menu is sent back with the clock stopped, so the loop can run for any
        // number of iterations without timing the jump back.
        if (menu->firstIndexLevel >= 191) menu->PlayingShow(1);
        state.ResumeTiming();
    }
    Done();
}

}  // namespace

// The library may call a benchmark function several times while it settles the iteration count.
// Each call boots and shuts down its own engine, outside the measured loop.
BENCHMARK(BM_LevelPopupFirstOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelPopupOpenAgain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AtlantisPageSwitch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildIsland92WithItsFirstFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildAnotherIslandWithItsFirstFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorldOverviewShow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IslandFrameWithEveryDecoration)->Unit(benchmark::kMicrosecond);
