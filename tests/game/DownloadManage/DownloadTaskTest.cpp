#include <gtest/gtest.h>

#include "DownloadFixture.h"

namespace {

using State = DownloadTask::State;

// Drives one task by hand, one engine frame per step, with the manager's own queue empty.
class DownloadTaskTest : public DownloadFixture {
  protected:
    void SetUp() override {
        DownloadFixture::SetUp();
        manage = MakeManager({{"isl", ResType::IslandInfo, {0}}}, Description({"isl"}));
        Frames(2);
    }
    std::unique_ptr<DownloadTask> Task(bool priority = false) {
        return std::make_unique<DownloadTask>(*manage, manage->GetRes("isl"), DownloadFile("isl"), priority);
    }
    State Step(DownloadTask& t) {
        Frames(1);
        return t.Run(0.25f);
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
    web->Get(Url("isl"), FakeWeb::Ok("island data"));
    auto t = Task();
    EXPECT_EQ(t->url, Url("isl"));
    EXPECT_EQ(t->version, 1);
    EXPECT_EQ(Step(*t), State::HeadRequest);
    EXPECT_FLOAT_EQ(t->Progress(), 0.0f);
    EXPECT_EQ(Step(*t), State::BodyRequest);
    EXPECT_EQ(t->error, "HTTP 500");
    EXPECT_EQ(t->repeat, 1);
    EXPECT_EQ(Step(*t), State::Succeed);
    EXPECT_EQ(t->maxlen, 11);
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

TEST_F(DownloadTaskTest, BrokenBodiesNeverBecomeFiles) {
    struct Case {
        const char* what;
        FakeWeb::Response body;
        bool pauses;  // a network error pauses all downloads
    };
    FakeWeb::Response shortBody = FakeWeb::Ok("half");
    shortBody.contentLength = 100;
    const Case cases[] = {
        {"404", FakeWeb::Status(404, "not found"), false},
        {"truncated", shortBody, true},
        {"network error", FakeWeb::NetErr(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        PutFile("isl", "old");
        web->Get(Url("isl"), c.body);
        auto t = Task();
        EXPECT_EQ(StepUntilSettled(*t), State::Error);
        EXPECT_FALSE(t->error.empty());
        EXPECT_EQ(ReadFile("isl"), "old");
        EXPECT_EQ(status->ResVersion["isl"], 0);
        EXPECT_EQ(manage->stopTimer > 0.0f, c.pauses);
    }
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
    web->Get("http://h/7", FakeWeb::Ok("version seven"));
    auto t = Task();
    EXPECT_EQ(t->version, 7);
    EXPECT_EQ(StepUntilSettled(*t), State::Succeed);
    EXPECT_EQ(ReadFile("isl"), "version seven");
    EXPECT_EQ(status->ResVersion["isl"], 7);
}

}  // namespace
