/*
 * Runs coroutines hosted by components and checks in which frame each one resumes, ends or is cut
 * off. Host supplies the coroutine bodies; a test starts them with StartRoutine, advances time
 * with Step or StepFrames, and then compares the shared trace or asks the handle. The fixed step
 * is 0.25 s, so waits given in seconds turn into known frame numbers. GameStarter and Awaiter
 * store frame numbers in fields instead, because their tests compare start and resume frames
 * directly.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "Trace.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

using namespace engine;
using coretest::CoreTest;
using coretest::Note;
using coretest::Trace;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Hosts the routines under test; each notes "<frame>:r.<step>".
class Host : public Component {
  public:
    Routine Frames(int n) {
        Note("r", "begin");
        for (int i = 0; i < n; ++i) {
            co_await Wait::Frame();
            Note("r", "frame");
        }
        // Nothing is awaited between the last "frame" and this line, so both notes carry the same
        // frame number: with n = 2 that is frame 2.
        Note("r", "end");
    }
    Routine Seconds(float s) {
        Note("r", "begin");
        co_await Wait::Seconds(s);
        Note("r", "end");
    }
    Routine Realtime(float s) {
        co_await Wait::SecondsRealtime(s);
        Note("r", "end");
    }
    Routine UntilFlag() {
        Note("r", "begin");
        co_await Wait::Until(flag);
        Note("r", "end");
    }
    Routine UntilLambda() {
        // The predicate is a named local, so it lives in the coroutine frame for as long as the
        // routine is suspended on it.
        auto ready = [this] { return flag; };
        co_await Wait::Until(ready);
        Note("r", "until");
        // Both waits watch the same flag in opposite senses, so a test has to raise it to pass the
        // first and drop it again to pass the second.
        auto busy = [this] { return flag; };
        co_await Wait::While(busy);
        Note("r", "while");
    }
    Routine EndOfFrame() {
        co_await Wait::EndOfFrame();
        Note("r", "eof");
        co_await Wait::EndOfFrame();
        Note("r", "eof");
    }
    Routine Forever() {
        for (;;) {
            co_await Wait::Frame();
            Note("r", "tick");
        }
    }
    Routine Child() {
        co_await Wait::Frame();
        Note("child", "end");
    }
    Routine Parent() {
        // Starting the child runs it to its own first wait at once, so it is already suspended
        // when the parent begins to await its handle.
        auto h = StartRoutine(Child());
        co_await h;
        Note("parent", "end");
    }
    Routine DeactivateSelf() {
        co_await Wait::Frame();
        gameObject()->SetActive(false);
        Note("r", "after");  // runs on to the next wait, then ends
        co_await Wait::Frame();
        Note("r", "never");
    }
    Routine StopsItself() {
        co_await Wait::Frame();
        // The handle comes from StartRoutine, which returns after the routine has reached its
        // first wait. Reading self any earlier in the body would find it not yet assigned.
        StopRoutine(self);
        Note("r", "after-stop");
        co_await Wait::Frame();
        Note("r", "never");
    }
    Routine Throws() {
        co_await Wait::Frame();
        throw std::runtime_error("boom");
    }

    bool flag = false;
    // Set by the test from StartRoutine's result; StopsItself uses it to stop the routine it is
    // running in.
    RoutineHandle self;
};

// A second component on the host's object, to end routines by destroying just it.
class Guest : public Host {};

class RoutineTest : public CoreTest {
  protected:
    Host* host = nullptr;
    void SetUp() override {
        CoreTest::SetUp();
        host = GameObject::Create("host")->AddComponent<Host>();
    }
};

TEST_F(RoutineTest, RunsSynchronouslyToTheFirstWaitThenOncePerFrame) {
    host->StartRoutine(host->Frames(2));
    EXPECT_THAT(Trace(), ElementsAre("0:r.begin"));
    StepFrames(3);
    // The routine is finished after frame 2, so the third step must add nothing.
    EXPECT_THAT(Trace(), ElementsAre("0:r.begin", "1:r.frame", "2:r.frame", "2:r.end"));
}

TEST_F(RoutineTest, ScaledSecondsResumeInTheFirstFrameThatReachesThem) {
    // Step 0.25 s. Seconds(0) means the next frame.
    struct Case {
        float seconds;
        const char* endsAt;
    };
    // A wait ends in the first frame whose elapsed time is at least the request. For 0.3 s, frame
    // 1 reaches 0.25 and is too early, while frame 2 reaches 0.5 and resumes it; 1.0 s takes
    // exactly four steps.
    for (Case c :
         {Case{0.0f, "1:r.end"}, Case{0.25f, "1:r.end"}, Case{0.3f, "2:r.end"}, Case{1.0f, "4:r.end"}}) {
        // Initialising again restarts the frame count, so each case can expect its begin note in
        // frame 0. The host is created anew for the same reason: the one from before belongs to
        // the previous run.
        Engine::Init({.fixedStep = 0.25});
        Trace().clear();
        host = GameObject::Create("host")->AddComponent<Host>();
        host->StartRoutine(host->Seconds(c.seconds));
        StepFrames(5);
        EXPECT_THAT(Trace(), ElementsAre("0:r.begin", c.endsAt)) << "seconds " << c.seconds;
    }
}

TEST_F(RoutineTest, TimeScaleZeroFreezesScaledWaitsOnly) {
    // Both routines note "r.end", and the different lengths tell them apart: at normal scale the
    // scaled wait would end in frame 1, while the real-time wait of 0.5 s ends in frame 2.
    host->StartRoutine(host->Seconds(0.25f));
    host->StartRoutine(host->Realtime(0.5f));
    Time::SetTimeScale(0.0f);
    StepFrames(4);
    EXPECT_THAT(Trace(), ElementsAre("0:r.begin", "2:r.end"));  // only the real-time one
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_EQ(Time::unscaledDeltaTime(), 0.25f);
    // Frames are still counted while scaled time stands still.
    EXPECT_EQ(Time::frameCount(), 4);
    Time::SetTimeScale(1.0f);
    Step();
    // The frozen wait kept its full 0.25 s to go, which the first step at scale 1 supplies in
    // frame 5.
    EXPECT_THAT(Trace(), ElementsAre("0:r.begin", "2:r.end", "5:r.end"));
}

TEST_F(RoutineTest, UntilAlreadyTrueDoesNotSuspend) {
    // The flag is raised before the start, so both notes must appear in frame 0 without a single
    // step.
    host->flag = true;
    host->StartRoutine(host->UntilFlag());
    EXPECT_THAT(Trace(), ElementsAre("0:r.begin", "0:r.end"));
}

TEST_F(RoutineTest, UntilAndWhileTestOncePerFrameAndGoOnAtScaleZero) {
    Time::SetTimeScale(0.0f);
    host->StartRoutine(host->UntilLambda());
    // The flag is still down in frame 1, so this step must leave the trace empty.
    Step();
    host->flag = true;
    Step();  // until passes; the while then waits for the flag to drop
    host->flag = false;
    Step();
    EXPECT_THAT(Trace(), ElementsAre("2:r.until", "3:r.while"));
}

TEST_F(RoutineTest, EndOfFrameResumesAfterTheFrameAndAgainNextFrame) {
    host->StartRoutine(host->EndOfFrame());
    Step();
    EXPECT_THAT(Trace(), ElementsAre("1:r.eof"));  // a wait begun at end of frame belongs to the next one
    Step();
    EXPECT_THAT(Trace(), ElementsAre("1:r.eof", "2:r.eof"));
}

TEST_F(RoutineTest, AwaitingAnotherRoutineResumesWhenItReturns) {
    host->StartRoutine(host->Parent());
    Step();
    // The parent resumes in the very frame its child returns, with no extra frame between them.
    EXPECT_THAT(Trace(), ElementsAre("1:child.end", "1:parent.end"));
}

TEST_F(RoutineTest, StopByHandleAndStopAll) {
    RoutineHandle a = host->StartRoutine(host->Forever());
    host->StartRoutine(host->Forever());
    Step();
    host->StopRoutine(a);
    EXPECT_FALSE(a.isRunning());
    Step();
    host->StopAllRoutines();
    Step();
    // Both routines tick in frame 1, only the one not stopped ticks in frame 2, and after
    // StopAllRoutines frame 3 adds nothing.
    EXPECT_THAT(Trace(), ElementsAre("1:r.tick", "1:r.tick", "2:r.tick"));
}

TEST_F(RoutineTest, EndsWithItsHostsDeactivationOrDestruction) {
    RoutineHandle a = host->StartRoutine(host->Forever());
    Step();
    host->gameObject()->SetActive(false);
    // Deactivation ends the routine immediately, without waiting for a step.
    EXPECT_FALSE(a.isRunning());
    host->gameObject()->SetActive(true);  // a routine does not come back
    Step();
    RoutineHandle b = host->StartRoutine(host->Forever());
    // Destruction is carried out during the step, after routines have resumed, so the second
    // routine still ticks once in frame 3 before it ends.
    GameObject::Destroy(host->gameObject());
    Step();
    EXPECT_FALSE(b.isRunning());
    EXPECT_THAT(Trace(), ElementsAre("1:r.tick", "3:r.tick"));
}

TEST_F(RoutineTest, EndsWhenOnlyItsComponentIsDestroyedOrItStopsItself) {
    // Guest sits on the same object as the host but owns its own routines, so destroying it must
    // leave the host's routine alone.
    auto* guest = host->gameObject()->AddComponent<Guest>();
    RoutineHandle g = guest->StartRoutine(guest->Forever());
    host->self = host->StartRoutine(host->StopsItself());
    host->StopRoutine(g);  // not its routine: nothing happens
    EXPECT_TRUE(g.isRunning());
    GameObject::Destroy(guest);
    Step();
    EXPECT_FALSE(g.isRunning());
    // This routine ended through its own StopRoutine call, which let the body run on to its next
    // wait: "after-stop" is noted and "never" is not.
    EXPECT_FALSE(host->self.isRunning());
    EXPECT_THAT(Trace(), ElementsAre("1:r.tick", "1:r.after-stop"));  // start order
}

TEST_F(RoutineTest, DeactivatingItsOwnHostEndsItAtTheNextWait) {
    RoutineHandle h = host->StartRoutine(host->DeactivateSelf());
    StepFrames(3);
    EXPECT_FALSE(h.isRunning());
    // The deactivation happens while the routine is running, so it cannot be cut off on the spot;
    // it gets as far as its second wait in frame 1 and is not resumed.
    EXPECT_THAT(Trace(), ElementsAre("1:r.after"));
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectLogsAndDoesNothing) {
    host->gameObject()->SetActive(false);
    RoutineHandle h = host->StartRoutine(host->Frames(1));
    EXPECT_FALSE(h);
    // Frames notes "begin" before its first wait, so an empty trace shows that the body was never
    // entered.
    EXPECT_THAT(Trace(), IsEmpty());
    EXPECT_TRUE(log().Contains(LogLevel::Error, "host"));
}

TEST_F(RoutineTest, AnExceptionEndsTheRoutineWithAnError) {
    RoutineHandle h = host->StartRoutine(host->Throws());
    // The exception must not leave Step; its text ends up in the error log instead.
    Step();
    EXPECT_FALSE(h.isRunning());
    EXPECT_TRUE(log().Contains(LogLevel::Error, "boom"));
}

}  // namespace

namespace {

// Starts one routine where game code starts them: in its Start or in its first Update.
class GameStarter : public Component {
  public:
    enum class Where { Start, Update };
    enum class What { Frame, SecondsZero, Until };
    Where where = Where::Start;
    What what = What::Frame;
    // Stays at -1 until Run is entered. Update also uses it as its guard against starting a second
    // routine in later frames.
    std::int64_t startedIn = -1;
    std::int64_t resumedIn = -1;

    Routine Run() {
        startedIn = Time::frameCount();
        switch (what) {
            case What::Frame:
                co_await Wait::Frame();
                break;
            case What::SecondsZero:
                co_await Wait::Seconds(0.0f);
                break;
            case What::Until: {
                auto ready = [this] { return _ready; };
                co_await Wait::Until(ready);
                break;
            }
        }
        resumedIn = Time::frameCount();
    }

  protected:
    void Start() override {
        if (where == Where::Start) Begin();
    }
    void Update() override {
        if (where == Where::Update && startedIn < 0) Begin();
    }

  private:
    void Begin() {
        // StartRoutine runs the body to its first wait before it returns, so the Until predicate
        // is first tested while _ready is still false and the routine has to suspend.
        StartRoutine(Run());
        _ready = true;  // true from now on, but only tested from the next frame
    }
    bool _ready = false;
};

TEST_F(RoutineTest, AWaitBegunInStartOrUpdateResumesInTheNextFrame) {
    using Where = GameStarter::Where;
    using What = GameStarter::What;
    for (Where where : {Where::Start, Where::Update}) {
        for (What what : {What::Frame, What::SecondsZero, What::Until}) {
            auto* s = GameObject::Create("starter")->AddComponent<GameStarter>();
            // Setting these after AddComponent is early enough, because Start and Update do not
            // run before the next step.
            s->where = where;
            s->what = what;
            StepFrames(3);
            SCOPED_TRACE(testing::Message()
                         << "where " << static_cast<int>(where) << ", wait " << static_cast<int>(what));
            // A routine that never started would leave -1 here; a value of at least 1 shows it was
            // started inside a step and not during setup.
            ASSERT_GE(s->startedIn, 1);
            EXPECT_EQ(s->resumedIn, s->startedIn + 1);
            GameObject::Destroy(s->gameObject());
        }
    }
}

// Awaits a routine of another component, which is then ended by some other means than returning.
class Awaiter : public Component {
  public:
    // Must be assigned before AwaitIt is started, since the body reads it straight away.
    RoutineHandle awaited;
    std::int64_t resumedIn = -1;
    Routine AwaitIt() {
        co_await awaited;
        // Reached although the awaited routine never returns, which is what the test looks for.
        resumedIn = Time::frameCount();
    }
};

TEST_F(RoutineTest, WaitingOnARoutineThatIsStoppedEndsTheWait) {
    struct Case {
        const char* how;
        std::function<void(Host* host, RoutineHandle h)> end;
    };
    const Case cases[] = {
        {"stopped by handle", [](Host* host, RoutineHandle h) { host->StopRoutine(h); }},
        {"all of its host's stopped", [](Host* host, RoutineHandle) { host->StopAllRoutines(); }},
        {"its host deactivated", [](Host* host, RoutineHandle) { host->gameObject()->SetActive(false); }},
        {"its host destroyed", [](Host* host, RoutineHandle) { GameObject::Destroy(host->gameObject()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        auto* worker = GameObject::Create("worker")->AddComponent<Host>();
        auto* awaiter = GameObject::Create("awaiter")->AddComponent<Awaiter>();
        // One case destroys the worker's object, after which the raw worker pointer would dangle.
        // The Ref reads as null then, so the cleanup below does not go through a dead component.
        Ref<GameObject> workerObject(worker->gameObject());
        awaiter->awaited = worker->StartRoutine(worker->Forever());
        awaiter->StartRoutine(awaiter->AwaitIt());
        // After this step the worker has ticked once and the awaiter is still suspended, so the
        // ending below really interrupts a wait in progress.
        Step();
        c.end(worker, awaiter->awaited);
        StepFrames(2);
        // The exact frame may differ between the cases; what matters is that resumedIn has left -1
        // within the two frames stepped.
        EXPECT_GT(awaiter->resumedIn, 0);
        EXPECT_LE(awaiter->resumedIn, Time::frameCount());
        GameObject::Destroy(workerObject.get());
        GameObject::Destroy(awaiter->gameObject());
        Step();
    }
}

}  // namespace
