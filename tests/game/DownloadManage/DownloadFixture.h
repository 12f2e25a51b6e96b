/*
 * Gives the download tests a complete small game: engine, temporary folder, player and progress
 * records, scripted server and paced network clock. A test describes its server content with
 * Description and Url, creates the manager with MakeManager and moves time on with Frames.
 * PutFile, PutRaw and ReadFile work on the download folder directly, to set up earlier runs and
 * inspect results. SetUp and TearDown depend on their order, because the web and clock objects
 * live only between engine start and shutdown.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "FakeWeb.h"
#include "PacedNetworkClock.h"
#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/BundlePacker.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"
#include "engine/util/Files.h"
#include "engine/util/Log.h"
#include "engine/util/Paths.h"
#include "mScript/DownloadManage/DownloadManage.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "mScript/Progression/PersistentData.h"
#include "platform/PlatformSettings.h"

// A fresh engine at 0.25 s a frame, a temporary persistent folder, a player record, a progress
// record with `areas` areas, and the download manager with a scripted server.
class DownloadFixture : public ::testing::Test {
  protected:
    static constexpr const char* kServer = "http://content.test";

    void SetUp() override {
        // Static state left by an earlier test in the same process must be gone before the engine
        // starts.
        engine::StaticReset::RunAll();
        engine::EngineConfig config;
        config.fixedStep = 0.25;
        engine::Engine::Init(config);
        // The process id and test name keep tests that run at the same time out of each other's
        // folders.
        _dir = std::filesystem::temp_directory_path() /
               ("h7dl_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that ended without TearDown may have left files here, and a leftover download
        // would change the result.
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
        engine::Paths::SetPersistentDataPath(_dir.string());
        engine::Paths::SetStreamingAssetsPath((_dir / "streaming").string());
        platform::PlatformSettings::Reset();
        platform::PlatformSettings::SetContentServerUrl(kServer);
        platform::PlatformSettings::SetVersionCode(10);
        web = std::make_unique<FakeWeb>();
        paced = std::make_unique<PacedNetworkClock>();

        auto* records = engine::GameObject::Create("Records");
        status = records->AddComponent<PlayerStatusData>();
        progress = records->AddComponent<PersistentData>();
        // Twelve areas, all locked except the first.
        progress->playerProgresionData.areaList.resize(12);
        for (auto& a : progress->playerProgresionData.areaList)
            a.Locked = true;
        progress->playerProgresionData.areaList[0].Locked = false;
    }

    void TearDown() override {
        // The fake server and clock go first, while the engine still runs. Bundles are closed
        // before the shutdown, and the folder is deleted once nothing should be using its files.
        web.reset();
        paced.reset();
        engine::AssetBundle::UnloadAllAssetBundles(true);
        engine::Engine::Shutdown();
        engine::StaticReset::RunAll();
        engine::Paths::Reset();
        platform::PlatformSettings::Reset();
        std::filesystem::remove_all(_dir);
    }

    static std::string Url(const std::string& name) { return std::string(kServer) + "/files/" + name; }

    // A description offering version 1 of every named bundle at Url(name).
    static std::string Description(const std::vector<std::string>& names) {
        // An empty list gives a valid description with no entries. Names are inserted as they are,
        // so they must not contain quotes or backslashes.
        std::string s = "{\"Reslist\":[";
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (i) s += ",";
            s += "{\"name\":\"" + names[i] + "\",\"files\":[{\"version\":1,\"url\":\"" + Url(names[i]) +
                 "\"}]}";
        }
        return s + "]}";
    }

    // Creates the manager; its first frame runs at the second engine frame.
    DownloadManage* MakeManager(std::vector<Res> res, const std::string& builtIn) {
        auto* go = engine::GameObject::Create("DownloadManage");
        // Inactive until the resource list and built-in description are set, because activation
        // lets the component start with whatever it holds.
        go->SetActive(false);
        auto* m = go->AddComponent<DownloadManage>();
        m->downloadRes = std::move(res);
        m->updateJson = builtIn;
        go->SetActive(true);
        return m;
    }

    // Four frames make one second.
    void Frames(int n) { engine::Engine::StepFrames(n); }

    std::string DownloadFile(const std::string& name) const { return (_dir / "Download" / name).string(); }

    // A bundle file holding one text asset, "data".
    std::string Bundle(const std::string& text) {
        const auto src = _dir / "bundle-source";
        // Starts from an empty source folder, so the packed file holds this text alone.
        std::filesystem::remove_all(src);
        engine::Files::WriteAllText((src / "data.txt").string(), text);
        const std::string out = (_dir / "bundle-packed").string();
        // EXPECT is needed here because the ASSERT macros return without a value, which a function
        // returning a string cannot do.
        EXPECT_TRUE(engine::BundlePacker::PackFolder(src.string(), out, nullptr));
        std::string bytes;
        engine::Files::ReadAllText(out, bytes);
        // Returns the file's bytes, which can serve as a server reply as well as a file on disk.
        return bytes;
    }
    // A downloaded bundle holding the text, as an earlier run left it.
    void PutFile(const std::string& name, const std::string& text) {
        engine::Files::WriteAllText(DownloadFile(name), Bundle(text));
    }
    // Writes the bytes without packing them, for files that are not bundles.
    void PutRaw(const std::string& name, const std::string& bytes) {
        engine::Files::WriteAllText(DownloadFile(name), bytes);
    }
    // What the downloaded file holds: the text of a bundle's "data", or the raw bytes of anything else.
    std::string ReadFile(const std::string& name) const {
        const std::string path = DownloadFile(name);
        std::string s;
        // Check tells the two kinds apart first, so a raw file is never opened as a bundle.
        if (!engine::AssetBundle::Check(path)) {
            engine::Files::ReadAllText(path, s);
            return s;
        }
        auto bundle = engine::AssetBundle::LoadFromFile(path);
        s = bundle->LoadText("data").value_or("");
        // The text has been copied by now; closing the bundle keeps this look at the file from
        // leaving it loaded.
        bundle->Unload(false);
        return s;
    }

    // Pointers let these two be built after the engine has started and removed before it stops.
    std::unique_ptr<FakeWeb> web;
    std::unique_ptr<PacedNetworkClock> paced;
    // Both records belong to the engine's Records object; the fixture only points at them.
    PlayerStatusData* status = nullptr;
    PersistentData* progress = nullptr;
    engine::LogCapture log;

  private:
    std::filesystem::path _dir;
};
