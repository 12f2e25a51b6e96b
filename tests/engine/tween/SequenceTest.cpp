#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TweenFixture.h"

namespace engine::test {
namespace {

using Sequences = TweenTest;

// Linear float tweens on named values, logging when each starts and ends (in seconds of game time).
struct Board {
    float values[4] = {};
    std::vector<std::string> events;

    static std::string At() { return std::to_string(static_cast<int>(Time::time() * 64.0f + 0.5f)); }

    Tween Make(int i, float end, float duration) {
        return Tween::To<float>([this, i] { return values[i]; }, [this, i](float v) { values[i] = v; }, end,
                                duration)
            .SetEase(Ease::Linear)
            .OnStart([this, i] { events.push_back("start" + std::to_string(i) + "@" + At()); })
            .OnComplete([this, i] { events.push_back("end" + std::to_string(i) + "@" + At()); });
    }
    Sequence::Callback Mark(const char* name) {
        return [this, name] { events.push_back(std::string(name) + "@" + At()); };
    }
};

TEST_F(Sequences, AppendJoinInsertIntervalsAndCallbacksLandOnTheirTimes) {
    // Times in frames of 1/64 s: a 0..16, b 16..48 joined by c 16..32, gap to 56, d inserted at 8..24,
    // a callback at the end (56) and one inserted at 40; then everything pushed 8 later.
    Board b;
    Sequence s = Sequence::Create();
    s.Append(b.Make(0, 1.0f, 0.25f))
        .Append(b.Make(1, 1.0f, 0.5f))
        .Join(b.Make(2, 1.0f, 0.25f))
        .AppendInterval(0.125f)
        .AppendCallback(b.Mark("tail"))
        .Insert(0.125f, b.Make(3, 1.0f, 0.25f))
        .InsertCallback(0.625f, b.Mark("mid"))
        .PrependInterval(0.125f)
        .OnComplete(b.Mark("done"));
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    Frames(70);
    const std::vector<std::string> expected = {"start0@8",  "start3@16", "end0@24", "start1@24",
                                               "start2@24", "end3@32",   "end2@40", "mid@48",
                                               "end1@56",   "tail@64",   "done@64"};
    EXPECT_EQ(b.events, expected);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(Sequences, ATweenAfterAnotherOnTheSameValueStartsWhereItEnded) {
    Transform* t = NewTransform();
    Sequence s = Sequence::Create()
                     .Append(Tween::LocalMove(t, {4.0f, 0.0f, 0.0f}, 0.25f).SetEase(Ease::Linear))
                     .Append(Tween::LocalMove(t, {4.0f, 8.0f, 0.0f}, 0.25f).SetEase(Ease::Linear));
    Frames(24);
    EXPECT_EQ(t->localPosition(), Vector3(4.0f, 4.0f, 0.0f));
    // Restart loops rewind the whole timeline: the first move starts from the origin again.
    Sequence loop = Sequence::Create()
                        .Append(Tween::LocalMoveX(t, 10.0f, 0.25f).SetEase(Ease::Linear))
                        .SetLoops(2, LoopType::Restart);
    (void)loop;
    Frames(8);
    const float x = t->localPosition().x;
    Frames(12);  // a quarter into the second loop
    EXPECT_LT(t->localPosition().x, x);
    Frames(40);
    EXPECT_FLOAT_EQ(t->localPosition().x, 10.0f);
    EXPECT_EQ(t->localPosition().y, 8.0f);
    (void)s;
}

TEST_F(Sequences, NestedTweensBelongToTheSequence) {
    Board b;
    Tween inner = b.Make(0, 1.0f, 0.5f);
    Sequence::Create().Append(inner).SetId("owner");
    inner.Kill();  // a nested tween is not controlled on its own
    inner.Pause();
    Frames(16);
    EXPECT_FLOAT_EQ(b.values[0], 0.5f);
    EXPECT_TRUE(inner.IsActive());
    EXPECT_EQ(Tween::Kill("owner"), 1);
    EXPECT_FALSE(inner.IsActive());
    EXPECT_EQ(Tween::TotalActiveTweens(), 0);

    // A started sequence cannot be changed, and a started tween cannot be nested.
    Sequence late = Sequence::Create().AppendInterval(1.0f);
    Tween running = b.Make(1, 1.0f, 1.0f);
    Frames(1);
    late.Append(b.Make(2, 1.0f, 1.0f));
    Sequence::Create().Append(running);
    EXPECT_TRUE(running.IsPlaying());
    EXPECT_FLOAT_EQ(late.Duration(), 1.0f);
    EXPECT_EQ(log().Count(LogLevel::Warning), 2u);
}

TEST_F(Sequences, YoyoEaseAndCompletionOfAWholeSequence) {
    Board b;
    // A whole-sequence ease reshapes the timeline: InQuad at half time is a quarter of the way.
    Sequence eased = Sequence::Create().Append(b.Make(0, 1.0f, 1.0f)).SetEase(Ease::InQuad);
    // Back and forth twice ends where it began.
    Sequence yoyo = Sequence::Create().Append(b.Make(1, 1.0f, 0.5f)).SetLoops(2, LoopType::Yoyo);
    Frames(32);
    EXPECT_FLOAT_EQ(b.values[0], 0.25f);
    EXPECT_FLOAT_EQ(b.values[1], 1.0f);
    Frames(16);
    EXPECT_FLOAT_EQ(b.values[1], 0.5f);
    Frames(16);
    EXPECT_FLOAT_EQ(b.values[1], 0.0f);
    EXPECT_FALSE(yoyo.IsActive());

    // Completing runs every nested callback and inserted callback not yet passed, at once.
    Sequence full = Sequence::Create()
                        .Append(b.Make(2, 3.0f, 1.0f))
                        .AppendCallback(b.Mark("paid"))
                        .Append(b.Make(3, 2.0f, 1.0f));
    b.events.clear();
    full.Complete();
    EXPECT_EQ(b.values[2], 3.0f);
    EXPECT_EQ(b.values[3], 2.0f);
    EXPECT_EQ(b.events.size(), 5u);
    EXPECT_EQ(b.events[2], "paid@" + Board::At());
    eased.Complete();
    EXPECT_EQ(b.values[0], 1.0f);
}

TEST_F(Sequences, AnEndlessSequenceRestartsEachCycle) {
    // A wiggle: pause, swing out and back, repeated forever; a callback at the start of each cycle.
    Transform* badge = NewTransform();
    int cycles = 0;
    Sequence s = Sequence::Create()
                     .AppendCallback([&] { ++cycles; })
                     .AppendInterval(0.5f)
                     .Append(Tween::LocalRotate(badge, {0.0f, 0.0f, 10.0f}, 0.25f).SetEase(Ease::Linear))
                     .Append(Tween::LocalRotate(badge, {0.0f, 0.0f, 0.0f}, 0.25f).SetEase(Ease::Linear))
                     .SetLoops(-1);
    Frames(40);  // 0.625 s: halfway through the swing out
    EXPECT_NEAR(badge->localEulerAngles().z, 5.0f, 1e-3f);
    EXPECT_EQ(cycles, 1);
    Frames(64 * 3);
    EXPECT_EQ(cycles, 4);
    EXPECT_NEAR(badge->localEulerAngles().z, 5.0f, 1e-3f);
    EXPECT_EQ(Tween::CompleteAll(), 0);
    s.Kill();
    EXPECT_EQ(Tween::TotalActiveTweens(), 0);
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

TEST_F(Sequences, TweensOfAwkwardLengthsStillFinishOnTheirEndValues) {
    // Lengths that are not sums of 1/64 s: every nested tween must still complete, exactly on its end.
    Board b;
    const float lengths[] = {0.1f, 0.3f, 0.7f, 0.35f};
    Sequence s = Sequence::Create().PrependInterval(0.05f);
    for (int i = 0; i < 4; ++i)
        s.Append(b.Make(i, 1.0f + static_cast<float>(i), lengths[i]).SetEase(Ease::OutCubic));
    bool done = false;
    s.OnComplete([&] { done = true; });
    Frames(64 * 2);
    EXPECT_TRUE(done);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(b.values[i], 1.0f + static_cast<float>(i)) << i;
    EXPECT_EQ(
        std::count_if(b.events.begin(), b.events.end(), [](const std::string& e) { return e[0] == 'e'; }), 4);

    // Completing part-way lands exactly too.
    float v = 0.0f;
    Tween t = Tween::To<float>([&] { return v; }, [&](float x) { v = x; }, 0.3f, 0.101f)
                  .SetLoops(3, LoopType::Yoyo);
    Frames(1);
    t.Complete();
    EXPECT_EQ(v, 0.3f);
    EXPECT_FALSE(t.IsActive());
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

TEST_F(Sequences, APausedPulseRestartsFromItsBeginningAndPausesWhereItIs) {
    // A button pulse: scale from 1.2 down to rest joined with a glow fade, back and forth forever.
    Transform* button = NewTransform();
    float glow = 0.3f;
    Sequence pulse = Sequence::Create()
                         .Append(Tween::Scale(button, 1.2f, 1.0f).SetEase(Ease::Linear).From())
                         .Join(Tween::To<float>([&] { return glow; }, [&](float a) { glow = a; }, 1.0f, 1.0f)
                                   .SetEase(Ease::Linear)
                                   .From())
                         .SetLoops(-1, LoopType::Yoyo)
                         .Pause();
    Frames(10);
    EXPECT_FLOAT_EQ(button->localScale().x, 1.2f);  // shown at its start, not moving
    EXPECT_FLOAT_EQ(glow, 1.0f);
    pulse.Restart();
    Frames(96);  // one and a half cycles: halfway back up
    EXPECT_NEAR(button->localScale().x, 1.1f, 1e-5f);
    EXPECT_NEAR(glow, 0.65f, 1e-5f);
    pulse.Pause();
    Frames(10);
    EXPECT_NEAR(button->localScale().x, 1.1f, 1e-5f);
    pulse.Restart();
    EXPECT_FLOAT_EQ(button->localScale().x, 1.2f);
    Frames(32);
    EXPECT_NEAR(button->localScale().x, 1.1f, 1e-5f);
}

}  // namespace
}  // namespace engine::test
