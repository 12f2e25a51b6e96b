/*
 * Checks which object a raycast returns when several colliders lie under one screen point and some
 * of them have no renderer. The fixture sets up a camera at z -10 and two builders, one for drawn
 * cards and one for bare colliders. Each case builds its shapes in a given order, steps a frame,
 * casts at the screen point of the origin and destroys the shapes again. A lower z is nearer the
 * camera, so the expected hit has the lowest z whatever the creation order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "tests/support/Harness.h"

using namespace engine;

namespace {

class ColliderOrderTest : public test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Sprites::AddAtlas(R"({"texture":"none.png","sprites":{"test_card":{"x":0,"y":0,"w":100,"h":140}}})",
                          ".");
        GameObject* cam = GameObject::Create("Main Camera");
        cam->transform()->SetPosition(Vector3(0, 0, -10));
        camera = cam->AddComponent<Camera>();
    }

    // Drawn and hit, in the default layer.
    void Card(const std::string& name, float z) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(Vector3(0, 0, z));
        go->AddComponent<SpriteRenderer>()->SetSprite(Sprites::Get("test_card"));
        go->AddComponent<BoxCollider2D>();
    }
    // Hit but not drawn.
    void Bare(const std::string& name, float z) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(Vector3(0, 0, z));
        go->AddComponent<BoxCollider2D>()->SetSize(Vector2(1, 1));
    }

    Camera* camera = nullptr;
};

TEST_F(ColliderOrderTest, AColliderWithoutARendererSortsByItsDepth) {
    struct Shape {
        bool bare;
        const char* name;
        float z;
    };
    struct Case {
        const char* what;
        std::vector<Shape> shapes;  // in creation order
        const char* hit;            // the nearest under the pointer
    };
    const Case cases[] = {
        {"behind a card, made after it", {{false, "card", 1}, {true, "bare", 5}}, "card"},
        {"in front of a card, made before it", {{true, "bare", -1}, {false, "card", 1}}, "bare"},
        {"between two cards", {{false, "near", -2}, {true, "bare", 0}, {false, "far", 2}}, "near"},
        {"two bare ones, the far one made last", {{true, "nearBare", -3}, {true, "farBare", 3}}, "nearBare"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<GameObject*> made;
        for (const Shape& s : c.shapes) {
            s.bare ? Bare(s.name, s.z) : Card(s.name, s.z);
            // The builders return nothing, so the object is looked up by name; names must differ
            // within a case.
            made.push_back(GameObject::Find(s.name));
        }
        Step();
        // The shapes are all centred on x 0, y 0 and differ only in z, so this one point lies over
        // each centre.
        const Vector3 at = camera->WorldToScreenPoint(Vector3::zero());
        GameObject* hit = EventSystem::Raycast(Vector2(at.x, at.y));
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->name(), c.hit);
        // Leftover colliders would sit under the same point and could win the next case.
        for (GameObject* go : made)
            GameObject::Destroy(go);
        Step();
    }
}

}  // namespace
