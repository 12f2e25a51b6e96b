/*
 * Checks the particle simulation by stepping it in frames of 0.25 s and counting what is alive.
 * Make returns a system that is stopped and empty, so a test sets its rates and lifetimes first
 * and then starts it with Play or fills it with Emit. Stopping has two stages: emission ends at
 * once, but the system counts as stopped only when its last particle is gone, unless it is told to
 * clear.
 */
#include <gtest/gtest.h>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "tests/support/Harness.h"

namespace engine {
namespace {

class ParticleSystemTest : public test::EngineTest {
  protected:
    ParticleSystemTest() : EngineTest({.fixedStep = 0.25}) {}

    static ParticleSystem* Make(const char* name, Transform* parent = nullptr) {
        auto* ps = GameObject::Create(name, parent)->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        // Clearing playOnAwake after the component was added comes too late for that first start,
        // so it is undone here.
        ps->Stop(false, ParticleSystem::StopBehavior::StopEmittingAndClear);  // it played on being added
        return ps;
    }
};

TEST_F(ParticleSystemTest, LiveCountFollowsRateAndLifetime) {
    ParticleSystem* ps = Make("water");
    ps->rateOverTime = 10.0f;
    ps->startLifetime = 1.0f;
    ps->Play();
    std::vector<int> counts;
    // Ten a second is 2.5 a frame and the fraction is carried over: totals of 2.5, 5, 7.5 and 10
    // show as 2, 5, 7 and 10. From then on deaths balance births.
    for (int i = 0; i < 8; ++i) {
        Step();
        counts.push_back(ps->particleCount());
    }
    // 2.5 a frame, each living four frames: steady at ten.
    EXPECT_EQ(counts, (std::vector<int>{2, 5, 7, 10, 10, 10, 10, 10}));
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->isStopped());  // the last ones live out their time
    StepFrames(4);
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleSystemTest, OneShotBurstPlaysUntilItsLastParticleDies) {
    ParticleSystem* ps = Make("coins");
    ps->looping = false;
    ps->duration = 0.5f;
    ps->rateOverTime = 0.0f;
    // Equal ends leave no random spread, so all twelve particles die together.
    ps->startLifetime = MinMax(0.75f, 0.75f);
    ps->gravityModifier = 1.0f;
    ps->startSpeed = 0.0f;
    ps->bursts = {{0.0f, 12.0f, 1, 0.0f}};
    int stopped = 0;
    ps->onStopped.Add(ps->gameObject(), [&] { ++stopped; });
    ps->Play();
    Step();
    EXPECT_EQ(ps->particleCount(), 12);
    Step();
    EXPECT_LT(ps->particles().front().velocity.y, 0.0f);  // gravity pulls
    EXPECT_TRUE(ps->isPlaying());                         // the cycle is over but particles live
    // This reaches 1 s, past the 0.75 s lifetime.
    StepFrames(2);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    // The extra frames would show a second stop notice if an idle system kept sending it.
    StepFrames(3);
    EXPECT_EQ(stopped, 1);
}

TEST_F(ParticleSystemTest, PlayAndStopReachChildren) {
    ParticleSystem* parent = Make("blast");
    ParticleSystem* child = Make("sparks", parent->transform());
    ParticleSystem* grandchild = Make("glow", child->transform());
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    EXPECT_TRUE(grandchild->isPlaying());
    parent->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(grandchild->isStopped());
    // Passing false keeps the call to this one system, and a child never starts its parent.
    child->Play(false);
    EXPECT_FALSE(grandchild->isPlaying());
    EXPECT_FALSE(parent->isPlaying());
}

TEST_F(ParticleSystemTest, SetParticlesSteersThemAndSpentOnesDie) {
    ParticleSystem* ps = Make("homing");
    ps->startSpeed = 0.0f;
    ps->startLifetime = 10.0f;
    ps->Emit(3);
    std::vector<Particle> ps3;
    ASSERT_EQ(ps->GetParticles(ps3), 3);
    // GetParticles filled a separate vector, so these edits reach the system only through
    // SetParticles.
    ps3[0].velocity = Vector3(4.0f, 0.0f, 0.0f);
    ps3[1].remainingLifetime = 0.0f;
    ps->SetParticles(ps3);
    // A particle with no lifetime left is dropped by SetParticles itself, before any step.
    EXPECT_EQ(ps->particleCount(), 2);
    Step();
    // A speed of 4 for 0.25 s moves it by 1. The copy in ps3 still holds the starting position.
    EXPECT_NEAR(ps->particles()[0].position.x - ps3[0].position.x, 1.0f, 1e-5f);

    ps->FadeOut();
    Particle half = ps->particles()[0];
    half.startLifetime = 2.0f;
    half.remainingLifetime = 1.0f;
    // The fade follows the share of life left: 1 of 2 s gives an alpha of 0.5.
    EXPECT_NEAR(ps->CurrentColor(half).a, 0.5f, 1e-5f);
}

}  // namespace
}  // namespace engine
