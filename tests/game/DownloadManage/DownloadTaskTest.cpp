#include <gtest/gtest.h>

#include "DownloadFixture.h"
#include "engine/net/NetworkClock.h"

namespace {

using State = DownloadTask::State;

// Drives one task by hand, one engine frame per step, with the manager's own queue empty.
class DownloadTaskTest : public DownloadFixture {
  protected:
    void SetUp() override {
        DownloadFixture::SetUp();
        manage = MakeManager({{"isl", ResType::IslandInfo, {0}}}, Description({"isl"}));
        // The manager's first frame and its server check (answered 404) are over before a test starts.
        Frames(4);
        ASSERT_FALSE(manage->CheckUpdateRunning());
    }
    std::unique_ptr<DownloadTask> Task(bool priority = false) {
        return std::make_unique<DownloadTask>(*manage, manage->GetRes("isl"), DownloadFile("isl"), priority);
    }
    State Step(DownloadTask& t) {
        Frames(1);
        return t.Run();
    }
    State StepUntilSettled(DownloadTask& t, int limit = 400) {
        State s = t.state;
        for (int i = 0; i < limit; ++i) {
            s = Step(t);
            if (s == State::Error || s == State::Succeed || s == State::Stop) break;
        }
        return s;
    }

    DownloadManage* manage = nullptr;
};

TEST_F(DownloadTaskTest, HeadErrorStillFetchesTheBodyAndSizesItFromTheBody) {
    web->Head(Url("isl"), FakeWeb::Status(500));
    const std::string body = Bundle("island data");
    web->Get(Url("isl"), FakeWeb::Ok(body));
    auto t = Task();
    EXPECT_EQ(Step(*t), State::HeadRequest);
    EXPECT_EQ(t->url, Url("isl"));
    EXPECT_EQ(t->version, 1);
    EXPECT_FLOAT_EQ(t->Progress(), 0.0f);
    EXPECT_EQ(Step(*t), State::BodyRequest);
    EXPECT_EQ(t->error, "HTTP 500");
    EXPECT_EQ(t->repeat, 1);
    EXPECT_EQ(Step(*t), State::Succeed);
    EXPECT_EQ(t->maxlen, static_cast<std::int64_t>(body.size()));
    EXPECT_EQ(ReadFile("isl"), "island data");
    EXPECT_EQ(status->ResVersion["isl"], 1);
}

TEST_F(DownloadTaskTest, TimeOutsAndStalls) {
    struct Case {
        const char* what;
        bool headHangs;
        std::vector<float> progress;
        int stepsToError;  // steps (0.25 s each) from the start of the attempt
    };
    const Case cases[] = {
        // HEAD unanswered: Error once its time passes 10 s, with no body attempt counted.
        {"head hangs", true, {}, 1 + 41},
        // No progress at all: 10 s from the start of the attempt.
        {"body never moves", false, {0.0f}, 2 + 40},
        // 40 % then nothing: 10 s after the last whole-percent change.
        {"stall at 40%", false, {0.1f, 0.2f, 0.3f, 0.4f}, 2 + 3 + 41},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        if (c.headHangs) web->Head(Url("isl"), FakeWeb::Never());
        web->Get(Url("isl"), FakeWeb::Never(c.progress));
        auto t = Task();
        int steps = 0;
        State s = State::Start;
        while (s != State::Error && steps < 200) {
            s = Step(*t);
            ++steps;
        }
        EXPECT_EQ(s, State::Error);
        EXPECT_NEAR(steps, c.stepsToError, 1);
        EXPECT_EQ(t->repeat, c.headHangs ? 0 : 1);
        EXPECT_FALSE(engine::Files::FileExists(DownloadFile("isl")));
    }
}

// Each failed try writes nothing, keeps the old file and version, and logs one warning naming the
// bundle, the URL without its query and the reason.
TEST_F(DownloadTaskTest, BrokenBodiesNeverBecomeFilesAndEveryFailedTryIsLogged) {
    struct Case {
        const char* what;
        FakeWeb::Response head;
        FakeWeb::Response body;
        bool pauses;  // a network error pauses all downloads
        const char* reason;
    };
    FakeWeb::Response shortBody = FakeWeb::Ok("half");
    shortBody.contentLength = 100;
    const std::string bundle = Bundle("new");
    FakeWeb::Response cutBundle = FakeWeb::Ok(bundle.substr(0, bundle.size() / 2));
    const Case cases[] = {
        {"404", FakeWeb::Ok(""), FakeWeb::Status(404, "not found"), false, "HTTP 404"},
        {"truncated", FakeWeb::Ok(""), shortBody, true, "partial transfer"},
        {"network error", FakeWeb::Ok(""), FakeWeb::NetErr(), true, "network down"},
        {"an HTML page", FakeWeb::Ok(""), FakeWeb::Ok("<html><body>Sorry</body></html>"), false,
         "not a bundle"},
        {"an empty body", FakeWeb::Ok(""), FakeWeb::Ok(""), false, "not a bundle"},
        {"half a bundle", FakeWeb::Ok(""), cutBundle, false, "not a bundle"},
        {"a stall", FakeWeb::Ok(""), FakeWeb::Never({0.3f}), false, "timed out: no progress for 10 s"},
        {"no answer to HEAD", FakeWeb::Never(), FakeWeb::Ok(bundle), false, "timed out: no answer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        // The file's address carries a password and a query, neither of which may reach the log.
        const std::string address = "http://reader:s3cret@h.test/files/isl?token=abc#top";
        ASSERT_TRUE(UpdateRes::TryParse(
            R"({"Reslist":[{"name":"isl","files":[{"version":1,"url":")" + address + R"("}]}]})",
            manage->updateRes));
        PutFile("isl", "old");
        web->Head(address, c.head);
        web->Get(address, c.body);
        log.Clear();
        auto t = Task();
        EXPECT_EQ(StepUntilSettled(*t), State::Error);
        EXPECT_FALSE(t->error.empty());
        EXPECT_EQ(ReadFile("isl"), "old");
        EXPECT_EQ(status->ResVersion["isl"], 0);
        EXPECT_EQ(manage->stopTimer > 0.0f, c.pauses);
        EXPECT_EQ(log.CountOf("Download of isl from http://h.test/files/isl failed: "), 1u);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.reason));
        EXPECT_FALSE(log.Contains("s3cret"));
        EXPECT_FALSE(log.Contains("token"));
        EXPECT_EQ(
            engine::Files::ListFiles((std::filesystem::path(DownloadFile("isl")).parent_path()).string()),
            std::vector<std::string>{DownloadFile("isl")});
    }
}

