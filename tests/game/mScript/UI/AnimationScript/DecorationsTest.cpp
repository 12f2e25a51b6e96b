/*
 * Exercises three scenery animations on bare objects: a gull flock flying along routes, a cloud
 * that wraps round, and a tree whose parts sway. Each test fills the component's public fields by
 * hand, steps frames and reads the transforms or asks Tween what is moving. The flock test draws
 * at random under a fixed seed and kills running tweens between flights, because an old flight
 * would keep moving the same transform.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Random.h"
#include "mScript/UI/AnimationScript/CloudAnimation.h"
#include "mScript/UI/AnimationScript/HaiOuHerdFly.h"
#include "mScript/UI/AnimationScript/TreeAnimation.h"
#include "tests/support/Harness.h"

namespace {

class DecorationsTest : public engine::test::EngineTest {};

TEST_F(DecorationsTest, OfFourGullsTwoToFourFlyAndAFlockWithoutRoutesStays) {
    auto* root = engine::GameObject::Create("GullFlock");
    auto* flock = engine::GameObject::Create("Flock", root->transform());
    auto* fly = root->AddComponent<HaiOuHerdFly>();
    fly->HaiOusTransfrom = flock->transform();
    for (int i = 0; i < 4; ++i)
        fly->HaiOus.emplace_back(engine::GameObject::Create("Gull", flock->transform())->AddComponent<engine::Animation>());
    auto* a = engine::GameObject::Create("A", root->transform());
    auto* b = engine::GameObject::Create("B", root->transform());
    a->transform()->SetPosition({-1000, 0, 0});
    b->transform()->SetPosition({1000, 0, 0});
    // Without a route the flock stays where it is.
    Step();
    // Before a flight has been drawn, all four gulls still count as flying.
    EXPECT_EQ(fly->FlyingCount(), 4);
    EXPECT_FALSE(engine::Tween::IsTweening(flock->transform()));
    // A route is a start, an end and whether the birds are mirrored: A to B runs to the right
    // unflipped, B to A runs back flipped.
    fly->HaiouRoute = {{a->transform(), b->transform(), false}, {b->transform(), a->transform(), true}};
    // The fixed seed makes the sixty draws repeatable, so the demand that 2, 3 and 4 birds each
    // turn up cannot fail by chance.
    engine::Random::InitState(7);
    std::set<int> seen;
    for (int run = 0; run < 60; ++run) {
        engine::Tween::KillAll();
        fly->HaiOuStartFly();
        const int n = fly->FlyingCount();
        EXPECT_GE(n, 2);
        EXPECT_LE(n, 4);
        seen.insert(n);
        const HaiOuRoute& route = fly->HaiouRoute[static_cast<std::size_t>(fly->RouteNum)];
        // No frame has run since the start, so the flock must stand exactly on the start of the
        // route drawn.
        EXPECT_EQ(flock->transform()->position().x, route.Start->position().x);
        // Birds face their way across.
        EXPECT_EQ(fly->HaiOus[0]->transform()->localScale().x < 0, route.NeedFlipX);
    }
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
    // A flight takes 15 to 29 whole seconds; the next one starts when it lands.
    engine::Tween::KillAll();
    // With one route left, flights run from -1000 to 1000, so a new start shows as a jump to the
    // left.
    fly->HaiouRoute.resize(1);
    fly->HaiOuStartFly();
    Advance(14.9);
    EXPECT_LT(flock->transform()->position().x, 1000.0f);
    float last = flock->transform()->position().x;
    bool again = false;
    // These 15 s reach 29.9 s in all, just past the longest flight. Within a flight x only grows,
    // so a drop of over 500 in one frame means a restart.
    for (int f = 0; f < 64 * 15 && !again; ++f) {
        Step();
        const float x = flock->transform()->position().x;
        again = x < last - 500.0f;
        last = x;
    }
    EXPECT_TRUE(again);
}

TEST_F(DecorationsTest, ACloudPastItsEndStartsAgainInTheSameFrame) {
    auto* canvas = engine::GameObject::Create<engine::RectTransform>("Map");
    canvas->AddComponent<engine::Canvas>();
    auto* go = engine::GameObject::Create<engine::RectTransform>("Cloud", canvas->transform());
    auto* cloud = go->AddComponent<CloudAnimation>();
    cloud->start = -300;
    cloud->end = 100;
    cloud->speed = 64;  // one unit a frame
    auto* rt = static_cast<engine::RectTransform*>(go->transform());
    rt->SetAnchoredPosition({99.5f, 40});
    // 99.5 plus one is 100.5, past the end at 100. The cloud lands on exactly -300, without the
    // extra half unit, and keeps its height.
    Step();
    EXPECT_FLOAT_EQ(rt->anchoredPosition().x, -300.0f);
    EXPECT_FLOAT_EQ(rt->anchoredPosition().y, 40.0f);
    Step();
    EXPECT_FLOAT_EQ(rt->anchoredPosition().x, -299.0f);
}

TEST_F(DecorationsTest, ATreeWithMorePartsThanPlannedIsReportedAndSwaysWhatHasItsSettings) {
    auto* tree = engine::GameObject::Create("Tree");
    auto* body = engine::GameObject::Create("Body", tree->transform());
    auto* anim = tree->AddComponent<TreeAnimation>();
    for (int i = 0; i < 9; ++i) {
        auto* part = engine::GameObject::Create("Part", body->transform());
        // Each part gets its own resting angle, 0 to 80 degrees, so the last entry of StartAngle
        // tells whether the ninth part was recorded.
        part->transform()->SetLocalEulerAngles({0, 0, float(i * 10)});
        anim->TreeImages.emplace_back(part->transform());
    }
    // Settings for two parts only: parts 0 and 1 sway, while part 2 must be left without a tween.
    anim->RotationAngle = {5, 15};
    anim->RotationDuratrion = {1, 1};
    Step();
    Step();
    EXPECT_TRUE(log().Contains("at most 7 parts"));
    // An assertion, because the next line reads index 8.
    ASSERT_EQ(anim->StartAngle.size(), 9u);
    EXPECT_FLOAT_EQ(anim->StartAngle[8], 80.0f);
    EXPECT_TRUE(engine::Tween::IsTweening(anim->TreeImages[0].get()));
    EXPECT_TRUE(engine::Tween::IsTweening(anim->TreeImages[1].get()));
    EXPECT_FALSE(engine::Tween::IsTweening(anim->TreeImages[2].get()));
}

}  // namespace
