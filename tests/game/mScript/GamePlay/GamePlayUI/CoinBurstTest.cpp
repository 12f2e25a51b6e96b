#include <gtest/gtest.h>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "mScript/GamePlay/GamePlayUI/myCoinBlast.h"
#include "tests/support/Harness.h"

namespace {

using engine::GameObject;

// A pearl burst at the origin homing on a counter 10 units to the right.
class CoinBurstTest : public engine::test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* go = GameObject::Create("Burst");
        ps = go->AddComponent<engine::ParticleSystem>();
        ps->looping = false;
        ps->playOnAwake = false;
        ps->rateOverTime = 0;
        ps->startSpeed = 0.0f;
        ps->startLifetime = 30.0f;
        ps->shape = engine::ParticleSystem::EmitShape::Point;
        ps->maxParticles = 60;
        blast = go->AddComponent<myCoinBlast>();
        blast->now = true;
        counter = GameObject::Create("Counter")->transform();
        counter->SetPosition({10, 0, 0});
        GameObject::Create("Icon", counter);
        Step();  // Start: the system stops
        blast->SetPearl("Pearl");
        blast->SetEndPosition(counter);
        blast->Play();
    }
    int MovedCount() const {
        int moved = 0;
        for (const auto& p : ps->particles())
            moved += p.position.x > 0.01f ? 1 : 0;
        return moved;
    }

    engine::ParticleSystem* ps = nullptr;
    myCoinBlast* blast = nullptr;
    engine::Transform* counter = nullptr;
};

TEST_F(CoinBurstTest, OnlyTheFirstFiftyHomeAndArrivalsShareOnePulse) {
    ps->Emit(51);
    Step();
    EXPECT_TRUE(blast->Homing());
    ASSERT_EQ(ps->particleCount(), 51);
    EXPECT_EQ(MovedCount(), 50);
    // The first particle needs about a second.
    EXPECT_NEAR(blast->aniSpeed, 10.0f, 0.001f);

    // Held D freezes them.
    engine::Input::SimulateKeyDown(engine::KeyCode::D);
    Step();
    const float x = ps->particles()[0].position.x;
    Step();
    EXPECT_FLOAT_EQ(ps->particles()[0].position.x, x);
    engine::Input::SimulateKeyUp(engine::KeyCode::D);

    // Fifty arrive in the same frame: one pulse sequence, restarted, never stacked.
    Advance(1.0);
    EXPECT_LE(ps->particleCount(), 1);
    EXPECT_EQ(engine::Tween::PlayingTweens("myCoinBlast").size(), 1u);
    // The last one homes once it is among the first fifty.
    Advance(1.5);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Stop();
    Step();
    EXPECT_FALSE(blast->Homing());
}

}  // namespace
