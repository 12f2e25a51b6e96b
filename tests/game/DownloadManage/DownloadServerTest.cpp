#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <thread>

#include "DownloadFixture.h"
#include "engine/bundle/BundlePacker.h"
#include "mScript/DUtility/ResourcesLoading/AssetBundleManager.h"

namespace {

// A content server on 127.0.0.1 serving a description and bundle files.
class LocalServer {
  public:
    LocalServer() {
        // One request per connection, so stopping never waits on an idle keep-alive.
        server.set_keep_alive_max_count(1);
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LocalServer() {
        server.stop();
        thread.join();
    }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port); }

    httplib::Server server;
    int port = 0;
    std::thread thread;
};

class DownloadServerTest : public DownloadFixture {
  protected:
    void SetUp() override {
        DownloadFixture::SetUp();
        web.reset();  // the real HTTP client
        platform::PlatformSettings::SetContentServerUrl(local.Base());
    }

    // A real bundle archive holding one text asset.
    std::string PackBundle(const std::string& text) {
        const auto dir = std::filesystem::temp_directory_path() / ("h7src_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        engine::Files::WriteAllText((dir / "islandinfo.json").string(), text);
        const auto out = dir.string() + ".bundle";
        std::string error;
        EXPECT_TRUE(engine::BundlePacker::PackFolder(dir.string(), out, &error)) << error;
        std::string bytes;
        engine::Files::ReadAllText(out, bytes);
        std::filesystem::remove_all(dir);
        std::filesystem::remove(out);
        return bytes;
    }

    void ServeDescription(const std::string& body) {
        local.server.Get("/cgi-bin/vantrel_island/require_desc_file.py",
                         [body](const httplib::Request& req, httplib::Response& res) {
                             if (req.get_param_value("apk_version") != "10") {
                                 res.status = 400;
                                 return;
                             }
                             res.set_content(body, "application/json");
                         });
    }

    std::string FileUrl(const std::string& name) const { return local.Base() + "/files/" + name; }

    // Real transfers take wall time: frames until the priority download has ended one way or the other.
    void RunUntilSettled(DownloadManage* m) {
        for (int i = 0; i < 4000; ++i) {
            Frames(1);
            if (!m->IsPriorityTask() || m->IsPriorityTaskErro()) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    LocalServer local;
};

TEST_F(DownloadServerTest, PriorityDownloadFromALocalServer) {
    const std::string bundle = PackBundle(R"({"area":1})");
    std::string description = R"({"Reslist":[)";
    for (const char* name : {"whole", "cut", "missing"})
        description += std::string(name == std::string("whole") ? "" : ",") + R"({"name":")" + name +
                       R"(","files":[{"version":3,"url":")" + FileUrl(name) + R"("},{"version":11,"url":")" +
                       FileUrl("too-new") + R"("}]})";
    description += "]}";
    ServeDescription(description);
    local.server.Get("/files/whole", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(bundle, "application/octet-stream");
    });
    local.server.Get("/files/cut", [&](const httplib::Request&, httplib::Response& res) {
        // Promises the whole bundle, sends half of it and hangs up.
        res.set_content_provider(bundle.size(), "application/octet-stream",
                                 [&](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                     if (offset >= bundle.size() / 2) return false;
                                     sink.write(bundle.data(), bundle.size() / 2);
                                     return true;
                                 });
    });

    auto* m = MakeManager({{"whole", ResType::IslandInfo, {1}},
                           {"cut", ResType::IslandInfo, {2}},
                           {"missing", ResType::IslandInfo, {3}}},
                          R"({"Reslist":[]})");
    Frames(2);
    for (int i = 0; i < 2000 && m->CheckUpdateRunning(); ++i) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Frames(1);
    ASSERT_EQ(m->GetUpdateVersion("whole"), 3);
    EXPECT_EQ(status->UpdateRes, description);

    struct Case {
        const char* name;
        bool written;
    };
    for (const Case c : {Case{"whole", true}, Case{"cut", false}, Case{"missing", false}}) {
        SCOPED_TRACE(c.name);
        m->stopTimer = 0.0f;
        EXPECT_EQ(m->CheakRes(c.name, true, 1), "");
        RunUntilSettled(m);
        EXPECT_EQ(engine::Files::FileExists(DownloadFile(c.name)), c.written);
        if (c.written) {
            EXPECT_FALSE(m->IsPriorityTask());
            EXPECT_EQ(status->ResVersion[c.name], 3);
            // The game opens what it downloaded.
            auto opened = DUtility::AssetBundleManager::Instance().LoadFromFile(c.name, false);
            ASSERT_TRUE(opened);
            EXPECT_EQ(opened->LoadText("islandinfo").value_or(""), R"({"area":1})");
            opened->Unload(false);
        } else {
            EXPECT_TRUE(m->IsPriorityTaskErro());
            EXPECT_EQ(status->ResVersion.count(c.name), 0u);
        }
    }
}

TEST_F(DownloadServerTest, MalformedDescriptionKeepsTheStoredOne) {
    const std::string stored = R"({"Reslist":[{"name":"a","files":[{"version":2,"url":"http://h/a"}]}]})";
    status->UpdateRes = stored;
    ServeDescription("{\"Reslist\": [ oops");
    auto* m = MakeManager({{"a", ResType::IslandInfo, {0}}}, "");
    Frames(2);
    for (int i = 0; i < 2000 && m->CheckUpdateRunning(); ++i) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(status->UpdateRes, stored);
    EXPECT_EQ(m->GetUpdateVersion("a"), 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "description"));
}

}  // namespace
