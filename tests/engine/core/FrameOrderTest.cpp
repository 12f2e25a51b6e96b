/*
 * Checks the order of work inside one frame and the clock that drives it. Components, routines and
 * phase handlers write notes into a shared trace as "frame:name.what", and the tests step the
 * engine and compare the whole trace. The expected times rest on a step of 0.25 s, and the tests
 * that need another clock call Engine::Init again with their own configuration.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "Trace.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

using namespace engine;
using coretest::CoreTest;
using coretest::Note;
using coretest::Trace;
using ::testing::ElementsAre;

namespace {

class Ordered : public Component {
  public:
    // Resumes twice in each frame: after the tweens for the frame wait, and after rendering for
    // the end-of-frame wait. Started before the first step, it therefore notes "frame" and "eof"
    // both in frame 1.
    Routine Loop() {
        for (;;) {
            co_await Wait::Frame();
            Note("routine", "frame");
            co_await Wait::EndOfFrame();
            Note("routine", "eof");
        }
    }
    // Waits a frame from inside the routine step: must not resume again in the same step.
    Routine Twice() {
        co_await Wait::Frame();
        Note("twice", "first");
        co_await Wait::Frame();
        Note("twice", "second");
    }

  protected:
    void Start() override { Note("c", "Start"); }
    void Update() override { Note("c", "Update"); }
    void LateUpdate() override { Note("c", "LateUpdate"); }
    void OnDestroy() override { Note("c", "OnDestroy"); }
};

class FrameOrderTest : public CoreTest {};

TEST_F(FrameOrderTest, PhasesRunInTheirOrderWithinOneFrame) {
    auto* c = GameObject::Create("c")->AddComponent<Ordered>();
    c->StartRoutine(c->Loop());
    const std::pair<FramePhase, const char*> phases[] = {
        {FramePhase::StartPass, "start-pass"}, {FramePhase::Input, "input"},
        {FramePhase::Tweens, "tweens"},        {FramePhase::Animation, "animation"},
        {FramePhase::UILayout, "layout"},      {FramePhase::Render, "render"},
        {FramePhase::Destroys, "destroys"},    {FramePhase::SceneActivation, "activation"}};
    for (auto [phase, label] : phases) {
        // The handler outlives this loop pass, so it captures its own copy of the label.
        std::string name = label;
        Engine::AddPhaseHandler(phase, [name] { Note(name, "run"); });
    }
    // Asked for during rendering, the destroy is carried out later in the same frame, after the
    // routine's end-of-frame step. The frame check keeps the handler from using c once it is gone.
    Engine::AddPhaseHandler(FramePhase::Render, [c] {
        if (Time::frameCount() == 1) GameObject::Destroy(c->gameObject());
    });
    Step();
    // Where a phase has both component hooks and handlers, the hooks come first: c.Start before
    // start-pass.run, c.OnDestroy before destroys.run.
    EXPECT_THAT(Trace(), ElementsAre("1:c.Start", "1:start-pass.run", "1:input.run", "1:c.Update",
                                     "1:tweens.run", "1:routine.frame", "1:animation.run", "1:c.LateUpdate",
                                     "1:layout.run", "1:render.run", "1:routine.eof", "1:c.OnDestroy",
                                     "1:destroys.run", "1:activation.run"));
}

TEST_F(FrameOrderTest, FrameWaitFromInsideTheRoutineStepResumesNextFrame) {
    auto* c = GameObject::Create("c")->AddComponent<Ordered>();
    // Gets Start out of the way, so the cleared trace holds frames 2 and 3 only.
    Step();
    Trace().clear();
    c->StartRoutine(c->Twice());
    StepFrames(2);
    EXPECT_THAT(Trace(), ElementsAre("2:c.Update", "2:twice.first", "2:c.LateUpdate", "3:c.Update",
                                     "3:twice.second", "3:c.LateUpdate"));
}

TEST_F(FrameOrderTest, HandlersRunByOrderAndCanBeRemoved) {
    Engine::AddPhaseHandler(
        FramePhase::Tweens, [] { Note("late", "run"); }, 10);
    auto early = Engine::AddPhaseHandler(
        FramePhase::Tweens, [] { Note("early", "run"); }, -10);
    // No order given: it lands between -10 and 10, although it was added last.
    Engine::AddPhaseHandler(FramePhase::Tweens, [] { Note("mid", "run"); });
    Step();
    Engine::RemovePhaseHandler(early);
    Step();
    EXPECT_THAT(Trace(), ElementsAre("1:early.run", "1:mid.run", "1:late.run", "2:mid.run", "2:late.run"));
}

TEST_F(FrameOrderTest, ModulesInitAtEveryInitAndShutDownAtEveryShutdown) {
    // Static because the lambdas capture nothing and the registration lives on through the next
    // Init.
    static int inits = 0, shutdowns = 0;
    inits = shutdowns = 0;
    Engine::RegisterModule(
        "test-module", [] { ++inits; }, [] { ++shutdowns; });
    EXPECT_EQ(inits, 1);  // already running: initialised at once
    Engine::RegisterModule(
        "test-module", [] { inits += 100; }, nullptr);  // same name: ignored
    // Init on a running engine shuts it down first, so the module sees one shutdown and a second
    // init. Had the duplicate registration counted, inits would be above 100.
    Engine::Init({.fixedStep = 0.25});
    EXPECT_EQ(inits, 2);
    EXPECT_EQ(shutdowns, 1);
}

TEST_F(FrameOrderTest, TimeAdvancesByTheFixedStepAndAdvanceCountsFrames) {
    // 1.0 / 0.25 gives 4 frames.
    Advance(1.0);
    EXPECT_EQ(Time::frameCount(), 4);
    EXPECT_EQ(Time::time(), 1.0f);
    Time::SetTimeScale(0.5f);
    // The scale of 0.5 halves the scaled step to 0.125, while unscaled time moves on by the full
    // 0.25. These values are exact in binary, so they can be compared for equality.
    Step();
    EXPECT_EQ(Time::deltaTime(), 0.125f);
    EXPECT_EQ(Time::time(), 1.125f);
    EXPECT_EQ(Time::unscaledTime(), 1.25f);
    EXPECT_EQ(Time::realtimeSinceStartup(), 1.25f);
    Time::SetTimeScale(-1.0f);  // refused: time never runs backwards
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(FrameOrderTest, TheDefaultHeadlessStepIsASixtyFourthOfASecond) {
    // The headless app takes the default configuration; a step it cannot use falls back to the same.
    const std::pair<const char*, EngineConfig> cases[] = {
        {"default", EngineConfig{}},
        {"no usable step", EngineConfig{.fixedStep = 0.0}},
    };
    // 1/64 is exact in binary, so 64 steps add up to exactly 1.0 with no rounding error.
    for (const auto& [name, config] : cases) {
        Engine::Init(config);
        Engine::StepFrames(64);
        EXPECT_EQ(Time::deltaTime(), 0.015625f) << name;
        EXPECT_EQ(Time::timeAsDouble(), 1.0) << name;
    }
}

TEST_F(FrameOrderTest, WindowModeCapsALongFrame) {
    Engine::Init({.headless = false});
    Engine::StepWith(0.0);  // measure from here
    Engine::StepWith(2.0);  // an explicit step is taken as given
    EXPECT_EQ(Time::unscaledDeltaTime(), 2.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(350));
    Engine::Step();  // measured: over the cap
    EXPECT_EQ(Time::unscaledDeltaTime(), static_cast<float>(Time::kMaximumDeltaTime));
    // The explicit 2.0 s plus the sleep of at least 0.35 s; the sleep may run longer, so only a
    // lower bound holds.
    EXPECT_GE(Time::realtimeSinceStartup(), 2.35f);  // real time is not capped
}

}  // namespace
