/*
 * Boots the game headless and brings it to a settled island before a test begins. SetUp resets the
 * platform settings, lets a derived class change them, loads the first scene and then steps frames
 * until the boot and the island's arrival chain are over. The helpers rewrite the player's
 * progress in place, and Enter() then loads an island that is built from it. Tests therefore
 * change progress first and enter afterwards.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "GameEntry.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/util/Files.h"
#include "engine/util/Paths.h"
#include "mScript/AreaInfoManager.h"
#include "mScript/DUtility/ResourcesLoading/BootLoader.h"
#include "mScript/DownloadManage/DownloadManage.h"
#include "mScript/Level/AreaManager.h"
#include "mScript/Level/IslandInit.h"
#include "mScript/Level/SceneTransitor.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "mScript/Progression/PersistentData.h"
#include "platform/PlatformSettings.h"
#include "tests/support/Harness.h"

// The real game, booted headless as a returning player and standing on an island.
class IslandFixture : public engine::test::EngineTest {
  protected:
    // Runs after the engine starts and before the game boots.
    virtual void BeforeBoot() {}

    void SetUp() override {
        EngineTest::SetUp();
        // The reset comes before BeforeBoot(), so what a derived class sets there lasts through
        // the boot. The country is set after it and replaces a country chosen in the hook.
        platform::PlatformSettings::Reset();
        BeforeBoot();
        // A skip inside BeforeBoot() leaves only that function, so it has to be checked here to
        // keep the game from booting.
        if (::testing::Test::IsSkipped()) return;
        platform::PlatformSettings::SetDeviceCountry("FR");
        RegisterGameScenes();
        engine::SceneManager::LoadScene(0);
        // One frame lets the first scene create the objects whose instances are fetched next.
        Step();
        transitor = SceneTransitor::Instance();
        status = PlayerStatusData::Instance;
        progress = PersistentData::Instance();
        ASSERT_NE(transitor, nullptr);
        status->FinishedFirstLevel = true;
        // Its mercy gift taken already: the popup would stay open over every test.
        status->TimesReceivedMercyGift = status->TotalTimesForMercyGift;
        ASSERT_TRUE(RunUntil([&] {
            auto* boot = engine::GameObject::FindObjectOfType<BootLoader>();
            // The boot loader may already be gone by the time the island stands, so a missing one
            // counts as finished.
            return OnIsland() && (boot == nullptr || boot->Finished());
        }));
        ASSERT_TRUE(RunUntil([&] { return !AreaManager::Instance->ChainRunning(); }));
    }
    void TearDown() override {
        platform::PlatformSettings::Reset();
        EngineTest::TearDown();
    }

    bool RunUntil(const std::function<bool()>& pred, int maxFrames = 4000) {
        // The condition is tested before each frame, so one that already holds costs no step. It
        // is tested once more after the last frame; with 0 frames it is simply tested once.
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            Step();
        }
        return pred();
    }
    bool OnIsland() {
        // The scene's name alone is not enough, as another load may already be under way or the
        // area manager not yet there.
        return engine::SceneManager::activeSceneName() == "island" && !transitor->LoadingScene() &&
               AreaManager::Instance != nullptr;
    }
    static int Levels(int area) {
        const ::AreaInfo* a = AreaInfoManager::GetAreaInfo(area);
        return a ? static_cast<int>(a->LevelInfos.size()) : 0;
    }

    // Areas before `area` finished; in `area` the first `unlocked` levels open.
    void Progress(int area, int unlocked) {
        // Progress(5, 3) gives areas 0 to 4 three stars and one win per level. In area 5 levels 0
        // to 2 are open without stars and the rest locked, and the later areas are locked
        // altogether. Old stars and wins are overwritten, so special records must be set after
        // this call.
        auto& list = progress->playerProgresionData.areaList;
        for (int a = 0; a < static_cast<int>(list.size()); ++a) {
            auto& levels = list[static_cast<std::size_t>(a)].levelProgressionDatas;
            list[static_cast<std::size_t>(a)].Locked = a > area;
            for (int l = 0; l < static_cast<int>(levels.size()); ++l) {
                LevelProgressionData& d = levels[static_cast<std::size_t>(l)];
                const bool done = a < area;
                d.Locked = !(done || (a == area && l < unlocked));
                d.Star = done ? StarStruct{true, true, true} : StarStruct{};
                d.WinningTimes = done ? 1 : 0;
                d.TotalPlayTimes = done ? 2 : 0;
            }
        }
    }

    // The built-in bundles without `missing`, as on a device whose install lacks them.
    void WithoutShipped(const std::set<std::string>& missing) {
        namespace fs = std::filesystem;
        // The folder is rebuilt with links rather than copies, which keeps it cheap, and the
        // shipped files themselves are not touched.
        const fs::path copy = fs::path(dataDir()) / "StreamingAssets";
        fs::remove_all(copy);
        fs::create_directories(copy);
        for (const auto& e : fs::directory_iterator(std::string(VI_DATA_DIR) + "/StreamingAssets"))
            if (!missing.count(e.path().filename().string()))
                fs::create_symlink(e.path(), copy / e.path().filename());
        engine::Paths::SetStreamingAssetsPath(copy.string());
    }

    // Loads the island of `area` and waits until its arrival chain has run.
    void Enter(int area) {
        // The same island can be entered twice in a row, where the scene's name would not change.
        // A new instance id proves that the area manager was really rebuilt; 0 stands for having
        // had none.
        const engine::InstanceId before = AreaManager::Instance ? AreaManager::Instance->GetInstanceID() : 0;
        transitor->LoadArea(area);
        ASSERT_TRUE(RunUntil([&] { return OnIsland() && AreaManager::Instance->GetInstanceID() != before; }));
        ASSERT_TRUE(RunUntil([&] { return !AreaManager::Instance->ChainRunning(); }));
    }

    static AreaManager* island() { return AreaManager::Instance; }
    static IslandInit* builder() { return engine::GameObject::FindObjectOfType<IslandInit>(); }

    // Borrowed pointers to the game's own objects, filled in during SetUp after the first frame.
    // They are still null inside BeforeBoot().
    SceneTransitor* transitor = nullptr;
    PlayerStatusData* status = nullptr;
    PersistentData* progress = nullptr;
};
