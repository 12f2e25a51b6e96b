/*
 * Checks that sprites, canvases and bare colliders are hit-tested in the same back-to-front order
 * in which they are drawn, and that raycasts and clicks follow it. The fixture puts one camera at
 * z = -10, so in these scenes a smaller z is nearer, and its helpers build cards and canvases
 * whose visible part is a child object. A test builds its scene and calls Step, then reads the hit
 * list and the last frame's vertices, or aims at points projected through that camera. Simulated
 * input takes a further Step before the click counts are read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/input/EventHandlers.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/Harness.h"

using namespace engine;

namespace {

// Sits on the card while the collider sits on its child, so a count of 1 shows that the click went
// up from the child to its parent.
struct ClickCounter : Component, IPointerClickHandler {
    int clicks = 0;
    void OnPointerClick(PointerEventData&) override { ++clicks; }
};

class DrawOrderTest : public test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Card asks for this sprite by name, so the atlas has to be added before the first card is
        // made.
        Sprites::AddAtlas(R"({"texture":"none.png","sprites":{"test_card":{"x":0,"y":0,"w":100,"h":140}}})",
                          ".");
        GameObject* cam = GameObject::Create("Main Camera");
        cam->transform()->SetPosition(Vector3(0, 0, -10));
        camera = cam->AddComponent<Camera>();
    }

    // A card whose sprite and collider sit on a child; the click handler is on the card itself.
    GameObject* Card(const std::string& name, const std::string& layer, int order, Vector3 pos, Color color) {
        GameObject* card = GameObject::Create(name);
        card->transform()->SetPosition(pos);
        // Hit tests report this child and not the card, hence the names ending in "/Face" in the
        // expectations.
        GameObject* face = GameObject::Create(name + "/Face", card->transform());
        auto* sr = face->AddComponent<SpriteRenderer>();
        sr->SetSprite(Sprites::Get("test_card"));
        sr->SetSortingLayerName(layer);
        sr->SetSortingOrder(order);
        sr->SetColor(color);
        face->AddComponent<BoxCollider2D>();
        card->AddComponent<ClickCounter>();
        return card;
    }

    // Returns the canvas object; its only image is child 0 and is stretched over the whole canvas,
    // so it covers whatever sorts below it. Given a parent, the canvas overrides sorting, so that
    // its own order counts and not its place under the parent.
    GameObject* CanvasWithImage(const std::string& name, RenderMode mode, int order, Color color,
                                Transform* parent = nullptr) {
        GameObject* go = GameObject::Create<RectTransform>(name, parent);
        auto* canvas = go->AddComponent<Canvas>();
        canvas->SetRenderMode(mode);
        canvas->SetSortingOrder(order);
        if (mode == RenderMode::ScreenSpaceCamera) canvas->SetWorldCamera(camera);
        if (parent) canvas->SetOverrideSorting(true);
        GameObject* img = GameObject::Create<RectTransform>(name + "/Image", go->transform());
        static_cast<RectTransform*>(img->transform())->Stretch();
        img->AddComponent<Image>()->SetColor(color);
        return go;
    }

    // Projects the object's own position and drops the depth. For a card this is the parent's
    // position, which its face shares.
    Vector2 ScreenOf(GameObject* go) {
        Vector3 s = camera->WorldToScreenPoint(go->transform()->position());
        return Vector2(s.x, s.y);
    }

    Camera* camera = nullptr;
};

TEST_F(DrawOrderTest, DrawingAndHitTestingShareOneOrder) {
    // Colours tell the quads apart in the draw list: red channel = expected position / 10.
    auto c = [](int rank) { return Color(rank / 10.0f, 0, 0, 1); };
    // Lowest in spite of its order of 50: the sorting layer is compared before the order.
    Card("BackgroundHighOrder", "Background", 50, {0, 0, 0}, c(0));
    // At z = 5 it is 15 units from the camera against 11 for the next two, so with equal layer and
    // order it goes behind them.
    Card("DefaultFar", "Default", 0, {0, 0, 5}, c(1));
    Card("DefaultNearFirst", "Default", 0, {0, 0, 1}, c(2));
    // Ties with the card before it in layer, order and depth; the one made later goes on top.
    Card("DefaultNearSecond", "Default", 0, {0, 0, 1}, c(3));
    // Has no renderer, so it appears among the hits but not in the draw list: nine hits against
    // eight quads.
    GameObject* bare = GameObject::Create("ColliderOnly");
    bare->transform()->SetPosition(Vector3(0, 0, 0.5f));
    bare->AddComponent<BoxCollider2D>()->SetSize(Vector2(1, 1));
    CanvasWithImage("CameraCanvas", RenderMode::ScreenSpaceCamera, 1, c(4));
    // The farthest object of all, yet above the camera canvas: order 2 against 1 decides before
    // depth is looked at.
    Card("DefaultOrder2", "Default", 2, {0, 0, 9}, c(5));
    GameObject* overlay = CanvasWithImage("Overlay", RenderMode::ScreenSpaceOverlay, 0, c(7));
    // Made after its parent and still expected beneath it, since -5 sorts below 0. That is why it
    // has rank 6 and the parent rank 7.
    CanvasWithImage("Nested", RenderMode::ScreenSpaceOverlay, -5, c(6), overlay->transform());
    Step();

    std::vector<std::string> hitOrder;
    for (const HitShape& h : RenderPipeline::Hits().hits())
        hitOrder.push_back(h.object->name());
    EXPECT_EQ(hitOrder, (std::vector<std::string>{"BackgroundHighOrder/Face", "DefaultFar/Face",
                                                  "DefaultNearFirst/Face", "DefaultNearSecond/Face",
                                                  "ColliderOnly", "CameraCanvas/Image", "DefaultOrder2/Face",
                                                  "Nested/Image", "Overlay/Image"}));

    std::vector<int> drawn;
    const auto& verts = RenderPipeline::lastFrame().vertices();
    // A quad has four vertices of one colour, so the first is enough. One rank is 25.5 steps of
    // red; adding 12 before dividing absorbs the rounding: rank 7 is stored as 178 or 179, and
    // (178 + 12) / 25 gives 7.
    for (size_t i = 0; i < verts.size(); i += 4)
        drawn.push_back((verts[i].r + 12) / 25);
    EXPECT_EQ(drawn, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

std::vector<std::string> HitNames() {
    std::vector<std::string> names;
    for (const HitShape& h : RenderPipeline::Hits().hits())
        names.push_back(h.object->name());
    return names;
}

// The overlay is made first but expected last, so creation order alone cannot produce the right
// list.
TEST_F(DrawOrderTest, OrderHoldsWhenWhatIsDrawnChangesBetweenFrames) {
    GameObject* overlay = CanvasWithImage("Overlay", RenderMode::ScreenSpaceOverlay, 0, Color::white());
    Card("Card", "Default", 0, {0, 0, 0}, Color::white());
    CanvasWithImage("CameraCanvas", RenderMode::ScreenSpaceCamera, 5, Color::white());
    Step();
    EXPECT_EQ(HitNames(), (std::vector<std::string>{"Card/Face", "CameraCanvas/Image", "Overlay/Image"}));
    // The card now takes the place the overlay had in the walk; it must not inherit its sorting.
    overlay->SetActive(false);
    Step();
    EXPECT_EQ(HitNames(), (std::vector<std::string>{"Card/Face", "CameraCanvas/Image"}));
}

TEST_F(DrawOrderTest, LiftedSpriteAboveMaskCanvasGetsTheClickThroughItsParent) {
    GameObject* under = Card("Under", "Default", 0, {-3, 0, 0}, Color::white());
    // Its layer lifts it above the mask although its order is 0 and the mask's is 10.
    GameObject* lifted = Card("Lifted", "Foreground", 0, {3, 0, 0}, Color::white());
    GameObject* mask = CanvasWithImage("Mask", RenderMode::ScreenSpaceCamera, 10, Color(0, 0, 0, 0.6f));
    Step();

    // The mask's image covers the screen and takes the hit. It has no click handler, so the click
    // on the card below ends there and that count stays 0.
    EXPECT_EQ(EventSystem::Raycast(ScreenOf(under)), mask->transform()->GetChild(0)->gameObject());
    EXPECT_EQ(EventSystem::Raycast(ScreenOf(lifted))->name(), "Lifted/Face");

    Input::SimulateClick(ScreenOf(under));
    Input::SimulateClick(ScreenOf(lifted));
    Step();
    EXPECT_EQ(under->GetComponent<ClickCounter>()->clicks, 0);
    EXPECT_EQ(lifted->GetComponent<ClickCounter>()->clicks, 1);
}

// Press and release each land on a card with a handler, but on different ones, so neither may
// count a click.
TEST_F(DrawOrderTest, ReleaseAwayFromThePressedObjectDoesNotClick) {
    GameObject* a = Card("A", "Default", 0, {-3, 0, 0}, Color::white());
    GameObject* b = Card("B", "Default", 0, {3, 0, 0}, Color::white());
    Step();
    Input::SimulatePointerDown(ScreenOf(a));
    Input::SimulatePointerUp(ScreenOf(b));
    Step();
    EXPECT_EQ(a->GetComponent<ClickCounter>()->clicks, 0);
    EXPECT_EQ(b->GetComponent<ClickCounter>()->clicks, 0);
}

TEST_F(DrawOrderTest, CardEdgeOnMidFlipCannotBeHit) {
    GameObject* card = Card("Flipping", "Default", 0, {0, 0, 0}, Color::white());
    Step();
    Vector2 at = ScreenOf(card);
    card->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    // Turned 90 degrees about y, the face has no width on screen. There is no Step after the
    // rotation, so the raycast has to use the current transform and not that of the last frame.
    EXPECT_EQ(EventSystem::Raycast(at), nullptr);
    // A full turn many times over is upright again.
    card->transform()->SetRotation(Quaternion::Euler(0, 0, 3600));
    EXPECT_EQ(EventSystem::Raycast(at)->name(), "Flipping/Face");
}

TEST_F(DrawOrderTest, AColliderWithoutARendererSortsByItsDepth) {
    struct Shape {
        bool bare;  // hit but not drawn
        const char* name;
        // Depth alone decides between the shapes of a case, as the cards all use the same layer
        // and order.
        float z;
    };
    struct Case {
        const char* what;
        std::vector<Shape> shapes;  // in creation order
        const char* hit;            // the nearest under the pointer
    };
    const Case cases[] = {
        {"behind a card, made after it", {{false, "card", 1}, {true, "bare", 5}}, "card/Face"},
        {"in front of a card, made before it", {{true, "bare", -1}, {false, "card", 1}}, "bare"},
        {"between two cards", {{false, "near", -2}, {true, "bare", 0}, {false, "far", 2}}, "near/Face"},
        {"two bare ones, the far one made last", {{true, "nearBare", -3}, {true, "farBare", 3}}, "nearBare"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<GameObject*> made;
        for (const Shape& s : c.shapes) {
            if (s.bare) {
                GameObject* go = GameObject::Create(s.name);
                go->transform()->SetPosition(Vector3(0, 0, s.z));
                go->AddComponent<BoxCollider2D>()->SetSize(Vector2(1, 1));
                made.push_back(go);
            } else {
                made.push_back(Card(s.name, "Default", 0, {0, 0, s.z}, Color::white()));
            }
        }
        Step();
        // The shapes differ only in z and lie on the camera's axis, so any of them gives the same
        // screen point.
        GameObject* hit = EventSystem::Raycast(ScreenOf(made.front()));
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->name(), c.hit);
        // Clears the scene so that the next case casts against its own shapes only.
        for (GameObject* go : made)
            GameObject::Destroy(go);
        Step();
    }
}

}  // namespace
