#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <set>
#include <thread>

#include "GameEntry.h"
#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/BundlePacker.h"
#include "engine/core/SceneManager.h"
#include "engine/util/Files.h"
#include "engine/util/Json.h"
#include "engine/util/Paths.h"
#include "mScript/DUtility/ResourcesLoading/AssetBundleManager.h"
#include "mScript/DownloadManage/DownloadManage.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "platform/PlatformSettings.h"
#include "tests/support/Harness.h"

namespace {

namespace fs = std::filesystem;

// The game as it ships: its own download list and built-in description, its packed bundles.
class ShippedDownloadsTest : public engine::test::EngineTest {
  protected:
    void TearDown() override {
        platform::PlatformSettings::Reset();
        engine::AssetBundle::UnloadAllAssetBundles(true);
        EngineTest::TearDown();
    }
    static fs::path Built() { return fs::path(VI_DATA_DIR); }
    // The built-in bundles, less the ones named, as a build without them would ship.
    std::string StreamingWithout(const std::set<std::string>& missing) {
        const fs::path copy = fs::path(dataDir()) / "StreamingAssets";
        fs::create_directories(copy);
        // Links, not copies: the island bundles alone are tens of megabytes.
        for (const auto& e : fs::directory_iterator(Built() / "StreamingAssets"))
            if (!missing.count(e.path().filename().string()))
                fs::create_symlink(e.path(), copy / e.path().filename());
        return copy.string();
    }
    bool RunUntil(const std::function<bool()>& pred, int maxFrames) {
        for (int i = 0; i < maxFrames && !pred(); ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return pred();
    }
};

// The bundles the download list names: the authored ones and every island's.
TEST_F(ShippedDownloadsTest, EveryListedBundleShipsBuiltInAndIsPublishedForAContentServer) {
    std::string text;
    nlohmann::json list;
    ASSERT_TRUE(engine::Files::ReadAllText(
        (fs::path(VI_SOURCE_DIR) / "assets/download/downloads.json").string(), text));
    ASSERT_TRUE(engine::Json::TryParse(text, list));
    std::vector<std::string> authored;
    for (const auto& e : list["downloadRes"])
        authored.push_back(e["name"].get<std::string>());
    ASSERT_FALSE(authored.empty());
    for (const std::string& name : authored) {
        SCOPED_TRACE(name);
        const fs::path shipped = Built() / "StreamingAssets" / name;
        const fs::path published = Built() / "server" / name;
        EXPECT_TRUE(engine::AssetBundle::Check(shipped.string()));
        ASSERT_TRUE(fs::exists(published));
        EXPECT_EQ(fs::file_size(shipped), fs::file_size(published));
    }
    // Island bundles already generated are published as well.
    for (const auto& e : fs::directory_iterator(Built() / "StreamingAssets")) {
        const std::string name = e.path().filename().string();
        if (name.rfind("islandinfo", 0) == 0 && name != "islandinfo0") {
            EXPECT_TRUE(fs::exists(Built() / "server" / name)) << name;
        }
    }
}

// A new player, nothing stored, a build missing two bundles and a local content server that
// publishes the packed files but has no description to give: the built-in one leads the way.
TEST_F(ShippedDownloadsTest, AFirstLaunchFetchesWhatItLacksInThatRunAndUsesIt) {
    const fs::path island = fs::path(dataDir()) / "island-source";
    engine::Files::WriteAllText((island / "islandinfo.json").string(), R"({"area":1})");
    const std::string packedIsland = dataDir() + "/islandinfo1-packed";
    ASSERT_TRUE(engine::BundlePacker::PackFolder(island.string(), packedIsland, nullptr));

    std::vector<std::string> asked;
    std::mutex askedMutex;
    httplib::Server server;
    server.set_keep_alive_max_count(1);
    server.Get(R"(/files/([A-Za-z0-9_.]+))", [&](const httplib::Request& req, httplib::Response& res) {
        const std::string name = req.matches[1];
        {
            std::lock_guard lock(askedMutex);
            asked.push_back(req.method + " " + name);
        }
        fs::path file = Built() / "server" / name;
        if (!fs::exists(file) && name == "islandinfo1") file = packedIsland;
        std::string bytes;
        if (!engine::Files::ReadAllText(file.string(), bytes)) {
            res.status = 404;
            return;
        }
        res.set_content(bytes, "application/octet-stream");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    while (!server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));

    engine::Paths::SetStreamingAssetsPath(StreamingWithout({"bg8bundle", "islandinfo1"}));
    platform::PlatformSettings::Reset();
    platform::PlatformSettings::SetContentServerUrl("http://127.0.0.1:" + std::to_string(port));
    RegisterGameScenes();
    engine::SceneManager::LoadScene(0);
    Step();
    auto* downloads = DownloadManage::Instance;
    ASSERT_NE(downloads, nullptr);
    // The early background arrives in the background.
    const std::string bg8 = engine::Files::Combine(downloads->savePath, "bg8bundle");
    EXPECT_TRUE(
        RunUntil([&] { return engine::Files::FileExists(bg8) && downloads->taskList.empty(); }, 20000));
    // The player sails to the first island: the priority download.
    EXPECT_EQ(downloads->CheakRes("islandinfo1", true, 1), "");
    EXPECT_TRUE(RunUntil([&] { return !downloads->IsPriorityTask(); }, 20000));
    server.stop();
    thread.join();

    EXPECT_EQ(PlayerStatusData::Instance->ResVersion["bg8bundle"], 1);
    EXPECT_EQ(PlayerStatusData::Instance->ResVersion["islandinfo1"], 1);
    auto& bundles = DUtility::AssetBundleManager::Instance();
    auto islandBundle = bundles.LoadFromFile("islandinfo1", false);
    ASSERT_NE(islandBundle, nullptr);
    EXPECT_TRUE(islandBundle->Contains("islandinfo1"));
    auto background = bundles.LoadFromFile("bg8bundle", false);
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->path(), fs::weakly_canonical(bg8).string());
    // What ships was never fetched; what was missing was fetched once.
    for (const std::string& request : asked)
        EXPECT_TRUE(request.find("bg8bundle") != std::string::npos ||
                    request.find("islandinfo1") != std::string::npos)
            << request;
    EXPECT_FALSE(log().Contains(engine::LogLevel::Warning, "Download of"));
}

}  // namespace
