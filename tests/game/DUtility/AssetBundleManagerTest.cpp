/*
 * Opens one bundle that exists and one that does not through the manager's background load, then
 * checks the stored bundle, the error log and the callbacks. Host runs the load routines, and the
 * test steps frames until both outcomes have shown up. A repeated request and two unloads then
 * exercise the stored entry.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/bundle/BundlePacker.h"
#include "engine/core/GameObject.h"
#include "engine/util/Files.h"
#include "engine/util/Paths.h"
#include "mScript/DUtility/ResourcesLoading/AssetBundleManager.h"
#include "tests/support/Harness.h"

namespace {

class Host : public engine::Component {};

class AssetBundleManagerTest : public engine::test::EngineTest {};

TEST_F(AssetBundleManagerTest, BackgroundOpenStoresTheBundleOrLogsTheFailure) {
    const std::string streaming = dataDir() + "/streaming";
    engine::Paths::SetStreamingAssetsPath(streaming);
    const std::string src = dataDir() + "/src";
    engine::Files::WriteAllText(src + "/note.txt", "hello");
    ASSERT_TRUE(engine::BundlePacker::PackFolder(src, streaming + "/notes", nullptr));
    auto* host = engine::GameObject::Create("Host")->AddComponent<Host>();
    auto& manager = DUtility::AssetBundleManager::Instance();

    int finished = 0;
    host->StartRoutine(manager.LoadFromFileAsync("missing", false, [&] { ++finished; }));
    host->StartRoutine(manager.LoadFromFileAsync("notes", true, [&] { ++finished; }));
    // The archives open on worker threads, in wall time: wait for the success and the failure.
    auto failed = [&] { return log().Contains(engine::LogLevel::Error, "Failed to load AssetBundle!"); };
    // Gives up after 2000 rounds of at least 1 ms each, so a lost result ends in a failed check
    // and not in a hang.
    for (int i = 0; i < 2000 && (finished == 0 || !failed()); ++i) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Extra frames give a wrongly issued callback for the missing bundle time to raise the count
    // above 1.
    for (int i = 0; i < 5; ++i)
        Step();
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(failed());
    // Must stop the test on failure, since the operator[] below would insert an empty entry for an
    // absent name.
    ASSERT_EQ(manager.AssetBundleByAsync.count("notes"), 1u);
    EXPECT_EQ(manager.AssetBundleByAsync.count("missing"), 0u);
    EXPECT_EQ(manager.AssetBundleByAsync["notes"]->LoadText("note").value_or(""), "hello");

    // A second request finds the stored bundle and finishes at once.
    host->StartRoutine(manager.LoadFromFileAsync("notes", false, [&] { ++finished; }));
    // No frame is stepped in between, so the callback must have run inside StartRoutine.
    EXPECT_EQ(finished, 2);
    manager.UnloadAssetBundle("notes");
    EXPECT_EQ(manager.AssetBundleByAsync.count("notes"), 0u);
    // Unloading a name that is no longer stored must be tolerated.
    manager.UnloadAssetBundle("notes");
}

}  // namespace
