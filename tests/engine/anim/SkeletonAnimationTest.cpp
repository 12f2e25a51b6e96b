/*
 * Checks the skeleton player through what it reports and how it moves one body part. Make logs
 * start, complete and end notices in a single list and keeps the Body child, whose local y shows
 * the current pose. Complete means that a play or a loop cycle has finished; end means that the
 * animation was replaced by another, so a finished one stays current without an end. The tests
 * pass their own times to StepWith, and the order of those steps decides which notices have fired.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "tests/support/Harness.h"

namespace engine {
namespace {

class SkeletonAnimationTest : public test::EngineTest {
  protected:
    SkeletonAnimationTest() : EngineTest({.fixedStep = 0.1}) {}

    SkeletonAnimation* Make() {
        GameObject* go = GameObject::Create("armatureName");
        body_ = GameObject::Create("Body", go->transform())->transform();
        auto* s = go->AddComponent<SkeletonAnimation>();
        s->onStart.Add(go, [this](const std::string& n) { log_.push_back("start " + n); });
        s->onComplete.Add(go, [this](const std::string& n) { log_.push_back("complete " + n); });
        s->onEnd.Add(go, [this](const std::string& n) { log_.push_back("end " + n); });
        return s;
    }

    Transform* body_ = nullptr;
    std::vector<std::string> log_;
};

TEST_F(SkeletonAnimationTest, OncePlaysCompleteAndRestWhileLoopsCompleteEachCycle) {
    SkeletonAnimation* s = Make();
    s->SetAnimation(0, "newAnimation", false);  // 1.2 s hop
    Engine::StepWith(0.3);
    EXPECT_GT(body_->localPosition().y, 0.0f);  // in the air
    // The total is now 1.3 s, past the 1.2 s hop, so it completes and then rests with its name
    // still current.
    Engine::StepWith(1.0);
    EXPECT_EQ(log_, (std::vector<std::string>{"start newAnimation", "complete newAnimation"}));
    EXPECT_EQ(s->CurrentAnimation(), "newAnimation");
    EXPECT_FALSE(s->IsPlaying());

    // Cleared here so that the end of the hop below is known to come from the replacement.
    log_.clear();
    s->SetAnimation(0, "idle", true);  // 2 s breath
    for (int i = 0; i < 3; ++i)
        Engine::StepWith(2.0);
    EXPECT_EQ(log_, (std::vector<std::string>{"end newAnimation", "start idle", "complete idle",
                                              "complete idle", "complete idle"}));
    EXPECT_TRUE(s->IsPlaying());
}

TEST_F(SkeletonAnimationTest, FadeInBlendsFromTheOldPoseAndQueuedOnesFollow) {
    SkeletonAnimation* s = Make();
    s->SetAnimation(0, "newAnimation", false);
    Engine::StepWith(0.3);
    const float before = body_->localPosition().y;
    // The fade takes 1 s and the animation plays once. The hop it replaces ends right away, before
    // the new one starts.
    s->FadeIn("wuruchang", 1.0f, 1);
    // Waits for the current play to complete and then another 0.5 s before it takes over.
    s->AddAnimation(0, "idle", true, 0.5f);
    Engine::StepWith(0.05);
    // 5% into the fade the body is still close to where the hop left it.
    EXPECT_NEAR(body_->localPosition().y, before, 0.1f * before);
    Engine::StepWith(0.95);  // the cheer's one play completes
    // Half of the delay has passed, so the finished animation is still the current one.
    Engine::StepWith(0.25);
    EXPECT_EQ(s->CurrentAnimation(), "wuruchang");
    Engine::StepWith(0.25);  // the queue's delay is over
    EXPECT_EQ(s->CurrentAnimation(), "idle");
    EXPECT_EQ(log_, (std::vector<std::string>{"start newAnimation", "end newAnimation", "start wuruchang",
                                              "complete wuruchang", "end wuruchang", "start idle"}));
    s->ClearTracks();
    EXPECT_EQ(s->CurrentAnimation(), "");
    // Clearing also puts the body back to its rest height.
    EXPECT_FLOAT_EQ(body_->localPosition().y, 0.0f);
}

TEST_F(SkeletonAnimationTest, UnknownNamesWarnOnceAndStillComplete) {
    SkeletonAnimation* s = Make();
    s->SetAnimation(0, "dance", false);
    // The repeat must not add a second warning.
    s->SetAnimation(0, "dance", false);
    EXPECT_EQ(log().CountOf("dance"), 1u);
    Engine::StepWith(1.0);
    // Code that waits for onComplete is still called back when the name is unknown.
    EXPECT_EQ(log_.back(), "complete dance");
}

}  // namespace
}  // namespace engine
