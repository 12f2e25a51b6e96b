/*
 * Checks how the tween pool hands out slots: when it warns and grows, how an old handle behaves
 * once its slot is taken again, and which tweens a query by id or object reaches. All but the
 * query test set a capacity first, then create tweens and read the outcome from the captured log,
 * the handles and the static counters.
 */
#include <gtest/gtest.h>

#include "TweenFixture.h"

namespace engine::test {
namespace {

using Pool = TweenTest;

// The setter throws its value away and there is no target, so the tween does nothing but hold a
// slot for its duration.
Tween Idle(float duration = 1.0f) {
    return Tween::To<float>([] { return 0.0f; }, [](float) {}, 1.0f, duration);
}

TEST_F(Pool, GoingPastTheCapacityGrowsItWithOneWarning) {
    Tween::SetTweensCapacity(4, 2);
    std::vector<Tween> tweens;
    for (int i = 0; i < 7; ++i)
        tweens.push_back(Idle());
    std::vector<Sequence> sequences;
    for (int i = 0; i < 3; ++i)
        sequences.push_back(Sequence::Create());
    // Tweens 5, 6 and 7 are all over the capacity of 4, yet only the fifth may warn, so the first
    // growth has to make room for at least 7.
    EXPECT_EQ(log().Count(LogLevel::Warning), 2u);  // one for tweens, one for sequences
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "4 tweens"));
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "2 sequences"));
    for (const Tween& t : tweens)
        EXPECT_TRUE(t.IsActive());
    for (const Sequence& s : sequences)
        EXPECT_TRUE(s.IsActive());
    EXPECT_EQ(Tween::TotalActiveTweens(), 10);

    // Recycled slots stay within the grown reservation: no further warning.
    Tween::KillAll();
    for (int i = 0; i < 7; ++i)
        Idle();
    EXPECT_EQ(log().Count(LogLevel::Warning), 2u);
}

TEST_F(Pool, TheWarningComesWithTheFirstOneBeyondTheCapacityNotAtIt) {
    for (bool sequences : {false, true}) {
        SCOPED_TRACE(sequences ? "sequences" : "tweens");
        Tween::KillAll();
        Tween::SetTweensCapacity(3, 3);
        // The log keeps the first pass's warning, so the second pass counts from here.
        const std::size_t before = log().Count(LogLevel::Warning);
        // The casts give both branches the same type, void, and drop the handle; the tween or
        // sequence stays in the pool without it.
        auto make = [&] { sequences ? static_cast<void>(Sequence::Create()) : static_cast<void>(Idle()); };
        for (int i = 0; i < 3; ++i)
            make();
        EXPECT_EQ(log().Count(LogLevel::Warning), before);  // full, not over
        make();
        EXPECT_EQ(log().Count(LogLevel::Warning), before + 1);
    }
}

TEST_F(Pool, ARecycledSlotIsNeverMistakenForTheOldTween) {
    Tween::SetTweensCapacity(1, 1);
    Tween old = Idle().SetId("old");
    const auto slot = old.slot();
    old.Kill();
    Tween fresh = Idle().SetId("fresh");
    ASSERT_EQ(fresh.slot(), slot);  // the same slot came back
    EXPECT_FALSE(old.IsActive());
    EXPECT_TRUE(fresh.IsActive());
    // The stale handle controls nothing.
    old.Pause();
    old.Kill();
    old.Complete();
    old.SetEase(Ease::InBack).SetLoops(5).SetId("hijack");
    EXPECT_TRUE(fresh.IsPlaying());
    EXPECT_TRUE(Tween::IsTweening("fresh"));
    EXPECT_FALSE(Tween::IsTweening("hijack"));
    EXPECT_EQ(fresh.Loops(), 1);
    EXPECT_FALSE(Tween() == fresh);
    EXPECT_FALSE(static_cast<bool>(Tween()));
}

TEST_F(Pool, IdQueriesByTextAndByObject) {
    Transform* card = NewTransform("card");
    Transform* other = NewTransform("other");
    Tween flip = Tween::LocalRotate(card, {0.0f, 180.0f, 0.0f}, 0.5f).SetId("Flip3");
    Tween tagged = Idle().SetId(card);  // tagged with the card, targets nothing
    Tween byTarget = Tween::Move(card, {1.0f, 0.0f, 0.0f}, 0.5f);
    Tween unrelated = Tween::Move(other, {1.0f, 0.0f, 0.0f}, 0.5f).SetId("Flip4");

    EXPECT_TRUE(Tween::IsTweening("Flip3"));
    EXPECT_FALSE(Tween::IsTweening("Flip"));
    EXPECT_EQ(Tween::PlayingTweens(card).size(), 3u);  // id, tag and target all match
    EXPECT_EQ(Tween::Pause(card), 3);
    // The second argument asks for playing tweens only: all three are paused but still active.
    EXPECT_FALSE(Tween::IsTweening(card, true));
    EXPECT_TRUE(Tween::IsTweening(card));
    EXPECT_EQ(Tween::TotalPlayingTweens(), 1);
    EXPECT_EQ(Tween::Play(std::string("Flip3")), 1);
    EXPECT_TRUE(flip.IsPlaying());

    EXPECT_EQ(Tween::Kill(card), 3);
    EXPECT_FALSE(tagged.IsActive());
    EXPECT_FALSE(byTarget.IsActive());
    EXPECT_TRUE(unrelated.IsActive());
    EXPECT_EQ(Tween::Kill("nothing"), 0);
    // Completing jumps to the end value at once and, with auto-kill on, ends the tween, so no
    // frame is stepped before the checks.
    EXPECT_EQ(Tween::Complete("Flip4"), 1);
    EXPECT_FALSE(unrelated.IsActive());
    EXPECT_EQ(other->position(), Vector3(1.0f, 0.0f, 0.0f));
}

TEST_F(Pool, ChurnRecyclesSlots) {
    // Steady churn reuses slots: the pool never needs more than it reserved.
    Tween::SetTweensCapacity(64, 8);
    Transform* t = NewTransform();
    for (int frame = 0; frame < 200; ++frame) {
        // 0.05 s is 3.2 steps, so each tween ends on its fourth and only a few overlap. Without
        // reuse the 65th of the 200 would pass the capacity of 64 and warn.
        Tween::Move(t, {static_cast<float>(frame), 0.0f, 0.0f}, 0.05f);
        Frames(1);
    }
    EXPECT_EQ(log().Count(LogLevel::Warning), 0u);
    EXPECT_LE(Tween::TotalActiveTweens(), 5);
}

}  // namespace
}  // namespace engine::test