// An unpaced headless run steps far faster than real time: its transfers get their real 10 s.
TEST_F(DownloadTaskTest, TimeOutsAreMeasuredOnTheRealClock) {
    paced.reset();
    engine::NetworkClock::SetManual(50.0);
    struct Case {
        const char* what;
        bool headHangs;
    };
    for (const Case c : {Case{"HEAD", true}, Case{"body", false}}) {
        SCOPED_TRACE(c.what);
        if (c.headHangs) web->Head(Url("isl"), FakeWeb::Never());
        web->Get(Url("isl"), FakeWeb::Never({0.4f}));
        auto t = Task();
        for (int i = 0; i < 2000; ++i)
            ASSERT_NE(Step(*t), State::Error) << "frame " << i;
        engine::NetworkClock::Advance(9.5);
        EXPECT_NE(Step(*t), State::Error);
        engine::NetworkClock::Advance(1.0);
        EXPECT_EQ(Step(*t), State::Error);
        EXPECT_NEAR(t->time, 10.5f, 1e-3f);
        web.reset();  // the old scripts go before the new server takes the requests
        web = std::make_unique<FakeWeb>();
    }
    // A slow, healthy transfer of many frames arrives whole.
    web->Get(Url("isl"), FakeWeb::Ok(Bundle("slow"), 3000));
    auto t = Task();
    EXPECT_EQ(StepUntilSettled(*t, 4000), State::Succeed);
    EXPECT_EQ(ReadFile("isl"), "slow");
}

TEST_F(DownloadTaskTest, ResetLimitsBackgroundAttemptsButNotPriorityOnes) {
    web->Get(Url("isl"), FakeWeb::Status(503));
    for (bool priority : {false, true}) {
        SCOPED_TRACE(priority ? "priority" : "background");
        auto t = Task(priority);
        for (int attempt = 1; attempt <= 4; ++attempt) {
            ASSERT_EQ(StepUntilSettled(*t), State::Error);
            t->Reset();
            if (!priority && attempt >= DownloadTask::MAXREPEAT) {
                EXPECT_EQ(t->state, State::Stop);
                break;
            }
            EXPECT_EQ(t->state, State::Start);
            EXPECT_EQ(t->time, 0.0f);
            EXPECT_TRUE(t->error.empty());
        }
    }
}

TEST_F(DownloadTaskTest, AbortOnlyActsOnATransferInFlight) {
    web->Get(Url("isl"), FakeWeb::Never({0.5f}));
    auto t = Task(true);
    t->Abort();
    EXPECT_EQ(t->state, State::Start);
    EXPECT_TRUE(t->priority);
    Step(*t);
    Step(*t);
    Step(*t);
    ASSERT_EQ(t->state, State::BodyRequest);
    EXPECT_FLOAT_EQ(t->Progress(), 0.5f);
    t->Abort();
    EXPECT_EQ(t->state, State::Start);
    EXPECT_FALSE(t->priority);
    EXPECT_EQ(web->Aborted(), 1);
    t->repeat = 3;
    Step(*t);
    t->Abort();
    EXPECT_EQ(t->state, State::Stop);
}

TEST_F(DownloadTaskTest, UpdateReplacesTheFileAndRaisesItsVersion) {
    PutFile("isl", "version one");
    status->ResVersion["isl"] = 1;
    platform::PlatformSettings::SetVersionCode(20);
    ASSERT_TRUE(UpdateRes::TryParse(
        R"({"Reslist":[{"name":"isl","files":[{"version":1,"url":"http://h/1"},{"version":7,"url":"http://h/7"}]}]})",
        manage->updateRes));
    web->Get("http://h/7", FakeWeb::Ok(Bundle("version seven")));
    auto t = Task();
    EXPECT_EQ(StepUntilSettled(*t), State::Succeed);
    EXPECT_EQ(t->version, 7);
    EXPECT_EQ(ReadFile("isl"), "version seven");
    EXPECT_EQ(status->ResVersion["isl"], 7);
}

}  // namespace
