/*
 * Checks that the world and the UI particle renderer each draw one quad per particle, at the right
 * place and with the particle's alpha. Each case fills a system by hand through SetParticles,
 * draws it into a fresh DrawList and inspects the vertices, so no simulation step comes between
 * setup and drawing. Centre reduces the vertices to one point, and since y may be flipped the test
 * compares x alone.
 */
#include <gtest/gtest.h>

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/ParticleSystemRenderer.h"
#include "engine/anim/UIParticleRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/render/DrawContext.h"
#include "engine/render/DrawList.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/Harness.h"

namespace engine {
namespace {

class ParticleRenderTest : public test::EngineTest {};

// Average of the vertices' x, y up to flipping: where the quads were drawn.
Vector2 Centre(const DrawList& list) {
    Vector2 sum;
    for (const Vertex& v : list.vertices())
        sum = sum + Vector2(v.x, v.y);
    // An empty list returns the bare sum, which avoids a division by zero.
    return list.vertices().empty() ? sum : sum / float(list.vertices().size());
}

TEST_F(ParticleRenderTest, OneQuadPerParticleWhereTheSimulationSpaceSaysAndFadedWithIt) {
    struct Case {
        bool ui;
        ParticleSystem::Space space;
        float expectX;
    };
    // The system sits at x = 10 with one particle at x = 1 of its space.
    const Case cases[] = {
        {false, ParticleSystem::Space::Local, 11.0f},
        {false, ParticleSystem::Space::World, 1.0f},
        {true, ParticleSystem::Space::Local, 11.0f},
    };
    for (const Case& c : cases) {
        GameObject* go = c.ui ? GameObject::Create<RectTransform>("burst") : GameObject::Create("burst");
        go->transform()->SetPosition(Vector3(10.0f, 0.0f, 0.0f));
        auto* ps = go->AddComponent<ParticleSystem>();
        // Emission is stopped and cleared first, so the quads counted below come from the
        // particles set by hand.
        ps->Stop(false, ParticleSystem::StopBehavior::StopEmittingAndClear);
        ps->simulationSpace = c.space;
        ps->sprite = "Spark";
        Particle p;
        p.position = Vector3(1.0f, 0.0f, 0.0f);
        p.startSize = 2.0f;
        p.startColor = Color(1.0f, 1.0f, 1.0f, 0.5f);
        // Three identical particles lie on top of each other: the count shows one quad for each,
        // and the average is still the centre of a single one.
        ps->SetParticles({p, p, p});
        DrawList list;
        list.Clear(1280, 720);
        DrawContext ctx(list);
        if (c.ui) {
            go->AddComponent<UIParticleRenderer>()->Draw(ctx);
        } else {
            go->AddComponent<ParticleSystemRenderer>()->Draw(ctx);
        }
        EXPECT_EQ(list.quadCount(), 3) << c.ui;
        // In local space the offset adds to the system's position, 10 + 1 = 11; in world space the
        // particle's own 1 is already final.
        EXPECT_NEAR(Centre(list).x, c.expectX, 1e-3f) << c.ui << int(c.space);
        ASSERT_FALSE(list.vertices().empty());
        // Half of 255 is 127.5, which may round either way, hence the tolerance of 1.
        EXPECT_NEAR(list.vertices().front().a, 128, 1);
        GameObject::Destroy(go);
        // The step lets the destroy finish before the next case makes its own object.
        Step();
    }
}

}  // namespace
}  // namespace engine
