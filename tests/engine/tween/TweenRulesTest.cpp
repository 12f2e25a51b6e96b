#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "TweenFixture.h"

namespace engine::test {
namespace {

using Rules = TweenTest;

// A float tween on a plain value, with every callback recorded in order.
struct Probe {
    float value = 0.0f;
    std::vector<std::string> calls;

    Tween Make(float end, float duration) {
        return Tween::To<float>([this] { return value; }, [this](float v) { value = v; }, end, duration)
            .OnStart([this] { calls.push_back("start"); })
            .OnComplete([this] { calls.push_back("complete"); })
            .OnKill([this] { calls.push_back("kill"); })
            .OnStepComplete([this] { calls.push_back("step"); });
    }
};

// Creates a tween in its Update, so it runs before the tweens phase of the same frame.
class Spawner : public Component {
  public:
    std::int64_t createdIn = -1;
    std::int64_t completedIn = -1;
    bool spawn = false;

  protected:
    void Update() override {
        if (!spawn) return;
        spawn = false;
        createdIn = Time::frameCount();
        Tween::To<float>([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f).OnComplete([this] {
            completedIn = Time::frameCount();
        });
    }
};

TEST_F(Rules, OneSecondAtAFixedStepEndsInItsSixtyFourthFrame) {
    // Made between frames: its first step is the next frame, its 64th step reaches exactly 1 s.
    Probe p;
    std::int64_t completedIn = -1;
    p.Make(1.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { completedIn = Time::frameCount(); });
    const std::int64_t madeAfter = Time::frameCount();
    Frames(63);
    EXPECT_EQ(completedIn, -1);
    EXPECT_FLOAT_EQ(p.value, 63.0f / 64.0f);
    Frames(1);
    EXPECT_EQ(completedIn, madeAfter + 64);
    EXPECT_EQ(p.value, 1.0f);

    // Made in Update: the same frame's tweens phase already advances it.
    Spawner* s = GameObject::Create("spawner")->AddComponent<Spawner>();
    Frames(1);  // Start pass
    s->spawn = true;
    Frames(70);
    ASSERT_GE(s->createdIn, 0);
    EXPECT_EQ(s->completedIn, s->createdIn + 63);
}

TEST_F(Rules, CallbackOrderWhenPlayedKilledOrCompleted) {
    {
        Probe p;
        p.Make(1.0f, 0.25f).SetLoops(2);
        Frames(40);
        EXPECT_EQ(p.calls, (std::vector<std::string>{"start", "step", "step", "complete", "kill"}));
    }
    {
        // Killing runs OnKill and nothing else, and leaves the value where it was.
        Probe p;
        Tween t = p.Make(1.0f, 1.0f).SetEase(Ease::Linear);
        Frames(16);
        t.Kill();
        EXPECT_EQ(p.calls, (std::vector<std::string>{"start", "kill"}));
        EXPECT_FLOAT_EQ(p.value, 0.25f);
        EXPECT_FALSE(t.IsActive());
    }
    {
        // Completing runs the callbacks at once, even on a tween that has not started yet.
        Probe p;
        Tween t = p.Make(5.0f, 1.0f).SetDelay(3.0f);
        t.Complete();
        EXPECT_EQ(p.calls, (std::vector<std::string>{"start", "step", "complete", "kill"}));
        EXPECT_EQ(p.value, 5.0f);
        EXPECT_FALSE(t.IsActive());
    }
    {
        // Kill with complete: OnComplete first, then OnKill.
        Probe p;
        p.Make(2.0f, 1.0f).SetAutoKill(false).Kill(true);
        EXPECT_EQ(p.calls, (std::vector<std::string>{"start", "step", "complete", "kill"}));
        EXPECT_EQ(p.value, 2.0f);
    }
}

TEST_F(Rules, CompleteAllLeavesEndlessLoopsAndSurvivesACallbackThatMakesATween) {
    Probe endless;
    Tween yoyo = endless.Make(1.0f, 0.5f).SetLoops(-1, LoopType::Yoyo);
    Probe finite;
    Probe spawned;
    Tween child;
    finite.Make(1.0f, 2.0f).OnComplete([&] { child = spawned.Make(3.0f, 1.0f); });
    Frames(8);

    EXPECT_EQ(Tween::CompleteAll(), 1);
    EXPECT_EQ(finite.value, 1.0f);
    EXPECT_TRUE(yoyo.IsPlaying());
    EXPECT_TRUE(child.IsPlaying());
    EXPECT_EQ(spawned.value, 0.0f);  // made during the completion: it has not stepped yet
    yoyo.Complete();                 // completing an endless tween does nothing
    EXPECT_TRUE(yoyo.IsPlaying());

    Frames(64);
    EXPECT_EQ(spawned.value, 3.0f);
    EXPECT_TRUE(yoyo.IsPlaying());
    // Killing all with completion stops the endless one too, without completing it.
    EXPECT_EQ(Tween::KillAll(true), 1);
    EXPECT_EQ(endless.calls.back(), "kill");
    EXPECT_EQ(std::count(endless.calls.begin(), endless.calls.end(), "complete"), 0);
    EXPECT_EQ(Tween::TotalActiveTweens(), 0);
}

TEST_F(Rules, ADestroyedTargetEndsItsTweenWithoutCallbacks) {
    Transform* t = NewTransform();
    Probe p;
    Tween move = Tween::Move(t, {10.0f, 0.0f, 0.0f}, 1.0f).OnComplete([&] { p.calls.push_back("complete"); });
    move.OnKill([&] { p.calls.push_back("kill"); });
    Tween value = p.Make(1.0f, 1.0f).SetTarget(t->gameObject());
    Frames(4);
    GameObject::Destroy(t->gameObject());
    Frames(2);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(value.IsActive());
    EXPECT_EQ(p.calls, (std::vector<std::string>{"start"}));
}

// A transform's tween tied to another object would write through it as if it were the transform.
TEST_F(Rules, ATransformsTweenKeepsItsTransformAsItsTarget) {
    Transform* t = NewTransform();
    Transform* other = NewTransform();
    Tween::Scale(t, 2.0f, 1.0f).SetTarget(other->gameObject());
    Frames(200);
    EXPECT_FLOAT_EQ(t->localScale().x, 2.0f);
    EXPECT_FLOAT_EQ(other->localScale().x, 1.0f);
    EXPECT_TRUE(log().Contains("A transform's tween keeps its transform as its target"));
}

TEST_F(Rules, AKillAfterTheTargetIsDestroyedRunsNoCallbackEither) {
    struct Case {
        const char* how;
        std::function<void(Tween&)> kill;
    };
    const Case cases[] = {
        {"by handle", [](Tween& t) { t.Kill(); }},
        {"by handle, completing", [](Tween& t) { t.Kill(true); }},
        {"by id", [](Tween&) { Tween::Kill("move"); }},
        {"all", [](Tween&) { Tween::KillAll(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Transform* t = NewTransform();
        std::vector<std::string> calls;
        Tween move = Tween::Move(t, {10.0f, 0.0f, 0.0f}, 1.0f).SetId("move");
        move.OnComplete([&] { calls.push_back("complete"); }).OnKill([&] { calls.push_back("kill"); });
        Frames(2);
        GameObject::Destroy(t->gameObject());
        Frames(1);  // gone at the end of this frame, after its tweens phase
        c.kill(move);
        EXPECT_FALSE(move.IsActive());
        EXPECT_TRUE(calls.empty());
    }
}

TEST_F(Rules, OwnedCallbacksAreDroppedWithTheirOwner) {
    GameObject* owner = GameObject::Create("owner");
    int completes = 0;
    int members = 0;
    struct Counter : Component {
        int* hits = nullptr;
        void Hit() { ++*hits; }
    };
    Counter* c = owner->AddComponent<Counter>();
    c->hits = &members;
    float v = 0.0f;
    Tween::To<float>([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.5f)
        .OnComplete(owner, [&] { ++completes; })
        .OnUpdate(c, &Counter::Hit);
    Frames(2);
    EXPECT_EQ(members, 2);
    GameObject::Destroy(owner);
    Frames(1);  // still alive in this frame's tweens phase; gone at its destroy step
    EXPECT_EQ(members, 3);
    Frames(64);
    EXPECT_EQ(v, 1.0f);  // the tween itself goes on: it has no target
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(members, 3);
}

TEST_F(Rules, TimeScaleZeroFreezesAllButUnscaledTweens) {
    Probe scaled;
    Probe unscaled;
    scaled.Make(1.0f, 1.0f).SetEase(Ease::Linear);
    unscaled.Make(1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    Frames(16);
    Time::SetTimeScale(0.0f);
    Frames(16);
    EXPECT_FLOAT_EQ(scaled.value, 0.25f);
    EXPECT_FLOAT_EQ(unscaled.value, 0.5f);
    Time::SetTimeScale(1.0f);
    Frames(16);
    EXPECT_FLOAT_EQ(scaled.value, 0.5f);
    EXPECT_FLOAT_EQ(unscaled.value, 0.75f);
}

TEST_F(Rules, AtTimeScaleZeroATweenNeitherStartsNorUpdatesNorEndsInNoTime) {
    struct Case {
        const char* name;
        float duration;
        float delay;
    };
    const Case cases[] = {{"one second", 1.0f, 0.0f}, {"zero length", 0.0f, 0.0f}, {"delayed", 0.5f, 0.25f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Time::SetTimeScale(0.0f);
        Probe p;
        p.Make(1.0f, c.duration).SetDelay(c.delay).OnUpdate([&] { p.calls.push_back("update"); });
        Frames(8);
        EXPECT_TRUE(p.calls.empty());
        EXPECT_EQ(p.value, 0.0f);
        Time::SetTimeScale(1.0f);
        Frames(128);
        ASSERT_FALSE(p.calls.empty());
        EXPECT_EQ(p.calls.front(), "start");
        EXPECT_EQ(p.calls.back(), "kill");
        EXPECT_EQ(p.value, 1.0f);
    }
}

TEST_F(Rules, CallbacksMayKillAndCreateTweensMidUpdate) {
    // The first tween kills the second in the frame both are stepped, and makes new ones.
    Probe a;
    Probe b;
    std::vector<Tween> made;
    Tween victim;
    a.Make(1.0f, 0.25f).OnComplete([&] {
        victim.Kill();
        for (int i = 0; i < 50; ++i)
            made.push_back(Tween::To<float>([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f));
    });
    victim = b.Make(1.0f, 0.25f);
    Frames(16);
    EXPECT_EQ(a.value, 1.0f);
    EXPECT_EQ(b.calls, (std::vector<std::string>{"start", "kill"}));
    EXPECT_LT(b.value, 1.0f);
    for (const Tween& t : made)
        EXPECT_EQ(t.Elapsed(), 0.0f);
    Frames(1);
    for (const Tween& t : made)
        EXPECT_FLOAT_EQ(t.Elapsed(), 1.0f / 64.0f);
}

TEST_F(Rules, DelayThenLoopsOfEachKind) {
    struct Case {
        LoopType type;
        float atHalfOfLoop2;
        float atEnd;
    };
    // Three loops of 0 -> 1 over 0.5 s, linear, after a 0.25 s delay.
    const Case cases[] = {
        {LoopType::Restart, 0.5f, 1.0f},
        {LoopType::Yoyo, 0.5f, 1.0f},
        {LoopType::Incremental, 1.5f, 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Probe p;
        Tween t = p.Make(1.0f, 0.5f).SetEase(Ease::Linear).SetDelay(0.25f).SetLoops(3, c.type);
        Frames(15);
        EXPECT_EQ(p.value, 0.0f);
        EXPECT_TRUE(p.calls.empty());
        Frames(1 + 32 + 16);
        EXPECT_FLOAT_EQ(p.value, c.atHalfOfLoop2);
        Frames(48);
        EXPECT_FLOAT_EQ(p.value, c.atEnd);
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(Rules, PausedAndReusableTweens) {
    Probe p;
    Tween t = p.Make(1.0f, 0.5f).SetEase(Ease::Linear).SetAutoKill(false).Pause();
    Frames(8);
    EXPECT_EQ(p.value, 0.0f);
    EXPECT_FALSE(t.IsPlaying());
    t.TogglePause();
    Frames(32);
    EXPECT_TRUE(t.IsComplete());
    EXPECT_TRUE(t.IsActive());  // kept for reuse
    EXPECT_EQ(p.value, 1.0f);
    t.Restart();
    EXPECT_EQ(p.value, 0.0f);
    Frames(16);
    EXPECT_FLOAT_EQ(p.value, 0.5f);
    t.Goto(0.125f);
    EXPECT_FLOAT_EQ(p.value, 0.25f);
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.125f);
    EXPECT_FLOAT_EQ(t.Duration(), 0.5f);
    t.Rewind();
    EXPECT_EQ(p.value, 0.0f);
    EXPECT_EQ(std::count(p.calls.begin(), p.calls.end(), "start"), 1);
}

}  // namespace
}  // namespace engine::test
