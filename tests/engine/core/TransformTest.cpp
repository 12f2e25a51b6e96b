/*
 * Checks the rotation and scalar helpers on their own, then the transform hierarchy on real game
 * objects. The math tests need no engine and use plain TEST, while TransformTest builds on the
 * CoreTest fixture. Most vector results go through ExpectNear, because rotations leave small
 * rounding errors. The hierarchy tests set local or world values on one transform and read the
 * derived values on another, including after a move or a change of parent.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Trace.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

using namespace engine;
using coretest::CoreTest;

namespace {

// The tolerance is absolute and applies to each component separately.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Euler angles read back in [0, 360), for the rotations the game sets.
TEST(QuaternionTest, EulerReadsBackInZeroTo360) {
    struct Case {
        Vector3 in;
        Vector3 out;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},        {{0, 180, 0}, {0, 180, 0}}, {{0, -90, 0}, {0, 270, 0}},
        {{0, 0, -30}, {0, 0, 330}},    {{0, 0, 720}, {0, 0, 0}},   {{30, 45, 60}, {30, 45, 60}},
        {{-10, 370, 5}, {350, 10, 5}}, {{0, 450, 0}, {0, 90, 0}},  {{10, 200, 300}, {10, 200, 300}},
        {{90, 0, 0}, {90, 0, 0}},  // gimbal lock keeps x
    };
    for (const Case& c : cases) {
        Vector3 got = Quaternion::Euler(c.in).eulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(got[i], 0.0f);
            // The range is half open: an input of 720 must read back as 0, not as 360.
            EXPECT_LT(got[i], 360.0f);
        }
        // The angles are in degrees and have gone through a quaternion and back, hence a wider
        // tolerance than the default.
        ExpectNear(got, c.out, 2e-3f);
        // And the angles read back describe the same rotation.
        EXPECT_TRUE(Quaternion::Euler(got) == Quaternion::Euler(c.in))
            << c.in.x << "," << c.in.y << "," << c.in.z;
    }
}

TEST(QuaternionTest, ProductsInverseAngleAxisAndSlerp) {
    Quaternion y90 = Quaternion::AngleAxis(90.0f, Vector3::up());
    // Pins down the direction of rotation: a positive quarter turn about up takes forward to
    // right.
    ExpectNear(y90 * Vector3::forward(), Vector3::right());
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up());
    // Euler applies z, then x, then y.
    Quaternion q = Quaternion::Euler(90, 90, 0);
    ExpectNear(q * Vector3::forward(),
               Quaternion::Euler(0, 90, 0) * (Quaternion::Euler(90, 0, 0) * Vector3::forward()));
    EXPECT_TRUE(Quaternion::Inverse(q) * q == Quaternion::identity());
    ExpectNear(Quaternion::Slerp(Quaternion::identity(), y90, 0.5f).eulerAngles(), {0, 45, 0});
    // The short way round: from 350 to 10 passes 0, not 180.
    ExpectNear(
        Quaternion::Slerp(Quaternion::Euler(0, 350, 0), Quaternion::Euler(0, 10, 0), 0.5f).eulerAngles(),
        {0, 0, 0}, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), y90), 90.0f, 1e-3f);
}

TEST(MathfTest, Helpers) {
    EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 1.0f), 1.0f);
    EXPECT_EQ(Mathf::Clamp(-3, 0, 10), 0);
    // Lerp limits the factor 2 to 1 and stops at 10, while LerpUnclamped carries on to 20.
    EXPECT_EQ(Mathf::Lerp(0.0f, 10.0f, 2.0f), 10.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(0.0f, 10.0f, 2.0f), 20.0f);
    EXPECT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 15.0f), 0.5f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 1.0f, 0.25f), 0.25f);
    // A full step would reach 1.15, so the result stops at the target instead of overshooting.
    EXPECT_EQ(Mathf::MoveTowards(0.9f, 1.0f, 0.25f), 1.0f);
    EXPECT_TRUE(Mathf::Approximately(0.1f + 0.2f, 0.3f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);  // halves to even
    EXPECT_EQ(Mathf::RoundToInt(3.5f), 4);
    // Takes the short way across 0: from 350 to 10 is +20, not -340.
    EXPECT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
    // Negative input wraps into the range from above, unlike a plain remainder, which would stay
    // at -1.
    EXPECT_EQ(Mathf::Repeat(-1.0f, 360.0f), 359.0f);
    // With length 2 the value climbs to 2 and turns back, so 3 lands on 1.
    EXPECT_EQ(Mathf::PingPong(3.0f, 2.0f), 1.0f);
}

class TransformTest : public CoreTest {};

TEST_F(TransformTest, WorldValuesFollowTheParentChain) {
    auto* a = GameObject::Create("a")->transform();
    auto* b = GameObject::Create("b", a)->transform();
    auto* c = GameObject::Create("c", b)->transform();
    a->SetLocalPosition({10, 0, 0});
    a->SetLocalEulerAngles({0, 0, 90});
    a->SetLocalScale({2, 2, 2});
    b->SetLocalPosition({1, 0, 0});
    c->SetLocalPosition({0, 1, 0});
    // Scale applies first, then rotation, then translation: (1,0,0) doubles to (2,0,0), turns 90
    // degrees to (0,2,0) and moves by 10 to (10,2,0).
    ExpectNear(b->position(), {10, 2, 0});
    // b has no rotation or scale of its own, so c lies at (1,1,0) in a's space; that becomes
    // (2,2,0), then (-2,2,0), then (8,2,0).
    ExpectNear(c->position(), {8, 2, 0});
    ExpectNear(c->lossyScale(), {2, 2, 2});
    ExpectNear(c->eulerAngles(), {0, 0, 90});
    ExpectNear(c->InverseTransformPoint(c->position()), {0, 0, 0});
    ExpectNear(a->TransformPoint({0, 1, 0}), {8, 0, 0});
    // A cached child must see a later move of its grandparent.
    a->SetPosition({0, 0, 0});
    // Only the translation by 10 has gone, which turns the earlier (8,2,0) into (-2,2,0).
    ExpectNear(c->position(), {-2, 2, 0});
    c->SetPosition({5, 5, 0});
    ExpectNear(c->position(), {5, 5, 0});
    ExpectNear(c->localPosition(), c->parent()->InverseTransformPoint({5, 5, 0}));
    c->SetRotation(Quaternion::identity());
    // To cancel the inherited 90 degrees the local rotation must be -90, which reads back as 270.
    ExpectNear(c->localEulerAngles(), {0, 0, 270});
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocalValues) {
    auto* p = GameObject::Create("p")->transform();
    p->SetPosition({100, 0, 0});
    p->SetLocalScale({2, 2, 1});
    auto* kept = GameObject::Create("kept")->transform();
    kept->SetPosition({110, 10, 0});
    kept->SetParent(p);
    ExpectNear(kept->position(), {110, 10, 0});
    // The parent's offset is removed and its scale divided out: (110 - 100) / 2 = 5 and 10 / 2 =
    // 5.
    ExpectNear(kept->localPosition(), {5, 5, 0});
    ExpectNear(kept->localScale(), {0.5f, 0.5f, 1});
    auto* local = GameObject::Create("local")->transform();
    local->SetLocalPosition({1, 1, 0});
    // With false the local values stay as they are, so the object jumps in the world: 100 + 1 * 2
    // = 102 and 1 * 2 = 2.
    local->SetParent(p, false);
    ExpectNear(local->position(), {102, 2, 0});
    // Without the second argument the world position is kept, here on leaving the parent.
    local->SetParent(nullptr);
    ExpectNear(local->position(), {102, 2, 0});
    EXPECT_EQ(p->childCount(), 1);
}

TEST_F(TransformTest, ReparentingRefusesCyclesAndFollowsActivation) {
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b", a->transform());
    // b is already a child of a, so this would close a loop. The call must change nothing but the
    // log, and a stays a root.
    a->transform()->SetParent(b->transform());
    EXPECT_EQ(a->transform()->parent(), nullptr);
    EXPECT_TRUE(log().Contains(LogLevel::Error, "own ancestor"));
    auto* hidden = GameObject::Create("hidden");
    hidden->SetActive(false);
    b->transform()->SetParent(hidden->transform());
    // b was never deactivated itself; it is inactive only through its new parent and therefore
    // comes back once detached.
    EXPECT_FALSE(b->activeInHierarchy());
    b->transform()->SetParent(nullptr);
    EXPECT_TRUE(b->activeInHierarchy());
}

TEST_F(TransformTest, SiblingOrder) {
    auto* p = GameObject::Create("p")->transform();
    auto* a = GameObject::Create("a", p)->transform();
    auto* b = GameObject::Create("b", p)->transform();
    auto* c = GameObject::Create("c", p)->transform();
    // The order goes from a, b, c to c, a, b, and moving a to the end gives c, b, a.
    c->SetAsFirstSibling();
    a->SetAsLastSibling();
    EXPECT_EQ(p->GetChild(0), c);
    EXPECT_EQ(p->GetChild(1), b);
    EXPECT_EQ(p->GetChild(2), a);
    EXPECT_EQ(a->GetSiblingIndex(), 2);
    // An index past the end is limited to the last place, which is 2 with three children.
    b->SetSiblingIndex(99);
    EXPECT_EQ(b->GetSiblingIndex(), 2);
}

// A derived transform is the object's Transform from the start.
class WideTransform : public Transform {};

TEST_F(TransformTest, DerivedTransformsCanBeGivenAtCreation) {
    auto* go = GameObject::Create<WideTransform>("ui");
    EXPECT_NE(dynamic_cast<WideTransform*>(go->transform()), nullptr);
    EXPECT_EQ(go->GetComponent<WideTransform>(), go->transform());
    // The derived transform takes the place of the plain one, so the object does not carry two.
    EXPECT_EQ(go->components().size(), 1u);
}

}  // namespace
