/*
 * Runs whole headless launches and scene switches through the scene switcher and checks which
 * scene opens, when, and what the player record holds afterwards. The fixture loads scene 0, steps
 * one frame so that the switcher and the record exist, then hooks two switcher events into one
 * shared string list. Tests set flags on the record or the switcher before the frames that read
 * them, step until the wanted scene is active, and compare that list. Those that begin from a
 * settled island clear the list first, so it holds only their own switch.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameEntry.h"
#include "Scenes/SceneDoor.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/util/Files.h"
#include "mScript/AreaInfoManager.h"
#include "mScript/DownloadManage/DownloadManage.h"
#include "mScript/Level/AreaManager.h"
#include "mScript/Level/IslandInit.h"
#include "mScript/Level/SceneTransitor.h"
#include "mScript/Level/WorldManager.h"
#include "mScript/Lottery/LotteryBoxController.h"
#include "mScript/PlayerData/InventoryManager.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "mScript/Progression/PersistentData.h"
#include "platform/PlatformSettings.h"
#include "tests/support/Harness.h"

namespace {

// The real boot scene, started headless at 1/64 s a frame.
class SceneTransitorTest : public engine::test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        platform::PlatformSettings::Reset();
        platform::PlatformSettings::SetDeviceCountry("FR");
        RegisterGameScenes();
        engine::SceneManager::LoadScene(0);
        Step();  // boot scene built and awake; Start runs next frame
        transitor = SceneTransitor::Instance();
        status = PlayerStatusData::Instance;
        // A fatal failure in SetUp makes gtest skip the test body, so the tests use both pointers
        // without checking them again.
        ASSERT_NE(transitor, nullptr);
        ASSERT_NE(status, nullptr);
        // Each entry joins the event, the scene type's number and the scene active at that moment.
        // For example, "update:0@boot" means type 0 was announced while boot was still active,
        // which lets a test check order and timing with one comparison.
        transitor->UpdateGlobalSetting.Add([this](SceneType t) {
            events.push_back("update:" + std::to_string(static_cast<int>(t)) + "@" +
                             engine::SceneManager::activeSceneName());
        });
        transitor->OnSceneTransition.Add([this](SceneType t) {
            events.push_back("transition:" + std::to_string(static_cast<int>(t)) + "@" +
                             engine::SceneManager::activeSceneName());
        });
    }
    void TearDown() override {
        // The settings are reached through static calls, so the country set for one test could
        // otherwise carry over into the next.
        platform::PlatformSettings::Reset();
        EngineTest::TearDown();
    }

    // Frames until pred holds; false when it never did.
    bool RunUntil(const std::function<bool()>& pred, int maxFrames = 2000) {
        // The condition is checked before the first step, so one that already holds costs no
        // frame. At 1/64 s a frame, the default 2000 frames give up after 31.25 s of game time.
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            Step();
        }
        // Covers the frame stepped by the loop's last pass, which the loop itself did not check.
        return pred();
    }
    bool InScene(const char* name) { return engine::SceneManager::activeSceneName() == name; }
    bool Idle() { return !transitor->LoadingScene(); }
    // Only the boot frame has run by now, so setting the flag here still steers the launch to the
    // island. Waiting for Idle as well as the scene matters because requests made during a load
    // are dropped.
    void LaunchReturning() {
        status->FinishedFirstLevel = true;
        ASSERT_TRUE(RunUntil([&] { return InScene("island") && Idle(); }));
        events.clear();
    }

    // Both pointers are borrowed from the boot scene's instances; the fixture never deletes them.
    SceneTransitor* transitor = nullptr;
    PlayerStatusData* status = nullptr;
    std::vector<std::string> events;
};

TEST_F(SceneTransitorTest, FreshPlayerStartsInTheFirstLevelAfterTheBar) {
    ASSERT_TRUE(RunUntil([&] { return InScene("level"); }));
    const float at = engine::Time::time();
    // At 1/64 s a frame, this window spans 128 to 147 frames of game time.
    EXPECT_GE(at, 2.0f);
    EXPECT_LT(at, 2.3f);
    // The scene can be active while its load is still finishing, so the end state is read only
    // after this second wait.
    ASSERT_TRUE(RunUntil([&] { return Idle(); }));
    EXPECT_FALSE(transitor->IsInit);
    EXPECT_FALSE(transitor->LoadingScene());
    EXPECT_GT(transitor->ProgressBar, 0.99f);
    EXPECT_EQ(transitor->CurrentSceneType(), SceneType::LevelType);
    EXPECT_EQ(transitor->CurrentLevelInfo, AreaInfoManager::GetLevelInfo(0));
    EXPECT_NE(transitor->CurrentLevelInfo, nullptr);
    // The settings follow the new screen before it is activated; the transition after.
    EXPECT_EQ(events, (std::vector<std::string>{"update:0@boot", "transition:0@level"}));
    EXPECT_EQ(status->lockFreeCoin, 1);
    EXPECT_TRUE(status->newUserTask);
    EXPECT_TRUE(log().Contains("获取到的国家地区代码为：FR"));
    // The launch writes no save.
    EXPECT_FALSE(engine::Files::FileExists(DataFile("Save.data")));
}

// The boot scene is gone once the level opens; its managers and records are not, so quitting
// from the level still writes every save file.
TEST_F(SceneTransitorTest, BootManagersOutliveTheBootSceneAndQuitSavesEveryFile) {
    ASSERT_TRUE(RunUntil([&] { return InScene("level"); }));
    StepFrames(2);
    EXPECT_NE(InventoryManager::Instance, nullptr);
    EXPECT_NE(engine::GameObject::FindObjectOfType<LotteryBoxController>(), nullptr);
    // Comparing with the pointer taken in SetUp shows that it is the same record, not a new one
    // built for the level.
    EXPECT_EQ(PlayerStatusData::Instance, status);
    // The launch alone leaves no Save.data, so finding the files after this call shows that
    // quitting wrote them.
    engine::Engine::SendApplicationQuit();
    for (const char* f : {"PlayerStatus.data", "Save.data", "LotteryInfo.data", "DailyTask.data"}) {
        EXPECT_TRUE(engine::Files::FileExists(DataFile(f))) << f;
    }
}

TEST_F(SceneTransitorTest, ReturningPlayerStartsOnTheIsland) {
    status->FinishedFirstLevel = true;
    // Starts from 0 so that the 2 expected below must come from the launch itself.
    status->lockFreeCoin = 0;
    ASSERT_TRUE(RunUntil([&] { return InScene("island"); }));
    EXPECT_GE(engine::Time::time(), 2.1f);
    EXPECT_FALSE(transitor->IsInit);
    EXPECT_EQ(status->lockFreeCoin, 2);
    EXPECT_EQ(transitor->CurrentSceneType(), SceneType::AreaType);
    EXPECT_FALSE(transitor->loadingTip->activeSelf());
    // Both events name boot here, so the transition is announced before the island becomes active.
    // In the first-level launch it comes only once the level is active.
    EXPECT_EQ(events, (std::vector<std::string>{"update:1@boot", "transition:1@boot"}));
    // The island bundle of area 0 ships, so nothing waits for a download.
    EXPECT_FALSE(DownloadManage::Instance->IsPriorityTask());
    ASSERT_NE(AreaManager::Instance, nullptr);
    auto* island = engine::GameObject::FindObjectOfType<IslandInit>();
    ASSERT_NE(island, nullptr);
    EXPECT_EQ(island->infoName, "islandinfo0");
    EXPECT_FALSE(engine::Files::FileExists(DataFile("Save.data")));
    // The finishing step belongs to the launch only.
    events.clear();
    // The same call after the launch must raise neither event, so the list cleared above has to
    // stay empty.
    transitor->LoadArea();
    Step();
    EXPECT_TRUE(events.empty());
}

// A player whose saved record says the first level was won starts on the island.
class SavedPlayerTest : public engine::test::EngineTest {};

TEST_F(SavedPlayerTest, ASaveWithTheFirstWinStartsOnTheIsland) {
    // The file must exist before the boot scene loads the record. That is why this test uses the
    // plain engine fixture: the other one has already loaded the scene by the time a test body
    // runs.
    engine::Files::WriteAllText(DataFile("PlayerStatus.data"),
                                R"({"PersistentData":{"FinishedFirstLevel":true,"lockFreeCoin":2}})");
    RegisterGameScenes();
    engine::SceneManager::LoadScene(0);
    bool sawBar = false;
    // Stops at the island or after 1000 frames, which is 15.625 s of game time; the check after
    // the loop tells the two apart.
    for (int i = 0; i < 1000 && engine::SceneManager::activeSceneName() != "island"; ++i) {
        Step();
        // The switcher may not exist yet in the first frames, hence the null test. The strict
        // bounds need a value partway along, so a bar that jumped from 0 to 1 would fail.
        if (auto* t = SceneTransitor::Instance(); t && t->ProgressBar > 0.0f && t->ProgressBar < 1.0f)
            sawBar = true;
    }
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "island");
    EXPECT_TRUE(sawBar);
    EXPECT_GE(engine::Time::time(), 2.0f);
}

TEST_F(SceneTransitorTest, TestGroupsByCountryAndKeptOnTheNextLaunch) {
    // low and high are inclusive bounds, compared index by index. Equal bounds fix a group, and
    // differing ones allow a draw: DE must get 3 or 4 for videoRewardTest and 1 or 2 for
    // MasterTest, but exactly 3 for shopMode.
    struct Case {
        const char* country;
        std::vector<int>
            low;  // UserType, shopMode, videoRewardTest, level1RemoveBox, BonusVideoTest, MasterTest
        std::vector<int> high;
    };
    // The lower-case "us" row must get none of the US values, which shows that the country code is
    // matched with its case.
    const Case cases[] = {
        {"US", {1, 1, 7, 3, 3, 3}, {2, 2, 7, 3, 3, 3}}, {"DE", {0, 3, 3, 3, 3, 1}, {0, 3, 4, 3, 3, 2}},
        {"PL", {0, 3, 3, 3, 3, 3}, {0, 3, 4, 3, 3, 3}}, {"ES", {0, 3, 7, 1, 3, 1}, {0, 3, 7, 2, 3, 2}},
        {"GB", {0, 3, 7, 1, 3, 3}, {0, 3, 7, 2, 3, 3}}, {"CZ", {0, 3, 7, 3, 1, 3}, {0, 3, 7, 3, 2, 3}},
        {"HU", {0, 3, 7, 3, 1, 3}, {0, 3, 7, 3, 2, 3}}, {"us", {0, 3, 7, 3, 3, 3}, {0, 3, 7, 3, 3, 3}},
    };
    // The order must match the one noted at Case::low, since the values are compared by position.
    const auto groups = [&] {
        return std::vector<int>{status->UserType,        status->shopMode,       status->videoRewardTest,
                                status->level1RemoveBox, status->BonusVideoTest, status->MasterTest};
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.country);
        // Every row shares one record and drawn groups are kept, so without this reset a row would
        // see the groups of the row before.
        status->UserType = status->shopMode = status->videoRewardTest = 0;
        status->level1RemoveBox = status->BonusVideoTest = status->MasterTest = status->FreeBoosterTest = 0;
        SceneTransitor::DrawTestGroups(c.country);
        const auto drawn = groups();
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            EXPECT_GE(drawn[i], c.low[i]) << i;
            EXPECT_LE(drawn[i], c.high[i]) << i;
        }
        // Checked apart from the table because it is 3 for every country listed.
        EXPECT_EQ(status->FreeBoosterTest, 3);
        // A later launch in another country keeps what was drawn.
        SceneTransitor::DrawTestGroups("DE");
        // A US player drawn as UserType 1 or 2 must keep it, although a fresh DE draw gives 0.
        EXPECT_EQ(groups(), drawn);
    }
}

TEST_F(SceneTransitorTest, SecondLaunchBeforeTheFirstWinKeepsGroupsAndReloadsTheFirstLevel) {
    // These stand for what an earlier launch left behind. The two groups must survive, while
    // lockFreeCoin goes from 5 back to 1 and the card theme from 3 to 0.
    status->videoRewardTest = 4;
    status->MasterTest = 2;
    status->lockFreeCoin = 5;
    status->CurrentCardThemeIndex = 3;
    status->newUserTask = true;
    // Read before the launch goes on, so the last check can show that the first opening time was
    // not stamped again.
    const auto opened = status->FirstOpenAppTime;
    platform::PlatformSettings::SetDeviceCountry("DE");
    ASSERT_TRUE(RunUntil([&] { return InScene("level"); }));
    EXPECT_EQ(status->videoRewardTest, 4);
    EXPECT_EQ(status->MasterTest, 2);
    EXPECT_EQ(status->shopMode, 3);
    EXPECT_EQ(status->UserType, 0);
    EXPECT_EQ(status->lockFreeCoin, 1);
    EXPECT_EQ(status->CurrentCardThemeIndex, 0);
    EXPECT_EQ(status->FirstOpenAppTime, opened);
}

TEST_F(SceneTransitorTest, SwitchRequestsAreDroppedWhileALoadRuns) {
    LaunchReturning();
    const LevelInfo* one = AreaInfoManager::GetLevelInfo(1);
    const LevelInfo* two = AreaInfoManager::GetLevelInfo(2);
    int completed = 0;
    float value = 0.0f;
    // The tween lasts 5 s and no frame is stepped before the counts are checked, so only the load
    // request itself can have completed it.
    auto tween = [&] {
        engine::Tween::To<float>([&] { return value; }, [&](float v) { value = v; }, 1.0f, 5.0f)
            .OnComplete([&] { ++completed; });
    };

    tween();
    transitor->LoadLevel(one, 1, false);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(transitor->LoadingScene());
    // Tapped in the same frame: the tweens complete again, the request is dropped.
    tween();
    transitor->LoadLevel(two, 2, false);
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(transitor->CurrentLevelInfo, one);
    transitor->SBFromBoat = true;
    // The area is not loaded, yet the request still clears SBFromBoat: a dropped call is not free
    // of side effects.
    transitor->LoadArea(3);
    EXPECT_FALSE(transitor->SBFromBoat);
    EXPECT_EQ(transitor->CurrentSceneType(), SceneType::LevelType);
    // Neither request may leave a trace: the selection is still Normal at the end, and
    // isAtlantisLevel stays false.
    transitor->LoadCurrentArea(PlayerEndGameSelection::Replay);
    transitor->LoadAtlantisLevel(two);
    EXPECT_FALSE(transitor->isAtlantisLevel);

    ASSERT_TRUE(RunUntil([&] { return InScene("level") && Idle(); }));
    EXPECT_EQ(transitor->CurrentLevelInfo, one);
    EXPECT_EQ(status->PlayerClickLevelIndex, 1);
    EXPECT_EQ(transitor->CurrentPlayerEndGameSelection(), PlayerEndGameSelection::Normal);
    // One pair of entries shows that a single switch ran. Unlike at launch, the update is raised
    // with the level already active.
    EXPECT_EQ(events, (std::vector<std::string>{"update:0@level", "transition:0@level"}));
    // Every switch saves the files (the lottery record's only while its holder lives).
    for (const char* file : {"PlayerStatus.data", "Save.data", "DailyTask.data"})
        EXPECT_TRUE(engine::Files::FileExists(DataFile(file))) << file << " in " << dataDir();
}

TEST_F(SceneTransitorTest, ADoorThatNeverEndsHoldsTheLoadForOneSecond) {
    LaunchReturning();
    struct Case {
        // A negative time stands for a door that never ends, so the 1 s limit releases the load;
        // 0.25 s lets the door itself release it.
        float closeTime;
        float minSeconds;
        float maxSeconds;
    };
    // From the request: one end-of-frame wait and one frame before the load, then the door or 1 s.
    for (const Case c : {Case{-1.0f, 1.0f, 1.1f}, Case{0.25f, 0.25f, 0.35f}}) {
        SCOPED_TRACE(c.closeTime);
        transitor->anim->closeTime = c.closeTime;
        const float start = engine::Time::time();
        transitor->LoadLevel(AreaInfoManager::GetLevelInfo(0), 0, false);
        // The first entry marks the moment the load was let through, so the list must be empty
        // when each case begins.
        ASSERT_TRUE(RunUntil([&] { return !events.empty(); }));
        const float took = engine::Time::time() - start;
        EXPECT_GE(took, c.minSeconds);
        EXPECT_LE(took, c.maxSeconds);
        ASSERT_TRUE(RunUntil([&] { return Idle(); }));
        EXPECT_EQ(transitor->anim->CurrentState(), "DoorOpen");
        events.clear();
        // Goes back to the island so that the second case starts from the same scene as the first.
        transitor->LoadNext(PlayerEndGameSelection::Normal);
        ASSERT_TRUE(RunUntil([&] { return InScene("island") && Idle(); }));
        events.clear();
    }
}

TEST_F(SceneTransitorTest, LoadNextDestinations) {
    // An island without its controller, so only the switcher acts on the flags.
    engine::Templates::Register(
        "island", [](engine::Transform* parent) { return engine::GameObject::Create("Island", parent); });
    // Launches only after the template is replaced, because the island is built during this call.
    LaunchReturning();
    struct Case {
        const char* what;
        PlayerEndGameSelection type;
        NextOperation op;
        bool master;
        bool atlantis;
        bool sbFromBoat;
        const char* expect;  // "island", "world" or "none"
        PlayerEndGameSelection selection;
        bool realSB;
    };
    using P = PlayerEndGameSelection;
    using N = NextOperation;
    // GoToNextArea alone opens the world map, but the boat, master and atlantis flags each turn it
    // into an island load. With DoNothing, even a Next request switches nothing and the selection
    // stays Normal.
    const Case cases[] = {
        {"next level", P::Next, N::GoToNextLevel, false, false, false, "island", P::Next, false},
        {"whole game", P::Next, N::FinishTheWholeGame, false, false, false, "island", P::Next, false},
        {"next area", P::Next, N::GoToNextArea, false, false, false, "world", P::Next, false},
        {"first boat", P::Next, N::GoToNextArea, false, false, true, "island", P::Next, true},
        {"nothing pending", P::Next, N::DoNothing, false, false, false, "none", P::Normal, false},
        {"master", P::Next, N::GoToNextArea, true, false, false, "island", P::Next, false},
        {"atlantis", P::Next, N::GoToNextArea, false, true, false, "island", P::Next, false},
        {"exit", P::Normal, N::GoToNextArea, false, false, false, "island", P::Normal, false},
        {"replay", P::Replay, N::GoToNextLevel, false, false, false, "island", P::Replay, false},
    };
    auto* progress = PersistentData::Instance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All rows share one switcher, record and progress object, so each flag is set again for
        // every row.
        transitor->ResetEndGameSelection();
        transitor->RealSBFromBoat = false;
        transitor->SBFromBoat = c.sbFromBoat;
        transitor->isAtlantisLevel = c.atlantis;
        status->isMasterLevel = c.master;
        progress->playerProgresionData._nextOperation = c.op;
        // A map left by an earlier row would count as shown for this one. The step after it lets
        // the destruction take effect before the list is cleared.
        if (WorldManager::Instance) engine::GameObject::Destroy(WorldManager::Instance->gameObject());
        Step();
        events.clear();
        transitor->LoadNext(c.type);
        // At least three frames run even if no load has begun, since "world" and "none" rows may
        // never report one. The limit of 400 frames is 6.25 s.
        for (int i = 0; i < 400 && (transitor->LoadingScene() || i < 3); ++i)
            Step();
        // Opening the world map raises neither event, so an empty list separates it from a real
        // scene switch.
        const bool switched = !events.empty();
        const bool world = WorldManager::Instance != nullptr && WorldManager::Instance->IsShown();
        EXPECT_EQ(switched, std::string(c.expect) == "island");
        EXPECT_EQ(world, std::string(c.expect) == "world");
        EXPECT_EQ(transitor->CurrentPlayerEndGameSelection(), c.selection);
        EXPECT_EQ(transitor->RealSBFromBoat, c.realSB);
        // The pending operation is read, not cleared.
        EXPECT_EQ(progress->playerProgresionData._nextOperation, c.op);
        if (world) {
            EXPECT_EQ(transitor->CurrentSceneType(), SceneType::WorldType);
        }
    }
}

TEST_F(SceneTransitorTest, UpdateGlobalSettingStartsWithOneEmptyHandler) {
    // Built directly, so it has none of the listeners that SetUp added to the scene's switcher.
    SceneTransitor fresh;
    EXPECT_TRUE(fresh.UpdateGlobalSetting.HasListeners());
    EXPECT_FALSE(fresh.OnSceneTransition.HasListeners());
    fresh.UpdateGlobalSettings();
    int quits = 0;
    // Quitting without a listener must do no harm. Only the second call is counted, which gives
    // the 1 below.
    fresh.Quit();
    fresh.OnQuit.Add([&] { ++quits; });
    fresh.Quit();
    EXPECT_EQ(quits, 1);
}

}  // namespace
