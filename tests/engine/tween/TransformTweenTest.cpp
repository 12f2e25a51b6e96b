/*
 * Checks that tweens on transforms and on plain values pass through and end at the right values,
 * and that a routine can wait for a tween. Each test builds its own objects, starts its tweens
 * side by side, steps whole frames and compares against hand-worked values. A step is 1/64 s,
 * which a float holds exactly, so 0.25 s is 16 steps and many checks need no tolerance. Update
 * callbacks write into locals of the test, so those tests step until the tweens have ended.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TweenFixture.h"

namespace engine::test {
namespace {

using Transforms = TweenTest;

// A quaternion and its negation describe the same rotation, so the dot product of two matching
// unit quaternions may be 1 or -1; the absolute value accepts both.
void ExpectSameRotation(const Quaternion& a, const Quaternion& b) {
    EXPECT_NEAR(std::fabs(Quaternion::Dot(a, b)), 1.0f, 1e-5f);
}

TEST_F(Transforms, RotateModes) {
    // Spinning to 3600 about z turns ten full times; the shortest way never turns more than half a turn.
    Transform* spin = NewTransform();
    spin->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    Tween::LocalRotate(spin, {90.0f, 180.0f, 3600.0f}, 1.0f, RotateMode::Beyond360).SetEase(Ease::Linear);
    Transform* shortest = NewTransform();
    // From 350 to 10 the short way is 20 degrees up, so half time falls on 360, which is 0. Plain
    // interpolation of the angles would be at 180 there.
    shortest->SetLocalEulerAngles({0.0f, 0.0f, 350.0f});
    Tween::LocalRotate(shortest, {0.0f, 0.0f, 10.0f}, 1.0f).SetEase(Ease::Linear);
    Transform* added = NewTransform();
    added->SetLocalEulerAngles({0.0f, 0.0f, 30.0f});
    Tween::Rotate(added, {0.0f, 0.0f, 720.0f}, 1.0f, RotateMode::Add).SetEase(Ease::Linear);

    Frames(1);  // 1/64 of the way: 56.25 degrees about z, 1.40625 about x
    ExpectSameRotation(spin->localRotation(), Quaternion::Euler(90.0f / 64.0f, 180.0f, 3600.0f / 64.0f));
    ExpectSameRotation(added->rotation(), Quaternion::Euler(0.0f, 0.0f, 30.0f + 720.0f / 64.0f));
    Frames(31);
    ExpectSameRotation(shortest->localRotation(), Quaternion::Euler(0.0f, 0.0f, 0.0f));  // through 0, not 180
    // Half of 3600 is 1800, five full turns, so z looks unrotated here; the check after the first
    // frame is the one that tells a ten-turn spin from none.
    ExpectSameRotation(spin->localRotation(), Quaternion::Euler(45.0f, 180.0f, 1800.0f));
    Frames(32);
    ExpectSameRotation(spin->localRotation(), Quaternion::Euler(90.0f, 180.0f, 0.0f));
    ExpectSameRotation(shortest->localRotation(), Quaternion::Euler(0.0f, 0.0f, 10.0f));
    ExpectSameRotation(added->rotation(), Quaternion::Euler(0.0f, 0.0f, 30.0f));
}

TEST_F(Transforms, WorldAndLocalMovesUnderAParent) {
    Transform* parent = NewTransform("parent");
    parent->SetPosition({100.0f, 0.0f, 0.0f});
    Transform* child = GameObject::Create("child", parent)->transform();
    Transform* other = GameObject::Create("other", parent)->transform();
    Tween::Move(child, {110.0f, 20.0f, 0.0f}, 0.5f);
    // Started before x and z are set below, so it must leave those axes alone on each step rather
    // than write back the values they had when it was made.
    Tween::LocalMoveY(other, 5.0f, 0.5f);
    other->SetLocalPosition({3.0f, 0.0f, 7.0f});
    Frames(32);
    EXPECT_EQ(child->position(), Vector3(110.0f, 20.0f, 0.0f));
    EXPECT_EQ(child->localPosition(), Vector3(10.0f, 20.0f, 0.0f));
    EXPECT_EQ(other->localPosition(), Vector3(3.0f, 5.0f, 7.0f));  // only y was tweened
}

TEST_F(Transforms, ScaleRelativeAndFrom) {
    Transform* a = NewTransform();
    Tween::Scale(a, 2.0f, 0.25f);
    Transform* b = NewTransform();
    b->SetLocalPosition({1.0f, 1.0f, 0.0f});
    // Relative makes the end an offset from the start: (1, 1, 0) + (2, 0, 0) = (3, 1, 0).
    Tween::LocalMove(b, {2.0f, 0.0f, 0.0f}, 0.25f).SetRelative();
    Transform* c = NewTransform();
    c->SetLocalScale({1.0f, 1.0f, 1.0f});
    // From swaps the ends: c runs from 0 to the scale it had, 1, so 8 of its 16 steps give 0.5.
    Tween::Scale(c, 0.0f, 0.25f).SetEase(Ease::Linear).From();
    EXPECT_EQ(c->localScale(), Vector3::zero());  // a From tween shows its start at once
    Frames(8);
    EXPECT_FLOAT_EQ(c->localScale().x, 0.5f);
    Frames(8);
    EXPECT_EQ(a->localScale(), Vector3(2.0f, 2.0f, 2.0f));
    EXPECT_EQ(b->localPosition(), Vector3(3.0f, 1.0f, 0.0f));
    EXPECT_EQ(c->localScale(), Vector3::one());
}

TEST_F(Transforms, JumpPunchShakeAndPathEndWhereTheyShould) {
    Transform* jumper = NewTransform();
    float highest = 0.0f;
    Tween::Jump(jumper, {8.0f, 0.0f, 0.0f}, 2.0f, 2, 1.0f).SetEase(Ease::Linear).OnUpdate([&] {
        highest = std::max(highest, jumper->position().y);
    });

    Transform* punched = NewTransform();
    punched->SetLocalScale({1.0f, 1.0f, 1.0f});
    float widest = 0.0f;
    float narrowest = 1.0f;
    // The y push is 0.1 and the elasticity 0.5, so the swing below rest should stay within 0.1 x
    // 0.5 = 0.05, hence the 0.95 bound further down.
    Tween::PunchScale(punched, {-0.1f, 0.1f, 0.0f}, 0.5f, 12, 0.5f).OnUpdate([&] {
        widest = std::max(widest, punched->localScale().y);
        narrowest = std::min(narrowest, punched->localScale().y);
    });

    Transform* camera = NewTransform("camera");
    camera->SetLocalPosition({0.0f, 0.0f, -10.0f});
    float furthest = 0.0f;
    bool moved = false;
    Tween::ShakePosition(camera, 0.5f, 1.0f, 10, 30.0f).OnUpdate([&] {
        const Vector3 p = camera->localPosition();
        furthest = std::max({furthest, std::fabs(p.x), std::fabs(p.y)});
        // Without this flag a shake that left the camera still would pass the other checks.
        moved = moved || p.x != 0.0f;
        EXPECT_EQ(p.z, -10.0f);
    });

    Transform* walker = NewTransform();
    bool passedCorner = false;
    // The path starts from the walker's own position, so it has two legs of 4 units and the corner
    // comes after 32 of the 64 steps.
    Tween::Path(walker, {{4.0f, 0.0f, 0.0f}, {4.0f, 4.0f, 0.0f}}, 1.0f).SetEase(Ease::Linear).OnUpdate([&] {
        if (walker->position() == Vector3(4.0f, 0.0f, 0.0f)) passedCorner = true;
    });
    Transform* curved = NewTransform();
    Tween::Path(curved, {{4.0f, 4.0f, 0.0f}, {8.0f, 0.0f, 0.0f}}, 1.0f, PathType::Curved);

    Frames(64);
    EXPECT_EQ(jumper->position(), Vector3(8.0f, 0.0f, 0.0f));
    EXPECT_NEAR(highest, 2.0f, 0.01f);
    EXPECT_EQ(punched->localScale(), Vector3::one());
    EXPECT_GT(widest, 1.03f);
    EXPECT_LT(narrowest, 1.0f);  // swings back past rest, less far (elasticity 0.5)
    EXPECT_GT(narrowest, 0.95f);
    EXPECT_EQ(camera->localPosition(), Vector3(0.0f, 0.0f, -10.0f));
    EXPECT_TRUE(moved);
    EXPECT_LE(furthest, 1.0f);
    EXPECT_TRUE(passedCorner);  // 1/64 steps land exactly on the corner at half time
    EXPECT_EQ(walker->position(), Vector3(4.0f, 4.0f, 0.0f));
    EXPECT_EQ(curved->position(), Vector3(8.0f, 0.0f, 0.0f));
    EXPECT_EQ(Tween::TotalActiveTweens(), 0);
}

TEST_F(Transforms, ValueTweensOfEachType) {
    int coins = 10;
    Vector2 size{0.0f, 0.0f};
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    std::vector<int> shown;
    Tween::To<int>([&] { return coins; },
                   [&](int v) {
                       coins = v;
                       shown.push_back(v);
                   },
                   20, 0.25f)
        .SetEase(Ease::Linear);
    Tween::To<Vector2>([&] { return size; }, [&](Vector2 v) { size = v; }, Vector2{830.0f, 244.0f}, 0.25f);
    Tween::To<Color>([&] { return color; }, [&](Color c) { color = c; }, Color{1.0f, 1.0f, 1.0f, 0.0f}, 0.25f)
        .SetEase(Ease::Linear);
    Frames(4);
    EXPECT_EQ(coins, 12);  // 12.5 rounds to even
    Frames(4);
    EXPECT_FLOAT_EQ(color.a, 0.5f);
    EXPECT_EQ(coins, 15);
    Frames(8);
    EXPECT_EQ(coins, 20);
    EXPECT_EQ(size, Vector2(830.0f, 244.0f));
    EXPECT_EQ(color, Color(1.0f, 1.0f, 1.0f, 0.0f));
    // Ten whole values over 16 steps must repeat, so equal neighbours are allowed; only a step
    // back fails.
    for (std::size_t i = 1; i < shown.size(); ++i)
        EXPECT_GE(shown[i], shown[i - 1]);
}

// Waits for a tween inside a routine.
class Waiter : public Component {
  public:
    std::int64_t resumedIn = -1;
    // Assign it before starting Run, which awaits this handle as its first act.
    Tween tween;

    Routine Run() {
        co_await tween.UntilDone();
        resumedIn = Time::frameCount();
    }
};

TEST_F(Transforms, ARoutineWaitsUntilTheTweenCompletesOrIsKilled) {
    Waiter* done = GameObject::Create("a")->AddComponent<Waiter>();
    done->tween = Tween::MoveX(done->transform(), 1.0f, 0.25f);
    done->StartRoutine(done->Run());
    Waiter* killed = GameObject::Create("b")->AddComponent<Waiter>();
    killed->tween = Tween::MoveX(killed->transform(), 1.0f, 10.0f);
    killed->StartRoutine(killed->Run());
    const std::int64_t start = Time::frameCount();
    Frames(4);
    // Killed between frames, after the fourth, so the routine can first resume in the fifth.
    killed->tween.Kill();
    Frames(20);
    // Routines run after the tweens phase, so they resume in the frame the tween ends.
    EXPECT_EQ(done->resumedIn, start + 16);
    EXPECT_EQ(killed->resumedIn, start + 5);
}

}  // namespace
}  // namespace engine::test
