/*
 * Runs the game's launch from its first scene with the current island's bundle absent, and checks
 * how the loading flow, the priority download and the download windows hand over to each other.
 * Boot prepares the install and the player, then RunUntil steps frames until the state under test
 * appears. One test fetches a real packed bundle over local HTTP; the others replace the web with
 * FakeWeb, so their outcomes depend on frames and not on a server. The singletons used here are
 * read after Boot has loaded the first scene.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "FakeWeb.h"
#include "GameEntry.h"
#include "PacedNetworkClock.h"
#include "engine/bundle/BundlePacker.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/panel/UIPanel.h"
#include "engine/util/Files.h"
#include "engine/util/Paths.h"
#include "mScript/DUtility/ResourcesLoading/AssetBundleManager.h"
#include "mScript/DownloadManage/DownloadInfoButton.h"
#include "mScript/DownloadManage/DownloadManage.h"
#include "mScript/DownloadManage/DownloadPanel.h"
#include "mScript/Level/AreaManager.h"
#include "mScript/Level/IslandInit.h"
#include "mScript/Level/SceneTransitor.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "mScript/Progression/PersistentData.h"
#include "platform/PlatformSettings.h"
#include "tests/support/Harness.h"

namespace {

// The least island layout there is.
const std::string kLayout =
    R"({"bg":"","bgSize":[1,1],"bgPos":[0,0],"bgScale":[1,1,1],"btnsScale":[1,1,1],"btnsPos":[],)"
    R"("LigntDotScale":[1,1,1],"LigntDotPos":[],"LigntDotShowIndex":[]})";

// A returning player whose current island (area 3) still has to be downloaded.
class LaunchDownloadTest : public engine::test::EngineTest {
  protected:
    // Sets up the install, the settings and the player in that order. The streaming path and the
    // server URL are in place before scene 0 loads, and the player's state is changed after the
    // first frame, through the instances that exist by then.
    void Boot(const std::string& server) {
        // Every island ships: this install lacks island 3.
        namespace fs = std::filesystem;
        const fs::path streaming = fs::path(dataDir()) / "StreamingAssets";
        fs::create_directories(streaming);
        // Links stand in for the shipped files, so nothing large is copied and leaving one name
        // out is enough to make the island missing.
        for (const auto& e : fs::directory_iterator(std::string(VI_DATA_DIR) + "/StreamingAssets"))
            if (e.path().filename() != "islandinfo3")
                fs::create_symlink(e.path(), streaming / e.path().filename());
        engine::Paths::SetStreamingAssetsPath(streaming.string());
        platform::PlatformSettings::Reset();
        platform::PlatformSettings::SetContentServerUrl(server);
        // The description below lists versions 1 and 12 of the island. With version code 10 the
        // tests expect the file of version 1 to be fetched, not the later one.
        platform::PlatformSettings::SetVersionCode(10);
        RegisterGameScenes();
        engine::SceneManager::LoadScene(0);
        Step();
        transitor = SceneTransitor::Instance();
        status = PlayerStatusData::Instance;
        status->FinishedFirstLevel = true;
        // The description kept from an earlier launch offers the island for this app.
        status->UpdateRes = R"({"Reslist":[{"name":"islandinfo3","files":[{"version":1,"url":")" + server +
                            R"(/files/islandinfo3"},{"version":12,"url":")" + server +
                            R"(/files/later"}]}]})";
        auto* progress = PersistentData::Instance();
        // Areas 0 to 3 are unlocked before area 3 becomes the current one.
        for (int a = 0; a <= 3; ++a)
            progress->playerProgresionData.areaList[a].Locked = false;
        progress->SetCurrentAreaIndex(3);
    }
    void TearDown() override {
        platform::PlatformSettings::Reset();
        EngineTest::TearDown();
    }
    // The condition is tested before each frame and once more after the last, so one that already
    // holds costs no frame. With realTime each frame also sleeps 500 microseconds, which gives a
    // server on another thread time to answer; 20000 frames then last at least 10 seconds.
    bool RunUntil(const std::function<bool()>& pred, int maxFrames, bool realTime = false) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            Step();
            if (realTime) std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return pred();
    }
    // The scene name alone is not enough, because the transition may still be running when the
    // island scene is already active.
    bool OnIsland() {
        return engine::SceneManager::activeSceneName() == "island" && !transitor->LoadingScene();
    }

    SceneTransitor* transitor = nullptr;
    PlayerStatusData* status = nullptr;
};

TEST_F(LaunchDownloadTest, TheLaunchWaitsForTheIslandFromALocalServerAndOpensIt) {
    const auto src = std::filesystem::path(dataDir()) / "src";
    engine::Files::WriteAllText((src / "islandinfo3.json").string(), kLayout);
    const std::string packed = dataDir() + "/packed";
    // The source file islandinfo3.json is read back at the end as the asset islandinfo3, without
    // its extension.
    ASSERT_TRUE(engine::BundlePacker::PackFolder(src.string(), packed, nullptr));
    std::string bundle;
    engine::Files::ReadAllText(packed, bundle);

    httplib::Server server;
    server.set_keep_alive_max_count(1);
    // The handler reads bundle by reference from the server's thread. It needs no lock because the
    // string is filled before that thread starts and not changed afterwards.
    server.Get("/files/islandinfo3", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(bundle, "application/octet-stream");
    });
    // Binding comes before the thread starts, so the port is known when the URLs are built.
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    while (!server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));

    Boot("http://127.0.0.1:" + std::to_string(port));
    ASSERT_TRUE(RunUntil([&] { return DownloadManage::Instance->IsPriorityTask(); }, 200));
    EXPECT_EQ(DownloadManage::Instance->priorityIndex, 3);
    ASSERT_TRUE(RunUntil([&] { return OnIsland(); }, 20000, true));
    // listen_after_bind returns only once the server is stopped, so joining first would hang.
    server.stop();
    thread.join();

    EXPECT_FALSE(transitor->IsInit);
    EXPECT_EQ(status->ResVersion["islandinfo3"], 1);
    // The island scene opened the downloaded bundle.
    ASSERT_NE(AreaManager::Instance, nullptr);
    auto* island = engine::GameObject::FindObjectOfType<IslandInit>();
    ASSERT_NE(island, nullptr);
    EXPECT_EQ(island->infoName, "islandinfo3");
    EXPECT_TRUE(island->hasInfo());
    // The panel need not exist here; if it does, its downloading window must be hidden.
    EXPECT_FALSE(DownloadPanel::Instance != nullptr && DownloadPanel::Instance->uiDownloading.visible);
    auto opened = DUtility::AssetBundleManager::Instance().LoadFromFile("islandinfo3", false);
    ASSERT_TRUE(opened);
    // Comparing the whole text shows that the bundle survived packing, transfer and storage
    // unchanged.
    EXPECT_EQ(opened->LoadText("islandinfo3").value_or(""), kLayout);
}

TEST_F(LaunchDownloadTest, AFailedIslandDownloadAtLaunchOffersPlayNow) {
    FakeWeb web;
    // Must be in place before the download starts, so that its time-outs are measured in frames
    // from the beginning.
    PacedNetworkClock paced;
    Boot("http://content.test");
    // Progress holds at 0.2 and the request never ends by itself, so only a time-out can make the
    // download fail.
    web.Get("http://content.test/files/islandinfo3", FakeWeb::Never({0.2f}));
    ASSERT_TRUE(RunUntil([&] { return DownloadManage::Instance->IsPriorityTask(); }, 200));
    // The tip shows while the download runs; 10 s after the island load began the window takes over.
    ASSERT_TRUE(RunUntil([&] { return transitor->loadingTipTop == "Loading your progress"; }, 400));
    EXPECT_TRUE(transitor->loadingTip->activeSelf());
    ASSERT_NE(DownloadPanel::Instance, nullptr);
    ASSERT_TRUE(RunUntil([&] { return DownloadPanel::Instance->uiDownloading.visible; }, 64 * 12));
    auto* panel = DownloadPanel::Instance;
    EXPECT_EQ(panel->downloadingLeftButton, DownloadPanel::Off);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(panel->downloadingRightButton, (engine::Vector2{0.0f, -220.0f}));
    EXPECT_EQ(panel->downloadingTitle, (engine::Vector2{0.0f, 150.0f}));
    EXPECT_TRUE(transitor->IsInit);

    // The windows are panels: what the panel shows is what the window says it shows.
    const auto panelOf = [](DownloadPanel::Window& w) { return w.root->GetComponent<engine::UIPanel>(); };
    ASSERT_NE(panelOf(panel->uiDownloading), nullptr);
    EXPECT_TRUE(panelOf(panel->uiDownloading)->IsVisible());
    EXPECT_FALSE(panelOf(panel->uiDownloadFaied)->IsVisible());

    // The transfer stalls: the failed window replaces the downloading one in the same frame.
    ASSERT_TRUE(RunUntil([&] { return panel->uiDownloadFaied.visible; }, 64 * 12));
    EXPECT_FALSE(panel->uiDownloading.visible);
    EXPECT_FALSE(panelOf(panel->uiDownloading)->IsVisible());
    EXPECT_EQ(panelOf(panel->uiDownloadFaied)->state(), engine::UIPanel::State::Shown);  // instant
    EXPECT_EQ(panel->downloadFaiedCloseButton, DownloadPanel::Off);
    // rfind from position 0 finds only a match at the very start, so this checks the opening words
    // and ignores what follows them.
    EXPECT_EQ(panel->isdownloadFaiedContent.rfind("Please check your internet connection and try again.", 0),
              0u);
    // The button is checked only if it exists, after one more frame in which it can take up the
    // error.
    if (DownloadInfoButton::Instance != nullptr) {
        Step();
        EXPECT_TRUE(DownloadInfoButton::Instance->erro);
        EXPECT_EQ(DownloadInfoButton::Instance->progressSprite, 1);
    }

    // Retry restarts the same bundle; play now enters the island without it.
    panel->DownloadFaiedLeftClick();
    EXPECT_TRUE(panel->uiDownloading.visible);
    EXPECT_FALSE(DownloadManage::Instance->IsPriorityTaskErro());
    panel->DownLoadingRightClick();
    ASSERT_TRUE(RunUntil([&] { return OnIsland(); }, 200));
    EXPECT_FALSE(transitor->IsInit);
    // The window's play-now cannot finish the launch twice.
    int transitions = 0;
    // Added once the island is open, so the count covers only transitions caused by the second
    // play-now.
    transitor->OnSceneTransition.Add([&](SceneType) { ++transitions; });
    panel->PlayNow();
    Step();
    EXPECT_EQ(transitions, 0);
}

TEST_F(LaunchDownloadTest, PlayNowPicksTheWorldAndChecksTheArea) {
    FakeWeb web;
    Boot("http://content.test");
    // Boot marks the first level as finished; clearing that sends this launch to the level scene
    // instead of the island.
    status->FinishedFirstLevel = false;
    ASSERT_TRUE(RunUntil(
        [&] { return engine::SceneManager::activeSceneName() == "level" && !transitor->IsInit; }, 400));
    ASSERT_TRUE(RunUntil([&] { return !transitor->LoadingScene(); }, 200));
    ASSERT_TRUE(RunUntil([&] { return DownloadPanel::Instance != nullptr; }, 200));
    auto* panel = DownloadPanel::Instance;
    auto& data = PersistentData::Instance()->playerProgresionData;
    struct Case {
        int area;
        int world;
    };
    // Each case expects a different world from the one before it, so a PlayNow that left the index
    // alone would be noticed. All four areas lie beyond the five names, which shows that the world
    // is set even when the area cannot be loaded.
    for (const Case c : {Case{26, 2}, Case{28, 3}, Case{7, 0}, Case{8, 1}}) {
        DownloadManage::Instance->priorityIndex = c.area;
        data.areaNames.resize(5);
        panel->PlayNow();
        EXPECT_EQ(data.CurrentWorldIndex, c.world) << c.area;
    }
    EXPECT_TRUE(log().Contains("Trying to load scene 8, while there are only5 areas"));
    // priorityIndex is still 8 from the last case, but with no names at all the message is about
    // the world instead of the area.
    data.areaNames.clear();
    panel->PlayNow();
    EXPECT_TRUE(log().Contains("World not populated yet"));
}

}  // namespace
